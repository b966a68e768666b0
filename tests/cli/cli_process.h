// relan-cli run as a process by the command-line tests: its status and both outputs.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace relcli::test {

struct Output {
    int status = -1;
    std::string out, err;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Any command of the system (shell words): its status and standard output.
inline Output RunCommand(const std::string& command) {
    Output o;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
    const int rc = pclose(p);
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return o;
}

// relan-cli with `args` (shell words); `tag` names the file that takes standard error,
// one per test file and process, since ctest runs the cases of a file side by side.
inline Output RunCliAs(const std::string& tag, const std::string& args) {
    const std::string errFile =
        ::testing::TempDir() + "relan_cli_" + tag + "_stderr_" + std::to_string(getpid()) + ".txt";
    Output o = RunCommand(std::string(RELAN_CLI) + " " + args + " 2>" + errFile);
    o.err = Slurp(errFile);
    std::remove(errFile.c_str());
    return o;
}

}  // namespace relcli::test

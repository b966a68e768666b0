// Why a file could not be read, as a code that each front end words in its own
// language.
#pragma once

#include <cstdint>
#include <string>

namespace rel {

// Why a whole file could not be read into memory.
enum class FileFault {
    NoPath,       // no path given
    LinkLoop,     // the symbolic links on the path form a loop
    PathTooLong,  // longer than the system opens
    NoAccess,     // no right to enter a folder on the path
    Missing,      // nothing at the path
    Directory,    // a folder, not a file
    NotRegular,   // a device, a pipe, a socket
    CannotOpen,
    TooLarge,  // larger than a data file may be
    CannotRead,
};

// A file that could not be read: why, its path and the sizes the reason names. Each
// front end words it in its language (FileErrorText gives the messages' Russian).
struct FileError {
    FileFault fault = FileFault::CannotOpen;
    std::string path;          // as given; PathTooLong: its first characters with an ellipsis
    std::uintmax_t size = 0;   // PathTooLong: the path's length in bytes; TooLarge: the file's
    std::uintmax_t limit = 0;  // TooLarge: the largest file read
};

std::string FileErrorText(const FileError& e);

}  // namespace rel

// Input files refused for their text, one for each reason: data files (the character
// set, a header number, the file's shape, failure rows whose time cannot be taken),
// warranty files and ages files.
#pragma once

#include <string>
#include <vector>

namespace rel::test {

struct RefusedData {
    const char* name;
    std::string bytes;
};

inline std::vector<RefusedData> RefusedDataFiles() {
    const std::string title = "Парк\n";
    const std::string header = title + "2500\n550\n420\n3\n1\n";
    const std::string causes = header + "насос\nклапан\n";
    const std::string row = "\tнасос вышел из строя полностью\n";
    std::string manyCauses = header;
    for (int i = 0; i < 60; ++i) manyCauses += "п" + std::to_string(i) + "\n";
    auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    return {
        {"empty", ""},
        {"title only", title},
        {"ends before the fleet", title + "2500\n\n550\n"},
        {"mean not a number", title + "abc\n550\n420\n3\n1\n"},
        {"mean below 0", title + "-5\n550\n420\n3\n1\n"},
        {"deviation beyond 1e9", title + "2500\n2e9 x\n420\n3\n1\n"},
        {"no fleet", title + "2500\n550\n0\n3\n1\n"},
        {"failure count not whole", title + "2500\n550\n420\n1.5\n1\n"},
        {"sixth number not whole", title + "2500\n550\n420\n3\n%2\n"},
        {"control character", title + "2500\x01 5\n550\n420\n3\n1\n"},
        {"lone CR", "Park\n2500\r550\n420\n3\n1\n"},
        {"too many causes", manyCauses + "100" + row},
        {"no failure row", causes},
        {"blank failure rows", causes + std::string(30, ' ') + "\n"},
        {"bad UTF-8 byte", header + "100\t\xD0\xBF\xFF is a pump\n"},
        {"bad UTF-8 bytes", header + "100\t\xD0\xBF\xFF is a pump\n200\t\xFE pump too\n"},
        {"bad UTF-8 byte after a mark", "\xEF\xBB\xBF" + header + "100\t\xFF\n"},
        {"two encodings",
         header + "100" + row + "200\t\xED\xE0\xF1\xEE\xF1 \xE2\xFB\xF8\xE5\xEB \xE8\xE7 \xF1\xF2\xF0\xEE\xFF\n"},
        {"UTF-16 cut short", utf16("Park\n2500\n") + "A"},
        {"UTF-16 lone surrogate", utf16("Park\n2500\n") + std::string("\x00\xD8\x41\x00\n\x00", 6)},
        {"every row bad", causes + "abc" + row + "-5" + row},
        {"some rows bad", causes + "abc" + row + "100" + row},
    };
}

// A data file of three products that the files below are loaded after.
inline std::string ThreeProductFleet() {
    return "Парк\n2500\n550\n3\n2\n1\nнасос\n100\tнасос вышел из строя полностью\n"
           "900\tнасос вышел из строя снова сразу\n";
}

// Warranty end-time files refused for their text.
inline std::vector<RefusedData> RefusedWarrantyFiles() {
    return {
        {"bad UTF-8 byte", "Сроки\n2500\n\xFF\n"},
        {"control character", "Сроки\n2500\n2600\x02\n"},
        {"not a number", "Сроки\n2500\nabc\n"},
        {"beyond 1e9 h", "Сроки\n2500\n2e9\n"},
        {"no time", "Сроки\n\n"},
        {"one time", "Сроки\n2500\n"},
    };
}

// Ages files of a fleet in service refused for their text, loaded after
// ThreeProductFleet.
inline std::vector<RefusedData> RefusedAgesFiles() {
    return {
        {"two encodings", "Наработки\n1000\n\xED\xE0\n"},
        {"control character", "Наработки\n1000\n2000\x03\n3000\n"},
        {"no age", "Наработки\n1000\n;2500\n3000\n"},
        {"four values", "Наработки\n1000\n2000 2500 100 7\n3000\n"},
        {"age not a number", "Наработки\n1000\nabc\n3000\n"},
        {"warranty end not a number", "Наработки\n1000\n2000;x\n3000\n"},
        {"age beyond 1e9 h", "Наработки\n1000\n2e9\n3000\n"},
        {"warranty end of 0", "Наработки\n1000\n2000;0\n3000\n"},
        {"usage beyond a month", "Наработки\n1000\n2000;2500;800\n3000\n"},
        {"no product", "Наработки\n\n"},
        {"two products", "Наработки\n1000\n3000\n"},
        {"failure after the oldest", "Наработки\n100\n200\n300\n"},
    };
}

}  // namespace rel::test

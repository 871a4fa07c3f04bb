// Names and printed values for the table-driven suites: the test runner lists every row by
// its name and its value as plain text, the same in every run, so a failure names its row.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace vostel::test {

// "a second equals changes nothing" -> "a_second_equals_changes_nothing"
inline std::string caseName(std::string_view rule) {
    std::string name;
    for (char c : rule)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The row's own name field names its test.
inline constexpr auto byName = [](const auto& info) { return caseName(info.param.name); };

// A text between quotes, with every byte outside printable ASCII as \xNN: a test's listed
// value stays on one line and reads the same in any terminal.
inline std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

} // namespace vostel::test

// A fuzz-chosen initialization file, then fuzz-chosen reads and writes on it in a private
// folder. Every read must give what the file format says; every write must leave exactly
// the bytes the format says (the old bytes with one line replaced, or one key or one
// section added), keys it does not name must read as before, the key it names must read
// back, a refused write must change nothing, and no temporary file may stay behind.
//
// Input: the file's bytes up to the first line "%%" (the line break before it is not the
// file's), then one operation per line:
//   r|section|key          read
//   w|section|key|value    write
//   m                      remove the file (and its hard link)
//   l                      from here on, go through a symbolic link to the file
//   h                      give the file a second name, a hard link, that must see every
//                          write (which then goes in place)
// Fields take the escapes \n \r \t \0 \| \\ and \xHH, so that any byte can be named.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <cstdlib>
#include <stdlib.h>
#include <unistd.h>

#include "fuzz_check.h"
#include "profile_file.h"

namespace vostel::fuzz {
namespace {

namespace fs = std::filesystem;

// The file format as profile_file.h describes it, written apart from the code under test.
namespace format {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\v\f";

std::string_view trim(std::string_view s) {
    while (!s.empty() && Blanks.find(s.front()) != s.npos)
        s.remove_prefix(1);
    while (!s.empty() && Blanks.find(s.back()) != s.npos)
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// A value wholly in matching double or single quotes is read without them.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

enum class Kind { Blank, Comment, Header, Key, Other };

struct Line {
    std::size_t begin = 0; // first byte
    std::size_t end = 0;   // the LF, or the end of the file
    std::size_t next = 0;  // after the LF
    Kind kind = Kind::Blank;
    std::string_view name;
    std::string_view value;
};

std::size_t bodyStart(std::string_view file) {
    return file.starts_with(Bom) ? Bom.size() : 0;
}

std::vector<Line> linesOf(std::string_view file) {
    std::vector<Line> lines;
    for (std::size_t pos = bodyStart(file); pos < file.size();) {
        Line line;
        line.begin = pos;
        line.end = std::min(file.find('\n', pos), file.size());
        line.next = line.end < file.size() ? line.end + 1 : line.end;
        pos = line.next;
        const std::string_view text = trim(file.substr(line.begin, line.end - line.begin));
        if (text.empty()) {
            line.kind = Kind::Blank;
        } else if (text[0] == ';') {
            line.kind = Kind::Comment;
        } else if (text[0] == '[') {
            line.kind = Kind::Header;
            const std::string_view inside = text.substr(1);
            line.name = trim(inside.substr(0, inside.find(']')));
        } else if (const std::size_t equals = text.find('='); equals != text.npos) {
            line.kind = Kind::Key;
            line.name = trim(text.substr(0, equals));
            line.value = unquote(trim(text.substr(equals + 1)));
        } else {
            line.kind = Kind::Other;
        }
        lines.push_back(line);
    }
    return lines;
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// What a read gives of a stored value: up to a NUL, at most 254 bytes, and the last UTF-8
// character left out when it would not fit whole (bytes that are not UTF-8 are cut at 254).
std::string clip(std::string_view value) {
    value = value.substr(0, value.find('\0'));
    if (value.size() <= MaxProfileValueBytes)
        return std::string(value);
    for (std::size_t cut = MaxProfileValueBytes; cut + 3 >= MaxProfileValueBytes; --cut) {
        if (!isContinuation(value[cut]))
            return std::string(value.substr(0, cut));
    }
    return std::string(value.substr(0, MaxProfileValueBytes));
}

// The lines of the first section of that name: [first, last) in `lines`, the header at
// first - 1. Nothing when no header has the name.
struct SectionSpan {
    std::size_t first = 0;
    std::size_t last = 0;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Kind::Header || !sameName(lines[i].name, section))
            continue;
        std::size_t last = i + 1;
        while (last < lines.size() && lines[last].kind != Kind::Header)
            ++last;
        return SectionSpan{i + 1, last};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, SectionSpan span,
                                   std::string_view key) {
    for (std::size_t i = span.first; i < span.last; ++i) {
        if (lines[i].kind == Kind::Key && sameName(lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

std::string read(const std::optional<std::string>& file, std::string_view section,
                 std::string_view key) {
    if (!file)
        return {};
    const auto lines = linesOf(*file);
    const auto span = findSection(lines, section);
    if (!span)
        return {};
    const auto at = findKey(lines, *span, key);
    return at ? clip(lines[*at].value) : std::string();
}

bool isName(std::string_view name) {
    return !name.empty() && trim(name).size() == name.size() &&
           name.find_first_of(std::string_view("\r\n\0", 3)) == name.npos;
}

bool isWritable(std::string_view section, std::string_view key, std::string_view value) {
    return isName(section) && section.find(']') == section.npos && isName(key) &&
           key.find('=') == key.npos && key[0] != ';' && key[0] != '[' &&
           value.find_first_of(std::string_view("\r\n\0", 3)) == value.npos;
}

// The file after a write that is allowed.
std::string written(const std::optional<std::string>& before, std::string_view section,
                    std::string_view key, std::string_view value) {
    const std::string file = before.value_or("");
    const auto lines = linesOf(file);
    const std::string keyLine = std::string(key) + "=" + std::string(value) + "\r\n";
    const auto span = findSection(lines, section);
    if (!span) {
        const bool openLine = file.size() > bodyStart(file) && file.back() != '\n';
        return file + (openLine ? "\r\n" : "") + "[" + std::string(section) + "]\r\n" + keyLine;
    }
    if (const auto at = findKey(lines, *span, key)) {
        const Line& line = lines[*at];
        return file.substr(0, line.begin) + std::string(line.name) + "=" + std::string(value) +
               "\r\n" + file.substr(line.next);
    }
    std::size_t anchor = span->first - 1;
    for (std::size_t i = span->first; i < span->last; ++i) {
        if (lines[i].kind != Kind::Blank && lines[i].kind != Kind::Comment)
            anchor = i;
    }
    const Line& line = lines[anchor];
    const bool openLine = line.next == line.end;
    return file.substr(0, line.next) + (openLine ? "\r\n" : "") + keyLine + file.substr(line.next);
}

} // namespace format

struct Operation {
    char code = 0;
    std::vector<std::string> fields;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::vector<std::string> splitFields(std::string_view text) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < text.size()) {
            const char e = text[++i];
            if (e == 'n')
                fields.back() += '\n';
            else if (e == 'r')
                fields.back() += '\r';
            else if (e == 't')
                fields.back() += '\t';
            else if (e == '0')
                fields.back() += '\0';
            else if (e == 'x' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                     hexValue(text[i + 2]) >= 0) {
                fields.back() +=
                    static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
                i += 2;
            } else
                fields.back() += e;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<Operation> parseOperations(std::string_view text) {
    constexpr std::size_t MaxOperations = 32;
    std::vector<Operation> operations;
    while (!text.empty() && operations.size() < MaxOperations) {
        const std::size_t lf = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, lf);
        text.remove_prefix(std::min(lf + 1, text.size()));
        if (line.empty())
            continue;
        Operation op{line[0], {}};
        if (line.size() > 1 && line[1] == '|')
            op.fields = splitFields(line.substr(2));
        op.fields.resize(3);
        operations.push_back(std::move(op));
    }
    return operations;
}

fs::path folder;

std::optional<std::string> bytesOf(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    FUZZ_CHECK(in);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Probe {
    std::string section;
    std::string key;
};

// Every named key of the run and of the file, read before and after each write.
std::vector<Probe> probesFor(const std::string& file, const std::vector<Operation>& operations) {
    constexpr std::size_t MaxProbes = 24;
    std::vector<Probe> probes;
    for (const Operation& op : operations) {
        if ((op.code == 'r' || op.code == 'w') && probes.size() < MaxProbes)
            probes.push_back({op.fields[0], op.fields[1]});
    }
    std::string section;
    for (const format::Line& line : format::linesOf(file)) {
        if (probes.size() >= MaxProbes)
            break;
        if (line.kind == format::Kind::Header)
            section = line.name;
        else if (line.kind == format::Kind::Key)
            probes.push_back({section, std::string(line.name)});
    }
    return probes;
}

} // namespace
} // namespace vostel::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace vostel::fuzz;
    // A write syncs the file: in memory that costs nothing. TMPDIR, when set, wins.
    const bool shm = std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0;
    const fs::path base = shm ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "vostel-fuzz-profile-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vostel;
    using namespace vostel::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t mark = input.find("\n%%\n");
    const std::string initial(input.substr(0, mark));
    const auto operations =
        parseOperations(mark == input.npos ? std::string_view() : input.substr(mark + 4));

    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove(entry.path());
    const fs::path file = folder / "Vostel.ini";
    const fs::path link = folder / "Link.ini";
    const fs::path hard = folder / "Hard.ini";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(initial.data(), static_cast<std::streamsize>(initial.size()));
        FUZZ_CHECK(out.flush());
    }
    std::optional<std::string> expected = initial;
    bool throughLink = false;
    bool hardLinked = false;
    const auto probes = probesFor(initial, operations);
    // What the probes read after the last write: a read changes nothing.
    std::optional<std::vector<std::string>> readings;

    for (const Operation& op : operations) {
        const std::string path = (throughLink ? link : file).string();
        const std::string& section = op.fields[0];
        const std::string& key = op.fields[1];
        const std::string& value = op.fields[2];
        if (op.code == 'm') {
            fs::remove(file);
            fs::remove(hard);
            hardLinked = false;
            expected.reset();
            readings.reset();
        } else if (op.code == 'h' && !hardLinked && expected) {
            fs::create_hard_link(file, hard);
            hardLinked = true;
        } else if (op.code == 'l' && !throughLink) {
            fs::create_symlink("Vostel.ini", link);
            throughLink = true;
        } else if (op.code == 'r') {
            FUZZ_CHECK(readProfileString(path, section, key) ==
                       format::read(expected, section, key));
        } else if (op.code == 'w') {
            if (!readings) {
                readings.emplace();
                for (const Probe& probe : probes)
                    readings->push_back(readProfileString(path, probe.section, probe.key));
            }

            const bool allowed = format::isWritable(section, key, value);
            FUZZ_CHECK(writeProfileString(path, section, key, value) == allowed);
            if (allowed)
                expected = format::written(expected, section, key, value);
            FUZZ_CHECK(bytesOf(file) == expected);
            if (hardLinked)
                FUZZ_CHECK(bytesOf(hard) == expected);

            for (std::size_t i = 0; i < probes.size(); ++i) {
                const std::string now = readProfileString(path, probes[i].section, probes[i].key);
                const bool named = format::sameName(probes[i].section, section) &&
                                   format::sameName(probes[i].key, key);
                if (allowed && named)
                    FUZZ_CHECK(now == format::clip(format::unquote(format::trim(value))));
                else
                    FUZZ_CHECK(now == (*readings)[i]);
                (*readings)[i] = now;
            }
        }
        // Nothing but the file and the links: no temporary file left behind.
        std::vector<std::string> expectedEntries;
        if (hardLinked)
            expectedEntries.push_back("Hard.ini");
        if (throughLink)
            expectedEntries.push_back("Link.ini");
        if (expected)
            expectedEntries.push_back("Vostel.ini");
        FUZZ_CHECK(entries() == expectedEntries);
        if (throughLink)
            FUZZ_CHECK(fs::is_symlink(link));
    }
    for (const Probe& probe : probes) {
        const std::string path = (throughLink ? link : file).string();
        FUZZ_CHECK(readProfileString(path, probe.section, probe.key) ==
                   format::read(expected, probe.section, probe.key));
    }
    return 0;
}

#include "profile_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vostel {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\v\f";
constexpr std::string_view Eol = "\r\n";

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(Blanks) - first + 1);
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view withoutQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// What a 255-byte buffer would hold: the text before a NUL, 254 bytes at most, and no
// UTF-8 character cut in two (unless the bytes are not UTF-8 at all).
std::string_view clipped(std::string_view v) {
    v = v.substr(0, v.find('\0'));
    if (v.size() <= MaxProfileValueBytes) {
        return v;
    }
    std::size_t cut = MaxProfileValueBytes;
    for (int back = 0; back < 3 && isContinuationByte(v[cut]); ++back) {
        --cut;
    }
    if (isContinuationByte(v[cut])) {
        cut = MaxProfileValueBytes;
    }
    return v.substr(0, cut);
}

enum class LineKind { Blank, Comment, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::string_view name;  // section or key, trimmed
    std::string_view value; // key lines: trimmed and unquoted
};

ParsedLine parseLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty()) {
        return {};
    }
    if (text.front() == ';') {
        return {LineKind::Comment, {}, {}};
    }
    if (text.front() == '[') {
        const std::string_view inside = text.substr(1);
        return {LineKind::Section, trimmed(inside.substr(0, inside.find(']'))), {}};
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {LineKind::Other, {}, {}};
    }
    return {LineKind::Key, trimmed(text.substr(0, equals)),
            withoutQuotes(trimmed(text.substr(equals + 1)))};
}

// One line of the content: [begin, end) is its text, next is where the following line
// starts (end when the file ends without a line break).
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

LineSpan lineAt(std::string_view content, std::size_t begin) {
    const auto lf = content.find('\n', begin);
    if (lf == std::string_view::npos) {
        return {begin, content.size(), content.size()};
    }
    return {begin, lf, lf + 1};
}

std::size_t bodyStart(std::string_view content) {
    return content.starts_with(Bom) ? Bom.size() : 0;
}

enum class FileState { Missing, Read, Unreadable };

FileState readWholeFile(const fs::path& path, std::string& content) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return FileState::Missing;
    }
    // Nor a pipe, which would block the start, or a device, which a rename would replace.
    if (error || !fs::is_regular_file(status)) {
        return FileState::Unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return FileState::Unreadable;
    }
    content.clear();
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        content.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    return in.bad() ? FileState::Unreadable : FileState::Read;
}

bool holdsLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool isWhole(std::string_view name) {
    return !name.empty() && trimmed(name).size() == name.size() && !holdsLineBreakOrNul(name);
}

bool isWritable(std::string_view section, std::string_view key, std::string_view value) {
    return isWhole(section) && section.find(']') == std::string_view::npos && isWhole(key) &&
           key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[' &&
           !holdsLineBreakOrNul(value);
}

std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value) {
    bool inSection = false;
    LineSpan anchor; // where a new key of the section would follow
    for (std::size_t pos = bodyStart(content); pos < content.size();) {
        const LineSpan line = lineAt(content, pos);
        pos = line.next;
        const ParsedLine parsed = parseLine(content.substr(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::Section) {
            if (inSection) {
                break;
            }
            inSection = sameName(parsed.name, section);
            anchor = line;
        } else if (inSection && parsed.kind == LineKind::Key && sameName(parsed.name, key)) {
            std::string out(content.substr(0, line.begin));
            out.append(parsed.name).append("=").append(value).append(Eol);
            out.append(content.substr(line.next));
            return out;
        } else if (inSection && parsed.kind != LineKind::Blank &&
                   parsed.kind != LineKind::Comment) {
            anchor = line;
        }
    }

    std::string out;
    if (inSection) {
        out.append(content.substr(0, anchor.next));
        if (anchor.next == anchor.end) {
            out.append(Eol);
        }
        out.append(key).append("=").append(value).append(Eol);
        out.append(content.substr(anchor.next));
        return out;
    }
    out.append(content);
    if (content.size() > bodyStart(content) && !content.ends_with('\n')) {
        out.append(Eol);
    }
    out.append("[").append(section).append("]").append(Eol);
    out.append(key).append("=").append(value).append(Eol);
    return out;
}

std::string temporarySuffix() {
    static std::mt19937_64 generator{std::random_device{}()};
    constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<std::size_t> pick(0, digits.size() - 1);
    std::string suffix = ".tmp-";
    for (int i = 0; i < 6; ++i) {
        suffix += digits[pick(generator)];
    }
    return suffix;
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written > 0) {
            content.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Over the file's own bytes, for the cases a rename cannot serve. Not atomic: a write cut
// short (a full disk, a size limit) is reported (false) but not undone, and leaves the
// first part of the new content with the old bytes past it still there. Nothing is cut
// before all of the new content is written, so a write that only adds to the old content
// (a key added at the end) loses none of the old lines.
bool overwriteInPlace(const fs::path& target, std::string_view content) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, content);
    ok = ok && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

enum class NewFile { Made, Refused, Failed };

// A temporary file beside the target, owned as the old file is when there is one.
// Refused: the folder takes no new file, or the owner cannot be given to it.
NewFile makeTemporary(const fs::path& target, const struct stat* old, std::string& temporary,
                      int& fd) {
    fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = target.string() + temporarySuffix();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return (errno == EACCES || errno == EPERM) ? NewFile::Refused : NewFile::Failed;
        }
    }
    if (fd < 0) {
        return NewFile::Failed;
    }
    struct stat made {};
    const bool owned =
        ::fstat(fd, &made) == 0 &&
        (old == nullptr || (made.st_uid == old->st_uid && made.st_gid == old->st_gid) ||
         ::fchown(fd, old->st_uid, old->st_gid) == 0);
    if (!owned) {
        ::close(fd);
        ::unlink(temporary.c_str());
        fd = -1;
        return NewFile::Refused;
    }
    return NewFile::Made;
}

// A new file beside the target, filled, synced and renamed over it, so a reader sees the
// old file or the new one, never half of one. Where the profile service would still write
// and a rename cannot do it the same way, the file is overwritten in place instead: a
// folder that takes no new file, a file with other hard links (the rename would part them),
// a file whose owner or group the new file cannot be given, and a file mounted on its
// name. POSIX.
bool replaceFile(const fs::path& target, std::string_view content) {
    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0;
    // The rename would replace a read-only file as well; the file's own mode decides.
    if (hadOld && ::access(target.c_str(), W_OK) != 0) {
        return false;
    }
    if (hadOld && old.st_nlink > 1) {
        return overwriteInPlace(target, content);
    }

    std::string temporary;
    int fd = -1;
    switch (makeTemporary(target, hadOld ? &old : nullptr, temporary, fd)) {
    case NewFile::Made:
        break;
    case NewFile::Refused:
        return hadOld && overwriteInPlace(target, content);
    case NewFile::Failed:
        return false;
    }

    bool ok = writeAll(fd, content);
    if (ok && hadOld) {
        // Best effort: the replaced file keeps its permissions.
        static_cast<void>(::fchmod(fd, old.st_mode & 07777));
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    // A file mounted on its own name (a container's bind mount) cannot be renamed over.
    const bool mounted = ok && errno == EBUSY;
    ::unlink(temporary.c_str());
    return mounted && hadOld && overwriteInPlace(target, content);
}

// Writing through a link updates the file it names instead of replacing the link, also when
// that file does not exist yet (a dangling link), so the links are followed one by one.
fs::path writeTarget(const std::string& path) {
    std::error_code error;
    fs::path target = path;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, error); ++hops) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

} // namespace

std::string readProfileString(const std::string& path, std::string_view section,
                              std::string_view key) {
    std::string content;
    if (readWholeFile(path, content) != FileState::Read) {
        return {};
    }
    const std::string_view view = content;
    bool inSection = false;
    for (std::size_t pos = bodyStart(view); pos < view.size();) {
        const LineSpan line = lineAt(view, pos);
        pos = line.next;
        const ParsedLine parsed = parseLine(view.substr(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::Section) {
            if (inSection) {
                break;
            }
            inSection = sameName(parsed.name, section);
        } else if (inSection && parsed.kind == LineKind::Key && sameName(parsed.name, key)) {
            return std::string(clipped(parsed.value));
        }
    }
    return {};
}

bool writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    if (!isWritable(section, key, value)) {
        return false;
    }
    const fs::path target = writeTarget(path);
    std::string content;
    const FileState state = readWholeFile(target, content);
    if (state == FileState::Unreadable) {
        return false;
    }
    std::string updated = withValue(content, section, key, value);
    // The value already stands: the file is left untouched, read-only or not.
    if (state == FileState::Read && updated == content) {
        return true;
    }
    return replaceFile(target, updated);
}

} // namespace vostel

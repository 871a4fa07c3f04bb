// Reads and writes one key of a Windows initialization file ("[section]" lines, then
// "key=value" lines), the way the Windows profile service does: path, section, key → value.
// A write rewrites the file whole through a temporary file renamed over it, so a failure
// leaves it intact. Where a rename cannot write it as the profile service would (a folder
// that takes no new file, other hard links, an owner or group the new file cannot be
// given, a file mounted on its name) the file is overwritten in place, which a failure
// can leave part new, part old.
//
// Format, as read and as kept on write:
// - Lines end in LF or CR LF; lines written end in CR LF; every line not written stays
//   byte for byte. A UTF-8 byte-order mark is skipped on read and kept on write.
// - White space (blank, tab, CR, VT, FF) around names and values is trimmed. A line
//   whose first non-blank character is ";" is a comment. "[name]" heads a section; text
//   after "]" is ignored, and a "[" line with no "]" names the section with the rest of
//   the line.
// - A key line holds "="; the key is what stands before the first "=". A value wholly
//   enclosed in matching double (or single) quotes is read without them. Other lines,
//   and everything before the first section, are ignored.
// - Names match without regard to ASCII letter case. Of duplicate sections or keys, the
//   first one is read and written; later ones stay untouched.
// - A value reads as its first 254 bytes at most, cut before a UTF-8 character that would
//   not fit whole, and ends at a NUL byte.
// - A replaced key keeps its name's spelling and becomes "name=value". A new key goes
//   after the last line of its section that is neither blank nor a comment (after the
//   header when there is none); a new section goes at the end of the file, with no blank
//   line before it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vostel {

// The longest value a read gives back, as a 255-byte buffer with its NUL would.
inline constexpr std::size_t MaxProfileValueBytes = 254;

// A missing or unreadable file, one that is not a regular file (a folder, a pipe), a missing
// section or key: each reads as "".
std::string readProfileString(const std::string& path, std::string_view section,
                              std::string_view key);

// Creates the file, the section or the key when missing, replaces the first matching key's
// value, and keeps every other line, the file's owner, group and permissions too. Fails
// (false) and leaves the file as it was when the file is not a regular file, cannot be read
// or written (a read-only file, whatever its folder), or when the text would not stay one
// line that reads back under its names: a name empty or with blanks around it, a line break
// or NUL anywhere, "]" in the section, "=" in the key, or a key starting with ";" or "[".
// Also fails when a write in place is cut short.
bool writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

} // namespace vostel

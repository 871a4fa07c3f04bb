// A fresh folder per test, removed afterwards, and whole-file helpers for exact bytes.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vostel::test {

// Ties a uniquely named directory to an object's lifetime, so code can pass file() paths to the
// binary read and write helpers below and then check entries() for leftovers.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vostel-profile-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so pattern must be a writable buffer and holds
        // the real name only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_path = pattern;
    }
    ~TempFolder() {
        // With an error_code, a failed removal doesn't throw filesystem_error, which would
        // terminate the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the same folder twice, the first time while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

    // Sorted names of what the folder holds: shows any temporary file left behind.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at the end, tellg gives the size; a missing file gives -1, clamped to 0, so it reads
    // as empty.
    std::string content(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    return content;
}

inline void writeBytes(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushing here exposes a write error that the stream's destructor would swallow.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace vostel::test

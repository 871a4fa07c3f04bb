// The tape log Vostel.log: one item per line, each line ending in CR LF, appended to
// whatever the file already holds. Every line reaches the operating system before
// writeLine returns, so a crash loses nothing already written.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vostel {

class TapeLog {
public:
    TapeLog() = default;
    ~TapeLog();
    TapeLog(const TapeLog&) = delete;
    TapeLog& operator=(const TapeLog&) = delete;

    // Opens `path` for appending, creating it when missing. False when it cannot be opened.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    // Writes nothing while closed or after a failed open.
    void writeLine(std::string_view item);

private:
    std::FILE* m_file = nullptr;
};

} // namespace vostel

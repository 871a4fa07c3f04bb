#include "tape_log.h"

namespace vostel {

TapeLog::~TapeLog() {
    close();
}

bool TapeLog::open(const std::string& path) {
    close();
    // Binary, so that the CR LF we write is what lands in the file.
    m_file = std::fopen(path.c_str(), "ab");
    return m_file != nullptr;
}

void TapeLog::close() {
    if (m_file == nullptr)
        return;
    std::fclose(m_file);
    m_file = nullptr;
}

void TapeLog::writeLine(std::string_view item) {
    if (m_file == nullptr)
        return;
    // A full disk loses the line but never stops the calculator.
    std::fwrite(item.data(), 1, item.size(), m_file);
    std::fwrite("\r\n", 1, 2, m_file);
    std::fflush(m_file);
}

} // namespace vostel

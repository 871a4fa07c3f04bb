#include "tape_log.h"

#include <sys/stat.h>
#include <unistd.h>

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
    // Every line before this one was flushed: the file's size is where this one begins.
    const int fd = fileno(m_file);
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    std::fwrite(item.data(), 1, item.size(), m_file);
    std::fwrite("\r\n", 1, 2, m_file);
    // A full disk loses the line but never stops the calculator. It may have taken the
    // start of the line: cut that off, or the next line that fits would run on from it.
    if (std::fflush(m_file) != 0 || std::ferror(m_file)) {
        if (sized && S_ISREG(before.st_mode))
            static_cast<void>(::ftruncate(fd, before.st_size));
        std::clearerr(m_file);
    }
}

} // namespace vostel

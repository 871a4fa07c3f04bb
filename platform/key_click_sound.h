// The key click: plays a sound file asynchronously, each play cutting the one before short.
// A missing or unreadable file plays the desktop's default bell instead. Every failure is
// silent: a calculator without sound still works.
#pragma once

#include <chrono>
#include <optional>
#include <string>

struct ca_context;

namespace vostel {

// Whether the click plays the file itself: a regular file that opens for reading. A missing
// file, a folder or a pipe gets the bell.
bool isReadableSoundFile(const std::string& path);

class KeyClickSound {
public:
    virtual ~KeyClickSound() = default;
    virtual void play() = 0;
};

class CanberraClickSound : public KeyClickSound {
public:
    explicit CanberraClickSound(std::string wavPath);
    ~CanberraClickSound() override;
    CanberraClickSound(const CanberraClickSound&) = delete;
    CanberraClickSound& operator=(const CanberraClickSound&) = delete;

    // Connects to the sound server; done once, after the window is up.
    void open();
    void play() override;

    // How many times the sound server was asked to open or play: shows that a missing
    // server is not asked again at every key.
    int serverRequests() const { return m_serverRequests; }

private:
    void noteResult(int result);

    std::string m_path;
    ca_context* m_context = nullptr;
    unsigned m_lastId = 0;
    bool m_opened = false;
    int m_serverRequests = 0;
    // When the server last answered "not available"; empty once it answers otherwise.
    std::optional<std::chrono::steady_clock::time_point> m_unavailableSince;
};

} // namespace vostel

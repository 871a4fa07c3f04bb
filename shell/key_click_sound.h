// The key click: plays a sound file asynchronously, each play cutting the one before short.
// A missing or unreadable file plays the desktop's default bell instead. Every failure is
// silent: a calculator without sound still works.
#pragma once

#include <string>

struct ca_context;

namespace vostel {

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

private:
    std::string m_path;
    ca_context* m_context = nullptr;
    unsigned m_lastId = 0;
    bool m_opened = false;
};

} // namespace vostel

// All the engine asks of the world around it. The main window implements it; tests use a
// double that records what the engine asked for.
#pragma once

#include <string_view>

namespace vostel {

class CalculatorHost {
public:
    // Start the key click; never blocks, every failure is ignored.
    virtual void playClick() = 0;
    // Let every waiting window event run to completion (other keys, timer ticks, tray
    // notifications, even the closing of the window).
    virtual void runEventPass() = 0;
    virtual bool isWindowShown() const = 0;
    virtual void focusEnter() = 0;
    // Append one item to the tape log; writes nothing when the log is not open.
    virtual void writeTapeLine(std::string_view item) = 0;

protected:
    ~CalculatorHost() = default;
};

} // namespace vostel

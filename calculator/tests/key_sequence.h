// Helpers shared by the engine tests: a recording host, and key strings such as "2+3="
// turned into key indices.
#pragma once

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calculator.h"
#include "calculator_host.h"
#include "keys.h"

namespace vostel::test {

// One character per key: the digits, "." the separator key (it types SepDecimal), "=",
// "/", "x", "-", "+", "%", "D" delete (CE), "S" sign, "C" clear.
inline KeyIndex keyFromSymbol(char symbol) {
    if (symbol >= '0' && symbol <= '9')
        return static_cast<KeyIndex>(symbol - '0');
    switch (symbol) {
    case '.':
        return ToucheVirgule;
    case '=':
        return ToucheEgal;
    case '/':
        return ToucheDivise;
    case 'x':
        return ToucheMultiplie;
    case '-':
        return ToucheMoins;
    case '+':
        return TouchePlus;
    case '%':
        return TouchePourcent;
    case 'D':
        return ToucheCorrection;
    case 'S':
        return ToucheSigne;
    case 'C':
        return ToucheEfface;
    default:
        throw std::invalid_argument(std::string("no key for ") + symbol);
    }
}

inline std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

class RecordingHost : public CalculatorHost {
public:
    void playClick() override {
        events.push_back("click");
        if (onClick)
            onClick();
    }
    void runEventPass() override {
        events.push_back("pass");
        // Like a real event queue: what is waiting runs once.
        if (auto waiting = std::exchange(onEventPass, nullptr))
            waiting();
    }
    bool isWindowShown() const override { return shown; }
    void focusEnter() override { events.push_back("focus"); }
    void writeTapeLine(std::string_view item) override {
        if (tapeOpen)
            tape.emplace_back(item);
    }

    std::vector<std::string> events;
    std::vector<std::string> tape;
    std::function<void()> onClick;
    std::function<void()> onEventPass;
    bool shown = true;
    bool tapeOpen = true;
};

// What the face shows: the display, after "E:" while the indicator is lit.
inline std::string face(const Calculator& calculator) {
    return (calculator.indicatorShown() ? "E:" : "") + calculator.Aff();
}

inline void press(Calculator& calculator, std::string_view keys) {
    for (char symbol : keys)
        calculator.click(keyFromSymbol(symbol));
}

} // namespace vostel::test

// Keys per second through the dispatcher, and the cost of a display that only grows.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "calculator.h"
#include "calculator_host.h"
#include "keys.h"

namespace {

using vostel::KeyIndex;

// A window that does nothing: the sound is on, so every key still calls the click and the
// event pass, and the tape lines are taken and dropped.
class QuietHost : public vostel::CalculatorHost {
public:
    void playClick() override {}
    void runEventPass() override {}
    bool isWindowShown() const override { return true; }
    void focusEnter() override {}
    void writeTapeLine(std::string_view item) override { benchmark::DoNotOptimize(item.data()); }
};

KeyIndex keyFromSymbol(char symbol) {
    switch (symbol) {
    case '.':
        return vostel::ToucheVirgule;
    case '=':
        return vostel::ToucheEgal;
    case '/':
        return vostel::ToucheDivise;
    case 'x':
        return vostel::ToucheMultiplie;
    case '-':
        return vostel::ToucheMoins;
    case '+':
        return vostel::TouchePlus;
    case '%':
        return vostel::TouchePourcent;
    case 'D':
        return vostel::ToucheCorrection;
    case 'S':
        return vostel::ToucheSigne;
    case 'C':
        return vostel::ToucheEfface;
    default:
        return static_cast<KeyIndex>(symbol - '0');
    }
}

// What a user does in a sitting: sums, products, quotients with long results, percent,
// corrections, a sign change, failures, clear.
constexpr std::string_view MixedSession = "12.5+7.25x3="
                                          "C"
                                          "200+10%="
                                          "1/30="
                                          "2/3x3="
                                          "1234D5S+99.99-0.01="
                                          "5/0="
                                          "45.6x"
                                          "12="
                                          "+"
                                          "="
                                          "100000000x10000000="
                                          "C"
                                          "0.1+0.2="
                                          "7...+1="
                                          "C";

void BM_MixedSequence(benchmark::State& state) {
    std::vector<KeyIndex> keys;
    for (char symbol : MixedSession)
        keys.push_back(keyFromSymbol(symbol));
    QuietHost host;
    vostel::Calculator calculator(host);
    for (auto _ : state) {
        for (KeyIndex key : keys)
            calculator.click(key);
        benchmark::DoNotOptimize(calculator.Aff().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_MixedSequence);

// One display, typed digit by digit: each key must stay cheap however long the display.
void BM_HundredThousandDigits(benchmark::State& state) {
    constexpr int Digits = 100'000;
    QuietHost host;
    for (auto _ : state) {
        vostel::Calculator calculator(host);
        for (int i = 0; i < Digits; ++i)
            calculator.click(static_cast<KeyIndex>(1 + i % 9));
        benchmark::DoNotOptimize(calculator.Aff().data());
    }
    state.SetItemsProcessed(state.iterations() * Digits);
}
BENCHMARK(BM_HundredThousandDigits)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

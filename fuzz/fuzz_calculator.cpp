// Fuzz-chosen key sequences through Calculator::click, with a host double whose event pass
// runs further waiting keys inside the key click (a bounded depth), inverts SonActif and
// hides or shows the window, all as the input says. After every key: the dispatcher's
// invariants, the key's own effect on the display, the registers and the flags as it
// stands once its event pass is over, its exact tape lines, each of a form the tape allows,
// and every result against a reference calculation with its own rewrite and length rule.
//
// Input: one byte for the separator (Separators, by its value modulo 4) and the click
// (cleared when bit 2 is set: "0" to "3" sound on, "4" to "7" off); then the key queue up
// to the first NUL, one byte a key ("0"-"9", "." separator, "=", "/", "x", "-", "+", "%",
// "D" delete, "S" sign, "C" clear, "T" Ctrl+S, which inverts SonActif, any other byte its
// value modulo 21, 20 being no key); after the NUL, one byte for each event pass: bits 0-1
// how many waiting inputs run in it, bit 2 Ctrl+S first, bit 3 the window hidden or shown
// again, bit 4 the next sound fails.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculator.h"
#include "calculator_host.h"
#include "fuzz_check.h"
#include "keys.h"

namespace vostel::fuzz {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += isContinuationByte(c) ? 0 : 1;
    return count;
}

// What the display can hold: an optional "-", then either what the keys type (a digit, then
// digits and separators) or a result as the conversions write it, perhaps shortened from
// its end by the delete key ("1.5E+18", "1.5E+1", "1.5E").
bool isDisplayText(std::string_view text, std::string_view sep) {
    if (text.starts_with('-'))
        text.remove_prefix(1);
    if (text.empty() || !isDigit(text[0]))
        return false;

    bool typed = true;
    for (std::size_t i = 0; i < text.size() && typed;) {
        if (isDigit(text[i]))
            ++i;
        else if (text.substr(i).starts_with(sep))
            i += sep.size();
        else
            typed = false;
    }
    if (typed)
        return true;

    std::size_t i = 0;
    const auto digits = [&] {
        while (i < text.size() && isDigit(text[i]))
            ++i;
    };
    digits();
    const std::string_view written = writtenSeparator(sep);
    if (text.substr(i).starts_with(written)) {
        i += written.size();
        digits();
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
            digits();
        }
    }
    return i == text.size();
}

bool isTapeLine(std::string_view line, std::string_view sep) {
    return line == "=" || line == "/" || line == "x" || line == "-" || line == "+" || line == "%" ||
           isDisplayText(line, sep);
}

// The calculator state as the tests can see it.
struct Snapshot {
    std::string aff;
    std::string att;
    std::string op;
    std::string mem;
    bool nouvelleSaisie = false;
    bool saisieFaite = false;
    bool indicator = false;

    explicit Snapshot(const Calculator& c)
        : aff(c.Aff()), att(c.Att()), op(c.Op()), mem(c.Mem()), nouvelleSaisie(c.NouvelleSaisie()),
          saisieFaite(c.SaisieFaite()), indicator(c.indicatorShown()) {}
};

// The text cut into its characters, a multibyte separator as one.
std::vector<std::string> charactersOf(std::string_view text) {
    std::vector<std::string> out;
    for (char c : text) {
        if (isContinuationByte(c) && !out.empty())
            out.back() += c;
        else
            out.emplace_back(1, c);
    }
    return out;
}

std::string joined(const std::vector<std::string>& characters) {
    std::string out;
    for (const std::string& c : characters)
        out += c;
    return out;
}

// The length rule stated on characters: a text of 16 characters or more (blanks at either
// end not counted) whose first separator stands before its last character keeps 15, but
// never loses a character of its whole part or of its exponent; a mantissa so cut does not
// end on the separator.
std::string referenceLengthRule(std::string_view text, std::string_view sep) {
    std::vector<std::string> chars = charactersOf(text);
    const auto first = std::find_if(chars.begin(), chars.end(), [](auto& c) { return c != " "; });
    const auto last = std::find_if(chars.rbegin(), chars.rend(), [](auto& c) { return c != " "; });
    const auto length = first == chars.end() ? 0 : std::distance(first, last.base());
    const auto separator = std::find(chars.begin(), chars.end(), std::string(sep));
    if (length < 16 || separator == chars.end() || separator - chars.begin() + 1 >= length)
        return std::string(text);
    const auto e = std::find(chars.begin(), chars.end(), "E");
    if (e == chars.end()) {
        chars.resize(
            std::max<std::size_t>(15, static_cast<std::size_t>(separator - chars.begin())));
        return joined(chars);
    }
    const std::vector<std::string> exponent(e, chars.end());
    std::vector<std::string> mantissa(chars.begin(), e);
    if (mantissa.size() + exponent.size() > 15)
        mantissa.resize(15 - std::min<std::size_t>(15, exponent.size()));
    if (!mantissa.empty() && mantissa.back() == sep)
        mantissa.pop_back();
    return joined(mantissa) + joined(exponent);
}

// What Calcul leaves on the display, or nothing when it fails: the operation through the
// conversions, then the negative-exponent rewrite and the length rule written afresh.
std::optional<std::string> referenceResult(const std::string& att, const std::string& op,
                                           const std::string& mem, std::string_view sep) {
    const auto a = attempt([&] { return textToFixed(att, sep); });
    const auto b = attempt([&] { return textToFixed(mem, sep); });
    if (!a || !b)
        return std::nullopt;
    const auto result = attempt([&]() -> std::string {
        if (op == "+")
            return fixedToText(fixedSum(*a, *b), sep);
        if (op == "-")
            return fixedToText(fixedDifference(*a, *b), sep);
        if (op == "X")
            return fixedToText(fixedProduct(*a, *b), sep);
        return doubleToText(divideDoubles(fixedToDouble(*a), fixedToDouble(*b)), sep);
    });
    if (!result)
        return std::nullopt;
    std::string text = *result;
    const std::size_t e = text.find('E');
    if (e != text.npos && text.compare(e + 1, 1, "-") == 0) {
        const auto k = attempt([&] { return textToInteger(text.substr(e + 2)); });
        std::vector<std::string> mantissa = charactersOf(text.substr(0, e));
        if (!k || *k < 0 || static_cast<std::size_t>(*k) > mantissa.size())
            return std::nullopt;
        mantissa.resize(mantissa.size() - static_cast<std::size_t>(*k));
        const std::string cut = joined(mantissa);
        const auto rewritten = attempt([&] {
            return doubleToText(divideDoubles(textToDouble(cut, sep), powerOfTen(*k)), sep);
        });
        if (!rewritten)
            return std::nullopt;
        text = *rewritten;
    }
    return referenceLengthRule(text, sep);
}

std::string withoutEllipsis(std::string text) {
    const std::size_t found = text.find("...");
    if (found != text.npos)
        text.resize(found);
    return text;
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_size == 0; }
    std::uint8_t next() {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

KeyIndex keyFromByte(std::uint8_t byte) {
    constexpr std::string_view symbols = "0123456789.=/x-+%DSC";
    const std::size_t at = symbols.find(static_cast<char>(byte));
    if (at != symbols.npos)
        return static_cast<KeyIndex>(at);
    return static_cast<KeyIndex>(byte % (KeyCount + 1));
}

class Driver;

class FuzzHost : public CalculatorHost {
public:
    explicit FuzzHost(Driver& driver) : m_driver(driver) {}
    void playClick() override;
    void runEventPass() override;
    bool isWindowShown() const override { return shown; }
    void focusEnter() override {}
    void writeTapeLine(std::string_view item) override { tape.emplace_back(item); }

    std::vector<std::string> tape;
    bool shown = true;
    bool soundFails = false;

private:
    Driver& m_driver;
};

// One key being handled: the state it started from and the state its event pass left.
struct Frame {
    KeyIndex key = 0;
    Snapshot before;
    std::size_t tapeBefore = 0;
    bool passRan = false;
    std::optional<Snapshot> afterPass;
    std::size_t tapeAfterPass = 0;
};

class Driver {
public:
    Driver(Input keys, Input events, std::string_view sep, bool sound)
        : m_keys(keys), m_events(events), m_sep(sep), m_host(*this), m_calculator(m_host) {
        m_calculator.setSepDecimal(std::string(sep));
        m_calculator.setSonActif(sound);
    }

    void run() {
        while (!m_keys.empty())
            input(m_keys.next());
        for (const std::string& line : m_host.tape)
            FUZZ_CHECK(isTapeLine(line, m_sep));
    }

    // The host's event pass: what waits in the queue runs now, each key in full.
    void eventPass() {
        Frame& frame = m_frames.back();
        FUZZ_CHECK(!frame.passRan);
        frame.passRan = true;
        // The pass comes first among the key's own steps: only the ellipsis cut and the
        // hidden indicator stand before it.
        FUZZ_CHECK(m_calculator.Aff() == withoutEllipsis(frame.before.aff));
        FUZZ_CHECK(!m_calculator.indicatorShown());

        const std::uint8_t event = m_events.next();
        if (event & 0x04)
            m_calculator.toggleSonActif();
        if (event & 0x08)
            m_host.shown = !m_host.shown;
        if (event & 0x10)
            m_host.soundFails = true;
        constexpr std::size_t MaxDepth = 4;
        for (int waiting = event & 0x03; waiting > 0 && !m_keys.empty(); --waiting) {
            if (m_frames.size() >= MaxDepth)
                break;
            input(m_keys.next());
        }
        Frame& same = m_frames.back(); // press() may have grown the stack and moved it
        same.afterPass.emplace(m_calculator);
        same.tapeAfterPass = m_host.tape.size();
    }

private:
    void input(std::uint8_t byte) {
        if (byte == 'T')
            m_calculator.toggleSonActif();
        else
            press(keyFromByte(byte));
    }

    void press(KeyIndex key) {
        m_frames.push_back(Frame{key, Snapshot(m_calculator), m_host.tape.size(), false, {}, 0});
        m_calculator.click(key);
        Frame frame = std::move(m_frames.back());
        m_frames.pop_back();
        checkInvariants();
        checkKey(frame);
    }

    void checkInvariants() const {
        const Calculator& c = m_calculator;
        const std::string& op = c.Op();
        FUZZ_CHECK(op.empty() || op == "+" || op == "-" || op == "/" || op == "X");
        if (op.empty())
            FUZZ_CHECK(c.Att() == "0");
        FUZZ_CHECK(!c.Aff().empty());
        FUZZ_CHECK(isDisplayText(c.Aff(), m_sep));
        FUZZ_CHECK(isDisplayText(c.Att(), m_sep));
        FUZZ_CHECK(isDisplayText(c.Mem(), m_sep));
    }

    // The key's own steps, from the state its event pass left (or, with no pass, the state
    // it started from once cut at "...").
    void checkKey(const Frame& frame) const {
        Snapshot start = frame.before;
        start.aff = withoutEllipsis(start.aff);
        start.indicator = false;
        const Snapshot& s = frame.afterPass ? *frame.afterPass : start;
        const std::size_t ownTape = frame.passRan ? frame.tapeAfterPass : frame.tapeBefore;
        const Snapshot now(m_calculator);
        const std::vector<std::string> own(m_host.tape.begin() + static_cast<long>(ownTape),
                                           m_host.tape.end());

        std::vector<std::string> lines;
        const auto operatorLines = [&](std::string_view symbol) {
            lines = {s.aff, std::string(symbol)};
            if (!s.op.empty()) {
                lines.push_back(now.aff); // the result line is the display Calcul left
                const std::string& mem = s.saisieFaite ? s.aff : s.mem;
                const auto expected = referenceResult(s.att, s.op, mem, m_sep);
                FUZZ_CHECK(now.aff == expected.value_or("0"));
                FUZZ_CHECK(now.indicator == (s.indicator || !expected));
                FUZZ_CHECK(now.mem == mem);
                FUZZ_CHECK(!now.saisieFaite);
            } else {
                FUZZ_CHECK(now.aff == s.aff && now.mem == s.mem &&
                           now.saisieFaite == s.saisieFaite);
            }
            FUZZ_CHECK(now.nouvelleSaisie);
        };
        const auto registersKept = [&] {
            FUZZ_CHECK(now.att == s.att && now.op == s.op && now.mem == s.mem);
        };
        const auto flagsKept = [&] {
            FUZZ_CHECK(now.nouvelleSaisie == s.nouvelleSaisie && now.saisieFaite == s.saisieFaite);
        };

        bool mayFail = false;
        switch (frame.key) {
        case ToucheVirgule:
            FUZZ_CHECK(now.aff == (s.nouvelleSaisie ? "0" : s.aff) + std::string(m_sep));
            FUZZ_CHECK(!now.nouvelleSaisie && now.saisieFaite);
            registersKept();
            break;
        case ToucheEgal:
            operatorLines("=");
            FUZZ_CHECK(now.att == "0" && now.op.empty());
            mayFail = !s.op.empty();
            break;
        case ToucheDivise:
        case ToucheMultiplie:
        case ToucheMoins:
        case TouchePlus: {
            constexpr std::string_view symbols[] = {"/", "x", "-", "+"};
            constexpr std::string_view ops[] = {"/", "X", "-", "+"};
            const auto at = static_cast<std::size_t>(frame.key - ToucheDivise);
            operatorLines(symbols[at]);
            FUZZ_CHECK(now.att == now.aff && now.op == ops[at]);
            mayFail = !s.op.empty();
            break;
        }
        case TouchePourcent:
            lines = {s.aff, "%"};
            FUZZ_CHECK(now.nouvelleSaisie && now.saisieFaite == s.saisieFaite);
            registersKept();
            mayFail = true;
            break;
        case ToucheCorrection: {
            const std::size_t count = characterCount(s.aff);
            std::string expected = s.aff;
            if (count == 1 || (count == 2 && s.aff[0] == '-')) {
                expected = "0";
            } else {
                while (isContinuationByte(expected.back()))
                    expected.pop_back();
                expected.pop_back();
            }
            FUZZ_CHECK(now.aff == expected);
            registersKept();
            flagsKept();
            break;
        }
        case ToucheSigne:
            FUZZ_CHECK(now.aff == (s.aff[0] == '-' ? s.aff.substr(1) : "-" + s.aff));
            registersKept();
            flagsKept();
            break;
        case ToucheEfface:
            lines = {"0"};
            FUZZ_CHECK(now.aff == "0" && now.att == "0" && now.op.empty() && now.mem == s.mem);
            flagsKept();
            break;
        default:
            if (frame.key >= 0 && frame.key <= 9) {
                std::string expected = s.aff;
                if (expected == "0")
                    expected.clear();
                if (expected == "-0")
                    expected = "-";
                if (s.nouvelleSaisie)
                    expected.clear();
                expected += static_cast<char>('0' + frame.key);
                FUZZ_CHECK(now.aff == expected);
                FUZZ_CHECK(!now.nouvelleSaisie && now.saisieFaite);
                registersKept();
            } else {
                FUZZ_CHECK(now.aff == s.aff);
                registersKept();
                flagsKept();
            }
            break;
        }
        FUZZ_CHECK(own == lines);

        // An indicator that a key inside the pass showed stays on; one this key shows comes
        // with the display "0".
        if (s.indicator)
            FUZZ_CHECK(now.indicator);
        else if (now.indicator)
            FUZZ_CHECK(mayFail && now.aff == "0");
    }

    Input m_keys;
    Input m_events;
    std::string_view m_sep;
    FuzzHost m_host;
    Calculator m_calculator;
    std::vector<Frame> m_frames;
};

void FuzzHost::playClick() {
    if (std::exchange(soundFails, false))
        throw std::runtime_error("no sound device");
}

void FuzzHost::runEventPass() {
    m_driver.eventPass();
}

} // namespace
} // namespace vostel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vostel::fuzz;
    if (size == 0)
        return 0;
    const std::string_view sep = separatorFromByte(data[0]);
    const bool sound = (data[0] & 0x04) == 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t nul = std::min(rest.find('\0'), rest.size());
    const auto* keys = data + 1;
    const std::size_t eventsAt = std::min(nul + 1, rest.size());
    Driver driver(Input(keys, nul), Input(keys + eventsAt, rest.size() - eventsAt), sep, sound);
    driver.run();
    return 0;
}

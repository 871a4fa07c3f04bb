#include "calculator.h"

#include <algorithm>

#include "number_text.h"

namespace vostel {

namespace {

// The display is UTF-8: SepDecimal may take more than one byte, and the steps that count,
// cut or remove characters must never split one.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t lastCharacterStart(std::string_view text) {
    std::size_t i = text.empty() ? 0 : text.size() - 1;
    while (i > 0 && isContinuationByte(text[i]))
        --i;
    return i;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += isContinuationByte(c) ? 0 : 1;
    return count;
}

// Byte length of the first `count` characters (the whole text when it is shorter).
std::size_t firstCharactersLength(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    while (i < text.size() && count > 0) {
        ++i;
        while (i < text.size() && isContinuationByte(text[i]))
            ++i;
        --count;
    }
    return i;
}

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Clear and append rather than assign: GCC 12 at -O3 warns falsely (-Wrestrict) on
// std::string::assign from a short literal. No caller passes a view into `target`.
void setText(std::string& target, std::string_view text) {
    target.clear();
    target.append(text);
}

struct OperatorTexts {
    std::string_view tapeSymbol;
    std::string_view op;
};

OperatorTexts operatorTexts(KeyIndex index) {
    switch (index) {
    case ToucheDivise:
        return {"/", "/"};
    case ToucheMultiplie:
        return {"x", "X"}; // the tape writes a small x, Op holds a capital X
    case ToucheMoins:
        return {"-", "-"};
    case TouchePlus:
    default:
        return {"+", "+"};
    }
}

} // namespace

Calculator::Calculator(CalculatorHost& host) : m_host(host) {}

void Calculator::click(KeyIndex index) {
    cutAtEllipsis();
    m_label1Shown = false;
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        digit(index);
        break;
    case ToucheVirgule:
        separator();
        break;
    case ToucheEgal:
        equals();
        break;
    case ToucheDivise:
    case ToucheMultiplie:
    case ToucheMoins:
    case TouchePlus:
        operatorKey(index);
        break;
    case TouchePourcent:
        percent();
        break;
    case ToucheCorrection:
        correction();
        break;
    case ToucheSigne:
        sign();
        break;
    case ToucheEfface:
        clear();
        break;
    default:
        break;
    }
    // An event that ran inside the key click may have hidden the window.
    if (m_host.isWindowShown())
        m_host.focusEnter();
}

void Calculator::JoueSon() {
    if (!m_sonActif)
        return;
    // The click must never stop a key: its failures are ignored, and the event pass runs.
    try {
        m_host.playClick();
    } catch (...) {
    }
    m_host.runEventPass();
}

void Calculator::setAff(std::string_view text) {
    setText(m_aff, text);
    m_ellipsisFreeLength = 0;
}

void Calculator::cutAtEllipsis() {
    // A "..." that starts before the known-free prefix would lie inside it.
    const std::size_t from = m_ellipsisFreeLength >= 2 ? m_ellipsisFreeLength - 2 : 0;
    const std::size_t found = m_aff.find("...", from);
    if (found != std::string::npos)
        m_aff.resize(found);
    m_ellipsisFreeLength = m_aff.size();
}

// Every key's own steps start with JoueSon, whose event pass may run other keys in full:
// each step below reads the state afresh, as those keys left it.

void Calculator::digit(KeyIndex index) {
    JoueSon();
    if (m_aff == "0")
        setAff("");
    if (m_aff == "-0")
        setAff("-");
    if (m_nouvelleSaisie)
        setAff("");
    m_aff += integerToText(index);
    m_nouvelleSaisie = false;
    m_saisieFaite = true;
}

void Calculator::separator() {
    JoueSon();
    if (m_nouvelleSaisie)
        setAff("0");
    m_aff += m_sepDecimal;
    m_nouvelleSaisie = false;
    m_saisieFaite = true;
}

void Calculator::equals() {
    JoueSon();
    m_host.writeTapeLine(m_aff);
    m_host.writeTapeLine("=");
    if (!m_op.empty())
        Calcul();
    setText(m_att, "0");
    m_op.clear();
    m_nouvelleSaisie = true;
}

void Calculator::operatorKey(KeyIndex index) {
    const OperatorTexts texts = operatorTexts(index);
    JoueSon();
    m_host.writeTapeLine(m_aff);
    m_host.writeTapeLine(texts.tapeSymbol);
    if (!m_op.empty())
        Calcul();
    m_att = m_aff;
    setText(m_op, texts.op);
    m_nouvelleSaisie = true;
}

void Calculator::percent() {
    JoueSon();
    m_host.writeTapeLine(m_aff);
    m_host.writeTapeLine("%");
    try {
        const Fixed pending = textToFixed(m_att, m_sepDecimal);
        const Fixed shown = textToFixed(m_aff, m_sepDecimal);
        const double product = fixedToDouble(fixedProduct(pending, shown));
        setAff(doubleToText(divideDoubles(product, 100), m_sepDecimal));
    } catch (const ConversionError&) {
        m_label1Shown = true;
        setAff("0");
    }
    m_nouvelleSaisie = true;
}

void Calculator::correction() {
    JoueSon();
    const std::size_t last = lastCharacterStart(m_aff);
    const bool oneCharacter = last == 0;
    const bool minusAndOneMore = m_aff.front() == '-' && last == 1;
    if (oneCharacter || minusAndOneMore) {
        setAff("0");
        return;
    }
    m_aff.resize(last);
    m_ellipsisFreeLength = std::min(m_ellipsisFreeLength, m_aff.size());
}

void Calculator::sign() {
    JoueSon();
    // A "-" is not a full stop, so the known-free prefix only shifts by one.
    if (m_aff.front() == '-') {
        m_aff.erase(0, 1);
        m_ellipsisFreeLength = m_ellipsisFreeLength > 0 ? m_ellipsisFreeLength - 1 : 0;
    } else {
        m_aff.insert(0, 1, '-');
        ++m_ellipsisFreeLength;
    }
}

void Calculator::clear() {
    JoueSon();
    setAff("0");
    m_host.writeTapeLine(m_aff);
    m_op.clear();
    setText(m_att, "0");
}

void Calculator::Calcul() {
    try {
        if (m_saisieFaite)
            m_mem = m_aff;
        // Each operand counts at four decimals, the division's too.
        const Fixed att = textToFixed(m_att, m_sepDecimal);
        const Fixed mem = textToFixed(m_mem, m_sepDecimal);
        if (m_op == "+")
            setAff(fixedToText(fixedSum(att, mem), m_sepDecimal));
        else if (m_op == "-")
            setAff(fixedToText(fixedDifference(att, mem), m_sepDecimal));
        else if (m_op == "X")
            setAff(fixedToText(fixedProduct(att, mem), m_sepDecimal));
        else if (m_op == "/")
            setAff(
                doubleToText(divideDoubles(fixedToDouble(att), fixedToDouble(mem)), m_sepDecimal));
        negativeExponentRewrite();
        lengthRule();
    } catch (const ConversionError&) {
        // Erreur
        m_label1Shown = true;
        setAff("0");
    }
    // Fin
    m_host.writeTapeLine(m_aff);
    m_saisieFaite = false;
}

// A result such as 3.33333333333333E-02 is written back in plain form from its mantissa,
// at the cost of the mantissa's last k characters.
void Calculator::negativeExponentRewrite() {
    const std::size_t e = m_aff.find('E');
    if (e == std::string::npos)
        return;
    const std::string_view exponent = std::string_view(m_aff).substr(e + 1);
    if (!exponent.starts_with('-'))
        return;
    const int k = textToInteger(exponent.substr(1));
    const std::string_view mantissa = std::string_view(m_aff).substr(0, e);
    const auto kept = static_cast<long long>(characterCount(mantissa)) - k;
    if (kept < 0)
        throw ConversionError("exponent longer than its mantissa");
    const std::string_view cut =
        mantissa.substr(0, firstCharactersLength(mantissa, static_cast<std::size_t>(kept)));
    const double value = textToDouble(cut, m_sepDecimal);
    setAff(doubleToText(divideDoubles(value, powerOfTen(k)), m_sepDecimal));
}

// A long result with decimals keeps 15 characters, without rounding, but only decimals go:
// the whole part and an exponent stay, so the cut never changes the result's size.
void Calculator::lengthRule() {
    const std::size_t length = characterCount(trimBlanks(m_aff));
    if (length < 16)
        return;
    const std::size_t separatorAt = m_aff.find(m_sepDecimal);
    if (separatorAt == std::string::npos)
        return;
    const std::size_t wholeLength = characterCount(std::string_view(m_aff).substr(0, separatorAt));
    if (wholeLength + 1 >= length)
        return; // the separator is the last character
    const std::size_t e = m_aff.find('E');
    if (e != std::string::npos) {
        // The mantissa gives way to the exponent, and never ends on a bare separator.
        const std::string exponent = m_aff.substr(e);
        const std::size_t room = 15 - std::min<std::size_t>(characterCount(exponent), 15);
        m_aff.resize(e);
        m_aff.resize(firstCharactersLength(m_aff, room));
        if (std::string_view(m_aff).ends_with(m_sepDecimal))
            m_aff.resize(m_aff.size() - m_sepDecimal.size());
        m_aff += exponent;
    } else {
        m_aff.resize(firstCharactersLength(m_aff, std::max<std::size_t>(wholeLength, 15)));
    }
}

} // namespace vostel

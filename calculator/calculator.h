// The calculator engine: key index -> dispatcher -> display, registers, tape lines,
// key click and the "E" indicator. Pending operations run through Calcul in fixed point
// (sum, difference, product) and double precision (quotient, percent).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "calculator_host.h"
#include "keys.h"

namespace vostel {

class Calculator {
public:
    explicit Calculator(CalculatorHost& host);

    // The Click of Btn: every input of the calculator comes through here.
    void click(KeyIndex index);

    // The key click: nothing at all when SonActif is cleared; otherwise the sound, then
    // the event pass.
    void JoueSon();

    const std::string& Aff() const { return m_aff; }
    bool indicatorShown() const { return m_label1Shown; } // Label1, the "E"
    const std::string& Att() const { return m_att; }
    const std::string& Op() const { return m_op; }
    const std::string& Mem() const { return m_mem; }
    bool NouvelleSaisie() const { return m_nouvelleSaisie; }
    bool SaisieFaite() const { return m_saisieFaite; }

    bool SonActif() const { return m_sonActif; }
    void setSonActif(bool on) { m_sonActif = on; }
    void toggleSonActif() { m_sonActif = !m_sonActif; }

    // One character (UTF-8); a single blank when the system setting is empty.
    const std::string& SepDecimal() const { return m_sepDecimal; }
    void setSepDecimal(std::string sep) { m_sepDecimal = std::move(sep); }

private:
    void digit(KeyIndex index);
    void separator();
    void equals();
    void operatorKey(KeyIndex index);
    void percent();
    void correction();
    void sign();
    void clear();
    void Calcul();
    void negativeExponentRewrite();
    void lengthRule();
    void cutAtEllipsis();
    void setAff(std::string_view text);

    CalculatorHost& m_host;
    std::string m_aff = "0";
    // Length of a prefix of Aff known to hold no "...": while the display only grows at its
    // end, the ellipsis search on the next key starts near its end, not at its first
    // character.
    std::size_t m_ellipsisFreeLength = 0;
    bool m_label1Shown = false;
    std::string m_att = "0";
    std::string m_op;
    std::string m_mem = "0";
    bool m_nouvelleSaisie = false;
    bool m_saisieFaite = false;
    bool m_sonActif = true;
    std::string m_sepDecimal = ".";
};

} // namespace vostel

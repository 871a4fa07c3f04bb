/*
 * Checks how the settings in Vostel.ini are read and written, using real files in a temporary
 * folder that each test makes for itself. The reading tests put down raw bytes and ask for one
 * value, while the writing tests compare the resulting bytes exactly. A round trip then joins both
 * sides, so a change of format has to be made in the reader and the writer together. Missing or
 * unusable input never counts as an error: the click falls back to on and a position to no value.
 */
#include "settings.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using vostel::CheminReglages;
using vostel::EcritReglages;
using vostel::KeyLeft;
using vostel::KeyTop;
using vostel::LitPosition;
using vostel::LitSon;
using vostel::test::readBytes;
using vostel::test::TempFolder;
using vostel::test::writeBytes;

namespace {

// A trailing slash on the folder is not doubled, and a blank in the path stays as it is, without
// quoting.
TEST(CheminReglages, IsTheProgramFolderThenVostelIni) {
    EXPECT_EQ(CheminReglages("/opt/vostel"), "/opt/vostel/Vostel.ini");
    EXPECT_EQ(CheminReglages("/opt/vostel/"), "/opt/vostel/Vostel.ini");
    EXPECT_EQ(CheminReglages("/opt/vo stel"), "/opt/vo stel/Vostel.ini");
}

// Three letters decide, in either case, after leading spaces: nonsense turns the click off, no is
// too short. Within quotes spaces are skipped but a tab is not, so a quoted tab before non leaves
// it on. Bytes outside ASCII are neither folded to n nor skipped.
TEST(LitSon, TheClickIsOffOnlyForAValueBeginningWithNon) {
    struct Case {
        const char* stored; // the Son line's value as written in the file
        bool sonActif;
    };
    const Case cases[] = {
        {"Non", false},      {"non", false},   {"NON", false},       {"nOn", false},
        {"nonsense", false}, {"  non", false}, {"\"  non\"", false}, {"Oui", true},
        {"", true},          {"no", true},     {"N", true},          {"\"\"", true},
        {"\"\tnon\"", true}, {"n on", true},   {"\xC3\xB1on", true}, {"\xFFNON", true},
        {"\"NON\"", false},
    };
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    for (const Case& c : cases) {
        writeBytes(path, std::string("[Calculatrice]\r\nSon=") + c.stored + "\r\n");
        EXPECT_EQ(LitSon(path), c.sonActif) << "Son=" << c.stored;
    }
}

TEST(LitSon, TheClickIsOnWithoutFileSectionOrKey) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    EXPECT_TRUE(LitSon(path));
    writeBytes(path, "[Position]\r\nSon=Non\r\n");
    EXPECT_TRUE(LitSon(path));
    // A longer key that merely begins with Son must not be taken for it.
    writeBytes(path, "[Calculatrice]\r\nSonActif=Non\r\n");
    EXPECT_TRUE(LitSon(path));
}

TEST(LitPosition, ReadsNumbersAndNothingElse) {
    struct Case {
        const char* line; // in section Position
        const char* sep;
        // No value means that the caller gets no number at all, which differs from a stored 0.
        std::optional<float> top;
    };
    const Case cases[] = {
        {"top=760", ".", 760.0f},       {"top=-200", ".", -200.0f},
        {"top=12.5", ".", 12.5f},       {"top=12,5", ",", 12.5f},
        {"top=\"  760\"", ".", 760.0f}, {"top=abc", ".", std::nullopt},
        {"top=", ".", std::nullopt},    {"left=760", ".", std::nullopt},
    };
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    for (const Case& c : cases) {
        writeBytes(path, std::string("[Position]\r\n") + c.line + "\r\n");
        EXPECT_EQ(LitPosition(path, KeyTop, c.sep), c.top) << c.line << " sep " << c.sep;
    }
}

// The range is tested on the value after rounding half to even, yet the unrounded number is
// returned. So 32767.4 passes and comes back as 32767.4, while 32767.5 would round to 32768 and is
// refused.
TEST(LitPosition, KeepsOnlyWhatPosTopAndPosLeftCanHold) {
    struct Case {
        std::string stored; // as top and as left
        std::optional<float> twips;
    };
    const Case cases[] = {
        {"32767", 32767.0f},
        {"-32768", -32768.0f},
        {"32767.4", 32767.4f},
        {"-32768.5", -32768.5f},   // rounds to the even -32768
        {"32767.5", std::nullopt}, // rounds to the even 32768
        {"-32768.6", std::nullopt},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"1e10", std::nullopt},
        {"1e30", std::nullopt},
        {"-1e30", std::nullopt},
        {"1" + std::string(30, '0'), std::nullopt}, // a float, far past 16 bits
    };
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    for (const Case& c : cases) {
        writeBytes(path, "[Position]\r\ntop=" + c.stored + "\r\nleft=" + c.stored + "\r\n");
        EXPECT_EQ(LitPosition(path, KeyTop, "."), c.twips) << "top=" << c.stored;
        EXPECT_EQ(LitPosition(path, KeyLeft, "."), c.twips) << "left=" << c.stored;
    }
}

TEST(LitPosition, ReadsEachKeyOfPositionOnly) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    EXPECT_EQ(LitPosition(path, KeyTop, "."), std::nullopt);
    // The top in the other section must not be found, even though Position exists and lacks one.
    writeBytes(path, "[Calculatrice]\r\ntop=1\r\n[Position]\r\nleft=5450\r\n");
    EXPECT_EQ(LitPosition(path, KeyTop, "."), std::nullopt);
    EXPECT_EQ(LitPosition(path, KeyLeft, "."), 5450.0f);
}

TEST(EcritReglages, CreatesTheFileFromNothing) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    EcritReglages(path, true, 760, 5450);
    EXPECT_EQ(readBytes(path),
              "[Calculatrice]\r\nSon=Oui\r\n[Position]\r\ntop=760\r\nleft=5450\r\n");
    // The folder holds nothing but the settings file afterwards, so writing may not leave a
    // temporary file behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Vostel.ini"});
}

TEST(EcritReglages, RewritesOnlyItsThreeKeys) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    // Section and key names match in any case and keep their spelling, but the blanks around the
    // equals sign go. The missing top joins the end of its section, before the blank line, and the
    // Son under Mine is not touched.
    writeBytes(path, "; by hand\r\n[position]\r\nLEFT = 12.5\r\nwidth=3\r\n\r\n[Mine]\r\nSon=x\r\n"
                     "[Calculatrice]\r\nSon=Oui\r\n");
    EcritReglages(path, false, -200, 5450);
    EXPECT_EQ(readBytes(path), "; by hand\r\n[position]\r\nLEFT=5450\r\nwidth=3\r\ntop=-200\r\n\r\n"
                               "[Mine]\r\nSon=x\r\n[Calculatrice]\r\nSon=Non\r\n");
}

TEST(EcritReglages, WhatItWritesReadsBack) {
    struct Case {
        bool sonActif;
        std::int16_t top;
        std::int16_t left;
    };
    // All cases write to one file, so each must replace the values before it. The second holds
    // both ends of the 16-bit range; a float represents every such integer exactly, which allows
    // plain equality.
    const Case cases[] = {{true, 760, 5450}, {false, -32768, 32767}, {false, 0, -1}};
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    for (const Case& c : cases) {
        EcritReglages(path, c.sonActif, c.top, c.left);
        EXPECT_EQ(LitSon(path), c.sonActif);
        EXPECT_EQ(LitPosition(path, KeyTop, "."), static_cast<float>(c.top));
        EXPECT_EQ(LitPosition(path, KeyLeft, "."), static_cast<float>(c.left));
    }
}

TEST(EcritReglages, AnUnwritableFolderChangesNothing) {
    TempFolder folder;
    writeBytes(folder.file("plain"), "x");
    // The parent here is a plain file, and in the next call it does not exist. Neither may throw,
    // and the missing folder is not created.
    EXPECT_NO_THROW(EcritReglages(folder.file("plain/Vostel.ini"), true, 760, 5450));
    EXPECT_NO_THROW(EcritReglages(folder.file("gone/Vostel.ini"), true, 760, 5450));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"plain"});
    EXPECT_EQ(readBytes(folder.file("plain")), "x");
}

} // namespace

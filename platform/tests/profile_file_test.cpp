/*
 * Exercises readProfileString and writeProfileString on real files in temporary folders. A table
 * of format cases pins down the exact bytes before and after a write, and later tests cover
 * damaged or huge files, refused text, links, permissions and ownership. Whether a write replaced
 * the file or overwrote it in place is told from the inode number, which survives only the latter.
 * Root ignores permission bits, so tests that depend on them go through asUnprivileged, which
 * drops privileges in a child process. Tests that need root, or the right to mount, skip
 * themselves without it.
 */
#include "file_size_limit.h"
#include "profile_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::literals;
using vostel::readProfileString;
using vostel::writeProfileString;
using vostel::test::FileSizeLimit;
using vostel::test::readBytes;
using vostel::test::TempFolder;
using vostel::test::writeBytes;

namespace {

// The views point at string literals, which outlive the static table. A temporary std::string put
// here would dangle.
struct Read {
    std::string_view section;
    std::string_view key;
    std::string_view expected;
};

// Serves both the format table, where the write must succeed, and the list of refused texts, where
// it must fail.
struct Write {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

struct FormatCase {
    // Becomes part of the test's name, so gtest needs it unique and made of letters and digits.
    const char* name;
    std::optional<std::string> before; // nothing: no file
    std::vector<Read> reads;           // from the file as it was before
    std::vector<Write> writes;         // in order, distinct keys: each reads back afterwards
    std::string after;                 // the exact bytes after the writes
};

// The expected bytes follow from applying the writes one after another. In the LF-only case
// "j=2\n" becomes "j=9\r\n" while "k=1\n" keeps its LF, then "n=new" lands after j and before the
// blank line, and the unknown section C goes to the end. In the duplicates case j is added to the
// first [A] although the later [a] already has one, since only the first section counts.
const FormatCase formatCases[] = {
    {"MissingFile",
     std::nullopt,
     {{"Calculatrice", "Son", ""}},
     {{"Calculatrice", "Son", "Oui"}},
     "[Calculatrice]\r\nSon=Oui\r\n"},
    {"EmptyFile", "", {{"A", "k", ""}}, {{"A", "k", "1"}}, "[A]\r\nk=1\r\n"},
    {"NamesIgnoreLetterCaseAndKeepTheirSpelling",
     "[calculatrice]\r\nSON=Non\r\n",
     {{"Calculatrice", "Son", "Non"}, {"CALCULATRICE", "son", "Non"}},
     {{"Calculatrice", "Son", "Oui"}},
     "[calculatrice]\r\nSON=Oui\r\n"},
    {"OtherContentKeptByteForByte",
     "; made by hand\r\n\r\n[Other]\r\nx = 1\r\n\r\n[Calculatrice]\r\n; the click\r\nSon=Non\r\n"
     "Extra=keep\r\n\r\n[Last]\r\ny=2",
     {{"Other", "x", "1"}, {"Last", "y", "2"}, {"Calculatrice", "Son", "Non"}},
     {{"Calculatrice", "Son", "Oui"}},
     "; made by hand\r\n\r\n[Other]\r\nx = 1\r\n\r\n[Calculatrice]\r\n; the click\r\nSon=Oui\r\n"
     "Extra=keep\r\n\r\n[Last]\r\ny=2"},
    {"LfOnlyFileReadsTheSameAndKeepsItsLines",
     "[A]\nk=1\nj=2\n\n[B]\nm=3\n",
     {{"A", "k", "1"}, {"A", "j", "2"}, {"B", "m", "3"}},
     {{"A", "j", "9"}, {"A", "n", "new"}, {"C", "z", "1"}},
     "[A]\nk=1\nj=9\r\nn=new\r\n\n[B]\nm=3\n[C]\r\nz=1\r\n"},
    {"NewKeyAfterLastKeyBeforeTrailingCommentsAndBlanks",
     "[A]\r\nk=1\r\n; about B\r\n\r\n[B]\r\n",
     {},
     {{"A", "n", "2"}, {"B", "m", "3"}},
     "[A]\r\nk=1\r\nn=2\r\n; about B\r\n\r\n[B]\r\nm=3\r\n"},
    {"NewKeyAfterALineWithoutEquals",
     "[A]\r\nk=1\r\nloose text\r\n\r\n",
     {{"A", "loose text", ""}},
     {{"A", "n", "2"}},
     "[A]\r\nk=1\r\nloose text\r\nn=2\r\n\r\n"},
    {"NoFinalLineBreak",
     "[A]\r\nk=1",
     {{"A", "k", "1"}},
     {{"A", "n", "2"}, {"B", "m", "3"}},
     "[A]\r\nk=1\r\nn=2\r\n[B]\r\nm=3\r\n"},
    {"HeaderAloneWithoutLineBreak", "[A]", {}, {{"A", "k", "1"}}, "[A]\r\nk=1\r\n"},
    {"ReplacedLastLineGetsItsLineBreak", "[A]\nk=1", {}, {{"A", "k", "2"}}, "[A]\nk=2\r\n"},
    {"BlanksAroundNamesAndValues",
     "[  A  ]  \r\n  k  =  v w  \r\n\tt\t=\t1\t\r\nq=a=b\r\n",
     {{"A", "k", "v w"}, {"A", "t", "1"}, {"A", "q", "a=b"}},
     {{"A", "k", "x"}},
     "[  A  ]  \r\nk=x\r\n\tt\t=\t1\t\r\nq=a=b\r\n"},
    {"Quotes",
     "[Q]\r\nd=\"  a b \"\r\ns=' x '\r\nmixed=\"x'\r\nlone=\"\r\ninner=a\"b\"\r\nempty=\"\"\r\n"
     "spaced=  \"y\"  \r\n",
     {{"Q", "d", "  a b "},
      {"Q", "s", " x "},
      {"Q", "mixed", "\"x'"},
      {"Q", "lone", "\""},
      {"Q", "inner", "a\"b\""},
      {"Q", "empty", ""},
      {"Q", "spaced", "y"}},
     {{"Q", "d", "plain"}},
     "[Q]\r\nd=plain\r\ns=' x '\r\nmixed=\"x'\r\nlone=\"\r\ninner=a\"b\"\r\nempty=\"\"\r\n"
     "spaced=  \"y\"  \r\n"},
    {"CommentsAndTextBeforeTheFirstSectionAreNoKeys",
     "k=0\r\n[A]\r\n;k=1\r\n  ; k=2\r\nk=3\r\n",
     {{"A", "k", "3"}, {"", "k", ""}, {"A", ";k", ""}},
     {{"A", "k", "4"}},
     "k=0\r\n[A]\r\n;k=1\r\n  ; k=2\r\nk=4\r\n"},
    {"DuplicatesFirstOneCounts",
     "[A]\r\nk=1\r\nk=2\r\n[B]\r\nm=1\r\n[a]\r\nk=3\r\nj=4\r\n",
     {{"A", "k", "1"}, {"A", "j", ""}},
     {{"A", "k", "9"}, {"A", "j", "5"}},
     "[A]\r\nk=9\r\nk=2\r\nj=5\r\n[B]\r\nm=1\r\n[a]\r\nk=3\r\nj=4\r\n"},
    {"HeaderWithTrailingTextOrNoClosingBracket",
     "[A] ; note\r\nk=1\r\n[B\r\nm=2\r\n",
     {{"A", "k", "1"}, {"B", "m", "2"}},
     {{"B", "m", "3"}},
     "[A] ; note\r\nk=1\r\n[B\r\nm=3\r\n"},
    {"ByteOrderMarkSkippedOnReadKeptOnWrite",
     "\xEF\xBB\xBF[A]\r\nk=1\r\n",
     {{"A", "k", "1"}},
     {{"A", "k", "2"}, {"B", "m", "3"}},
     "\xEF\xBB\xBF[A]\r\nk=2\r\n[B]\r\nm=3\r\n"},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}, {{"A", "k", "1"}}, "\xEF\xBB\xBF[A]\r\nk=1\r\n"},
};

// gtest finds this through argument-dependent lookup and shows the name in messages instead of the
// raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileFormat : public testing::TestWithParam<FormatCase> {};

// Runs one row of the table: reads on the untouched file first, then the writes, then the byte
// comparison, then the read back. The order matters because the expected reads describe the file
// before any write.
TEST_P(ProfileFormat, ReadsAndWritesTheFileAsExpected) {
    const FormatCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    // Without a starting text no file is created, so the reads meet a missing path and the first
    // write has to create it.
    if (c.before) {
        writeBytes(path, *c.before);
    }
    for (const Read& r : c.reads) {
        EXPECT_EQ(readProfileString(path, r.section, r.key), r.expected)
            << "[" << r.section << "] " << r.key;
    }
    for (const Write& w : c.writes) {
        EXPECT_TRUE(writeProfileString(path, w.section, w.key, w.value))
            << "[" << w.section << "] " << w.key;
    }
    // Comparing raw bytes does not rely on the reader, so a mistake shared by reader and writer
    // cannot hide here.
    EXPECT_EQ(readBytes(path), c.after);
    // Reading back only after the last write shows whether a later write damaged an earlier key.
    // This is why a row must not write the same key twice.
    for (const Write& w : c.writes) {
        EXPECT_EQ(readProfileString(path, w.section, w.key), w.value)
            << "[" << w.section << "] " << w.key;
    }
    // A temporary file left behind by a write would show up as a second entry.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Vostel.ini"});
}

// The generator names each test after its row; without it gtest would number them, and inserting a
// row would shift the names.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileFormat, testing::ValuesIn(formatCases),
                         [](const auto& c) { return std::string(c.param.name); });

// Every byte value, NUL included, in lines that are neither sections nor usable keys.
std::string allByteValues() {
    std::string bytes;
    // Gives 16 * 256 = 4096 bytes. In each round byte 10 starts a new line whose first non-blank
    // byte is 14, so the "[" (91) further on never heads a section.
    for (int round = 0; round < 16; ++round) {
        for (int b = 0; b < 256; ++b) {
            bytes += static_cast<char>(b);
        }
    }
    return bytes;
}

// Puts the one usable section between two blocks of arbitrary bytes, so the parser has to cross
// the first and the writer has to copy both.
TEST(ProfileBadFiles, BinaryAndNulBytesAreReadAroundAndKeptOnWrite) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    // The s suffix keeps the literal's full length. As a plain C string it would end at its
    // leading NUL and add nothing.
    const std::string head = "\0\xFF\xFE["s + allByteValues() + "\n[A]\r\n";
    const std::string tail = "j=\xFF\xFE\x01\r\n"s + allByteValues();
    writeBytes(path, head + "k=ab\0cd\r\n"s + tail);

    // The line holds "ab", a NUL and "cd"; the read stops at the NUL.
    EXPECT_EQ(readProfileString(path, "A", "k"), "ab");
    EXPECT_EQ(readProfileString(path, "A", "j"), "\xFF\xFE\x01");
    EXPECT_EQ(readProfileString(path, "A", "missing"), "");

    // The whole k line is replaced, so the bytes after its NUL go too, while everything in head
    // and tail must survive.
    ASSERT_TRUE(writeProfileString(path, "A", "k", "x"));
    EXPECT_EQ(readBytes(path), head + "k=x\r\n" + tail);
}

TEST(ProfileBadFiles, MegabyteLinesAreCutTo254Bytes) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    // A line of 1048576 bytes without "=" is no key, yet it must be skipped and copied whole.
    const std::string junk(1 << 20, 'j');
    const std::string before = "[A]\r\n" + junk + "\r\nk=" + std::string(1 << 20, 'x') + "\r\n";
    writeBytes(path, before);

    EXPECT_EQ(readProfileString(path, "A", "k"), std::string(254, 'x'));
    ASSERT_TRUE(writeProfileString(path, "A", "n", "1"));
    // Only reading cuts the value: the k line keeps all of its 1048576 bytes in the file, and the
    // new key follows it.
    EXPECT_EQ(readBytes(path), before + "n=1\r\n");
}

// Each value is longer than 254 bytes, and the cases differ in where a multi-byte character falls
// against that limit.
TEST(ProfileBadFiles, LongValuesAreNotCutInsideAUtf8Character) {
    struct Case {
        std::string value;
        std::string read;
    };
    const std::string a253(253, 'a');
    // A three-byte character after 251 letters ends at byte 254 and stays; after 252 letters it
    // would end at 255 and is dropped whole, leaving 252. The last row holds continuation bytes
    // that belong to no character, so the plain limit applies: 250 + 4 = 254.
    const Case cases[] = {
        {std::string(254, 'a') + "b", std::string(254, 'a')},
        {a253 + "\xC3\xA9", a253}, // é would need byte 255
        {std::string(252, 'a') + "\xC3\xA9z", std::string(252, 'a') + "\xC3\xA9"},
        {std::string(252, 'a') + "\xE2\x82\xAC", std::string(252, 'a')}, // €
        {std::string(251, 'a') + "\xE2\x82\xAC!", std::string(251, 'a') + "\xE2\x82\xAC"},
        {std::string(251, 'a') + "\xF0\x9F\x98\x80", std::string(251, 'a')}, // an emoji
        {std::string(250, 'a') + std::string(10, '\x80'),
         std::string(250, 'a') + "\x80\x80\x80\x80"},
    };
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    for (const Case& c : cases) {
        writeBytes(path, "[A]\r\nk=" + c.value + "\r\n");
        // The message shows only the end of the value, where the cases differ. substr throws when
        // its start lies past the end, so a new case needs at least 248 bytes.
        EXPECT_EQ(readProfileString(path, "A", "k"), c.read) << c.value.substr(248);
    }
}

TEST(ProfileBadFiles, ManyMegabytesReadAndWritten) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    std::string before;
    // Each round adds about 44 bytes, which brings the text to roughly 17.5 million bytes.
    for (int i = 0; i < 400000; ++i) {
        before += "[S" + std::to_string(i) + "]\r\nkey=some value of the section\r\n\r\n";
    }
    before += "[Position]\r\ntop=760\r\n";
    // Guards the premise of the test: 16u << 20 is 16777216 bytes, and a shorter filler text would
    // fail here.
    ASSERT_GT(before.size(), 16u << 20);
    writeBytes(path, before);

    // The section stands last, so the search has to pass all 400000 others.
    EXPECT_EQ(readProfileString(path, "Position", "top"), "760");
    EXPECT_EQ(readProfileString(path, "position", "left"), "");
    ASSERT_TRUE(writeProfileString(path, "Position", "left", "5450"));
    EXPECT_EQ(readBytes(path), before + "left=5450\r\n");
}

TEST(ProfileBadFiles, AFolderReadsAsNothing) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("Vostel.ini"));
    EXPECT_EQ(readProfileString(folder.file("Vostel.ini"), "A", "k"), "");
}

// One path at which no file can be written, relative to the folder that the test sets up.
struct UnwritablePlace {
    const char* name;
    const char* path; // under the test folder
};

void PrintTo(const UnwritablePlace& place, std::ostream* out) {
    *out << place.path;
}

class ProfileUnwritable : public testing::TestWithParam<UnwritablePlace> {};

// Paths that fail for root too, unlike a folder without write permission.
TEST_P(ProfileUnwritable, FailsAndLeavesTheFolderAsItWas) {
    // The setup serves all three places: "plain" is a file used as if it were a folder,
    // "Vostel.ini" is a folder used as if it were a file, and "gone" is never created.
    TempFolder folder;
    writeBytes(folder.file("plain"), "[A]\r\nk=1\r\n");
    std::filesystem::create_directory(folder.file("Vostel.ini"));
    // Taken before the attempt, so that a stray temporary file or a newly made folder is noticed
    // afterwards.
    const auto entriesBefore = folder.entries();

    EXPECT_FALSE(writeProfileString(folder.file(GetParam().path), "A", "k", "2"));
    EXPECT_EQ(folder.entries(), entriesBefore);
    EXPECT_EQ(readBytes(folder.file("plain")), "[A]\r\nk=1\r\n");
    // Also rules out that a file was dropped inside the folder that bears the target's name.
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("Vostel.ini")));
}

INSTANTIATE_TEST_SUITE_P(Places, ProfileUnwritable,
                         testing::Values(UnwritablePlace{"ParentIsAFile", "plain/Vostel.ini"},
                                         UnwritablePlace{"MissingFolder", "gone/Vostel.ini"},
                                         UnwritablePlace{"TargetIsAFolder", "Vostel.ini"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ProfileWrite, AWriteCutShortLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    // These are 46 bytes, and the new key would make 57, both well beyond the limit of 16 set
    // below.
    const std::string before = "[Calculatrice]\r\nSon=Non\r\n[Position]\r\ntop=760\r\n";
    writeBytes(path, before);

    // Declared outside the block so that the result outlives the limit object. The checks then run
    // once that object is gone.
    bool written = true;
    {
        FileSizeLimit limit(16);
        written = writeProfileString(path, "Position", "left", "5450");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Vostel.ini"});
}

TEST(ProfileWrite, RefusesTextThatWouldNotReadBack) {
    // Each row breaks one rule and is otherwise valid, so a failure points at that rule. The sv
    // suffix on the last value matters: without it the view would end at the NUL and become "a",
    // which is acceptable text.
    const Write refused[] = {
        {"", "k", "v"},       {" A", "k", "v"},  {"A]", "k", "v"},   {"A\r\n", "k", "v"},
        {"A", "", "v"},       {"A", "k ", "v"},  {"A", "k=x", "v"},  {"A", ";k", "v"},
        {"A", "[k", "v"},     {"A", "k\n", "v"}, {"A", "k", "a\nb"}, {"A", "k", "a\rb"},
        {"A", "k", "a\0b"sv},
    };
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    // Section A and key k exist, so a bad value that slipped through would replace k=1 and show in
    // the final comparison.
    writeBytes(path, "[A]\r\nk=1\r\n");
    for (const Write& w : refused) {
        EXPECT_FALSE(writeProfileString(path, w.section, w.key, w.value))
            << "[" << w.section << "] " << w.key << "=" << w.value;
    }
    EXPECT_EQ(readBytes(path), "[A]\r\nk=1\r\n");
}

TEST(ProfileWrite, ALinkKeepsPointingAtTheUpdatedFile) {
    TempFolder folder;
    writeBytes(folder.file("real.ini"), "[A]\r\nk=1\r\n");
    // The target is relative, so it resolves against the folder that holds the link and not
    // against the working directory.
    std::filesystem::create_symlink("real.ini", folder.file("Vostel.ini"));

    ASSERT_TRUE(writeProfileString(folder.file("Vostel.ini"), "A", "k", "2"));
    // A rename onto the link's own name would have put a regular file in its place and left
    // real.ini with the old value.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("Vostel.ini")));
    EXPECT_EQ(readBytes(folder.file("real.ini")), "[A]\r\nk=2\r\n");
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"Vostel.ini", "real.ini"}));
}

TEST(ProfileWrite, ADanglingLinkKeepsPointingAtTheFileItCreates) {
    TempFolder folder;
    // A symbolic link may be made before its target exists, so the write has to follow the link
    // and create real.ini there.
    std::filesystem::create_symlink("real.ini", folder.file("Vostel.ini"));

    ASSERT_TRUE(writeProfileString(folder.file("Vostel.ini"), "A", "k", "1"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("Vostel.ini")));
    EXPECT_EQ(readBytes(folder.file("real.ini")), "[A]\r\nk=1\r\n");
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"Vostel.ini", "real.ini"}));
}

TEST(ProfileWrite, PermissionsOfTheReplacedFileAndOfANewFile) {
    TempFolder folder;
    const std::string kept = folder.file("kept.ini");
    writeBytes(kept, "[A]\r\nk=1\r\n");
    ::chmod(kept.c_str(), 0640);
    ASSERT_TRUE(writeProfileString(kept, "A", "k", "2"));

    // The umask belongs to the whole process. It is fixed for a predictable mode and put back
    // before anything is asserted, because a failed ASSERT returns at once and would leak it into
    // later tests.
    const mode_t savedMask = ::umask(022);
    const bool created = writeProfileString(folder.file("new.ini"), "A", "k", "1");
    ::umask(savedMask);
    ASSERT_TRUE(created);

    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permission bits with setuid,
    // setgid and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(folder.file("new.ini").c_str(), &info), 0);
    // With a umask of 022, 0666 comes down to 0644.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// Used as user and as group id. The system calls take bare numbers, so no account has to exist
// under it.
constexpr uid_t nobody = 65534;

// Runs `write` as an unprivileged user when the test runs as root, for whom no
// permission bit holds; gives what it returned.
bool asUnprivileged(const std::filesystem::path& folder, bool (*write)(const std::string&),
                    const std::string& path) {
    // An ordinary user is already bound by permission bits, so the call runs directly in this
    // process.
    if (::geteuid() != 0) {
        return write(path);
    }
    // The folder was made by root. Unless it changes hands, the unprivileged user could not create
    // a file in it, and the tests would fail for the wrong reason.
    if (::chown(folder.c_str(), nobody, nobody) != 0) {
        ADD_FAILURE() << "cannot give the folder away";
        return false;
    }
    // Privileges are dropped in a child because setuid cannot be undone there, and the test
    // process must remain root for its later checks.
    const pid_t child = ::fork();
    // Groups go first and the user id last, since after setuid the process may no longer change
    // its groups. The exit code carries the outcome: 0 for true, 1 for false, 2 when privileges
    // could not be dropped. _exit skips the exit handlers and buffered output inherited from the
    // parent.
    if (child == 0) {
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(!dropped ? 2 : write(path) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Keeps a broken setup apart from a refused write: code 2 or death by a signal fails the test
    // here, while code 1 is simply returned as false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "cannot drop privileges";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A read-only file, owned by the user asUnprivileged runs as.
bool writeReadOnly(const std::string& path, const std::string& content) {
    writeBytes(path, content);
    ::chmod(path.c_str(), 0444);
    // Without root the file already belongs to the caller. With root the result tells whether the
    // change of owner worked, and callers assert it.
    return ::geteuid() != 0 || ::chown(path.c_str(), nobody, nobody) == 0;
}

TEST(ProfileWrite, AReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    ASSERT_TRUE(writeReadOnly(path, "[A]\r\nk=1\r\n"));

    // The folder stays writable, so only the file's own mode can stop the rename.
    EXPECT_FALSE(asUnprivileged(
        folder.path(), [](const std::string& p) { return writeProfileString(p, "A", "k", "2"); },
        path));
    EXPECT_EQ(readBytes(path), "[A]\r\nk=1\r\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Vostel.ini"});
}

TEST(ProfileWrite, AValueThatAlreadyStandsLeavesTheFileUntouched) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    // The read-only mode gives the test its force: a write that tried to replace the line with the
    // same value would be refused and return false.
    ASSERT_TRUE(writeReadOnly(path, "[Position]\r\ntop=760\r\n"));

    // Reported as written: the file already says so, read-only or not.
    EXPECT_TRUE(asUnprivileged(
        folder.path(),
        [](const std::string& p) { return writeProfileString(p, "position", "TOP", "760"); },
        path));
    // The names were passed as "position" and "TOP", so unchanged bytes also show that the file's
    // own spelling was kept.
    EXPECT_EQ(readBytes(path), "[Position]\r\ntop=760\r\n");
}

// Uses ADD_FAILURE because gtest's ASSERT macros need a function that returns void. On failure the
// caller gets a zeroed struct and the test goes on, marked as failed.
struct stat statOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        ADD_FAILURE() << "cannot stat " << path;
    }
    return info;
}

// A plain function, so that its address fits the function pointer taken by asUnprivileged, which
// cannot hold a lambda with captures.
bool writeK2(const std::string& path) {
    return writeProfileString(path, "A", "k", "2");
}

struct ReadOnlyFolderCase {
    const char* name;
    std::optional<mode_t> fileMode; // nothing: no file
    // The expected result, which also decides the content expected afterwards.
    bool written;
};

void PrintTo(const ReadOnlyFolderCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileReadOnlyFolder : public testing::TestWithParam<ReadOnlyFolderCase> {};

// A shared install where only the file was made writable: the file is written over, as
// the tape log beside it is; no new file can be made there.
TEST_P(ProfileReadOnlyFolder, OnlyTheFileItselfDecides) {
    const ReadOnlyFolderCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    if (c.fileMode) {
        writeBytes(path, "[A]\r\nk=1\r\n");
        ::chmod(path.c_str(), *c.fileMode);
        // When root runs the test, the file goes to the user that will write it, so that the owner
        // bits of fileMode are the ones that apply.
        ASSERT_TRUE(::geteuid() != 0 || ::chown(path.c_str(), nobody, nobody) == 0);
    }
    const auto entriesBefore = folder.entries();
    // The 0 stands in when there is no file and is never compared, as the check below runs only
    // with a file.
    const ino_t inodeBefore = c.fileMode ? statOf(path).st_ino : 0;
    ::chmod(folder.path().c_str(), 0555);

    // The folder has mode 0555 during this call, so even its owner cannot create a file in it. The
    // mode is put back before the first check, so no failing check can leave the folder locked.
    const bool written = asUnprivileged(folder.path(), writeK2, path);
    ::chmod(folder.path().c_str(), 0755);

    EXPECT_EQ(written, c.written);
    EXPECT_EQ(folder.entries(), entriesBefore);
    if (c.fileMode) {
        EXPECT_EQ(readBytes(path), c.written ? "[A]\r\nk=2\r\n" : "[A]\r\nk=1\r\n");
        // The same inode shows that the file was overwritten and not replaced.
        EXPECT_EQ(statOf(path).st_ino, inodeBefore);
        EXPECT_EQ(statOf(path).st_mode & 07777, *c.fileMode);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadOnlyFolder,
                         testing::Values(ReadOnlyFolderCase{"WritableFile", 0640, true},
                                         ReadOnlyFolderCase{"ReadOnlyFile", 0444, false},
                                         ReadOnlyFolderCase{"NoFile", std::nullopt, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// A rename would give one name a new file and leave the other name with the old content, so both
// directions are tried.
TEST(ProfileWrite, EveryHardLinkSeesTheNewValues) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    writeBytes(path, "[A]\r\nk=1000\r\n");
    std::filesystem::create_hard_link(path, folder.file("other.ini"));

    // The text shrinks from 13 to 10 bytes. If the file were not shortened after the write, the
    // old "0\r\n" would remain at its end.
    ASSERT_TRUE(writeProfileString(path, "A", "k", "2")); // shorter: the old tail goes
    EXPECT_EQ(readBytes(folder.file("other.ini")), "[A]\r\nk=2\r\n");
    ASSERT_TRUE(writeProfileString(folder.file("other.ini"), "B", "m", "3"));
    EXPECT_EQ(readBytes(path), "[A]\r\nk=2\r\n[B]\r\nm=3\r\n");
    // A count of 2 means that both names still lead to the same file.
    EXPECT_EQ(std::filesystem::hard_link_count(path), 2u);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"Vostel.ini", "other.ini"}));
}

// Written in place, a full disk cannot be undone; but the old bytes are only ever written
// over, never cut first, so a key added at the end loses none of the old ones.
TEST(ProfileWrite, AnInPlaceWriteCutShortIsReportedAndCutsNothing) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    const std::string before = "[Calculatrice]\r\nSon=Non\r\n[Position]\r\ntop=760\r\n";
    writeBytes(path, before);
    // The second hard link is what forces the write in place; without it the file would be
    // replaced by a rename.
    std::filesystem::create_hard_link(path, folder.file("other.ini"));

    bool written = true;
    {
        FileSizeLimit limit(16);
        // Without a working limit the write would succeed, and the result would say nothing about
        // a write cut short.
        ASSERT_TRUE(limit.isSet());
        written = writeProfileString(path, "Position", "left", "5450");
    }
    EXPECT_FALSE(written);
    // The new text starts with the same 46 bytes as the old one, so whatever part of them was
    // written changed nothing. A value replaced in the middle would not have this guarantee.
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"Vostel.ini", "other.ini"}));
}

// Root writing a user's file (or one of the program's runs under another user) must not
// take it from its owner: the new file gets the old owner and group before the rename.
TEST(ProfileWrite, RootKeepsTheOwnerAndGroupOfTheFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    writeBytes(path, "[A]\r\nk=1\r\n");
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    ::chmod(path.c_str(), 0640);
    const ino_t inodeBefore = statOf(path).st_ino;

    ASSERT_TRUE(writeProfileString(path, "A", "k", "2"));
    const struct stat after = statOf(path);
    EXPECT_EQ(readBytes(path), "[A]\r\nk=2\r\n");
    EXPECT_EQ(after.st_uid, nobody);
    EXPECT_EQ(after.st_gid, nobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // The new file is made while the old one still exists, so a rename must bring a different
    // inode. An equal number means that the file was written in place.
    EXPECT_NE(after.st_ino, inodeBefore) << "the safe write was not used";
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Vostel.ini"});
}

struct ForeignFileCase {
    const char* name;
    uid_t uid;
    gid_t gid;
    // The first case relies on the bits for others and the second on the group bits; in the third
    // the user owns the file.
    mode_t mode; // lets the unprivileged user write it
};

void PrintTo(const ForeignFileCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileForeignFile : public testing::TestWithParam<ForeignFileCase> {};

// A user who may write the file but cannot give a new one its owner or group writes it in
// place, in a folder where a rename would have worked.
TEST_P(ProfileForeignFile, IsWrittenInPlaceAndKeepsItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a file of another owner";
    }
    const ForeignFileCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    writeBytes(path, "[A]\r\nk=1\r\n");
    ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
    ::chmod(path.c_str(), c.mode);
    const ino_t inodeBefore = statOf(path).st_ino;

    // This call also hands the folder to the unprivileged user, so creating and renaming files
    // there is allowed and only the owner or group stands in the way.
    EXPECT_TRUE(asUnprivileged(folder.path(), writeK2, path));
    const struct stat after = statOf(path);
    EXPECT_EQ(readBytes(path), "[A]\r\nk=2\r\n");
    EXPECT_EQ(after.st_uid, c.uid);
    EXPECT_EQ(after.st_gid, c.gid);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    // Owner and group alone would not show how the write was done; the unchanged inode does.
    EXPECT_EQ(after.st_ino, inodeBefore);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Vostel.ini"});
}

// In the first two cases the file belongs to root, and an ordinary user cannot give a new file to
// root. In the third only the group is foreign: the child has dropped group 0 and so cannot assign
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileForeignFile,
    testing::Values(ForeignFileCase{"AnotherOwnersWorldWritableFile", 0, 0, 0666},
                    ForeignFileCase{"AnotherOwnersGroupWritableFile", 0, nobody, 0664},
                    ForeignFileCase{"OwnFileOfAGroupNotHeld", nobody, 0, 0644}),
    [](const auto& c) { return std::string(c.param.name); });

// A container's configuration file is often mounted on its own name: a rename over it fails.
TEST(ProfileWrite, AFileMountedOnItsNameIsWrittenInPlace) {
    // The source lies in a folder of its own, so the listing of the target folder still shows a
    // single entry.
    TempFolder source;
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    writeBytes(source.file("mounted.ini"), "[A]\r\nk=1\r\n");
    // A bind mount of a file needs an existing file to cover.
    writeBytes(path, "");
    if (::mount(source.file("mounted.ini").c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "cannot mount a file here";
    }
    const bool written = writeK2(path);
    // Read while the mount is in place, because afterwards the path shows the empty file
    // underneath again. Both results are stored first, so that no check runs before the unmount.
    const std::string seen = readBytes(path);
    ::umount2(path.c_str(), MNT_DETACH);

    EXPECT_TRUE(written);
    EXPECT_EQ(seen, "[A]\r\nk=2\r\n");
    // The source has the new value too, which shows that the write went through the mount.
    EXPECT_EQ(readBytes(source.file("mounted.ini")), "[A]\r\nk=2\r\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Vostel.ini"});
}

// A pipe would block the start until someone writes to it; a rename would replace it.
TEST(ProfileBadFiles, APipeIsNeitherReadNorWritten) {
    TempFolder folder;
    const std::string path = folder.file("Vostel.ini");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    ::alarm(10); // a read that blocks ends the test instead of hanging it
    EXPECT_EQ(readProfileString(path, "A", "k"), "");
    EXPECT_FALSE(writeK2(path));
    ::alarm(0);
    // The path must still be a pipe: a regular file here would mean that the write had renamed
    // over it.
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Vostel.ini"});
}

} // namespace

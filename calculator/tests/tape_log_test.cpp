/*
 * Runs TapeLog against real files in a temporary folder and compares the exact bytes on disk. Each
 * test gets a fresh folder, opens the log, writes lines and reads the file back through
 * contents(), often while the log is still open. A log that isn't open must drop its lines without
 * failing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "file_size_limit.h"
#include "tape_log.h"

namespace vostel {
namespace {

class TapeLogTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tape_log_XXXXXX").string();
        // mkdtemp writes the final name over the X's in pattern. m_folder is set only after it
        // succeeds, so TearDown never gets a path that this fixture didn't create.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string path() const { return (m_folder / "Vostel.log").string(); }

    std::string contents() const {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_folder;
};

TEST_F(TapeLogTest, CreatesAMissingFileAndEndsEachLineInCrLf) {
    TapeLog log;
    ASSERT_TRUE(log.open(path()));
    EXPECT_TRUE(log.isOpen());
    log.writeLine("2");
    log.writeLine("+");
    log.writeLine("");
    log.close();
    EXPECT_EQ(contents(), "2\r\n+\r\n\r\n");
}

TEST_F(TapeLogTest, AppendsToWhatTheFileHolds) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the log opens it.
    std::ofstream(path(), std::ios::binary) << "5\r\n=\r\n";
    TapeLog log;
    ASSERT_TRUE(log.open(path()));
    log.writeLine("0");
    log.close();
    ASSERT_TRUE(log.open(path()));
    log.writeLine("7");
    EXPECT_EQ(contents(), "5\r\n=\r\n0\r\n7\r\n");
}

TEST_F(TapeLogTest, EachLineReachesTheFileBeforeWriteLineReturns) {
    TapeLog log;
    ASSERT_TRUE(log.open(path()));
    log.writeLine("12.5");
    // Read with the log still open: a line left in a buffer would be missing here.
    EXPECT_EQ(contents(), "12.5\r\n");
}

TEST_F(TapeLogTest, WritesNothingWhileClosed) {
    TapeLog log;
    log.writeLine("lost");
    ASSERT_TRUE(log.open(path()));
    log.writeLine("kept");
    log.close();
    EXPECT_FALSE(log.isOpen());
    log.writeLine("lost");
    EXPECT_EQ(contents(), "kept\r\n");
}

TEST_F(TapeLogTest, AFailedOpenLeavesItClosedAndHarmless) {
    TapeLog log;
    EXPECT_FALSE(log.open((m_folder / "missing" / "Vostel.log").string()));
    EXPECT_FALSE(log.isOpen());
    log.writeLine("lost");
    log.close();
    EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));
}

// The seven bytes of "12345" and its CR LF don't fit after the first three, so the log has to take
// back the three that got through; were they left, "=" would find no room.
TEST_F(TapeLogTest, ALineThatDoesNotFitLeavesNoPartOfItself) {
    std::ofstream(path(), std::ios::binary) << "7\r\n";
    TapeLog log;
    ASSERT_TRUE(log.open(path()));
    {
        // Room for three more bytes: "123" of "12345" and its CR LF, or all of "=".
        // A file size limit stands in for a full disk: the write that crosses it is cut short.
        const vostel::test::FileSizeLimit full(6);
        ASSERT_TRUE(full.isSet());
        log.writeLine("12345");
        EXPECT_EQ(contents(), "7\r\n");
        log.writeLine("=");
        EXPECT_EQ(contents(), "7\r\n=\r\n");
    }
    log.writeLine("0");
    EXPECT_EQ(contents(), "7\r\n=\r\n0\r\n");
}

TEST_F(TapeLogTest, ClosesOnDestruction) {
    {
        TapeLog log;
        ASSERT_TRUE(log.open(path()));
        log.writeLine("1");
    }
    EXPECT_EQ(contents(), "1\r\n");
}

} // namespace
} // namespace vostel

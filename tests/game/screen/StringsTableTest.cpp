#include <gtest/gtest.h>
#include <random>
#include "game/screen/StringsTable.h"
#include "tests/support/TestSupport.h"

namespace Zest {
namespace {

std::string Lines(int count, const char* ending) {
    std::string s;
    for (int i = 1; i <= count; ++i) s += "line " + std::to_string(i) + ending;
    return s;
}

TEST(StringsTable, EntryIsLineNumberMinusOneForEitherLineEnding) {
    TestSupport::TempDir dir;
    for (const char* ending : {"\n", "\r\n"}) {
        dir.Write("stringsData.txt", Lines(40, ending));
        ASSERT_TRUE(LoadStrings(dir.File("stringsData.txt")));
        EXPECT_EQ(GetString(0), "line 1");
        EXPECT_EQ(GetString(25), "line 26");
        EXPECT_EQ(GetString(33), "line 34");  // lines 35..40 ignored
        EXPECT_EQ(GetString(34), "");
        EXPECT_EQ(GetString(-1), "");
    }
    FreeStrings();
}

TEST(StringsTable, BytesKeptAsTheyStand) {
    TestSupport::TempDir dir;
    const std::string longLine(10000, 'x');
    // Only LF ends a line, and only a CR right before it is dropped; spaces, tabs and a lone CR
    // stay.
    dir.Write("s.txt", "  padded \t\n" + longLine + "\na\rb\n\nlast without newline\r");
    ASSERT_TRUE(LoadStrings(dir.File("s.txt")));
    EXPECT_EQ(GetString(0), "  padded \t");
    EXPECT_EQ(GetString(1), longLine);
    EXPECT_EQ(GetString(2), "a\rb");
    EXPECT_EQ(GetString(3), "");
    EXPECT_EQ(GetString(4), "last without newline\r");  // no CR LF ending
    EXPECT_EQ(GetString(5), "");                        // short file: the rest are empty
    FreeStrings();
}

TEST(StringsTable, MissingFileStillGivesEmptyEntries) {
    TestSupport::TempDir dir;
    dir.Write("s.txt", Lines(34, "\n"));
    ASSERT_TRUE(LoadStrings(dir.File("s.txt")));
    testing::internal::CaptureStderr();
    // A failed load after a good one drops the earlier entries too.
    EXPECT_FALSE(LoadStrings(dir.File("absent.txt")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not open stringsData.txt\n");
    for (int i = 0; i < kStringCount; ++i) EXPECT_EQ(GetString(i), "") << i;
}

TEST(StringsTable, RandomBytesGiveAtMostOneEntryPerLine) {
    TestSupport::TempDir dir;
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        // Up to 399 bytes of a, b, CR, LF, NUL and x. Entry 0 must be the text before the first
        // LF, with NULs kept, less one CR only when an LF ends it.
        std::string bytes(rng() % 400, '\0');
        for (char& c : bytes) c = "ab\r\n\0x"[rng() % 6];
        dir.Write("r.txt", bytes);
        ASSERT_TRUE(LoadStrings(dir.File("r.txt")));
        for (int i = 0; i < kStringCount; ++i) EXPECT_EQ(GetString(i).find('\n'), std::string::npos);
        std::string first = bytes.substr(0, bytes.find('\n'));
        if (bytes.find('\n') != std::string::npos && !first.empty() && first.back() == '\r') first.pop_back();
        EXPECT_EQ(GetString(0), first);
    }
    FreeStrings();
}

}  // namespace
}  // namespace Zest

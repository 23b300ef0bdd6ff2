/*
 * Covers SettingsStore saving typed values to its text file and loading them back, with key paths
 * and value names matched without regard to case or separator, and Parse skipping damaged lines
 * while keeping the rest.
 */
#include <gtest/gtest.h>
#include "framework/platform/SettingsStore.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

namespace {
std::vector<uint8_t> V(std::initializer_list<uint8_t> b) { return b; }
}  // namespace

TEST(SettingsStore, TypedValuesRoundTripThroughTheFile) {
    TestSupport::TempDir dir;
    std::string file = dir.File("cfg/settings.reg");
    {
        // The inner scope ends the first store before a second store loads the same file.
        SettingsStore s(file, "Some Game");
        uint8_t n[4] = {0x55, 0, 0, 0};
        ASSERT_TRUE(s.Write("Co\\Game", "Volume", REG_DWORD, n, 4));
        std::string t = "a \"quoted\" \\ text";
        ASSERT_TRUE(s.Write("Co\\Game\\Sub", "Text", REG_SZ, reinterpret_cast<const uint8_t*>(t.data()), t.size()));
        uint8_t blob[3] = {1, 0, 0xff};
        ASSERT_TRUE(s.Write("Co\\Game", "Blob", REG_BINARY, blob, 3));
        // Names are matched without regard to case, so this writes over Volume rather than adding
        // a second value.
        ASSERT_TRUE(s.Write("co\\game", "VOLUME", REG_DWORD, n, 4));  // same value, other case
    }
    SettingsStore s(file);
    uint32_t type = 0;
    std::vector<uint8_t> bytes;
    // A trailing separator and a different case still find the key, as do forward slashes for Sub
    // below.
    ASSERT_TRUE(s.Read("CO\\GAME\\", "volume", type, bytes));
    EXPECT_EQ(type, uint32_t(REG_DWORD));
    EXPECT_EQ(bytes, V({0x55, 0, 0, 0}));
    ASSERT_TRUE(s.Read("Co/Game/Sub", "Text", type, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "a \"quoted\" \\ text");
    ASSERT_TRUE(s.Read("Co\\Game", "Blob", type, bytes));
    EXPECT_EQ(type, uint32_t(REG_BINARY));
    EXPECT_EQ(bytes, V({1, 0, 0xff}));
    EXPECT_FALSE(s.Read("Co\\Other", "Volume", type, bytes));
    const std::string text = TestSupport::ReadFileOrEmpty(file);
    // rfind with position 0 checks that the file starts with this line.
    EXPECT_EQ(text.rfind("; Some Game settings\n", 0), 0u);  // the program names itself
    // DWORD values are saved as eight hex digits, so 0x55 appears as 00000055.
    EXPECT_NE(text.find("\"Volume\"=dword:00000055"), std::string::npos);
}

TEST(SettingsStore, DamagedLinesAreSkippedAndTheRestLoads) {
    SettingsStore s;
    // The lines end in CRLF. Values before any header, DWORDs without exactly eight hex digits, a
    // malformed hex type and an unterminated string are each dropped one line at a time.
    s.Parse(
        "; comment\r\n"
        "\"Orphan\"=dword:00000001\r\n"
        "[K]\r\n"
        "\"A\"=dword:00000001\r\n"
        "\"B\"=dword:0000001\r\n"
        "\"C\"=dword:zzzzzzzz\r\n"
        "\"D\"=hex(4):01,02\r\n"
        "\"E\"=hex(q):01\r\n"
        "\"F\"=\"unterminated\r\n"
        "garbage\r\n"
        "[]\r\n"
        "\"G\"=\"ok\"\r\n"
        "[K\r\n"
        "\"H\"=dword:00000002\r\n");
    uint32_t type = 0;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(s.Read("K", "A", type, bytes));
    for (const char* bad : {"B", "C", "E", "F", "Orphan"}) EXPECT_FALSE(s.Read("K", bad, type, bytes)) << bad;
    // A value of another type than its name suggests is kept with its own type.
    ASSERT_TRUE(s.Read("K", "D", type, bytes));
    // The hex(4) form keeps type 4 and its two raw bytes, whatever the name suggests.
    EXPECT_EQ(type, 4u);
    EXPECT_EQ(bytes.size(), 2u);
    // Values under a damaged header belong to no known key and are skipped.
    EXPECT_FALSE(s.Read("K", "G", type, bytes));
    EXPECT_FALSE(s.Read("K", "H", type, bytes));
}

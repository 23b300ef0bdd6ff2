/*
 * Tests the INI reader against files with exact line endings and spacing. Section names match
 * regardless of case. Keys match only as key=value with nothing before "="; the search stops at
 * the next section header, and the first of duplicate keys wins. ReadString returns the value's
 * length, or −1 with the text "KEY_NOT_FOUND". ReadInt and ReadFloat leave their output untouched
 * when the key is missing.
 */
#include <gtest/gtest.h>
#include "framework/core/IniFile.h"
#include "tests/support/TestSupport.h"

using Zest::IniFile;

namespace {

// Level_10 comes before level_1, so a prefix match on the header would find the wrong section.
const char* kFixture =
    "[Level_10]\r\n"
    "numCols=10\r\n"
    "[level_1]\r\n"
    "numCols =5\r\n"
    "numRows=  7\r\n"
    "goal=12abc\r\n"
    "bad=abc\r\n"
    "neg=-3\r\n"
    "big=99999999999\r\n"
    "sci=1e2\r\n"
    "dec=90.9\r\n"
    "hexf=0x10\r\n"
    "empty=\r\n"
    "dup=first\r\n"
    "dup=second\r\n"
    ";kinds=3\r\n"
    "[Other]\r\n"
    "later=1\r\n"
    "[Tail]";

}  // namespace

TEST(IniFile, LookupsFollowTheFileShapesExactly) {
    Zest::TestSupport::TempDir dir;
    dir.Write("t.ini", kFixture);
    IniFile ini;
    ASSERT_TRUE(ini.OpenRead(dir.File("t.ini")));
    struct Case {
        const char *section, *key;
        int result;
        std::string text;
    } cases[] = {
        {"Level_1", "numRows", 3, "  7"},
        {"LEVEL_10", "numCols", 2, "10"},             // case-insensitive header; Level_10 is not Level_1
        {"Level_1", "numCols", -1, "KEY_NOT_FOUND"},  // space before "="
        {"Level_1", "dup", 5, "first"},
        {"Level_1", "later", -1, "KEY_NOT_FOUND"},  // only in a later section
        {"Level_1", "kinds", -1, "KEY_NOT_FOUND"},
        {"Level_1", "empty", 0, ""},
        {"Other", "later", 1, "1"},          // key on the first line after the header
        {"Tail", "x", -1, "KEY_NOT_FOUND"},  // header without CR LF
        {"Missing", "x", -1, "KEY_NOT_FOUND"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(ini.ReadString(c.section, c.key, out), c.result) << c.section << "/" << c.key;
        EXPECT_EQ(out, c.text) << c.section << "/" << c.key;
    }
    struct IntCase {
        const char* key;
        int value;
    } ints[] = {{"numRows", 7}, {"goal", 12}, {"bad", 0}, {"neg", -3}, {"big", 2147483647}, {"empty", 0}};
    for (const IntCase& c : ints) {
        int v = 1234;
        EXPECT_NE(ini.ReadInt("level_1", c.key, v), -1) << c.key;
        EXPECT_EQ(v, c.value) << c.key;
    }
    int untouched = 55;
    EXPECT_EQ(ini.ReadInt("level_1", "nothing", untouched), -1);
    EXPECT_EQ(untouched, 55);
    float f = 0;
    ini.ReadFloat("level_1", "sci", f);
    EXPECT_FLOAT_EQ(f, 100.0f);
    ini.ReadFloat("level_1", "dec", f);
    EXPECT_FLOAT_EQ(f, 90.9f);
    ini.ReadFloat("level_1", "hexf", f);
    EXPECT_FLOAT_EQ(f, 0.0f);  // decimal only
    EXPECT_TRUE(ini.Close());
}

TEST(IniFile, MissingFilesLfFilesAndBuffers) {
    Zest::TestSupport::TempDir dir;
    IniFile ini;
    EXPECT_FALSE(ini.OpenRead(dir.File("none.ini")));
    int v = 9;
    EXPECT_EQ(ini.ReadInt("a", "b", v), -1);
    EXPECT_EQ(v, 9);
    // Close reports false when no file is open.
    EXPECT_FALSE(ini.Close());

    dir.Write("lf.ini", "[a]\nb=1\n");
    ASSERT_TRUE(ini.OpenRead(dir.File("lf.ini")));
    // A file with LF-only line ends yields no keys.
    EXPECT_EQ(ini.ReadInt("a", "b", v), -1);

    dir.Write("t.ini", std::string("[s]\r\nk=") + std::string(600, 'x') + "\r\n");
    ASSERT_TRUE(ini.OpenRead(dir.File("t.ini")));
    std::string out;
    // The 600-character value comes back cut to 511 characters.
    EXPECT_EQ(ini.ReadString("s", "k", out), 511);
    char small[4] = "zz";
    // A 4-byte buffer holds 3 characters plus the terminator; the return is the number of
    // characters copied.
    EXPECT_EQ(ini.ReadValue("s", "k", "d", small, sizeof small), 3);
    EXPECT_STREQ(small, "xxx");
    // No buffer, or none to write into: nothing is written.
    EXPECT_EQ(ini.ReadValue("s", "missing", "default", nullptr, 10), -1);
    char one[1] = {'q'};
    EXPECT_EQ(ini.ReadValue("s", "missing", "default", one, 0), -1);
    EXPECT_EQ(one[0], 'q');
}

TEST(IniFile, AMissedSectionIsSearchedForOnce) {
    Zest::TestSupport::TempDir dir;
    dir.Write("t.ini", "[a]\r\nk=1\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.OpenRead(dir.File("t.ini")));
    int v;
    ini.ReadInt("gone", "k", v);
    ini.ReadInt("gone", "j", v);
    // A section found missing is remembered, so the second lookup in it does not search again,
    // while asking for a different section does.
    EXPECT_EQ(ini.SectionSearches(), 1);
    ini.ReadInt("a", "k", v);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(ini.SectionSearches(), 2);
}

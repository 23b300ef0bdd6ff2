/*
 * Exercises the level and scoring definitions by writing small ini files into a TempDir, pointing
 * path at them and checking the fields that LoadLevel and LoadScoring leave behind. Level weights
 * become a 100-entry kindTable, in which each entry is a kind or -1. pickKind reads that table
 * through the injectable random function. An entry of -1 costs a second draw. rollSpecial draws
 * only when hasSpecial is set. The statistics cases swap scripted draws for a seeded Rand and
 * compare observed rates with rates worked out from the table.
 */
#include <gtest/gtest.h>
#include <climits>
#include <deque>
#include "game/board/LevelDef.h"
#include "tests/game/board/BoardFixture.h"

namespace Zest::test {
namespace {

// Copies all 100 kindTable entries into a vector so EXPECT_EQ can compare and print whole tables.
std::vector<int> Table(const LevelDef& l) { return std::vector<int>(l.kindTable, l.kindTable + 100); }

// Expands (kind, count) pairs into a flat table. For example, {{0,30},{1,30},{-1,40}} gives thirty
// 0s, thirty 1s and forty -1s. The counts must total 100 to compare equal with Table.
std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> t;
    for (auto [k, n] : runs) t.insert(t.end(), n, k);
    return t;
}

TEST(LevelDef, KindTableFromWeights) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> table;
    };
    // Weights fill the table in kind order and stop at 100 entries, so {80,40} leaves kind 1 only
    // 20. A shortfall is padded with -1, so {30,30} leaves 40. A negative weight adds nothing, so
    // kind 1 starts at entry 0. No weights at all gives a table that is entirely -1.
    const Case cases[] = {
        {{50, 50}, Runs({{0, 50}, {1, 50}})},
        {{30, 30}, Runs({{0, 30}, {1, 30}, {-1, 40}})},
        {{80, 40}, Runs({{0, 80}, {1, 20}})},
        {{-10, 60, 40}, Runs({{1, 60}, {2, 40}})},
        {{}, Runs({{-1, 100}})},
    };
    for (const Case& c : cases) {
        LevelDef l;
        // Each case sets only its leading kinds, so all ten weights are zeroed first rather than
        // relying on the object's own defaults.
        std::fill(l.weights, l.weights + 10, 0);
        std::copy(c.weights.begin(), c.weights.end(), l.weights);
        l.BuildKindTable();
        EXPECT_EQ(Table(l), c.table);
    }
}

TEST(LevelDef, LoadedMixes) {
    TempDir dir;
    const std::string path = dir.Write("HiveClassic.ini", {
                                                              "[Level_1]",
                                                              "pHive0=30",
                                                              "pHive1=30",
                                                              "pHive2=40",
                                                              "pHive9=100",
                                                              "[Level_2]",
                                                              "pHive0=30",
                                                              "pHive1=30",
                                                              "[Level_3]",
                                                              "pHive0=50",
                                                              "pHive1=50",
                                                          });
    struct Case {
        int level;
        std::vector<int> table;
    };
    // In level 1, pHive9 is ignored: weights[9] stays 0 and the table holds only kinds 0 to 2. A
    // section with exactly two kinds is swapped for the default mix of five kinds at 20 each. A
    // level without a section loads as all -1.
    const Case cases[] = {
        {1, Runs({{0, 30}, {1, 30}, {2, 40}})},  // kind 9 never drawn
        {2, Runs({{0, 30}, {1, 30}, {-1, 40}})},
        // Two kinds alone cascade for ever: the default mix instead.
        {3, Runs({{0, 20}, {1, 20}, {2, 20}, {3, 20}, {4, 20}})},
        // No section: every weight reads 0, so every draw falls back.
        {4, Runs({{-1, 100}})},
    };
    for (const Case& c : cases) {
        LevelDef l;
        l.path = path;
        // LoadLevel reports success even for level 4, which has no section in the file.
        EXPECT_TRUE(l.LoadLevel(c.level));
        EXPECT_EQ(Table(l), c.table) << "level " << c.level;
        EXPECT_EQ(l.weights[9], 0);
    }
    // A file that does not exist yields the default five-kind mix. Its return value is not checked
    // here.
    LevelDef missing;
    missing.path = (dir.path / "none.ini").string();
    missing.LoadLevel(1);
    EXPECT_EQ(Table(missing), Runs({{0, 20}, {1, 20}, {2, 20}, {3, 20}, {4, 20}}));
}

TEST(LevelDef, PickKindAndRollSpecialUseTheirDraws) {
    LevelDef l;
    std::deque<uint32_t> script;
    int draws = 0;
    // The scripted draws make each test of pickKind and rollSpecial exact, and draws counts how
    // many values were taken.
    l.random = [&] {
        ++draws;
        const uint32_t r = script.front();
        script.pop_front();
        return r;
    };
    // Entries 0 to 49 cycle through kinds 0, 1, 2, and entries 50 to 99 are -1.
    for (int i = 0; i < 100; ++i) l.kindTable[i] = i < 50 ? i % 3 : -1;
    // A draw of 123 lands on entry 23, which holds kind 23 % 3 = 2.
    script = {123};
    EXPECT_EQ(l.pickKind(), 23 % 3);
    // Entry 77 is -1, so a second draw picks among seven kinds: 20 % 7 = 6.
    script = {77, 20};  // entry -1: a second draw, mod 7
    EXPECT_EQ(l.pickKind(), 6);
    draws = 0;
    // With hasSpecial off, rollSpecial returns false without taking any draw.
    l.hasSpecial = false;
    EXPECT_FALSE(l.rollSpecial());
    EXPECT_EQ(draws, 0);
    l.hasSpecial = true;
    // A draw of 300 gives a special and 301 does not, which matches the one-in-a-hundred rate
    // checked in the statistics test.
    script = {300, 301};
    EXPECT_TRUE(l.rollSpecial());
    EXPECT_FALSE(l.rollSpecial());
}

TEST(LevelDef, PickKindStatistics) {
    {
        LevelDef half;  // weights 50/50: kinds 0 and 1, half each
        Rand rng(9);
        half.random = [&] { return rng.Next(); };
        std::fill(half.weights, half.weights + 10, 0);
        half.weights[0] = half.weights[1] = 50;
        half.BuildKindTable();
        int zeros = 0;
        for (int i = 0; i < 20000; ++i) {
            const int k = half.pickKind();
            ASSERT_LE(k, 1);
            zeros += k == 0;
        }
        // Over 20000 draws from a 50/50 table, the share of kind 0 must lie within 1.5 points of
        // one half.
        EXPECT_NEAR(zeros / 20000.0, 0.5, 0.015);
    }
    LevelDef l;
    Rand rng(3);
    l.random = [&] { return rng.Next(); };
    for (int i = 0; i < 100; ++i) l.kindTable[i] = i < 60 ? i % 2 : -1;  // 60 % kinds 0/1, 40 % any of 0..6
    int counts[10] = {};
    const int n = 70000;
    for (int i = 0; i < n; ++i) ++counts[l.pickKind()];
    // Kinds 0 and 1 each get 0.3 directly, plus a seventh of the 0.4 fallback: 0.3 + 0.057 ≈
    // 0.357. Kinds 2 to 6 get only the fallback share, about 0.057 each. Kinds 7 to 9 are never
    // drawn.
    const double expected01 = 0.3 + 0.4 / 7, expectedOther = 0.4 / 7;
    EXPECT_NEAR(counts[0] / double(n), expected01, 0.01);
    EXPECT_NEAR(counts[1] / double(n), expected01, 0.01);
    for (int k = 2; k <= 6; ++k) EXPECT_NEAR(counts[k] / double(n), expectedOther, 0.006) << k;
    EXPECT_EQ(counts[7] + counts[8] + counts[9], 0);
    l.hasSpecial = true;
    int specials = 0;
    for (int i = 0; i < n; ++i) specials += l.rollSpecial();
    // About 1% of rolls come out special once hasSpecial is set.
    EXPECT_NEAR(specials / double(n), 0.01, 0.002);
}

TEST(LevelDef, LoadLevelFieldsAndQuirks) {
    TempDir dir;
    const std::string path = dir.Write("HiveClassic.ini",
                                       {
                                           "[Level_1]", "numCols=8",  "numRows=7",    "time=90.9",   "goal=55",
                                           "pHive0=40", "pHive2=30",  "pHive3=30",    "hintTime=4",  "hasSpecial=1",
                                           "[Level_2]", "numCols=10", "hasSpecial=2", "[Level_100]", "numCols=6",
                                           "numRows=6", "goal=12",    "pHive0=50",    "pHive1=30",   "pHive2=20",
                                           "[Level_4]", "time=-0.5",
                                       });
    LevelDef l;
    l.path = path;
    l.LoadLevel(1);
    EXPECT_EQ(l.numCols, 8);
    EXPECT_EQ(l.numRows, 7);
    // time=90.9 is cut down to 90.
    EXPECT_EQ(l.time, 90);
    EXPECT_EQ(l.goal, 55);
    EXPECT_EQ(l.hintTime, 4);
    EXPECT_TRUE(l.hasSpecial);
    EXPECT_EQ(l.weights[1], 0);  // a missing weight reads as 0
    // Level 2 keeps numRows from the previous load on the same object. It reads hasSpecial=2 as
    // false, and the missing goal becomes 100.
    l.LoadLevel(2);
    EXPECT_EQ(l.numRows, 7);  // kept from the level before
    EXPECT_EQ(l.numCols, 10);
    EXPECT_FALSE(l.hasSpecial);
    EXPECT_EQ(l.goal, 100);
    // Level 150 takes its values from the [Level_100] section.
    l.LoadLevel(150);
    EXPECT_EQ(l.numCols, 6);
    EXPECT_EQ(l.goal, 12);
    // Level 4 gets the default time 120 for a time under a second, and the default 9 for its
    // missing numCols.
    l.LoadLevel(4);
    EXPECT_EQ(l.time, 120);   // below a second: the default
    EXPECT_EQ(l.numCols, 9);  // missing numCols: the default
}

TEST(LevelDef, TimeBelowASecondOrUnreadableTakesTheDefaultAndHugeIsClamped) {
    TempDir dir;
    const std::string path = dir.Write("HiveClassic.ini", {
                                                              "[Level_1]",
                                                              "time=0",
                                                              "[Level_2]",
                                                              "time=-1",
                                                              "[Level_3]",
                                                              "time=abc",
                                                              "[Level_4]",
                                                              "time=3e9",
                                                              "[Level_5]",
                                                              "time=1",
                                                              "[Level_6]",
                                                              "time=",
                                                          });
    // Zero, negative, non-numeric and empty times become 120. 3e9 is clamped to INT_MAX, and 1 is
    // kept as it is.
    const int expected[] = {120, 120, 120, INT_MAX, 1, 120};
    for (int level = 1; level <= 6; ++level) {
        LevelDef l;
        l.path = path;
        l.LoadLevel(level);
        EXPECT_EQ(l.time, expected[level - 1]) << level;
    }
}

TEST(LevelDef, UnplayableDataFallsBackToDefaults) {
    TempDir dir;
    const std::string path =
        dir.Write("HiveClassic.ini",
                  {
                      "[Level_1]", "numCols=1", "numRows=9", "pHive0=50", "pHive1=25", "pHive2=25",  "[Level_2]",
                      "numCols=2", "numRows=2", "pHive0=50", "pHive1=25", "pHive2=25", "[Level_3]",  "numCols=21",
                      "numRows=9", "pHive0=50", "pHive1=25", "pHive2=25", "[Level_4]", "numCols=10", "numRows=13",
                      "pHive0=50", "pHive1=25", "pHive2=25", "[Level_5]", "numCols=5", "numRows=5",  "goal=0",
                      "pHive0=50", "pHive1=25", "pHive2=25", "[Level_6]", "numCols=5", "numRows=5",  "pHive3=100",
                      "[Level_7]", "numCols=3", "numRows=2", "goal=7",    "pHive0=50", "pHive1=25",  "pHive2=25",
                  });
    struct Case {
        int level, cols, rows, goal;
        bool defaultWeights;
    };
    // A width of 1 or 21, a 2x2 board or 13 rows falls back to 9x9. goal=0 becomes 100. A lone
    // weight on kind 3 brings in the default mix. A 3x2 board with goal 7 is kept as written.
    const Case cases[] = {{1, 9, 9, 100, false}, {2, 9, 9, 100, false}, {3, 9, 9, 100, false}, {4, 9, 9, 100, false},
                          {5, 5, 5, 100, false}, {6, 5, 5, 100, true},  {7, 3, 2, 7, false}};
    for (const Case& c : cases) {
        LevelDef l;
        l.path = path;
        l.LoadLevel(c.level);
        EXPECT_EQ(l.numCols, c.cols) << c.level;
        EXPECT_EQ(l.numRows, c.rows) << c.level;
        EXPECT_EQ(l.goal, c.goal) << c.level;
        // The default mix ends with twenty entries of kind 4, so kindTable[99] == 4 marks it. The
        // 50/25/25 weights end in kind 2.
        EXPECT_EQ(l.kindTable[99] == 4, c.defaultWeights) << c.level;
    }
}

TEST(ScoringDef, ReadsInOrderAndStopsAtTheFirstMissingKey) {
    TempDir dir;
    const std::vector<std::string> keys = {"timePerMatchTile=0.5",       "scorePerMatchTile=15",
                                           "scorePerCascadeBonus=21",    "scorePerMatchFourBonus=11",
                                           "scorePerMatchFiveBonus=22",  "scorePerMatchSixBonus=41",
                                           "scorePerMatchSevenBonus=61", "scorePerMatchEightBonus=81",
                                           "scorePerMatchNineBonus=101", "scorePerMatchTenPlusBonus=501"};
    // Writes every key except the one at index skip. A skip of -1 writes them all.
    auto write = [&](int skip) {
        std::vector<std::string> lines = {"[scoring]"};
        for (int i = 0; i < int(keys.size()); ++i)
            if (i != skip) lines.push_back(keys[i]);
        return dir.Write("s" + std::to_string(skip) + ".ini", lines);
    };
    ScoringDef s;
    s.path = write(-1);
    EXPECT_TRUE(s.LoadScoring());
    EXPECT_EQ(s.scorePerMatchTile, 15);
    EXPECT_EQ(s.scorePerMatchTenPlusBonus, 501);

    // Without the first key, LoadScoring fails and scorePerMatchTile is back at its default of 10,
    // even though 15 was loaded before. So each load starts from the defaults.
    s.path = write(0);
    EXPECT_FALSE(s.LoadScoring());
    EXPECT_EQ(s.scorePerMatchTile, 10);
    EXPECT_DOUBLE_EQ(s.timePerMatchTile, 0.25);

    // Skipping the fifth key keeps the fourth key's value of 11. Every key after the gap, Five and
    // Six included, stays at its default.
    s.path = write(4);
    EXPECT_FALSE(s.LoadScoring());
    EXPECT_EQ(s.scorePerMatchFourBonus, 11);
    EXPECT_EQ(s.scorePerMatchFiveBonus, 20);
    EXPECT_EQ(s.scorePerMatchSixBonus, 40);

    // A missing scoring file counts as success and leaves the defaults in place.
    s.path = (dir.path / "missing.ini").string();
    EXPECT_TRUE(s.LoadScoring());
    EXPECT_EQ(s.scorePerMatchTile, 10);
}

}  // namespace
}  // namespace Zest::test

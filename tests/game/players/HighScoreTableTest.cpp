/*
 * Tests the high-score table of three modes with ten places each, kept as parallel arrays of
 * scores, names and game ids in the file highscores.dat. The tests cover: built-in tables when no
 * file exists; strict qualification; where equal scores and a game's own earlier entry go;
 * clearing; the immediate write of every change; the file layout; short and unreadable files; name
 * cutting; and score formatting. Each test works in the temporary directory of its
 * NullEnvironment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>
#include "framework/core/Buffer.h"
#include "game/players/HighScoreTable.h"
#include "tests/game/players/PlayersTestUtil.h"

namespace Zest {
namespace {

using TU::Le16;
using TU::Le32;

class HighScores : public ::testing::Test {
protected:
    TU::NullEnvironment env;

    std::string Read() { return env.dir.Read("highscores.dat"); }
    bool FileExists() {
        struct stat st {};
        return stat(env.dir.File("highscores.dat").c_str(), &st) == 0;
    }
    // Copies the ten places of one mode for comparison.
    static std::vector<int> Scores(const HighScoreTable& t, int mode) {
        return std::vector<int>(t.scores[mode], t.scores[mode] + 10);
    }
    static std::vector<int> Ids(const HighScoreTable& t, int mode) {
        return std::vector<int>(t.gameIds[mode], t.gameIds[mode] + 10);
    }
};

const std::vector<int> kClassic = {58000, 55000, 40000, 34000, 28000, 22000, 8000, 3000, 2000, 500};
const std::vector<int> kRelaxed = {80000, 65000, 55000, 45000, 35000, 25000, 15000, 5500, 4500, 1500};

TEST_F(HighScores, WithoutAFileTheBuiltInTablesAreUsedAndWrittenOnlyWhenSaved) {
    {
        HighScoreTable t;
        // Without a file the load status is Missing and the built-in tables fill all three modes.
        EXPECT_EQ(t.LoadStatus(), FileStatus::Missing);
        EXPECT_EQ(Scores(t, 1), kClassic);
        EXPECT_EQ(Scores(t, 2), kRelaxed);
        EXPECT_EQ(t.scores[0][0], 85000);
        // The built-in entries carry game id 0, so the largest id is 0.
        EXPECT_EQ(t.MaxGameId(), 0);
        for (int m = 0; m < 3; ++m)
            for (int p = 0; p < 10; ++p) EXPECT_FALSE(t.names[m][p].empty());
        EXPECT_FALSE(FileExists());
    }
    // Going away writes nothing: every change is written when it is made.
    EXPECT_FALSE(FileExists());
    HighScoreTable t;
    // Saving the built-in tables must give the stored reference file byte for byte.
    EXPECT_TRUE(t.SaveScores());
    EXPECT_EQ(Read(), TU::ReadFileOrEmpty(TU::GoldenPath("highscores-default.dat")));
}

TEST_F(HighScores, OnlyAStrictlyHigherScoreQualifies) {
    HighScoreTable t;
    // 500 is the lowest classic score: equal does not qualify, 501 does, and modes 3 and -1 are
    // out of range.
    EXPECT_FALSE(t.IsHighScore(1, 500));
    EXPECT_TRUE(t.IsHighScore(1, 501));
    EXPECT_FALSE(t.IsHighScore(3, 1000000));
    EXPECT_FALSE(t.IsHighScore(-1, 1000000));
    // The new entry takes the last place, index 9, and the old 500 drops out.
    EXPECT_EQ(t.InsertScore(1, 501, 7, "ann"), 9);
    std::vector<int> expected = kClassic;
    expected[9] = 501;
    EXPECT_EQ(Scores(t, 1), expected);
    EXPECT_EQ(t.names[1][9], "ann");
    EXPECT_EQ(t.gameIds[1][9], 7);
}

TEST_F(HighScores, ANewEqualScoreGoesBelowAndEverythingMovesTogether) {
    HighScoreTable t;
    const std::string oldName4 = t.names[1][4], oldName8 = t.names[1][8];
    // 34000 ties with place 3; the new entry goes below it to index 4, the old index 4 moves to 5,
    // and the old index 8 moves to 9.
    EXPECT_EQ(t.InsertScore(1, 34000, 12, "ann"), 4);
    EXPECT_EQ(Scores(t, 1), (std::vector<int>{58000, 55000, 40000, 34000, 34000, 28000, 22000, 8000, 3000, 2000}));
    EXPECT_EQ(t.names[1][4], "ann");
    EXPECT_EQ(t.names[1][5], oldName4);
    EXPECT_EQ(t.names[1][9], oldName8);
    // Names and ids move with their scores: only the new entry carries id 12.
    EXPECT_EQ(Ids(t, 1), (std::vector<int>{0, 0, 0, 0, 12, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Scores(t, 2), kRelaxed);
}

TEST_F(HighScores, AGamesOwnEntryRisesPastEqualScoresButNeverFalls) {
    HighScoreTable t;
    // Game 33 already owns place 6 (8000). Its 40000 rises to index 2, past the other 40000. The
    // 8000 entry is replaced rather than added to, so 500 stays in the table.
    t.gameIds[1][6] = 33;
    t.names[1][6] = "old";
    EXPECT_EQ(t.InsertScore(1, 40000, 33, "ann"), 2);
    EXPECT_EQ(Scores(t, 1), (std::vector<int>{58000, 55000, 40000, 40000, 34000, 28000, 22000, 3000, 2000, 500}));
    EXPECT_EQ(t.names[1][2], "ann");
    EXPECT_EQ(Ids(t, 1), (std::vector<int>{0, 0, 33, 0, 0, 0, 0, 0, 0, 0}));
    // A lower score for the same game keeps the place.
    EXPECT_EQ(t.InsertScore(1, 100, 33, "ann"), 2);
    EXPECT_EQ(t.scores[1][2], 100);
    // The lowest-placed of two entries with the same game id is the game's own.
    t.gameIds[1][8] = 33;
    // Game 33 now has ids at 2 and 8. The entry at 8 is the one used: 3000 rises past the equal
    // 3000 at index 7 and lands there, and the entry at 2 keeps id 33.
    EXPECT_EQ(t.InsertScore(1, 3000, 33, "bo"), 7);
    EXPECT_EQ(t.names[1][7], "bo");
    EXPECT_EQ(t.gameIds[1][2], 33);
}

TEST_F(HighScores, ClearingEmptiesOneTableAndAnyScoreThenQualifies) {
    HighScoreTable t;
    // Clearing zeroes the scores and empties the names of mode 1 only.
    t.ClearTable(1);
    EXPECT_EQ(Scores(t, 1), std::vector<int>(10, 0));
    EXPECT_EQ(t.names[1][0], "");
    EXPECT_EQ(Scores(t, 2), kRelaxed);
    // On a cleared table a score of 0 still does not beat the zeros, but 1 does.
    EXPECT_FALSE(t.IsHighScore(1, 0));
    EXPECT_TRUE(t.IsHighScore(1, 1));
    EXPECT_EQ(t.InsertScore(1, 1, 5, "ann"), 0);
    // An equal score goes below the earlier one, so the second 1 lands at index 1.
    EXPECT_EQ(t.InsertScore(1, 1, 6, "bo"), 1);
    t.ClearTable(7);  // unknown table: nothing happens
    EXPECT_EQ(t.InsertScore(9, 1, 6, "bo"), -1);
}

TEST_F(HighScores, EveryChangeReachesTheFileAtOnce) {
    HighScoreTable t;
    t.InsertScore(2, 90000, 3, "ann");
    HighScoreTable other;  // reads what is on disk now
    // The second table was built after the insert and reads the file that insert already wrote.
    EXPECT_EQ(other.scores[2][0], 90000);
    EXPECT_EQ(other.names[2][0], "ann");
    EXPECT_EQ(other.gameIds[2][0], 3);
    t.ClearTable(2);
    HighScoreTable third;
    EXPECT_EQ(third.scores[2][0], 0);
    other.writeEnabled = third.writeEnabled = false;
}

// Each entry takes 4 bytes of score, 2 of name length, the name, and 4 of game id. With every name
// empty that is 10 bytes times 30 entries = 300.
TEST_F(HighScores, AllNamesEmptyMakeA300ByteFileThatReadsBack) {
    {
        HighScoreTable t;
        for (int m = 0; m < 3; ++m) t.ClearTable(m);
        // A negative score and a nonzero id must survive the write and the read back.
        t.scores[2][9] = -40;
        t.gameIds[0][0] = 77;
        EXPECT_TRUE(t.SaveScores());
    }
    const std::string bytes = Read();
    EXPECT_EQ(bytes.size(), 300u);
    HighScoreTable t;
    EXPECT_EQ(t.scores[2][9], -40);
    EXPECT_EQ(t.gameIds[0][0], 77);
    EXPECT_EQ(t.MaxGameId(), 77);
}

TEST_F(HighScores, AShortFileLeavesTheRestBlank) {
    // The first entry is whole. The second has score 456 and claims a 5-byte name, but only "bo"
    // follows, and its id is missing.
    env.dir.Write("highscores.dat", Le32(123) + Le16(3) + "ann" + Le32(9) + Le32(456) + Le16(5) + "bo");
    HighScoreTable t;
    t.writeEnabled = false;
    // A short file still loads with status Ok.
    EXPECT_EQ(t.LoadStatus(), FileStatus::Ok);
    EXPECT_EQ(t.scores[0][0], 123);
    EXPECT_EQ(t.names[0][0], "ann");
    EXPECT_EQ(t.gameIds[0][0], 9);
    EXPECT_EQ(t.scores[0][1], 456);
    EXPECT_EQ(t.names[0][1], std::string("bo\0\0\0", 5));  // missing bytes read as zeros
    EXPECT_EQ(t.gameIds[0][1], 0);
    // Entries past the end of the file read as zero scores and empty names.
    EXPECT_EQ(Scores(t, 1), std::vector<int>(10, 0));
    EXPECT_EQ(t.names[2][9], "");
}

TEST_F(HighScores, AnUnreadableFileIsKeptUntilAScoreIsEntered) {
    // A directory where the file should be makes it unreadable.
    ASSERT_EQ(mkdir(env.dir.File("highscores.dat").c_str(), 0755), 0);
    {
        HighScoreTable t;
        EXPECT_EQ(t.LoadStatus(), FileStatus::Unreadable);
        // The built-in tables are used when the file cannot be read.
        EXPECT_EQ(Scores(t, 1), kClassic);
    }
    struct stat st {};
    ASSERT_EQ(stat(env.dir.File("highscores.dat").c_str(), &st), 0);
    // Loading and destroying the table left the directory in place.
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(HighScores, LongNamesAreStoredCut) {
    HighScoreTable t;
    t.writeEnabled = false;
    // A 40000-byte name is kept as its first 64 bytes, and the table with it still writes to a
    // Buffer.
    t.InsertScore(1, 99999, 4, std::string(40000, 'z'));
    EXPECT_EQ(t.names[1][0], std::string(64, 'z'));
    Buffer b;
    EXPECT_TRUE(t.WriteScores(b));
}

TEST(HighScoreFormat, ThousandsSeparators) {
    // Positive scores get a comma every three digits. Zero, negatives and the smallest int format
    // as an empty string.
    const std::pair<int, std::string> cases[] = {
        {85000, "85,000"},
        {1000, "1,000"},
        {999, "999"},
        {1234567, "1,234,567"},
        {1, "1"},
        {100000, "100,000"},
        {2147483647, "2,147,483,647"},
        {0, ""},
        {-5, ""},
        {-2147483647 - 1, ""},
    };
    for (const auto& [score, text] : cases) EXPECT_EQ(HighScoreTable::FormatScore(score), text) << score;
}

}  // namespace
}  // namespace Zest

/*
 * Checks that the save-folder report reads a user folder's files into one JSON text. It names
 * files it cannot read and flags broken saved games while still showing good ones. It also checks
 * that names are escaped into valid JSON text and that the folder is left as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "game/players/SavedGame.h"
#include "tests/game/players/PlayersTestUtil.h"
#include "tools/hive-saves/SaveReport.h"

namespace Zest {
namespace {

using TU::Hex;
using TU::Le16;
using TU::Le32;

// Gives the byte form of a saved game as a string, so several records can be joined and written as
// one file.
std::string Record(const SavedGame& g) {
    const auto b = g.ToBytes();
    return std::string(b.begin(), b.end());
}

TEST(SaveReport, ReportsPlayersGamesScoresAndDamagedFiles) {
    TU::NullEnvironment env;
    TU::TempDir saves;  // a folder other than the environment's user folder
    // Holds a count of two, then each player as id, name length and name: 2+2+2+3+2+2+2 = 15
    // bytes, which the size check at the end relies on.
    saves.Write("users.bin", Le16(2) + Le16(1) + Le16(3) + "bob" + Le16(4) + Le16(2) + "\"\x01");
    saves.Write("userLast.bin", Le16(1));
    SavedGame good;
    good.slot = 2;
    good.gameId = 9;
    good.level = 12;
    good.score = 34500;
    good.lives = 2;
    good.cols = 11;
    good.rows = 8;
    good.secondsLeft = 61;
    SavedGame bad = good;
    bad.slot = 1;
    // This is the only field that differs from the good game, so the problem reported for slot 1
    // comes from the tile kind alone, and slot 1 itself shows as null.
    bad.kinds[3] = 12;
    // Writes an empty record, then the broken one, then the good one; only slots 1 and 2 appear in
    // the expected report.
    saves.Write("user1.sav", Record(SavedGame{}) + Record(bad) + Record(good));
    saves.Write("user1.bin", Hex("00 00 01"));
    saves.Write("hivesave.bin", Le32(77));
    std::string scores;
    // Writes thirty records, each a score, a name length, a name and a game id; only index 10 is
    // filled, and the report shows it heading table 1, with two tables of ten rows.
    for (int i = 0; i < 30; ++i)
        scores += Le32(i == 10 ? 4200 : 0) + Le16(i == 10 ? 2 : 0) + (i == 10 ? "jo" : "") + Le32(i == 10 ? 5 : 0);
    saves.Write("highscores.dat", scores);

    const SaveReport r = ReadUserDirReport(saves.Path());
    EXPECT_TRUE(r.readable);
    const auto emptyRows = [](int n) {
        std::string rows;
        for (int i = 0; i < n; ++i) rows += std::string(i ? "," : "") + R"({"score":0,"name":"","gameId":0})";
        return rows;
    };
    const std::string expected =
        R"({"userdir":)" + JsonString(saves.Path()) +
        R"(,"files":{"highscores.dat":"ok","hivesave.bin":"ok","user1.bin":"ok","user1.sav":"ok","userLast.bin":"ok","users.bin":"ok"})"
        R"(,"players":[{"id":1,"name":"bob"},{"id":4,"name":"\"\u0001"}])"
        R"(,"currentPlayer":{"id":1,"name":"bob","showHelp":0,"hintPanelSeen":1,"reduceMotion":0})"
        R"(,"savedGames":{"1":null,"2":{"level":12,"score":34500,"lives":2,"gameId":9,"cols":11,"rows":8,"secondsLeft":61}})"
        R"(,"savedGameProblems":{"1":"tile kind out of range"})"
        R"(,"highScores":{"1":[{"score":4200,"name":"jo","gameId":5},)" +
        emptyRows(9) + R"(],"2":[)" + emptyRows(10) +
        R"(]})"
        R"(,"gameCounter":77})";
    EXPECT_EQ(r.json, expected);
    // Only read: the folder holds exactly what was put there.
    EXPECT_EQ(saves.Read("users.bin").size(), 15u);
    // Reading must not create a save file for the second player, id 4.
    struct stat st {};
    EXPECT_NE(stat(saves.File("user4.sav").c_str(), &st), 0);
}

TEST(SaveReport, UnreadableFilesAreNamedAndMissingFolderFails) {
    TU::NullEnvironment env;
    TU::TempDir saves;
    // A folder named users.bin cannot be read as a file; the report still counts as readable,
    // marks that file and leaves the player fields empty or null.
    ASSERT_EQ(mkdir(saves.File("users.bin").c_str(), 0755), 0);
    const SaveReport r = ReadUserDirReport(saves.Path());
    EXPECT_TRUE(r.readable);
    EXPECT_NE(r.json.find(R"("users.bin":"unreadable")"), std::string::npos) << r.json;
    EXPECT_NE(r.json.find(R"("players":[],"currentPlayer":null,"savedGames":null)"), std::string::npos) << r.json;

    // A folder that does not exist fails the whole report, and its JSON carries an error field
    // instead.
    const SaveReport gone = ReadUserDirReport(saves.File("nothing-here"));
    EXPECT_FALSE(gone.readable);
    EXPECT_NE(gone.json.find(R"("error":)"), std::string::npos);
}

TEST(SaveReport, NamesPrintAsValidJsonText) {
    // Valid UTF-8, including four-byte sequences, is copied as it is. Each byte outside a valid
    // sequence is written as the code point of the same value. Quotes, backslashes, control bytes
    // and 0x7F are escaped.
    const std::pair<std::string, std::string> cases[] = {
        {"bob", R"("bob")"},
        {"Al\xC3\xA9x", "\"Al\xC3\xA9x\""},   // UTF-8 kept
        {"\xE9t\xE9", R"("\u00e9t\u00e9")"},  // Latin-1 bytes
        {"a\"b\\c", R"("a\"b\\c")"},
        {std::string("\0\n\x7F", 3), R"("\u0000\u000a\u007f")"},
        {"\xC3", R"("\u00c3")"},                      // cut sequence
        {"\xED\xA0\x80", R"("\u00ed\u00a0\u0080")"},  // surrogate
        {"\xE0\x80\xAF", R"("\u00e0\u0080\u00af")"},  // overlong
        {"\xF0\x9F\x90\x9D", "\"\xF0\x9F\x90\x9D\""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(JsonString(in), out);
}

}  // namespace
}  // namespace Zest

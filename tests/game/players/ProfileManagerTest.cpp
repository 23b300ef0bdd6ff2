/*
 * Tests the player profile store in a temporary directory. The store covers users.bin, the list of
 * ids and names; userN.bin, a player's settings bytes; userN.sav, three saved-game records of 1508
 * bytes, one per mode; and userLast.bin, the last player's id. The fixture writes these files by
 * hand or through ProfileManager and reads them back to check ids, sorting, selecting, deleting,
 * saving and the handling of short, damaged or unreadable files. Separate tests cover the UTF-8
 * name cut and the game counter in hivesave.bin.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <memory>
#include "framework/core/Buffer.h"
#include "game/players/GameCounter.h"
#include "game/players/ProfileManager.h"
#include "tests/game/players/PlayersTestUtil.h"

namespace Zest {
namespace {

using TU::Hex;
using TU::Le16;
using TU::Le32;

class Profiles : public ::testing::Test {
protected:
    TU::NullEnvironment env;

    std::string Read(const std::string& name) { return env.dir.Read(name); }
    void Write(const std::string& name, const std::string& bytes) { env.dir.Write(name, bytes); }
    bool Exists(const std::string& name) {
        struct stat st {};
        return stat(env.dir.File(name).c_str(), &st) == 0;
    }
    // A "users.bin" of the given entries.
    static std::string List(std::initializer_list<std::pair<int, std::string>> entries) {
        // The layout is a 16-bit count, then for each entry a 16-bit id, a 16-bit length and the
        // name bytes, all little-endian.
        std::string b = Le16(int16_t(entries.size()));
        for (const auto& [id, name] : entries) b += Le16(int16_t(id)) + Le16(int16_t(name.size())) + name;
        return b;
    }
    // ListPlayers refreshes playerList before it is returned.
    static std::vector<std::pair<int, std::string>> Listed(ProfileManager& pm) {
        pm.ListPlayers();
        return pm.playerList;
    }
    // A record of a game in progress.
    static SavedGame Game(int slot, int level) {
        SavedGame g;
        g.slot = slot;
        g.gameId = 40 + level;
        g.level = level;
        g.score = 1000 * level;
        g.lives = 4;
        g.cols = 8;
        g.rows = 7;
        g.KindAt(7, 6) = 9;
        g.backgroundNumber = 1;
        g.musicNumber = 2;
        return g;
    }
    static std::string Sav(const SavedGame& a, const SavedGame& b, const SavedGame& c) {
        std::string out;
        for (const SavedGame* g : {&a, &b, &c}) {
            const auto bytes = g->ToBytes();
            out.append(bytes.begin(), bytes.end());
        }
        return out;
    }
};

// The 13 bytes written for a new player, as checked against user2.bin below.
const std::string kDefaultSettings = Hex("01 00 00 00 01 01 01 01 01 01 01 01 01");

TEST_F(Profiles, FreshStartWritesAnEmptyList) {
    ProfileManager pm;
    // A fresh start writes a list with count 0 and selects nobody, so there are no saved games.
    EXPECT_EQ(Read("users.bin"), Hex("00 00"));
    EXPECT_EQ(pm.currentId, -1);
    EXPECT_EQ(pm.GetSavedGame(1), nullptr);
    EXPECT_EQ(pm.PlayerCount(), 0);
}

TEST_F(Profiles, TwoPlayersGiveTheGoldenListAndFreshFiles) {
    ProfileManager pm;
    EXPECT_EQ(pm.CreatePlayer("bob"), 1);
    EXPECT_EQ(pm.CreatePlayer("Alice"), 2);
    // Count 2, then the entries in the order created: id 1 "bob", id 2 "Alice".
    EXPECT_EQ(Read("users.bin"), Hex("02 00 | 01 00 03 00 62 6F 62 | 02 00 05 00 41 6C 69 63 65"));
    // Creating a player also selects it.
    EXPECT_EQ(pm.currentId, 2);
    EXPECT_EQ(pm.currentName, "Alice");
    EXPECT_EQ(Read("user2.bin"), kDefaultSettings);
    const std::string sav = Read("user2.sav");
    ASSERT_EQ(sav.size(), 4524u);
    // The new player's save holds three reset records, equal to the stored reference file.
    EXPECT_EQ(sav, TU::ReadFileOrEmpty(TU::GoldenPath("reset.sav")));
}

TEST_F(Profiles, NewIdIsTheSmallestFreeOne) {
    Write("users.bin", List({{1, "a"}, {2, "b"}, {4, "d"}}));
    ProfileManager pm;
    // With ids 1, 2 and 4 taken, the new ids are 3 and then 5; once 1 is deleted it is the
    // smallest free id again.
    EXPECT_EQ(pm.CreatePlayer("c"), 3);
    EXPECT_EQ(pm.CreatePlayer("e"), 5);
    EXPECT_TRUE(pm.DeletePlayer(1));
    EXPECT_EQ(pm.CreatePlayer("f"), 1);
}

TEST_F(Profiles, ListIsSortedByUpperCasedNameThenId) {
    Write("users.bin", List({{1, "bob"}, {2, "Alice"}, {3, "carol"}, {4, "Bob"}, {5, "BOB"}, {6, "al"}}));
    ProfileManager pm;
    using P = std::pair<int, std::string>;
    // Names compare upper-cased, so "AL" sorts before "ALICE". The three spellings of bob tie and
    // fall back to id order: 1, 4, 5.
    EXPECT_EQ(Listed(pm), (std::vector<P>{{6, "al"}, {2, "Alice"}, {1, "bob"}, {4, "Bob"}, {5, "BOB"}, {3, "carol"}}));
    EXPECT_TRUE(pm.PlayerNameExists("bob"));
    // The lookup is exact and case-sensitive.
    EXPECT_FALSE(pm.PlayerNameExists("BOb"));
    EXPECT_FALSE(pm.PlayerNameExists("bo"));
}

TEST_F(Profiles, SelectingAnUnknownIdKeepsThePlayerButStillWritesItsFiles) {
    ProfileManager pm;
    ASSERT_EQ(pm.CreatePlayer("bob"), 1);
    pm.settings.showHelp = 0;
    *pm.GetSavedGame(1) = Game(1, 6);
    // Id 9 is unknown, so selection fails and bob stays current. His files are still written:
    // settings byte 0 is 0, and record 1's level at offset 1508 + 20 is 6.
    EXPECT_FALSE(pm.SelectPlayer(9));
    EXPECT_EQ(pm.currentId, 1);
    EXPECT_EQ(pm.currentName, "bob");
    EXPECT_EQ(Read("user1.bin")[0], '\0');
    EXPECT_EQ(TU::At32(Read("user1.sav"), 1508 + 20), 6);
}

TEST_F(Profiles, SelectingLoadsThePlayersFilesOrDefaults) {
    Write("users.bin", List({{1, "bob"}, {2, "ann"}}));
    const std::string settings = Hex("00 00 01 00 01 01 01 01 01 01 01 01 07");
    Write("user1.bin", settings);
    Write("user1.sav", Sav(SavedGame{}, Game(1, 5), Game(2, 9)));
    ProfileManager pm;
    ASSERT_TRUE(pm.SelectPlayer(1));
    EXPECT_EQ(pm.settings.showHelp, 0);
    EXPECT_EQ(pm.settings.hintPanelSeen, 1);
    EXPECT_EQ(pm.GetSavedGame(1)->level, 5);
    EXPECT_EQ(pm.GetSavedGame(2)->level, 9);
    EXPECT_EQ(pm.GetSavedGame(2)->KindAt(7, 6), 9);
    // Files of the next player are missing: nothing is inherited.
    ASSERT_TRUE(pm.SelectPlayer(2));
    EXPECT_EQ(pm.settings, PlayerSettings{});
    for (int mode : {0, 1, 2}) {
        EXPECT_EQ(pm.GetSavedGame(mode)->level, 0);
        EXPECT_EQ(pm.GetSavedGame(mode)->slot, mode);
    }
    // Modes outside 0 to 2 give null.
    EXPECT_EQ(pm.GetSavedGame(3), nullptr);
    EXPECT_EQ(pm.GetSavedGame(-1), nullptr);
    // Leaving bob wrote his files back unchanged.
    EXPECT_EQ(Read("user1.bin"), settings);
}

TEST_F(Profiles, DeletingTheCurrentPlayerLeavesNoneWithDefaults) {
    ProfileManager pm;
    pm.CreatePlayer("bob");
    pm.CreatePlayer("ann");
    pm.settings.showHelp = 0;
    *pm.GetSavedGame(1) = Game(1, 3);
    // Deleting the current player leaves nobody selected, resets settings and records, removes
    // both files and rewrites the list.
    EXPECT_TRUE(pm.DeletePlayer(2));
    EXPECT_EQ(pm.currentId, -1);
    EXPECT_EQ(pm.currentName, "");
    EXPECT_EQ(pm.settings, PlayerSettings{});
    EXPECT_EQ(pm.savedGames[1].level, 0);
    EXPECT_FALSE(Exists("user2.bin"));
    EXPECT_FALSE(Exists("user2.sav"));
    EXPECT_EQ(Read("users.bin"), List({{1, "bob"}}));
    // bob's files are missing: his entry still goes.
    ASSERT_TRUE(std::remove(env.dir.File("user1.bin").c_str()) == 0);
    ASSERT_TRUE(std::remove(env.dir.File("user1.sav").c_str()) == 0);
    EXPECT_TRUE(pm.DeletePlayer(1));
    EXPECT_EQ(Read("users.bin"), Hex("00 00"));
}

TEST_F(Profiles, DeletingAnotherPlayerKeepsTheCurrentOne) {
    ProfileManager pm;
    pm.CreatePlayer("bob");
    pm.CreatePlayer("ann");
    *pm.GetSavedGame(2) = Game(2, 8);
    EXPECT_TRUE(pm.DeletePlayer(1));
    EXPECT_EQ(pm.currentId, 2);
    EXPECT_EQ(pm.GetSavedGame(2)->level, 8);
    EXPECT_TRUE(Exists("user2.sav"));
    // An id nobody has: its stray files go, the list stays as it was.
    Write("user7.sav", "stray");
    // Id 7 is in no list, yet the delete reports true and removes the stray file.
    EXPECT_TRUE(pm.DeletePlayer(7));
    EXPECT_FALSE(Exists("user7.sav"));
    EXPECT_EQ(Read("users.bin"), List({{2, "ann"}}));
}

TEST_F(Profiles, AGameInProgressSurvivesQuitting) {
    {
        ProfileManager pm;
        pm.CreatePlayer("bob");
        pm.CreatePlayer("ann");
        pm.settings.hintPanelSeen = 1;
        *pm.GetSavedGame(1) = Game(1, 17);
        // The game saves at every change; going away writes nothing more.
        EXPECT_TRUE(pm.SaveCurrentPlayer());
        pm.settings.hintPanelSeen = 0;
    }
    EXPECT_EQ(Read("userLast.bin"), Hex("02 00"));
    ProfileManager pm;
    // userLast.bin held 02 00, so the last player is ann, id 2.
    EXPECT_EQ(pm.LoadLastPlayer(), 2);
    ASSERT_TRUE(pm.SelectLastPlayer());
    EXPECT_EQ(pm.currentName, "ann");
    EXPECT_EQ(pm.settings.hintPanelSeen, 1);
    EXPECT_EQ(pm.GetSavedGame(1)->ToBytes(), Game(1, 17).ToBytes());
}

TEST_F(Profiles, ReduceMotionTakesTheSecondSettingsByteAndOlderFilesReadAsOff) {
    Write("users.bin", List({{1, "bob"}, {2, "ann"}, {3, "cy"}}));
    // Files written before the setting: the whole 13 bytes, and a short one.
    Write("user1.bin", Hex("01 00 01 00 01 01 01 01 01 01 01 01 07"));
    Write("user2.bin", Hex("00"));
    {
        ProfileManager pm;
        ASSERT_TRUE(pm.SelectPlayer(1));
        EXPECT_EQ(pm.settings.reduceMotion, 0);
        pm.settings.reduceMotion = 1;
        ASSERT_TRUE(pm.SaveCurrentPlayer());
        // Only byte 1 changed, from 00 to 01; the other 12 bytes are kept as read.
        EXPECT_EQ(Read("user1.bin"), Hex("01 01 01 00 01 01 01 01 01 01 01 01 07"));
        ASSERT_TRUE(pm.SelectPlayer(2));
        // A one-byte file sets byte 0, showHelp, to 0, and everything after it reads as 0.
        EXPECT_EQ(pm.settings.reduceMotion, 0);
        EXPECT_EQ(pm.settings.showHelp, 0);
        ASSERT_TRUE(pm.SelectPlayer(3));
        // No file at all gives the defaults.
        EXPECT_EQ(pm.settings, PlayerSettings{});
    }
    ProfileManager pm;
    ASSERT_TRUE(pm.SelectPlayer(1));
    EXPECT_EQ(pm.settings.reduceMotion, 1);
    EXPECT_EQ(pm.settings.hintPanelSeen, 1);
    EXPECT_EQ(pm.settings.unused4[8], 7);
}

TEST_F(Profiles, WithoutALastPlayerNobodyIsCurrent) {
    Write("users.bin", List({{1, "bob"}}));
    {
        ProfileManager pm;
        // Without userLast.bin there is no last player, and selecting it fails.
        EXPECT_EQ(pm.LoadLastPlayer(), -1);
        EXPECT_FALSE(pm.SelectLastPlayer());
        EXPECT_EQ(pm.currentId, -1);
        ASSERT_TRUE(pm.SelectPlayer(1));
        ASSERT_TRUE(pm.DeletePlayer(1));
    }
    // The current player deleted stores -1 as FF FF, which names no player.
    EXPECT_EQ(Read("userLast.bin"), Hex("FF FF"));
    EXPECT_FALSE(Exists("user1.bin"));
    ProfileManager pm;
    EXPECT_EQ(pm.LoadLastPlayer(), -1);
    EXPECT_FALSE(pm.SelectLastPlayer());
}

TEST_F(Profiles, TheCurrentPlayerIsWrittenOnRequest) {
    ProfileManager pm;
    pm.CreatePlayer("bob");
    *pm.GetSavedGame(2) = Game(2, 4);
    pm.settings.showHelp = 0;
    EXPECT_TRUE(pm.SaveCurrentPlayer());
    // Record 2 starts at 2 * 1508, and its level sits 20 bytes in.
    EXPECT_EQ(TU::At32(Read("user1.sav"), 2 * 1508 + 20), 4);
    EXPECT_EQ(Read("user1.bin")[0], '\0');
}

TEST_F(Profiles, OddListsReadTheWayTheyAlwaysHave) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<int, std::string>> players;
    };
    // Traced bytes for the sign-bit case: id 1, then length 0x8001, so an empty name. The next id
    // is 'q' and 02, which is 0x0271. Its length is 00 01, which is 256, so the name is 00 'y' and
    // then 254 zero bytes past the end.
    const Case cases[] = {
        {"negative count", Hex("FF FF 01 00 01 00 61"), {}},
        {"empty file", "", {}},
        // The sign-bit length reads as "" and its bytes are taken as the next entry.
        {"sign-bit length",
         Le16(2) + Le16(1) + Hex("01 80") + "q" + Le16(2) + Le16(1) + "y",
         {{1, ""}, {0x0271, std::string("\0y", 2) + std::string(254, '\0')}}},
        {"count past the end reads zeros", List({{3, "cy"}}).replace(0, 2, Le16(2)), {{0, ""}, {3, "cy"}}},
        {"repeated id keeps the first", List({{1, "a"}, {1, "b"}}), {{1, "a"}}},
        {"id FFFF is -1", List({{-1, "neg"}}), {{-1, "neg"}}},
    };
    for (const Case& c : cases) {
        Buffer b;
        b.SetData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        // The list is parsed straight from bytes, without touching the files.
        const auto players = ProfileManager::ParsePlayerList(b);
        const std::vector<std::pair<int, std::string>> got(players.begin(), players.end());
        EXPECT_EQ(got, c.players) << c.name;
    }
}

TEST_F(Profiles, ShortSettingsAndSavedGamesReadZeros) {
    Write("users.bin", List({{1, "bob"}}));
    // Three bytes of settings: bytes 0 to 2 come from the file and byte 4 reads as zero.
    Write("user1.bin", Hex("01 00 01"));
    SavedGame g = Game(1, 5);
    std::string sav = Sav(SavedGame{}, g, Game(2, 2));
    // The file ends 600 bytes into record 1, and record 2 is absent.
    Write("user1.sav", sav.substr(0, 1508 + 600));  // record 1 cut inside its tiles
    ProfileManager pm;
    ASSERT_TRUE(pm.SelectPlayer(1));
    EXPECT_EQ(pm.settings.ToBytes()[2], 1);
    EXPECT_EQ(pm.settings.ToBytes()[4], 0);
    EXPECT_EQ(pm.GetSavedGame(2)->level, 0);  // missing entirely: no stored game
    // A record that claims a game but was cut short is not resumed.
    EXPECT_EQ(pm.GetSavedGame(1)->level, 0);
    EXPECT_EQ(pm.SavedGameProblem(1), "record cut short");
}

TEST_F(Profiles, ADamagedRecordIsSetAsideAndKeptUntilSavedOver) {
    Write("users.bin", List({{1, "bob"}}));
    SavedGame bad = Game(1, 5);
    // 50 columns is out of range, so this record is set aside.
    bad.cols = 50;
    const std::string original = Sav(SavedGame{}, bad, Game(2, 3));
    Write("user1.sav", original);
    {
        ProfileManager pm;
        ASSERT_TRUE(pm.SelectPlayer(1));
        EXPECT_EQ(pm.GetSavedGame(1)->level, 0);
        // The set-aside record is replaced in memory by an empty one that keeps its slot.
        EXPECT_EQ(pm.GetSavedGame(1)->slot, 1);
        EXPECT_EQ(pm.SavedGameProblem(1), "board size out of range");
        EXPECT_EQ(pm.GetSavedGame(2)->level, 3);
        // Playing the other mode writes the file; the damaged record stays as it was.
        pm.GetSavedGame(2)->score = 7777;
        EXPECT_TRUE(pm.SaveCurrentPlayer());
        const std::string now = Read("user1.sav");
        // Records 0 and 1 are written back exactly as they were read, damaged record included;
        // record 2's score is 12 bytes into it.
        EXPECT_EQ(now.substr(0, 2 * 1508), original.substr(0, 2 * 1508));
        EXPECT_EQ(TU::At32(now, 2 * 1508 + 12), 7777);
        // A new game in that mode replaces it.
        *pm.GetSavedGame(1) = Game(1, 1);
        EXPECT_TRUE(pm.SaveCurrentPlayer());
    }
    EXPECT_EQ(Read("user1.sav").substr(1508, 1508), Sav(SavedGame{}, Game(1, 1), SavedGame{}).substr(1508, 1508));
}

TEST_F(Profiles, ALevelPastTheGamesLastIsSetAside) {
    Write("users.bin", List({{1, "bob"}}));
    Write("user1.sav", Sav(SavedGame{}, Game(1, 30), SavedGame{}));
    // The store is built with a last level of 20, so level 30 is out of range.
    ProfileManager pm(20);
    ASSERT_TRUE(pm.SelectPlayer(1));
    EXPECT_EQ(pm.GetSavedGame(1)->level, 0);
    EXPECT_EQ(pm.SavedGameProblem(1), "level out of range");
    pm.SetMaxLevel(100);
    // Raising the limit and selecting again reloads level 30 from the untouched file.
    ASSERT_TRUE(pm.SelectPlayer(1));  // the record was not overwritten
    EXPECT_EQ(pm.GetSavedGame(1)->level, 30);
}

TEST_F(Profiles, AnUnreadableListIsNeverReplaced) {
    ASSERT_EQ(mkdir(env.dir.File("users.bin").c_str(), 0755), 0);
    ProfileManager pm;
    // With users.bin a directory, creating returns -1 and deleting, selecting and listing all
    // fail.
    EXPECT_EQ(pm.CreatePlayer("bob"), -1);
    EXPECT_FALSE(pm.DeletePlayer(1));
    EXPECT_FALSE(pm.SelectPlayer(1));
    EXPECT_EQ(pm.ListPlayers(), 0);
    EXPECT_EQ(pm.currentId, -1);
    struct stat st {};
    ASSERT_EQ(stat(env.dir.File("users.bin").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // No player files were created either.
    EXPECT_FALSE(Exists("user1.bin"));
}

TEST_F(Profiles, DeleteKeepsThePlayersFilesWhenTheListCannotBeRead) {
    Write("users.bin", List({{1, "bob"}}));
    Write("user1.sav", Sav(SavedGame{}, Game(1, 2), SavedGame{}));
    ProfileManager pm;
    // The list becomes unreadable only after the store was built.
    ASSERT_EQ(std::remove(env.dir.File("users.bin").c_str()), 0);
    ASSERT_EQ(mkdir(env.dir.File("users.bin").c_str(), 0755), 0);
    EXPECT_FALSE(pm.DeletePlayer(1));
    EXPECT_TRUE(Exists("user1.sav"));
}

TEST_F(Profiles, UnreadablePlayerFilesAreNotReplacedUntilTheyChange) {
    Write("users.bin", List({{1, "bob"}}));
    ASSERT_EQ(mkdir(env.dir.File("user1.sav").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(env.dir.File("user1.bin").c_str(), 0755), 0);
    ProfileManager pm;
    ASSERT_TRUE(pm.SelectPlayer(1));
    EXPECT_EQ(pm.GetSavedGame(1)->level, 0);
    // The unreadable files are left alone while nothing has changed, and the save still reports
    // true.
    EXPECT_TRUE(pm.SaveCurrentPlayer());  // nothing changed: nothing to write
    // A change is the player's own and is written (here the folder refuses it).
    *pm.GetSavedGame(1) = Game(1, 2);
    // After a change the write is attempted and fails, because the path is a directory.
    EXPECT_FALSE(pm.SaveCurrentPlayer());
}

TEST_F(Profiles, LongNamesAreCutOnACharacterBoundary) {
    ProfileManager pm;
    std::string name;
    for (int i = 0; i < 40; ++i) name += "\xC3\xA9";  // é, two bytes each: 80 bytes
    ASSERT_EQ(pm.CreatePlayer(name), 1);
    // 80 bytes of é cut at 64 end on a character boundary: 32 é.
    EXPECT_EQ(pm.currentName, name.substr(0, 64));
    name = "a" + name;  // now the 64-byte cut falls inside an é
    ASSERT_EQ(pm.CreatePlayer(name), 2);
    // With the leading 'a', byte 64 would split an é, so the name is cut to 63 bytes.
    EXPECT_EQ(pm.currentName, name.substr(0, 63));
    EXPECT_TRUE(pm.PlayerNameExists(name.substr(0, 63)));
}

TEST(TruncateUtf8, NeverSplitsASequence) {
    const std::pair<std::string, std::string> cases[] = {
        {"abcdef", "abcd"},
        {"ab\xC3\xA9", "ab\xC3\xA9"},         // fits exactly
        {"abc\xC3\xA9", "abc"},               // é would be cut
        {"a\xE2\x82\xAC!", "a\xE2\x82\xAC"},  // € fits
        {"ab\xE2\x82\xAC", "ab"},             // € would be cut after two bytes
        {"\xF0\x9F\x90\x9D"
         "x",
         "\xF0\x9F\x90\x9D"},                          // 4-byte bee fits
        {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},  // not UTF-8: cut where it lies
    };
    // Each name is cut to at most 4 bytes, ending before any sequence that would not fit.
    for (const auto& [in, out] : cases) EXPECT_EQ(TruncateUtf8(in, 4), out) << in;
}

TEST_F(Profiles, GameCounterStartsAtOneAndNeverBelow) {
    // Without hivesave.bin the counter starts at 1.
    EXPECT_EQ(LoadGameCounter(), 1);
    const std::pair<std::string, int32_t> cases[] = {
        {Le32(42), 42}, {Le32(42) + "junk", 42}, {Hex("07 00"), 7}, {"", 1}, {Le32(0), 1}, {Le32(-9), 1},
    };
    for (const auto& [bytes, expected] : cases) {
        Write("hivesave.bin", bytes);
        EXPECT_EQ(LoadGameCounter(), expected);
    }
    EXPECT_TRUE(SaveGameCounter(1234));
    // Saving writes exactly four little-endian bytes.
    EXPECT_EQ(Read("hivesave.bin"), Le32(1234));
    EXPECT_EQ(LoadGameCounter(), 1234);
}

}  // namespace
}  // namespace Zest

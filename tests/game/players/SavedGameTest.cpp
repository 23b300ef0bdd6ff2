/*
 * Tests the fixed-size saved-game record: the exact bytes of a reset record, where each field
 * sits, byte-for-byte round trips through FromBytes and ToBytes, zero-filling of short input, and
 * IsValid's range checks. ResetRecordBytes builds the expected reset bytes by hand from layout
 * offsets, without using the codec. GoodGame supplies a valid game in progress, and each
 * validation case changes one field of it.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include "game/players/SavedGame.h"
#include "tests/game/players/PlayersTestUtil.h"

namespace Zest {
namespace {

using TU::At32;

// Copies the whole record into a string, so EXPECT_EQ compares every byte and prints both records
// on a mismatch.
std::string Str(const std::array<uint8_t, SavedGame::kSize>& b) { return std::string(b.begin(), b.end()); }

// A reset record written out by hand from the layout, not by the codec.
std::string ResetRecordBytes(int slot) {
    std::string b(SavedGame::kSize, '\0');
    // Replaces four bytes at the offset with TU::Le32's encoding of v. The replacement has the
    // same length, so the string stays kSize bytes long.
    auto put = [&](size_t at, int32_t v) { b.replace(at, 4, TU::Le32(v)); };
    // The slot at offset 4 is the one field that Reset keeps.
    put(4, slot);
    // After a reset these five fields hold -1. Per the offsets test, 16 is highScoreRank, 488 and
    // 492 are the hint cell, and 504 is levelStartRank. Every byte not written here stays zero.
    for (size_t at : {8, 16, 488, 492, 504}) put(at, -1);
    // A reset board is 10 columns by 9 rows, whatever cols and rows held before.
    put(520, 10);
    put(524, 9);
    return b;
}

// The fields are set to non-default values first, so the byte comparison shows that Reset
// overwrote each of them and kept only slot.
TEST(SavedGame, ResetRecordHasTheStoredLayoutAndKeepsItsSlot) {
    SavedGame g;
    g.slot = 2;
    g.level = 7;
    g.score = 1234;
    g.kinds[17] = 5;
    g.cols = 20;
    g.hintShown = true;
    g.Reset();
    EXPECT_EQ(Str(g.ToBytes()), ResetRecordBytes(2));
    // The grid starts at offset 528 and takes 20 × 12 × 4 = 960 bytes, so it ends at 1488. The
    // record runs 20 bytes past that.
    EXPECT_EQ(g.ToBytes().size(), 1508u);
    EXPECT_FALSE(g.HasGame());
}

// Several fields get their own offset as their value (436 at 436, 444 at 444), so a failure
// message points straight at a shifted field.
TEST(SavedGame, FieldsLandAtTheirOffsets) {
    SavedGame g;
    g.gameId = 11;
    g.score = 12;
    g.highScoreRank = 3;
    g.level = 4;
    g.extraLifePoints = 436;
    g.lives = 5;
    g.secondsLeft = 444;
    g.goalProgress = 448;
    g.backgroundNumber = 2;
    g.musicNumber = 3;
    // Booleans are written as the 32-bit value 1, at offsets 460 and 472.
    g.levelOver = true;
    g.endKind = 2;
    g.hintTimer = 1.5f;
    g.hintShown = true;
    g.state = 0;
    g.hintCol = 6;
    g.hintRow = 7;
    g.levelStartScore = 500;
    g.levelStartRank = 8;
    g.levelStartPoints = 508;
    g.lastExtraLifeScore = 516;
    g.cols = 13;
    g.rows = 11;
    // KindAt(c, r) is cell c * 12 + r. The stride is always 12 rows, even though rows is 11 here.
    // (3, 4) lands at 528 + 4 × 40 = 688, and (19, 11) is cell 239, the last one.
    g.KindAt(3, 4) = 9;
    g.KindAt(19, 11) = 8;
    const std::string b = Str(g.ToBytes());
    // clang-format off
    const std::pair<size_t, int32_t> expected[] = {
        {0, 11}, {12, 12}, {16, 3}, {20, 4}, {436, 436}, {440, 5}, {444, 444}, {448, 448}, {452, 2}, {456, 3},
        {460, 1}, {464, 2}, {472, 1}, {488, 6}, {492, 7}, {500, 500}, {504, 8}, {508, 508}, {516, 516},
        {520, 13}, {524, 11}, {528 + 4 * (3 * 12 + 4), 9}, {528 + 4 * (19 * 12 + 11), 8},
    };
    // clang-format on
    for (auto [at, v] : expected) EXPECT_EQ(At32(b, at), v) << "offset " << at;
    // 1.5f as IEEE single.
    EXPECT_EQ(uint32_t(At32(b, 468)), 0x3FC00000u);
}

// Apart from the two flags, every byte comes back unchanged. This includes float bits and values
// that IsValid would reject.
TEST(SavedGame, EveryByteRoundTrips) {
    std::mt19937 rng(7);
    std::string raw(SavedGame::kSize, '\0');
    // The fixed seed makes the record repeatable. char() keeps the low byte of each draw.
    for (char& c : raw) c = char(rng());
    // The flag bytes are stored as 0/1 followed by three zero bytes.
    for (size_t at : {460, 472}) {
        // A flag is decoded to a bool, so only the pattern 1, 0, 0, 0 survives a round trip.
        raw[at] = 1;
        raw[at + 1] = raw[at + 2] = raw[at + 3] = 0;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
    EXPECT_EQ(Str(SavedGame::FromBytes(p, raw.size()).ToBytes()), raw);
}

TEST(SavedGame, ShortInputReadsZerosForTheMissingPart) {
    SavedGame full;
    full.level = 3;
    full.cols = 8;
    const auto b = full.ToBytes();
    // 522 bytes still cover level at offset 20 and the low two bytes of cols at 520, but not rows
    // at 524.
    const SavedGame cut = SavedGame::FromBytes(b.data(), 522);  // ends inside cols
    EXPECT_EQ(cut.level, 3);
    EXPECT_EQ(cut.cols, 8);  // bytes 520, 521 present, the high bytes are zero anyway
    EXPECT_EQ(cut.rows, 0);
    // With no data at all, every field reads as zero.
    EXPECT_EQ(SavedGame::FromBytes(nullptr, 0).level, 0);
}

// A record of a game in progress that passes every check.
SavedGame GoodGame() {
    SavedGame g;
    g.slot = 1;
    g.gameId = 4;
    g.level = 12;
    g.score = 45000;
    g.lives = 3;
    g.cols = 10;
    g.rows = 9;
    // (c + r) % 9 fills the 10 × 9 board with kinds 0 to 8. All of them are inside the accepted
    // range of 0 to 9.
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 9; ++r) g.KindAt(c, r) = (c + r) % 9;
    g.backgroundNumber = 3;
    g.musicNumber = 5;
    return g;
}

// Each case applies one change to GoodGame. A reason must be filled in exactly when the record is
// rejected.
TEST(SavedGame, ValidationRejectsEachFieldOutOfRange) {
    struct Case {
        const char* name;
        std::function<void(SavedGame&)> change;
        bool valid;
    };
    const Case cases[] = {
        {"good", [](SavedGame&) {}, true},
        {"no game at all is fine whatever it holds",
         [](SavedGame& g) {
             // With level 0 the record holds no game, so the bad column count and kind are not
             // checked.
             g.level = 0;
             g.cols = 999;
             g.kinds[0] = -4;
         },
         true},
        {"last level", [](SavedGame& g) { g.level = 100; }, true},
        {"level past the last", [](SavedGame& g) { g.level = 101; }, false},
        {"negative level", [](SavedGame& g) { g.level = -1; }, false},
        {"widest and tallest board",
         [](SavedGame& g) {
             // 20 × 12 is the largest board, the same as the fixed grid that KindAt indexes.
             g.cols = 20;
             g.rows = 12;
         },
         true},
        {"21 columns", [](SavedGame& g) { g.cols = 21; }, false},
        {"50 columns", [](SavedGame& g) { g.cols = 50; }, false},
        {"13 rows", [](SavedGame& g) { g.rows = 13; }, false},
        {"no columns", [](SavedGame& g) { g.cols = 0; }, false},
        {"obstacle kind", [](SavedGame& g) { g.kinds[239] = 9; }, true},
        {"kind 10", [](SavedGame& g) { g.kinds[239] = 10; }, false},
        {"kind -1", [](SavedGame& g) { g.kinds[5] = -1; }, false},
        {"score at the cap", [](SavedGame& g) { g.score = 99000000; }, true},
        {"score over the cap", [](SavedGame& g) { g.score = 99000001; }, false},
        {"negative score", [](SavedGame& g) { g.score = -5; }, false},
        {"level-start score over the cap", [](SavedGame& g) { g.levelStartScore = 100000000; }, false},
        // Older versions stored a game over this way; it is never resumed.
        {"last life lost", [](SavedGame& g) { g.lives = -1; }, false},
        {"no life left", [](SavedGame& g) { g.lives = 0; }, true},
        {"six lives", [](SavedGame& g) { g.lives = 6; }, false},
        {"lives far below", [](SavedGame& g) { g.lives = -1000; }, false},
        {"rank 9", [](SavedGame& g) { g.highScoreRank = 9; }, true},
        {"rank 10", [](SavedGame& g) { g.highScoreRank = 10; }, false},
        {"level-start rank -2", [](SavedGame& g) { g.levelStartRank = -2; }, false},
        {"background 6", [](SavedGame& g) { g.backgroundNumber = 6; }, false},
        {"song -1", [](SavedGame& g) { g.musicNumber = -1; }, false},
        {"end kind 3", [](SavedGame& g) { g.endKind = 3; }, false},
        {"busy board", [](SavedGame& g) { g.state = 5; }, false},
        {"smallest board",
         [](SavedGame& g) {
             // 3 columns by 2 rows is the smallest board accepted. The next two cases show that 2
             // columns and 1 row each fail.
             g.cols = 3;
             g.rows = 2;
         },
         true},
        {"2 by 2 board",
         [](SavedGame& g) {
             g.cols = 2;
             g.rows = 2;
         },
         false},
        {"one row", [](SavedGame& g) { g.rows = 1; }, false},
        {"hint left from a bigger board",
         [](SavedGame& g) {
             // The hint cell is checked against the full 20 × 12 grid, not against this game's 10
             // × 9 board.
             g.hintCol = 19;
             g.hintRow = 11;
         },
         true},
        {"hint off the grid", [](SavedGame& g) { g.hintCol = 20; }, false},
        {"hint timer NaN", [](SavedGame& g) { g.hintTimer = std::numeric_limits<float>::quiet_NaN(); }, false},
        {"hint timer infinite", [](SavedGame& g) { g.hintTimer = INFINITY; }, false},
    };
    for (const Case& c : cases) {
        SavedGame g = GoodGame();
        c.change(g);
        std::string reason;
        // The first argument is the highest level: "last level" passes with 100 and fails with
        // 101.
        EXPECT_EQ(g.IsValid(100, &reason), c.valid) << c.name << ": " << reason;
        EXPECT_EQ(reason.empty(), c.valid) << c.name;
    }
}

}  // namespace
}  // namespace Zest

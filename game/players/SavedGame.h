#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Zest {

// One saved game: the fixed 1508-byte record kept per player and game mode.
// The board, the score keeper and the game screen fill the named fields; the
// profile manager moves the record to and from "user%d.sav". The reserved
// fields are kept as read so that a record round-trips byte for byte.
//
// Header-only on purpose: the board stores and restores itself through this
// record without linking the front end.
struct SavedGame {
    static constexpr size_t kSize = 1508;
    static constexpr int kMaxCols = 20;
    static constexpr int kMaxRows = 12;
    static constexpr int kCells = kMaxCols * kMaxRows;  // 240
    static constexpr int kMaxScore = 99000000;
    static constexpr int kMaxLives = 5;

    // Byte offsets in the record.
    enum Offset : size_t {
        kOffGameId = 0,
        kOffSlot = 4,
        kOffReserved8 = 8,
        kOffScore = 12,
        kOffHighScoreRank = 16,
        kOffLevel = 20,
        kOffReservedBlock = 24,  // 408 bytes
        kOffReserved432 = 432,
        kOffExtraLifePoints = 436,
        kOffLives = 440,
        kOffSecondsLeft = 444,
        kOffGoalProgress = 448,
        kOffBackgroundNumber = 452,
        kOffMusicNumber = 456,
        kOffLevelOver = 460,  // one byte, then 3 zero bytes
        kOffEndKind = 464,
        kOffHintTimer = 468,  // IEEE single
        kOffHintShown = 472,  // one byte, then 3 zero bytes
        kOffState = 476,
        kOffBoardReserved = 480,  // two ints
        kOffHintCol = 488,
        kOffHintRow = 492,
        kOffHintStored = 496,
        kOffLevelStartScore = 500,
        kOffLevelStartRank = 504,
        kOffLevelStartPoints = 508,
        kOffKeeperReserved = 512,
        kOffLastExtraLifeScore = 516,
        kOffCols = 520,
        kOffRows = 524,
        kOffKinds = 528,  // 240 ints, cell (col, row) at col * 12 + row
        kOffTail = 1488,  // 16 bytes
        kOffReserved1504 = 1504,
    };

    // --- game screen ---
    int32_t gameId = 0;
    int32_t slot = 0;  // the record's own index; a reset keeps it
    int32_t reserved8 = -1;
    // --- score keeper ---
    int32_t score = 0;
    int32_t highScoreRank = -1;
    // --- game screen ---
    int32_t level = 0;  // 0 = no saved game
    std::array<int32_t, 102> reservedBlock{};
    int32_t reserved432 = 0;
    // --- score keeper ---
    int32_t extraLifePoints = 0;
    int32_t lives = 0;
    // --- game screen ---
    int32_t secondsLeft = 0;
    int32_t goalProgress = 0;
    int32_t backgroundNumber = 0;
    int32_t musicNumber = 0;
    // --- board (SaveState / RestoreState) ---
    bool levelOver = false;
    int32_t endKind = 0;  // 1 goal reached, 2 time ran out
    float hintTimer = 0.0f;
    bool hintShown = false;
    int32_t state = 0;
    std::array<int32_t, 2> boardReserved{};
    int32_t hintCol = -1;
    int32_t hintRow = -1;
    int32_t hintStored = 0;  // the board's stored-only hint int
    // --- score keeper ---
    int32_t levelStartScore = 0;
    int32_t levelStartRank = -1;
    int32_t levelStartPoints = 0;
    int32_t keeperReserved = 0;
    int32_t lastExtraLifeScore = 0;
    // --- board ---
    int32_t cols = 10;
    int32_t rows = 9;
    std::array<int32_t, kCells> kinds{};
    // --- unused tail ---
    std::array<int32_t, 4> tail{};
    int32_t reserved1504 = 0;

    static constexpr int KindIndex(int col, int row) { return col * kMaxRows + row; }
    int32_t& KindAt(int col, int row) { return kinds[KindIndex(col, row)]; }
    int32_t KindAt(int col, int row) const { return kinds[KindIndex(col, row)]; }

    bool HasGame() const { return level > 0; }

    // Every field back to its reset value except the slot.
    void Reset() {
        const int32_t keep = slot;
        *this = SavedGame{};
        slot = keep;
    }

    // The record's bytes, little-endian.
    std::array<uint8_t, kSize> ToBytes() const;
    // Reads a record from n bytes; missing bytes read as zeros.
    static SavedGame FromBytes(const uint8_t* bytes, size_t n);

    // Whether a loaded record holding a game can be resumed safely. A record
    // without a game (level 0) is always valid. maxLevel is the level count
    // the game plays. On failure reason names the first bad field.
    bool IsValid(int maxLevel, std::string* reason = nullptr) const;
};

namespace SavedGameDetail {

inline void Put32(uint8_t* p, int32_t v) {
    const uint32_t u = uint32_t(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}

inline int32_t Get32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

inline bool Fail(std::string* reason, const char* what) {
    if (reason) *reason = what;
    return false;
}

}  // namespace SavedGameDetail

inline std::array<uint8_t, SavedGame::kSize> SavedGame::ToBytes() const {
    using SavedGameDetail::Put32;
    std::array<uint8_t, kSize> b{};
    uint8_t* p = b.data();
    Put32(p + kOffGameId, gameId);
    Put32(p + kOffSlot, slot);
    Put32(p + kOffReserved8, reserved8);
    Put32(p + kOffScore, score);
    Put32(p + kOffHighScoreRank, highScoreRank);
    Put32(p + kOffLevel, level);
    for (size_t i = 0; i < reservedBlock.size(); ++i) Put32(p + kOffReservedBlock + 4 * i, reservedBlock[i]);
    Put32(p + kOffReserved432, reserved432);
    Put32(p + kOffExtraLifePoints, extraLifePoints);
    Put32(p + kOffLives, lives);
    Put32(p + kOffSecondsLeft, secondsLeft);
    Put32(p + kOffGoalProgress, goalProgress);
    Put32(p + kOffBackgroundNumber, backgroundNumber);
    Put32(p + kOffMusicNumber, musicNumber);
    p[kOffLevelOver] = levelOver ? 1 : 0;
    Put32(p + kOffEndKind, endKind);
    uint32_t timerBits;
    static_assert(sizeof(timerBits) == sizeof(hintTimer));
    std::memcpy(&timerBits, &hintTimer, sizeof timerBits);
    Put32(p + kOffHintTimer, int32_t(timerBits));
    p[kOffHintShown] = hintShown ? 1 : 0;
    Put32(p + kOffState, state);
    Put32(p + kOffBoardReserved, boardReserved[0]);
    Put32(p + kOffBoardReserved + 4, boardReserved[1]);
    Put32(p + kOffHintCol, hintCol);
    Put32(p + kOffHintRow, hintRow);
    Put32(p + kOffHintStored, hintStored);
    Put32(p + kOffLevelStartScore, levelStartScore);
    Put32(p + kOffLevelStartRank, levelStartRank);
    Put32(p + kOffLevelStartPoints, levelStartPoints);
    Put32(p + kOffKeeperReserved, keeperReserved);
    Put32(p + kOffLastExtraLifeScore, lastExtraLifeScore);
    Put32(p + kOffCols, cols);
    Put32(p + kOffRows, rows);
    for (int i = 0; i < kCells; ++i) Put32(p + kOffKinds + 4 * i, kinds[i]);
    for (size_t i = 0; i < tail.size(); ++i) Put32(p + kOffTail + 4 * i, tail[i]);
    Put32(p + kOffReserved1504, reserved1504);
    return b;
}

inline SavedGame SavedGame::FromBytes(const uint8_t* bytes, size_t n) {
    using SavedGameDetail::Get32;
    std::array<uint8_t, kSize> b{};
    if (bytes && n > 0) std::memcpy(b.data(), bytes, n < kSize ? n : kSize);
    const uint8_t* p = b.data();
    SavedGame g;
    g.gameId = Get32(p + kOffGameId);
    g.slot = Get32(p + kOffSlot);
    g.reserved8 = Get32(p + kOffReserved8);
    g.score = Get32(p + kOffScore);
    g.highScoreRank = Get32(p + kOffHighScoreRank);
    g.level = Get32(p + kOffLevel);
    for (size_t i = 0; i < g.reservedBlock.size(); ++i) g.reservedBlock[i] = Get32(p + kOffReservedBlock + 4 * i);
    g.reserved432 = Get32(p + kOffReserved432);
    g.extraLifePoints = Get32(p + kOffExtraLifePoints);
    g.lives = Get32(p + kOffLives);
    g.secondsLeft = Get32(p + kOffSecondsLeft);
    g.goalProgress = Get32(p + kOffGoalProgress);
    g.backgroundNumber = Get32(p + kOffBackgroundNumber);
    g.musicNumber = Get32(p + kOffMusicNumber);
    g.levelOver = p[kOffLevelOver] != 0;
    g.endKind = Get32(p + kOffEndKind);
    const uint32_t timerBits = uint32_t(Get32(p + kOffHintTimer));
    std::memcpy(&g.hintTimer, &timerBits, sizeof timerBits);
    g.hintShown = p[kOffHintShown] != 0;
    g.state = Get32(p + kOffState);
    g.boardReserved[0] = Get32(p + kOffBoardReserved);
    g.boardReserved[1] = Get32(p + kOffBoardReserved + 4);
    g.hintCol = Get32(p + kOffHintCol);
    g.hintRow = Get32(p + kOffHintRow);
    g.hintStored = Get32(p + kOffHintStored);
    g.levelStartScore = Get32(p + kOffLevelStartScore);
    g.levelStartRank = Get32(p + kOffLevelStartRank);
    g.levelStartPoints = Get32(p + kOffLevelStartPoints);
    g.keeperReserved = Get32(p + kOffKeeperReserved);
    g.lastExtraLifeScore = Get32(p + kOffLastExtraLifeScore);
    g.cols = Get32(p + kOffCols);
    g.rows = Get32(p + kOffRows);
    for (int i = 0; i < kCells; ++i) g.kinds[i] = Get32(p + kOffKinds + 4 * i);
    for (size_t i = 0; i < g.tail.size(); ++i) g.tail[i] = Get32(p + kOffTail + 4 * i);
    g.reserved1504 = Get32(p + kOffReserved1504);
    return g;
}

inline bool SavedGame::IsValid(int maxLevel, std::string* reason) const {
    using SavedGameDetail::Fail;
    if (level == 0) return true;
    if (level < 1 || level > maxLevel) return Fail(reason, "level out of range");
    // The smallest board a level can have: a turned 2x2 block needs a third
    // cell in a row or column to make a line.
    if (cols < 2 || cols > kMaxCols || rows < 2 || rows > kMaxRows || (cols < 3 && rows < 3))
        return Fail(reason, "board size out of range");
    for (int32_t k : kinds)
        if (k < 0 || k > 9) return Fail(reason, "tile kind out of range");
    if (score < 0 || score > kMaxScore || levelStartScore < 0 || levelStartScore > kMaxScore)
        return Fail(reason, "score out of range");
    // Older versions stored a game that had just lost its last life with -1
    // lives; that game is over and is never resumed.
    if (lives < 0) return Fail(reason, "no lives left: the game was over");
    if (lives > kMaxLives) return Fail(reason, "lives out of range");
    if (highScoreRank < -1 || highScoreRank > 9 || levelStartRank < -1 || levelStartRank > 9)
        return Fail(reason, "high-score rank out of range");
    if (backgroundNumber < 0 || backgroundNumber > 5 || musicNumber < 0 || musicNumber > 5)
        return Fail(reason, "background or song out of range");
    if (endKind < 0 || endKind > 2) return Fail(reason, "end kind out of range");
    // Only a settled board is ever stored.
    if (state != 0) return Fail(reason, "board state not settled");
    // A hint may be left over from a bigger board of an earlier level, so it
    // is bounded by the record's grid rather than the stored board.
    if (hintCol < -1 || hintCol >= kMaxCols || hintRow < -1 || hintRow >= kMaxRows)
        return Fail(reason, "hint position out of range");
    if (!std::isfinite(hintTimer)) return Fail(reason, "hint timer not a number");
    return true;
}

}  // namespace Zest

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "game/players/PlayerFiles.h"

namespace Zest {

class Buffer;

// The ten best scores of each game mode (1 Classic, 2 Relaxed; table 0 is
// kept but unused), with the player's name and the number of the game that
// made each entry. "highscores.dat" holds 30 records of score (32-bit), name
// (16-bit length, bytes) and game id (32-bit): table 0, then 1, then 2.
//
// The file is written whenever a score is entered or a table cleared, and
// again when the table is destroyed.
class HighScoreTable {
public:
    static constexpr const char* kFileName = "highscores.dat";
    static constexpr int kTables = 3;
    static constexpr int kPlaces = 10;

    explicit HighScoreTable(std::string path = kFileName);
    ~HighScoreTable();
    HighScoreTable(const HighScoreTable&) = delete;
    HighScoreTable& operator=(const HighScoreTable&) = delete;

    // Reads path, or takes the built-in entries when it does not exist. An
    // unreadable file also gives the built-in entries, but is not replaced
    // until a score is entered or a table cleared.
    void LoadScores(const std::string& path);
    bool SaveScores(const std::string& path);
    // Writes the file the table was loaded from.
    bool SaveScores();
    void SetDefaultScores();

    // True when some score of the mode's table is strictly lower.
    bool IsHighScore(int mode, int score) const;
    // Enters a score and returns its place 0..9 (-1 for an unknown mode). A
    // game already in the table updates its own entry, which may rise past
    // equal scores but never falls; a new entry goes below equal scores.
    int InsertScore(int mode, int score, int gameId, const std::string& name);
    void ClearTable(int mode);

    // "85,000"; 0 and negative scores give an empty text.
    static std::string FormatScore(int score);

    void ReadScores(Buffer& buffer);
    bool WriteScores(Buffer& buffer) const;
    // The highest game id any entry holds.
    int32_t MaxGameId() const;

    FileStatus LoadStatus() const { return loadStatus; }
    // When false nothing is ever written (the inspection tool reads only).
    bool writeEnabled = true;

    int32_t scores[kTables][kPlaces];
    std::string names[kTables][kPlaces];
    int32_t gameIds[kTables][kPlaces];

private:
    void SwapEntries(int mode, int a, int b);
    void Changed();

    std::string path;
    FileStatus loadStatus = FileStatus::Missing;
    bool holdFile = false;  // the file could not be read; keep it until a change
};

}  // namespace Zest

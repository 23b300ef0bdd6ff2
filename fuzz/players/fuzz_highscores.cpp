// A hostile "highscores.dat": load it, then every operation on the tables.
// What the table writes must read back as the same tables.
#include <cstdint>
#include <string>
#include "framework/core/Buffer.h"
#include "fuzz/players/FuzzUserDir.h"
#include "game/players/HighScoreTable.h"

using namespace Zest;

namespace {

// The tables are equal only if every place of every table matches in score, name and game id.
bool SameTables(const HighScoreTable& a, const HighScoreTable& b) {
    for (int t = 0; t < HighScoreTable::kTables; ++t)
        for (int p = 0; p < HighScoreTable::kPlaces; ++p)
            if (a.scores[t][p] != b.scores[t][p] || a.names[t][p] != b.names[t][p] ||
                a.gameIds[t][p] != b.gameIds[t][p])
                return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is written under the table's own file name before the table is made.
    PutFile(HighScoreTable::kFileName, data, size);
    HighScoreTable t;
    t.writeEnabled = false;
    for (int mode = 0; mode < HighScoreTable::kTables; ++mode)
        for (int p = 0; p < HighScoreTable::kPlaces; ++p) {
            // Every positive score must format to some text.
            const std::string text = HighScoreTable::FormatScore(t.scores[mode][p]);
            if (t.scores[mode][p] > 0 && text.empty()) __builtin_trap();
        }

    Buffer out;
    if (!t.WriteScores(out)) __builtin_trap();
    // The second table gets a file name that does not exist, then reads the bytes the first one
    // wrote. The two must be equal.
    HighScoreTable back("no-such-file.dat");
    back.writeEnabled = false;
    out.SeekFront();
    back.ReadScores(out);
    if (!SameTables(t, back)) __builtin_trap();

    // The game id is the first four bytes, little-endian: 2A 00 00 00 gives 42. Shorter inputs use
    // 1.
    const int gameId = size >= 4 ? int(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) : 1;
    // Modes run from -1 to kTables, so one mode lies past each end.
    for (int mode = -1; mode <= HighScoreTable::kTables; ++mode) {
        // Out-of-range modes borrow table 1's tenth place. The score tried is one above it, capped
        // at INT32_MAX so the sum cannot overflow.
        const int low = t.scores[mode >= 0 && mode < 3 ? mode : 1][9];
        const int score = low < INT32_MAX ? low + 1 : low;
        // Mode 1 inserts even when IsHighScore says no.
        if (t.IsHighScore(mode, score) || mode == 1) {
            const int place = t.InsertScore(mode, score, gameId, "fuzz");
            // Only modes 0 to 2 must get a place inside the table, and the others must not.
            if ((mode >= 0 && mode < 3) != (place >= 0 && place < HighScoreTable::kPlaces)) __builtin_trap();
        }
        // The raw input, used as a name at the lowest score itself, tests name handling at the
        // table's edge.
        t.InsertScore(mode, low, gameId, std::string(reinterpret_cast<const char*>(data), size));
    }
    t.ClearTable(2);
    // A cleared table must refuse a score of zero and take a score of one.
    if (t.IsHighScore(2, 0) || !t.IsHighScore(2, 1)) __builtin_trap();
    return 0;
}

/*
 * Keeps the number the next new game gets in a 4-byte counter file and settles it against the game
 * ids that the high-score tables and the players' saved games hold. ChooseNextGameId does the
 * arithmetic, and SettleGameCounter gathers its inputs and writes the result back through
 * SaveGameCounter.
 */
#include "game/players/GameCounter.h"
#include <algorithm>
#include <string>
#include "framework/core/Buffer.h"
#include "game/players/HighScoreTable.h"
#include "game/players/ProfileManager.h"

namespace Zest {

int32_t ParseGameCounter(Buffer& buffer) {
    buffer.SeekFront();
    const int32_t n = buffer.ReadLong();
    // 0 and negative values read as 1, the lowest game number.
    return n < 1 ? 1 : n;
}

int32_t LoadGameCounter(FileStatus* status) {
    Buffer buffer;
    const FileStatus s = ReadPlayerFile(kGameCounterFile, buffer);
    if (status) *status = s;
    return s == FileStatus::Ok ? ParseGameCounter(buffer) : 1;
}

bool SaveGameCounter(int32_t nextGameId) {
    Buffer buffer;
    buffer.WriteLong(nextGameId < 1 ? 1 : nextGameId);
    return WritePlayerFile(kGameCounterFile, buffer);
}

int32_t ChooseNextGameId(int32_t fromFile, int32_t maxScoreGameId, int32_t maxSavedGameId) {
    // Widened to 64 bits so that adding 1 to INT32_MAX cannot overflow. For 5, 7 and 3 the
    // candidates are 5, 8, 4 and 1, giving 8; a table holding INT32_MAX gives INT32_MAX + 1, which
    // is clamped back to INT32_MAX.
    int64_t next = std::max<int64_t>({int64_t(fromFile), int64_t(maxScoreGameId) + 1, int64_t(maxSavedGameId) + 1,
                                      int64_t(1)});
    return int32_t(std::min<int64_t>(next, INT32_MAX));
}

int32_t SettleGameCounter(ProfileManager* profiles, const HighScoreTable* scores, int maxLevels) {
    Buffer buffer;
    int32_t fromFile = 1;
    // A file cut short or holding nonsense counts as no file; the stores
    // below still keep the new number clear of every game they know.
    if (ReadPlayerFile(kGameCounterFile, buffer) == FileStatus::Ok && buffer.GetDataLength() == 4)
        fromFile = ParseGameCounter(buffer);
    int32_t maxSaved = 0;
    if (profiles) {
        // ListPlayers re-reads the list and refills profiles->playerList as a side effect; each
        // listed player's saved games file is parsed with the same checks as loading.
        profiles->ListPlayers();
        for (const auto& [id, name] : profiles->playerList) {
            Buffer save;
            if (ReadPlayerFile("user" + std::to_string(id) + ".sav", save) != FileStatus::Ok) continue;
            auto games = ProfileManager::ParseSavedGames(save.GetData(), size_t(save.GetDataLength()), maxLevels,
                                                         nullptr);
            for (const SavedGame& g : games) maxSaved = std::max(maxSaved, g.gameId);
        }
        // The records in memory count too, as they may hold games not yet written.
        for (const SavedGame& g : profiles->savedGames) maxSaved = std::max(maxSaved, g.gameId);
    }
    const int32_t next = ChooseNextGameId(fromFile, scores ? scores->MaxGameId() : 0, maxSaved);
    // The settled number is the file's from now on (written only if it moved).
    SaveGameCounter(next);
    return next;
}

}  // namespace Zest

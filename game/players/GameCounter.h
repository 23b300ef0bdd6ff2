#pragma once
#include <cstdint>
#include "game/players/PlayerFiles.h"

namespace Zest {

class Buffer;
class HighScoreTable;
class ProfileManager;

// "hivesave.bin": the number the next new game gets. Game numbers start at 1;
// 0 marks the built-in high-score entries, so the counter never goes below 1.
constexpr const char* kGameCounterFile = "hivesave.bin";

int32_t ParseGameCounter(Buffer& buffer);
// 1 when the file is missing or unreadable; status says which.
int32_t LoadGameCounter(FileStatus* status = nullptr);
bool SaveGameCounter(int32_t nextGameId);

// The number of the next new game: never one the high-score tables or a
// saved game already hold, whatever the counter file says (it may be stale
// after a crash, or cut short), and never below 1.
int32_t ChooseNextGameId(int32_t fromFile, int32_t maxScoreGameId, int32_t maxSavedGameId);
// Reads "hivesave.bin" and settles its number against every game the
// players' stored games and the high-score tables hold; the file gets the
// settled number (written only when it moved).
int32_t SettleGameCounter(ProfileManager* profiles, const HighScoreTable* scores, int maxLevels);

}  // namespace Zest

#pragma once
#include <cstdint>
#include "game/players/PlayerFiles.h"

namespace Zest {

class Buffer;

// "hivesave.bin": the number the next new game gets. Game numbers start at 1;
// 0 marks the built-in high-score entries, so the counter never goes below 1.
constexpr const char* kGameCounterFile = "hivesave.bin";

int32_t ParseGameCounter(Buffer& buffer);
// 1 when the file is missing or unreadable; status says which.
int32_t LoadGameCounter(FileStatus* status = nullptr);
bool SaveGameCounter(int32_t nextGameId);

}  // namespace Zest

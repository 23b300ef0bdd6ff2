#include "game/players/GameCounter.h"
#include "framework/core/Buffer.h"

namespace Zest {

int32_t ParseGameCounter(Buffer& buffer) {
    buffer.SeekFront();
    const int32_t n = buffer.ReadLong();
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

}  // namespace Zest

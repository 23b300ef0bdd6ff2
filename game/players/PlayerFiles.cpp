#include "game/players/PlayerFiles.h"
#include <algorithm>
#include <vector>
#include "framework/core/Buffer.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"

namespace Zest {

FileStatus ReadPlayerFile(const std::string& name, Buffer& buffer) {
    const std::string path = UserFilePath(name);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        return PathExists(path) ? FileStatus::Unreadable : FileStatus::Missing;
    }
    buffer.Clear();
    buffer.SetData(bytes.data(), bytes.size());
    return FileStatus::Ok;
}

namespace {
PlayerFileWriteHook writeHook = nullptr;
}

void SetPlayerFileWriteHook(PlayerFileWriteHook hook) { writeHook = hook; }

bool WritePlayerFile(const std::string& name, const Buffer& buffer) {
    const std::string path = UserFilePath(name);
    const uint8_t* data = buffer.GetData();
    const size_t size = size_t(buffer.GetDataLength());
    // A file that already holds these bytes is left alone: saves come at
    // every change of the game, most of which leave some files as they are.
    std::vector<uint8_t> onDisk;
    if (ReadWholeFile(path, onDisk) && onDisk.size() == size && std::equal(onDisk.begin(), onDisk.end(), data))
        return true;
    if (writeHook) writeHook(name, data, size);
    return SafeWriteFile(path, data, size);
}

bool PlayerFileExists(const std::string& name) { return PathExists(UserFilePath(name)); }

bool ErasePlayerFile(const std::string& name) { return RemoveFile(UserFilePath(name)); }

std::string PlayerSettingsFileName(int id) { return "user" + std::to_string(id) + ".bin"; }

std::string SavedGamesFileName(int id) { return "user" + std::to_string(id) + ".sav"; }

std::string TruncateUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // The byte at the cut belongs to the next character unless it continues
    // a UTF-8 sequence; then the cut sequence goes too. Bytes that are not
    // UTF-8 (at most three stray continuation bytes) are cut where they lie.
    size_t end = maxBytes;
    for (int back = 0; back < 3 && end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80; ++back) --end;
    if ((uint8_t(text[end]) & 0xC0) == 0x80) end = maxBytes;
    return text.substr(0, end);
}

}  // namespace Zest

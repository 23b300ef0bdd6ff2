#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Zest {

class Buffer;

// The player files: the list, the last player, each player's settings and
// saved games, the game counter and the high scores. Relative names live in
// the user directory; every write replaces the whole file atomically, so a
// crash leaves either the old or the new contents, never a mix.
enum class FileStatus {
    Ok,
    Missing,
    Unreadable,  // exists but could not be read: never overwrite it blindly
};

FileStatus ReadPlayerFile(const std::string& name, Buffer& buffer);
// Writes only when the file's bytes change; true when the file holds them.
bool WritePlayerFile(const std::string& name, const Buffer& buffer);
bool PlayerFileExists(const std::string& name);

// Called with every player file just before it is written (not for a save
// that changes nothing), so that a test
// can follow the saves of a run; none unless a test sets one.
using PlayerFileWriteHook = void (*)(const std::string& name, const uint8_t* bytes, size_t size);
void SetPlayerFileWriteHook(PlayerFileWriteHook hook);
bool ErasePlayerFile(const std::string& name);

std::string PlayerSettingsFileName(int id);  // "user%d.bin"
std::string SavedGamesFileName(int id);      // "user%d.sav"

// Names are kept as raw bytes; names typed on Linux arrive as UTF-8. A name is
// cut to this many bytes, never inside a UTF-8 sequence, before it is stored.
constexpr size_t kMaxNameBytes = 64;
std::string TruncateUtf8(const std::string& text, size_t maxBytes);

}  // namespace Zest

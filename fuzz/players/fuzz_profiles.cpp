// Hostile player files: the list, the last player, settings, saved games and
// the game counter, then every operation that uses what was loaded.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "framework/core/Buffer.h"
#include "fuzz/players/FuzzUserDir.h"
#include "game/players/GameCounter.h"
#include "game/players/ProfileManager.h"

using namespace Zest;

namespace {

// Splits the input into five files at 0xFE 0xFE markers.
std::vector<std::string> Split(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (parts.size() < 5 && i + 1 < size && data[i] == 0xFE && data[i + 1] == 0xFE) {
            parts.emplace_back();
            ++i;
            continue;
        }
        parts.back() += char(data[i]);
    }
    parts.resize(5);
    return parts;
}

const char* const kKindNames[10] = {"dragonfly", "ladybug",     "butterfly", "snail", "beetle",
                                    "bee",       "grasshopper", "firefly",   "ant",   "obstacle"};
const int kBackgrounds[6] = {0, 1, 2, 3, 4, 5};

// Uses a resumable record the way the game does: a board of its size, tile
// lookups by kind, the background and song tables.
size_t UseRecord(const SavedGame& g) {
    if (!g.HasGame()) return 0;
    std::vector<int> board(size_t(g.cols) * size_t(g.rows));
    size_t sum = 0;
    for (int c = 0; c < g.cols; ++c)
        for (int r = 0; r < g.rows; ++r) {
            board[size_t(c + r * g.cols)] = g.KindAt(c, r);
            sum += std::strlen(kKindNames[g.KindAt(c, r)]);
        }
    sum += size_t(kBackgrounds[g.backgroundNumber] + kBackgrounds[g.musicNumber]);
    if (g.hintCol >= 0 && g.hintRow >= 0 && g.hintCol < g.cols && g.hintRow < g.rows)
        sum += size_t(board[size_t(g.hintCol + g.hintRow * g.cols)]);
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = Split(data, size);
    ClearUserDir();
    const char* const names[5] = {"users.bin", "userLast.bin", "user1.bin", "user1.sav", "hivesave.bin"};
    for (int i = 0; i < 5; ++i) {
        // An empty part stands for a missing file.
        if (!parts[i].empty()) PutFile(names[i], reinterpret_cast<const uint8_t*>(parts[i].data()), parts[i].size());
    }
    if (LoadGameCounter() < 1) __builtin_trap();

    const int maxLevel = 100;
    {
        ProfileManager pm(maxLevel);
        const int count = pm.ListPlayers();
        for (const auto& [id, name] : pm.playerList)
            if (!pm.PlayerNameExists(name) || name.size() > 32767) __builtin_trap();
        pm.SelectLastPlayer();
        if (pm.currentId != -1) {
            size_t sum = 0;
            for (int mode = 1; mode < 3; ++mode) {
                SavedGame* g = pm.GetSavedGame(mode);
                if (!g || !g->IsValid(maxLevel)) __builtin_trap();
                sum += UseRecord(*g);
            }
            if (sum == size_t(-1)) __builtin_trap();
        }
        if (count > 0) pm.SelectPlayer(pm.playerList.front().first);
        const int id = pm.CreatePlayer("fuzz");
        if (id > 0 && (pm.currentId != id || !pm.PlayerNameExists("fuzz"))) __builtin_trap();
        if (id > 0 && !pm.DeletePlayer(id)) __builtin_trap();
        pm.SelectPlayer(1);
    }
    // Whatever was written reads back as a list again.
    Buffer list;
    if (ReadPlayerFile(ProfileManager::kListFile, list) == FileStatus::Ok) ProfileManager::ParsePlayerList(list);
    return 0;
}

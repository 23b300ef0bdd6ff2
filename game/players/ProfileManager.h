#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "game/players/PlayerFiles.h"
#include "game/players/PlayerSettings.h"
#include "game/players/SavedGame.h"

namespace Zest {

class Buffer;

// The players: who exists, who is playing, and the current player's settings
// and saved games, moved to and from the player files in the user directory.
//
//   "users.bin"    16-bit count, then per player a 16-bit id and a name
//                  (16-bit length, bytes), in id order
//   "userLast.bin" 16-bit id of the last current player
//   "user%d.bin"   the 13 settings bytes
//   "user%d.sav"   three saved-game records, one per mode (index 0 unused)
//
// The list is re-read from disk for every operation. A list that exists but
// cannot be read is never replaced: the operation is refused instead.
class ProfileManager {
public:
    static constexpr const char* kListFile = "users.bin";
    static constexpr const char* kLastFile = "userLast.bin";
    static constexpr int kModes = 3;
    static constexpr int kMaxId = 32767;  // ids are 16-bit in the files

    // maxLevel bounds the level a saved game may hold (the game's level count).
    explicit ProfileManager(int maxLevel = 100);
    // Writes nothing: every change is written when it is made.
    ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Makes a new player current and returns its id; -1 when the list cannot
    // be read or written (nothing changes then). Names are not checked for
    // duplicates here; they are cut to kMaxNameBytes.
    int CreatePlayer(const std::string& name);
    // False when id is not a player; the current player stays (its files are
    // written all the same).
    bool SelectPlayer(int id);
    // False when the list cannot be read or written; then nothing is removed.
    bool DeletePlayer(int id);
    // Exact bytes; letter case counts.
    bool PlayerNameExists(const std::string& name);
    // Fills playerList sorted by the ASCII upper-cased name, ties by id.
    int ListPlayers();
    int PlayerCount();
    int LoadLastPlayer();
    bool SelectLastPlayer();

    // The current player's record for a mode; null with no current player.
    SavedGame* GetSavedGame(int mode);
    void ResetSavedGame(SavedGame& record);

    // Writes the current player's settings and saved games now, each file
    // only when its bytes change. The game calls this whenever it stores a
    // game or a setting, so a crash loses nothing the player has seen saved.
    bool SaveCurrentPlayer();
    // Writes "userLast.bin"; creating, choosing or deleting the current
    // player does it.
    bool SaveLastPlayer();

    void SetMaxLevel(int maxLevel) { this->maxLevel = maxLevel; }
    // Why the current player's record of a mode was set aside at load
    // (empty when it was not).
    const std::string& SavedGameProblem(int mode) const;

    // --- readers shared with the inspection tool and the fuzzers ---
    // Reads a list the way the game always has: a negative count is 0, a name
    // whose length has the sign bit set reads as "" without consuming its
    // bytes, and the first of two equal ids wins.
    static std::map<int, std::string> ParsePlayerList(Buffer& buffer);
    static bool WritePlayerList(const std::map<int, std::string>& players, Buffer& buffer);
    static int ParseLastPlayer(Buffer& buffer);
    // Splits a ".sav" into its three records and checks each. A record that
    // fails the checks, or that claims a game but was cut short, is replaced
    // by a reset record and its reason stored in problems.
    static std::array<SavedGame, kModes> ParseSavedGames(const uint8_t* bytes, size_t n, int maxLevel,
                                                         std::array<std::string, kModes>* problems);
    // Sorting rule of the player list.
    static bool NameLess(const std::pair<int, std::string>& a, const std::pair<int, std::string>& b);

    // --- state ---
    std::vector<std::pair<int, std::string>> playerList;
    int currentId = -1;
    std::string currentName;
    std::array<SavedGame, kModes> savedGames;
    PlayerSettings settings;

private:
    // A file of the current player as it was on disk, kept while memory still
    // holds what was loaded, so that what could not be used is not replaced
    // until the player really saves over it.
    struct Held {
        bool unreadable = false;          // the whole file
        std::array<bool, kModes> slot{};  // a record set aside
        std::vector<uint8_t> disk;        // the file's bytes, padded
        std::vector<uint8_t> loaded;      // what memory held after loading
    };

    FileStatus LoadList(std::map<int, std::string>& players);
    void LoadCurrentPlayerFiles();
    void ResetCurrentPlayer();
    void ResetAllRecords();

    int maxLevel;
    Held heldSettings;
    Held heldSaves;
    std::array<std::string, kModes> problems;
};

}  // namespace Zest

/*
 * Moves the player list, the last player and the current player's settings and saved games between
 * memory and the player files. Every list operation re-reads the list from disk, and the current
 * player is saved before it is replaced. LoadCurrentPlayerFiles records in heldSettings and
 * heldSaves what each file held and what memory got from it. SaveCurrentPlayer compares against
 * that record, so an unreadable file or a record set aside at load stays on disk until the player
 * changes it.
 */
#include "game/players/ProfileManager.h"
#include <algorithm>
#include <cstring>
#include "framework/core/Buffer.h"

namespace Zest {

namespace {

constexpr size_t kSavSize = SavedGame::kSize * ProfileManager::kModes;

// Concatenates the three records in slot order, giving the exact layout of a saved games file.
std::vector<uint8_t> RecordsBytes(const std::array<SavedGame, ProfileManager::kModes>& records) {
    std::vector<uint8_t> out;
    out.reserve(kSavSize);
    for (const SavedGame& g : records) {
        const auto b = g.ToBytes();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// Only a to z change, so bytes of 128 and above compare as raw bytes.
uint8_t AsciiUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c; }

}  // namespace

ProfileManager::ProfileManager(int maxLevel) : maxLevel(maxLevel) {
    for (int i = 0; i < kModes; ++i) savedGames[i].slot = i;
    ResetAllRecords();
    Buffer probe;
    // Only a missing list gets an empty one (a count of 0); an unreadable list is left untouched.
    if (ReadPlayerFile(kListFile, probe) == FileStatus::Missing) {
        Buffer empty;
        WritePlayerList({}, empty);
        WritePlayerFile(kListFile, empty);
    }
}

ProfileManager::~ProfileManager() = default;

FileStatus ProfileManager::LoadList(std::map<int, std::string>& players) {
    // Cleared first, so a missing or unreadable list gives an empty map.
    players.clear();
    Buffer buffer;
    const FileStatus status = ReadPlayerFile(kListFile, buffer);
    if (status == FileStatus::Ok) players = ParsePlayerList(buffer);
    return status;
}

int ProfileManager::CreatePlayer(const std::string& name) {
    // The outgoing player's changes are written before its state is replaced.
    if (currentId != -1) SaveCurrentPlayer();
    std::map<int, std::string> players;
    if (LoadList(players) == FileStatus::Unreadable) return -1;
    int id = 1;
    while (players.count(id)) ++id;
    if (id > kMaxId) return -1;
    const std::string stored = TruncateUtf8(name, kMaxNameBytes);
    players[id] = stored;
    Buffer list;
    // The list is written before any state changes, so on failure the current player stays as it
    // was.
    if (!WritePlayerList(players, list) || !WritePlayerFile(kListFile, list)) return -1;

    currentId = id;
    currentName = stored;
    settings = PlayerSettings{};
    ResetAllRecords();
    // Empty held state means nothing is kept back, so SaveCurrentPlayer writes both files for the
    // new player, replacing any left under this id.
    heldSettings = Held{};
    heldSaves = Held{};
    problems = {};
    SaveCurrentPlayer();
    SaveLastPlayer();
    return id;
}

bool ProfileManager::SelectPlayer(int id) {
    if (currentId != -1) SaveCurrentPlayer();
    std::map<int, std::string> players;
    if (LoadList(players) == FileStatus::Unreadable) return false;
    const auto it = players.find(id);
    // An id not in the list leaves the current player and its loaded state untouched.
    if (it == players.end()) return false;
    currentId = id;
    currentName = it->second;
    LoadCurrentPlayerFiles();
    SaveLastPlayer();
    return true;
}

void ProfileManager::LoadCurrentPlayerFiles() {
    heldSettings = Held{};
    heldSaves = Held{};
    problems = {};

    Buffer buffer;
    switch (ReadPlayerFile(PlayerSettingsFileName(currentId), buffer)) {
        case FileStatus::Ok:
            settings = PlayerSettings::FromBytes(buffer.GetData(), size_t(buffer.GetDataLength()));
            break;
        case FileStatus::Unreadable:
            settings = PlayerSettings{};
            // Defaults are used but flagged, so SaveCurrentPlayer does not replace the file unless
            // the settings change.
            heldSettings.unreadable = true;
            break;
        case FileStatus::Missing: settings = PlayerSettings{}; break;
    }
    {
        const auto b = settings.ToBytes();
        // Stores what memory holds after loading, the baseline that SaveCurrentPlayer compares
        // against.
        heldSettings.loaded.assign(b.begin(), b.end());
    }

    buffer.Clear();
    switch (ReadPlayerFile(SavedGamesFileName(currentId), buffer)) {
        case FileStatus::Ok: {
            const uint8_t* data = buffer.GetData();
            const size_t n = size_t(buffer.GetDataLength());
            savedGames = ParseSavedGames(data, n, maxLevel, &problems);
            // The disk copy is padded with zeros or cut to exactly three records, so each slot's
            // bytes can be copied back at its own offset.
            heldSaves.disk.assign(kSavSize, 0);
            if (data) std::memcpy(heldSaves.disk.data(), data, std::min(n, kSavSize));
            // A slot whose record failed the checks is held, which keeps its disk bytes until that
            // record changes.
            for (int i = 0; i < kModes; ++i) heldSaves.slot[i] = !problems[i].empty();
            break;
        }
        case FileStatus::Unreadable:
            ResetAllRecords();
            heldSaves.unreadable = true;
            break;
        case FileStatus::Missing: ResetAllRecords(); break;
    }
    // Set-aside slots appear here as default records, which is how SaveCurrentPlayer tells an
    // untouched slot from a changed one.
    heldSaves.loaded = RecordsBytes(savedGames);
}

bool ProfileManager::DeletePlayer(int id) {
    std::map<int, std::string> players;
    if (LoadList(players) == FileStatus::Unreadable) return false;
    players.erase(id);
    Buffer list;
    // The list goes first: should it fail, the player keeps everything.
    if (!WritePlayerList(players, list) || !WritePlayerFile(kListFile, list)) return false;
    ErasePlayerFile(SavedGamesFileName(id));
    ErasePlayerFile(PlayerSettingsFileName(id));
    // The current player's files are gone, so its state is dropped without saving, and
    // userLast.bin gets -1.
    if (id == currentId) {
        ResetCurrentPlayer();
        SaveLastPlayer();
    }
    return true;
}

void ProfileManager::ResetCurrentPlayer() {
    currentId = -1;
    currentName.clear();
    settings = PlayerSettings{};
    ResetAllRecords();
    heldSettings = Held{};
    heldSaves = Held{};
    problems = {};
}

void ProfileManager::ResetAllRecords() {
    for (SavedGame& g : savedGames) g.Reset();
}

bool ProfileManager::PlayerNameExists(const std::string& name) {
    std::map<int, std::string> players;
    // The list status is ignored: a missing or unreadable list finds no name.
    LoadList(players);
    for (const auto& [id, n] : players)
        if (n == name) return true;
    return false;
}

int ProfileManager::ListPlayers() {
    std::map<int, std::string> players;
    LoadList(players);
    playerList.assign(players.begin(), players.end());
    std::sort(playerList.begin(), playerList.end(), NameLess);
    return int(playerList.size());
}

int ProfileManager::PlayerCount() {
    std::map<int, std::string> players;
    LoadList(players);
    return int(players.size());
}

int ProfileManager::LoadLastPlayer() {
    Buffer buffer;
    if (ReadPlayerFile(kLastFile, buffer) != FileStatus::Ok) return -1;
    return ParseLastPlayer(buffer);
}

bool ProfileManager::SelectLastPlayer() { return SelectPlayer(LoadLastPlayer()); }

SavedGame* ProfileManager::GetSavedGame(int mode) {
    if (currentId == -1 || mode < 0 || mode >= kModes) return nullptr;
    // The pointer is into savedGames; changes made through it reach disk at the next
    // SaveCurrentPlayer.
    return &savedGames[mode];
}

void ProfileManager::ResetSavedGame(SavedGame& record) { record.Reset(); }

const std::string& ProfileManager::SavedGameProblem(int mode) const {
    static const std::string none;
    return mode >= 0 && mode < kModes ? problems[mode] : none;
}

bool ProfileManager::SaveCurrentPlayer() {
    if (currentId == -1) return true;
    bool ok = true;

    const auto s = settings.ToBytes();
    const bool settingsUnchanged = std::equal(s.begin(), s.end(), heldSettings.loaded.begin(),
                                              heldSettings.loaded.end());
    // The settings file is skipped only when it was unreadable and memory still holds the defaults
    // loaded in its place. Otherwise WritePlayerFile decides, writing only changed bytes.
    if (!(heldSettings.unreadable && settingsUnchanged)) {
        Buffer b;
        b.WriteBytes(s.data(), s.size());
        if (WritePlayerFile(PlayerSettingsFileName(currentId), b))
            heldSettings.unreadable = false;
        else
            ok = false;
    }

    std::vector<uint8_t> out = RecordsBytes(savedGames);
    bool allUnchanged = true;
    for (int i = 0; i < kModes; ++i) {
        const size_t at = size_t(i) * SavedGame::kSize;
        // After CreatePlayer or a reset, loaded is empty, so every slot counts as changed.
        const bool unchanged = heldSaves.loaded.size() == kSavSize &&
                               std::equal(out.begin() + at, out.begin() + at + SavedGame::kSize,
                                          heldSaves.loaded.begin() + at);
        allUnchanged = allUnchanged && unchanged;
        // A set-aside slot that is still untouched gets its original disk bytes back. Once it
        // changes, its hold is dropped for good and the new record is written.
        if (heldSaves.slot[i] && unchanged)
            std::memcpy(out.data() + at, heldSaves.disk.data() + at, SavedGame::kSize);
        else
            heldSaves.slot[i] = false;
    }
    // An unreadable saved games file is left alone only if no slot changed.
    if (!(heldSaves.unreadable && allUnchanged)) {
        Buffer b;
        b.WriteBytes(out.data(), out.size());
        if (WritePlayerFile(SavedGamesFileName(currentId), b))
            heldSaves.unreadable = false;
        else
            ok = false;
    }
    return ok;
}

bool ProfileManager::SaveLastPlayer() {
    Buffer b;
    b.WriteShort(int16_t(currentId));
    return WritePlayerFile(kLastFile, b);
}

std::map<int, std::string> ProfileManager::ParsePlayerList(Buffer& buffer) {
    std::map<int, std::string> players;
    buffer.SeekFront();
    for (int n = buffer.ReadShort(); n > 0; --n) {
        const int id = buffer.ReadShort();
        std::string name = buffer.ReadString();
        players.emplace(id, std::move(name));
    }
    return players;
}

bool ProfileManager::WritePlayerList(const std::map<int, std::string>& players, Buffer& buffer) {
    // The list is refused when it has more players than 16-bit ids can number; the map writes them
    // in id order.
    if (players.size() > size_t(kMaxId)) return false;
    buffer.WriteShort(int16_t(players.size()));
    for (const auto& [id, name] : players) {
        buffer.WriteShort(int16_t(id));
        if (!buffer.WriteString(name)) return false;
    }
    return true;
}

int ProfileManager::ParseLastPlayer(Buffer& buffer) {
    buffer.SeekFront();
    return buffer.ReadShort();
}

std::array<SavedGame, ProfileManager::kModes> ProfileManager::ParseSavedGames(
    const uint8_t* bytes, size_t n, int maxLevel, std::array<std::string, kModes>* problems) {
    std::array<SavedGame, kModes> records;
    for (int i = 0; i < kModes; ++i) {
        const size_t at = size_t(i) * SavedGame::kSize;
        // Counts the bytes left from this record's offset, at most one record. When the file ends
        // before the record this is 0, and FromBytes then gets null.
        const size_t avail = bytes && n > at ? std::min(n - at, SavedGame::kSize) : 0;
        SavedGame g = SavedGame::FromBytes(avail ? bytes + at : nullptr, avail);
        std::string reason;
        // A short record that passes the checks is kept unless it holds a game.
        if (g.IsValid(maxLevel, &reason) && avail < SavedGame::kSize && g.HasGame()) reason = "record cut short";
        if (!reason.empty()) {
            // Set-aside records become default records that keep their slot number.
            g = SavedGame{};
            g.slot = i;
        }
        if (problems) (*problems)[i] = reason;
        records[i] = g;
    }
    return records;
}

bool ProfileManager::NameLess(const std::pair<int, std::string>& a, const std::pair<int, std::string>& b) {
    const size_t n = std::min(a.second.size(), b.second.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = AsciiUpper(uint8_t(a.second[i]));
        const uint8_t y = AsciiUpper(uint8_t(b.second[i]));
        if (x != y) return x < y;
    }
    // When the letters match, the shorter name comes first, then the lower id. So "Al" sorts
    // before "alan", and "bob" with id 1 sorts before "Bob" with id 2.
    if (a.second.size() != b.second.size()) return a.second.size() < b.second.size();
    return a.first < b.first;
}

}  // namespace Zest

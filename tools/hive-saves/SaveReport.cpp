/*
 * Builds a JSON report of one user directory by reading the player files through the same loaders
 * the game uses. ReadUserDirReport points the global app paths at the inspected directory. It then
 * reads the player list, the last-player file, that player's saved games and settings, the game
 * counter and the high-score table, and puts the previous paths back before writing any output.
 * The status of each file read is collected by name in a sorted map. A small Json writer emits the
 * text in one pass and places the commas itself, and JsonString escapes each string it writes.
 */
#include "tools/hive-saves/SaveReport.h"
#include <cstdio>
#include <map>
#include <vector>
#include "framework/core/Buffer.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"
#include "game/players/GameCounter.h"
#include "game/players/HighScoreTable.h"
#include "game/players/PlayerFiles.h"
#include "game/players/ProfileManager.h"

namespace Zest {

namespace {

// Values outside the three enumerators fall through the switch to the final return, so an
// unexpected status prints as unreadable.
const char* StatusText(FileStatus s) {
    switch (s) {
        case FileStatus::Ok: return "ok";
        case FileStatus::Missing: return "missing";
        case FileStatus::Unreadable: return "unreadable";
    }
    return "unreadable";
}

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t Utf8Length(const std::string& s, size_t i) {
    const uint8_t c = uint8_t(s[i]);
    size_t n;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is rejected before any byte past the end is
    // read.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const uint8_t d = uint8_t(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (d & 0x3F);
    }
    // Two-byte forms need no overlong check, because the lead bytes C0 and C1 are already refused
    // above.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Streams JSON into text and uses pendingComma to track whether a finished value or container came
// last, so callers never write commas. Key and Open emit any pending comma and clear the flag,
// while Value and Close set it. For example, Open('{'), Key("a"), Int(1), Key("b"), Int(2),
// Close('}') yields {"a":1,"b":2}.
class Json {
public:
    std::string text;
    void Key(const std::string& k) {
        Sep();
        text += JsonString(k) + ":";
        pendingComma = false;
    }
    void Open(char c) {
        Sep();
        text += c;
        pendingComma = false;
    }
    // No separator is written here, since a comma belongs only between items and not before a
    // closing bracket.
    void Close(char c) {
        text += c;
        pendingComma = true;
    }
    void Value(const std::string& raw) {
        Sep();
        text += raw;
        pendingComma = true;
    }
    void Str(const std::string& s) { Value(JsonString(s)); }
    void Int(long long v) { Value(std::to_string(v)); }
    void Null() { Value("null"); }

private:
    void Sep() {
        if (pendingComma) text += ',';
        pendingComma = false;
    }
    bool pendingComma = false;
};

}  // namespace

std::string JsonString(const std::string& bytes) {
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size();) {
        const uint8_t c = uint8_t(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
            ++i;
        } else if (c < 0x80) {
            out += char(c);
            ++i;
        } else if (size_t n = Utf8Length(bytes, i)) {
            out.append(bytes, i, n);
            i += n;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
            ++i;
        }
    }
    return out + "\"";
}

SaveReport ReadUserDirReport(const std::string& userDir, int maxLevel) {
    SaveReport report;
    Json j;
    j.Open('{');
    j.Key("userdir");
    j.Str(userDir);

    std::vector<std::string> names;
    // An unreadable directory ends the report here with only userdir and error. readable stays
    // false, and the function returns before the app paths are changed.
    if (!ListDirectory(userDir, names)) {
        j.Key("error");
        j.Str("the directory cannot be read");
        j.Close('}');
        report.json = j.text;
        return report;
    }
    report.readable = true;

    AppPaths paths = GetAppPaths();
    AppPaths inspected = paths;
    inspected.userDir = userDir;
    // From here until the paths are restored, ReadPlayerFile, LoadGameCounter and HighScoreTable
    // resolve file names in the inspected directory.
    SetAppPaths(inspected);

    std::map<std::string, std::string> files;
    // Reads one file and records its status under its name. Only an Ok read returns true, so a
    // damaged or missing file is listed but never parsed.
    auto read = [&](const std::string& name, Buffer& b) {
        const FileStatus s = ReadPlayerFile(name, b);
        files[name] = StatusText(s);
        return s == FileStatus::Ok;
    };

    Buffer list;
    std::map<int, std::string> players;
    if (read(ProfileManager::kListFile, list)) players = ProfileManager::ParsePlayerList(list);
    Buffer last;
    // A missing or unreadable last-player file gives -1, which is then looked up in the player
    // list like any other id.
    const int lastId = read(ProfileManager::kLastFile, last) ? ProfileManager::ParseLastPlayer(last) : -1;
    const auto current = players.find(lastId);

    std::array<SavedGame, ProfileManager::kModes> games{};
    std::array<std::string, ProfileManager::kModes> problems{};
    bool haveGames = false;
    PlayerSettings settings;
    bool haveSettings = false;
    // Saved games and settings are read only for a current player found in the list; otherwise
    // their files do not appear under files.
    if (current != players.end()) {
        Buffer sav;
        if (read(SavedGamesFileName(lastId), sav)) {
            games = ProfileManager::ParseSavedGames(sav.GetData(), size_t(sav.GetDataLength()), maxLevel, &problems);
            haveGames = true;
        }
        Buffer set;
        if (read(PlayerSettingsFileName(lastId), set)) {
            settings = PlayerSettings::FromBytes(set.GetData(), size_t(set.GetDataLength()));
            haveSettings = true;
        }
    }

    FileStatus counterStatus;
    const int32_t counter = LoadGameCounter(&counterStatus);
    files[kGameCounterFile] = StatusText(counterStatus);

    HighScoreTable scores(HighScoreTable::kFileName);
    scores.writeEnabled = false;
    files[HighScoreTable::kFileName] = StatusText(scores.LoadStatus());

    SetAppPaths(paths);

    j.Key("files");
    j.Open('{');
    // std::map iterates in key order, so files are listed sorted by name and players sorted by id.
    for (const auto& [name, status] : files) {
        j.Key(name);
        j.Str(status);
    }
    j.Close('}');

    j.Key("players");
    j.Open('[');
    for (const auto& [id, name] : players) {
        j.Open('{');
        j.Key("id");
        j.Int(id);
        j.Key("name");
        j.Str(name);
        j.Close('}');
    }
    j.Close(']');

    j.Key("currentPlayer");
    if (current == players.end()) {
        j.Null();
    } else {
        j.Open('{');
        j.Key("id");
        j.Int(current->first);
        j.Key("name");
        j.Str(current->second);
        if (haveSettings) {
            j.Key("showHelp");
            j.Int(settings.showHelp);
            j.Key("hintPanelSeen");
            j.Int(settings.hintPanelSeen);
            j.Key("reduceMotion");
            j.Int(settings.reduceMotion);
        }
        j.Close('}');
    }

    j.Key("savedGames");
    if (current == players.end()) {
        j.Null();
    } else {
        j.Open('{');
        // Mode 0 is never reported, and the keys are the mode numbers 1 to kModes-1 as strings. A
        // mode is null when the save file was not parsed or holds no game for that mode.
        for (int mode = 1; mode < ProfileManager::kModes; ++mode) {
            j.Key(std::to_string(mode));
            const SavedGame& g = games[mode];
            if (!haveGames || !g.HasGame()) {
                j.Null();
                continue;
            }
            j.Open('{');
            const std::pair<const char*, int32_t> fields[] = {
                {"level", g.level},
                {"score", g.score},
                {"lives", g.lives},
                {"gameId", g.gameId},
                {"cols", g.cols},
                {"rows", g.rows},
                {"secondsLeft", g.secondsLeft},
            };
            for (const auto& [k, v] : fields) {
                j.Key(k);
                j.Int(v);
            }
            j.Close('}');
        }
        j.Close('}');
    }

    j.Key("savedGameProblems");
    j.Open('{');
    // Only modes whose parser left a non-empty problem text appear, so this object is empty when
    // every mode parsed without remarks.
    for (int mode = 1; mode < ProfileManager::kModes; ++mode) {
        if (problems[mode].empty()) continue;
        j.Key(std::to_string(mode));
        j.Str(problems[mode]);
    }
    j.Close('}');

    j.Key("highScores");
    j.Open('{');
    // High-score tables also start at mode 1, and all kPlaces entries of each table are printed.
    for (int mode = 1; mode < HighScoreTable::kTables; ++mode) {
        j.Key(std::to_string(mode));
        j.Open('[');
        for (int p = 0; p < HighScoreTable::kPlaces; ++p) {
            j.Open('{');
            j.Key("score");
            j.Int(scores.scores[mode][p]);
            j.Key("name");
            j.Str(scores.names[mode][p]);
            j.Key("gameId");
            j.Int(scores.gameIds[mode][p]);
            j.Close('}');
        }
        j.Close(']');
    }
    j.Close('}');

    j.Key("gameCounter");
    j.Int(counter);
    j.Close('}');
    report.json = j.text;
    return report;
}

}  // namespace Zest

/*
 * Keeps three tables of ten scores, names and game ids in parallel arrays, loaded from a player
 * file at construction and written back through Changed after every InsertScore or ClearTable.
 * LoadScores falls back to the built-in entries when the file is missing or unreadable. ReadScores
 * and WriteScores share one record order: table by table, place by place, then score, name and
 * game id.
 */
#include "game/players/HighScoreTable.h"
#include <algorithm>
#include <utility>
#include "framework/core/Buffer.h"

namespace Zest {

namespace {

constexpr int32_t kDefaultScores[HighScoreTable::kTables][HighScoreTable::kPlaces] = {
    {85000, 80000, 50000, 40000, 30000, 20000, 10000, 5000, 4000, 1000},
    {58000, 55000, 40000, 34000, 28000, 22000, 8000, 3000, 2000, 500},
    {80000, 65000, 55000, 45000, 35000, 25000, 15000, 5500, 4500, 1500},
};

const char* const kDefaultNames[HighScoreTable::kTables][HighScoreTable::kPlaces] = {
    {"Hazel", "Rowan", "Fern", "Bramble", "Clover", "Linden", "Sorrel", "Wren", "Poppy", "Basil"},
    {"Juniper", "Moss", "Tansy", "Alder", "Bryony", "Sage", "Yarrow", "Holly", "Reed", "Ivy"},
    {"Willow", "Briar", "Marigold", "Ash", "Heather", "Thyme", "Laurel", "Teasel", "Aster", "Birch"},
};

}  // namespace

HighScoreTable::HighScoreTable(std::string path) : path(std::move(path)) {
    // The arrays have no initializers, so scores and ids are zeroed before the load fills them.
    for (int t = 0; t < kTables; ++t)
        for (int p = 0; p < kPlaces; ++p) {
            scores[t][p] = 0;
            gameIds[t][p] = 0;
        }
    // this->path is needed because the parameter of the same name has already been moved from.
    LoadScores(this->path);
}

// Every change is written when it is made (Changed).
HighScoreTable::~HighScoreTable() = default;

void HighScoreTable::LoadScores(const std::string& from) {
    Buffer buffer;
    loadStatus = ReadPlayerFile(from, buffer);
    // Nothing is written while loading, so a missing or unreadable file stays as it is until
    // Changed saves.
    holdFile = loadStatus == FileStatus::Unreadable;
    if (loadStatus == FileStatus::Ok)
        ReadScores(buffer);
    else
        SetDefaultScores();
}

void HighScoreTable::ReadScores(Buffer& buffer) {
    buffer.SeekFront();
    for (int t = 0; t < kTables; ++t)
        for (int p = 0; p < kPlaces; ++p) {
            scores[t][p] = buffer.ReadLong();
            names[t][p] = buffer.ReadString();
            gameIds[t][p] = buffer.ReadLong();
        }
}

bool HighScoreTable::WriteScores(Buffer& buffer) const {
    for (int t = 0; t < kTables; ++t)
        for (int p = 0; p < kPlaces; ++p) {
            buffer.WriteLong(scores[t][p]);
            // A name that WriteString refuses stops serialization, and SaveScores then writes no
            // file.
            if (!buffer.WriteString(names[t][p])) return false;
            buffer.WriteLong(gameIds[t][p]);
        }
    return true;
}

bool HighScoreTable::SaveScores(const std::string& to) {
    if (!writeEnabled) return false;
    Buffer buffer;
    return WriteScores(buffer) && WritePlayerFile(to, buffer);
}

bool HighScoreTable::SaveScores() { return SaveScores(path); }

void HighScoreTable::SetDefaultScores() {
    for (int t = 0; t < kTables; ++t)
        for (int p = 0; p < kPlaces; ++p) {
            scores[t][p] = kDefaultScores[t][p];
            names[t][p] = kDefaultNames[t][p];
            // Game id 0 marks the built-in entries, so they never clash with a real game's number.
            gameIds[t][p] = 0;
        }
}

bool HighScoreTable::IsHighScore(int mode, int score) const {
    if (mode < 0 || mode >= kTables) return false;
    // Strictly lower: with 1000 at the bottom, 1000 is not a high score but 1001 is.
    for (int p = 0; p < kPlaces; ++p)
        if (scores[mode][p] < score) return true;
    return false;
}

void HighScoreTable::SwapEntries(int mode, int a, int b) {
    std::swap(scores[mode][a], scores[mode][b]);
    std::swap(names[mode][a], names[mode][b]);
    std::swap(gameIds[mode][a], gameIds[mode][b]);
}

int HighScoreTable::InsertScore(int mode, int score, int gameId, const std::string& name) {
    if (mode < 0 || mode >= kTables) return -1;
    const std::string stored = TruncateUtf8(name, kMaxNameBytes);
    int p = -1;
    // Searching from the bottom finds the lowest-placed entry of this game.
    for (int i = kPlaces - 1; i >= 0; --i)
        if (gameIds[mode][i] == gameId) {
            p = i;
            break;
        }
    if (p >= 0) {
        scores[mode][p] = score;
        names[mode][p] = stored;
        // The entry rises while it is not below the entry above, so it passes equal scores. With
        // 500, 400, 300, an update of place 2 to 400 moves it to place 1 and returns 1.
        while (p > 0 && scores[mode][p] >= scores[mode][p - 1]) {
            SwapEntries(mode, p, p - 1);
            --p;
        }
    } else {
        p = kPlaces - 1;
        // The first strictly lower score gives up its place, leaving equal scores above the new
        // entry. With none lower, p stays at the last place and that entry is overwritten.
        for (int i = 0; i < kPlaces; ++i)
            if (scores[mode][i] < score) {
                p = i;
                break;
            }
        // Entries from p down shift one place, and the last one falls off.
        for (int i = kPlaces - 1; i > p; --i) {
            scores[mode][i] = scores[mode][i - 1];
            names[mode][i] = std::move(names[mode][i - 1]);
            gameIds[mode][i] = gameIds[mode][i - 1];
        }
        scores[mode][p] = score;
        names[mode][p] = stored;
        gameIds[mode][p] = gameId;
    }
    Changed();
    return p;
}

void HighScoreTable::ClearTable(int mode) {
    if (mode < 0 || mode >= kTables) return;
    for (int p = 0; p < kPlaces; ++p) {
        names[mode][p].clear();
        scores[mode][p] = 0;
        gameIds[mode][p] = 0;
    }
    Changed();
}

void HighScoreTable::Changed() {
    holdFile = false;
    SaveScores();
}

int32_t HighScoreTable::MaxGameId() const {
    int32_t best = 0;
    for (int t = 0; t < kTables; ++t)
        for (int p = 0; p < kPlaces; ++p) best = std::max(best, gameIds[t][p]);
    return best;
}

std::string HighScoreTable::FormatScore(int score) {
    if (score <= 0) return {};
    const std::string digits = std::to_string(score);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits left from it to the
        // end. For 85000, index 2 has 3 left, giving 85,000.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace Zest

// The state a scripted run reads: one JSON object, field names fixed.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/widgets/DynamicDialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/players/HighScoreTable.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameScreenView.h"

namespace Zest {

namespace {

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

// Four significant digits: 0.75 gives 0.75, 0.123456 gives 0.1235, and 12340 gives 1.234e+04.
std::string Number(double v) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// Joins each(item) with commas and no spaces: items 1 and 2 give [1,2], and no items give [].
template <typename T, typename F>
std::string List(const std::vector<T>& items, F each) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + each(items[i]);
    return out + "]";
}

}  // namespace

// Builds every field afresh on each call, in the order StateJson writes them; each value is
// already JSON text.
std::vector<std::pair<std::string, std::string>> GameApp::StateFields() {
    std::vector<std::pair<std::string, std::string>> f;
    f.emplace_back("screen", Quote(ScreenName(screens->State())));
    f.emplace_back("demo", Bool(screens->DemoPlaying() && screens->Game()));
    std::vector<Dialog*> open;
    for (Widget* w : widgetManager->children)
        if (auto* d = dynamic_cast<Dialog*>(w); d && GetDialog(d->id) == d) open.push_back(d);
    f.emplace_back("dialogs", List(open, [](Dialog* d) { return std::to_string(d->id); }));
    f.emplace_back("pauseCount", std::to_string(pauseCount));
    f.emplace_back("loadingComplete", Bool(IsLoadingComplete()));
    bool hasPlayer = profiles && profiles->currentId >= 0;
    f.emplace_back("player", hasPlayer ? Quote(profiles->currentName) : "null");
    std::vector<std::string> names;
    if (profiles) {
        // ListPlayers is called before playerList is read, on every build.
        profiles->ListPlayers();
        for (const auto& [id, name] : profiles->playerList) names.push_back(name);
    }
    f.emplace_back("players", List(names, Quote));
    GameScreenView* game = screens->Game();
    // Calls a GameScreenView getter through a member pointer, or gives null when there is no game
    // screen.
    auto gameInt = [&](auto read) { return game ? std::to_string((game->*read)()) : std::string("null"); };
    // mode is 0 rather than null without a game.
    f.emplace_back("mode", game ? std::to_string(game->GetMode()) : "0");
    f.emplace_back("level", gameInt(&GameScreenView::GetLevel));
    f.emplace_back("score", gameInt(&GameScreenView::GetScore));
    f.emplace_back("lives", gameInt(&GameScreenView::GetLives));
    f.emplace_back("secondsLeft", gameInt(&GameScreenView::GetSecondsLeft));
    f.emplace_back("goal", gameInt(&GameScreenView::GetGoal));
    f.emplace_back("goalProgress", gameInt(&GameScreenView::GetGoalProgress));
    f.emplace_back("boardState", gameInt(&GameScreenView::GetBoardState));
    f.emplace_back("boardCols", gameInt(&GameScreenView::GetBoardCols));
    f.emplace_back("boardRows", gameInt(&GameScreenView::GetBoardRows));
    std::string board = "null";
    if (game) {
        board = "[";
        // One inner array per row, each listing GetTileKind(column, row) across the columns: 2
        // columns by 2 rows give [[k(0,0),k(1,0)],[k(0,1),k(1,1)]].
        for (int r = 0; r < game->GetBoardRows(); ++r) {
            board += r ? ",[" : "[";
            for (int c = 0; c < game->GetBoardCols(); ++c)
                board += (c ? "," : "") + std::to_string(game->GetTileKind(c, r));
            board += "]";
        }
        board += "]";
    }
    f.emplace_back("board", board);
    f.emplace_back("song", std::to_string(songTracker.song));
    f.emplace_back("musicVolume", Number(musicVolume));
    f.emplace_back("sfxVolume", Number(sfxVolume));
    f.emplace_back("windowed", Bool(window.windowed));
    f.emplace_back("is3D", Bool(window.Is3D()));
    f.emplace_back("reduceMotion", Bool(GetReduceMotion()));
    std::string saved = "null";
    if (hasPlayer) {
        saved = "{";
        // Keys "1" and "2" for modes 1 and 2, each with the saved level or 0 when that mode has no
        // saved game, e.g. {"1":3,"2":0}.
        for (int mode = 1; mode <= 2; ++mode) {
            SavedGame* g = profiles->GetSavedGame(mode);
            saved += (mode > 1 ? ",\"" : "\"") + std::to_string(mode) + "\":" + std::to_string(g ? g->level : 0);
        }
        saved += "}";
    }
    f.emplace_back("savedGames", saved);
    std::string scores = "null";
    if (highScores) {
        scores = "{";
        for (int mode = 1; mode <= 2; ++mode) {
            scores += (mode > 1 ? ",\"" : "\"") + std::to_string(mode) + "\":[";
            // Each place is written as [name,score,gameId], kPlaces of them per mode.
            for (int i = 0; i < HighScoreTable::kPlaces; ++i)
                scores += (i ? ",[" : "[") + Quote(highScores->names[mode][i]) + "," +
                          std::to_string(highScores->scores[mode][i]) + "," +
                          std::to_string(highScores->gameIds[mode][i]) + "]";
            scores += "]";
        }
        scores += "}";
    }
    f.emplace_back("highScores", scores);
    f.emplace_back("nextGameId", std::to_string(nextGameId));
    Dialog* top = open.empty() ? nullptr : open.back();
    f.emplace_back("topDialog", top ? std::to_string(top->id) : "null");
    std::vector<std::string> text;
    // Only a DynamicDialog gives text; another kind of top dialog gives [], and no dialog at all
    // gives null.
    if (auto* dynamic = dynamic_cast<DynamicDialog*>(top)) text = dynamic->DrawnText();
    f.emplace_back("topDialogText", top ? List(text, Quote) : "null");
    f.emplace_back("updateCount", std::to_string(pacer.updateCount));
    f.emplace_back("showHelp", Bool(GetHelpFlag()));
    f.emplace_back("tipSeen", Bool(GetTipFlag()));
    f.emplace_back("saveFailures", std::to_string(saveFailures));
    return f;
}

std::string GameApp::StateJson() {
    std::string out = "{";
    bool first = true;
    for (const auto& [name, value] : StateFields()) {
        // One field per line, indented two spaces, with names quoted the same way as string
        // values.
        out += (first ? "\n  " : ",\n  ") + Quote(name) + ": " + value;
        first = false;
    }
    return out + "\n}\n";
}

std::string GameApp::StateField(const std::string& name) {
    // Rebuilds the whole field list for each lookup. The unknown-field text carries no quotes, so
    // Matches compares it as a whole.
    for (const auto& [field, value] : StateFields())
        if (field == name) return value;
    return "(no such field)";
}

bool GameApp::WriteStateJson(const std::string& path) {
    std::string text = StateJson();
    return SafeWriteFile(path, text.data(), text.size());
}

bool GameApp::WriteShot(const std::string& path) {
    if (!screenImage) return false;
    // Everything is marked dirty and redrawn first, so the image holds a complete frame rather
    // than only the parts changed since the last draw.
    widgetManager->MarkAllDirty();
    DrawScreen();
    std::vector<uint32_t> pixels;
    {
        // The pixels are copied under the display lock and written after it is released; a missing
        // bit buffer returns false, and the guard still releases the lock.
        std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
        const uint32_t* bits = screenImage->GetBits();
        if (!bits) return false;
        pixels.assign(bits, bits + size_t(screenImage->width) * size_t(screenImage->height));
    }
    // The top byte of each 32-bit pixel is forced to 0xFF before the PNG is written.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    return ImageLib::WritePNG(path, pixels.data(), screenImage->width, screenImage->height);
}

}  // namespace Zest

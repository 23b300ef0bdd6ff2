/*
 * Shared rig for HiveClassic board tests. FakeHost stands in for the board's host: it records
 * every sound, text, score change and callback count, and serves fixed values the test can set.
 * Its random numbers come from scriptedRand first and then from a seeded Rand, so tile kinds can
 * be chosen or repeated exactly. BoardRig owns a host and a board, wires the board back to the
 * host and logs every state transition; Layout, Turn and Tick then drive it as a player would.
 * TempDir gives each test a throwaway folder.
 */
#pragma once
#include <unistd.h>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include "framework/core/Rand.h"
#include "game/board/HiveBoardHost.h"
#include "game/board/HiveClassic.h"
#include "game/board/LevelDef.h"

namespace Zest::test {

// A game screen stand-in that records what the board asks of it.
struct FakeHost : HiveBoardHost {
    LevelDef level;
    MotionTable motion{};
    // Used only to record the board's state at each save; with no board the saved state reads -1.
    HiveClassic* board = nullptr;

    std::vector<std::string> sounds;
    struct Text {
        std::string text;
        int x, y;
    };
    std::vector<Text> texts, smallTexts;
    std::vector<int> scoreDeltas;
    int score = 0;
    int goal = 0, goalMax = 1000;
    bool timeVisible = false;
    int timeValue = 100;
    int lives = 5;
    int restoreLevelStarts = 0;
    bool timerStopped = false;
    int timerStarts = 0;
    bool timePaused = false, alertStopped = false;
    bool tip = false;
    int mouseX = 0, mouseY = 0;
    // Milliseconds since an arbitrary start; the board reads time only through NowMs, so Tick
    // moves time by adding to this.
    uint32_t now = 5000;
    // Values queued here are handed out before any come from rng.
    std::deque<uint32_t> scriptedRand;
    // A fixed seed makes unscripted draws repeat from run to run.
    Rand rng{7};
    std::vector<int> statesAtSave;
    int checkLevelCompletes = 0, gameOvers = 0, tryAgains = 0, menuFades = 0;
    int fontHeight = 16;

    FakeHost() {
        level.path = "/nonexistent/HiveClassic.ini";
        // Routes the level's random draws through NextRand so they too take scripted values first.
        // The lambda captures this, so a FakeHost must stay where it was built; a copy would still
        // draw from the original.
        level.random = [this] { return NextRand(); };
    }

    // Records the board's state at the moment it asks to save.
    bool SaveGameState() override {
        statesAtSave.push_back(board ? board->state : -1);
        return true;
    }
    // Counts each ask; the level is complete once the goal meter reaches goalMax.
    bool CheckLevelComplete() override {
        ++checkLevelCompletes;
        return goal >= goalMax;
    }
    void ShowGameOver() override { ++gameOvers; }
    void ShowTryAgain() override { ++tryAgains; }
    void FadeToMenuMusic() override { ++menuFades; }
    void AddScore(int d) override {
        scoreDeltas.push_back(d);
        score += d;
    }
    void LoseLife() override { --lives; }
    void RestoreLevelStart() override { ++restoreLevelStarts; }
    // Clamps the meter to 0..goalMax, e.g. 998 + 5 with the default maximum gives 1000.
    void GoalMeterAdd(int d) override { goal = std::min(goalMax, std::max(0, goal + d)); }
    int GoalMeterValue() const override { return goal; }
    int GoalMeterMaximum() const override { return goalMax; }
    bool TimeMeterVisible() const override { return timeVisible; }
    int TimeMeterValue() const override { return timeValue; }
    void TimeMeterStopAlertSound() override { alertStopped = true; }
    void TimeMeterPause() override { timePaused = true; }
    int LivesMeterValue() const override { return lives; }
    void StopLevelTimer() override { timerStopped = true; }
    void StartLevelTimer() override {
        timerStopped = false;
        ++timerStarts;
    }
    void AddText(const std::string& t, int x, int y) override { texts.push_back({t, x, y}); }
    void AddSmallText(const std::string& t, int x, int y) override { smallTexts.push_back({t, x, y}); }
    LevelDef& GetLevelDef() override { return level; }
    const MotionTable& GetMotion() const override { return motion; }
    Image* GetOverlayImage() const override { return nullptr; }
    Font* GetTextFont() const override { return nullptr; }
    int TextFontHeight() const override { return fontHeight; }
    bool GetTipFlag() const override { return tip; }
    void SetTipFlag(bool s) override { tip = s; }
    void LastMousePosition(int& x, int& y) const override {
        x = mouseX;
        y = mouseY;
    }
    void PlaySample(const std::string& id) override { sounds.push_back(id); }
    uint32_t NextRand() override {
        if (!scriptedRand.empty()) {
            const uint32_t r = scriptedRand.front();
            scriptedRand.pop_front();
            return r;
        }
        return rng.Next();
    }
    uint32_t NowMs() const override { return now; }

    // Number of times the named sound was played so far.
    int Count(const std::string& sound) const { return int(std::count(sounds.begin(), sounds.end(), sound)); }
};

// A board on a fake host, with helpers to lay out kinds and drive the mouse.
struct BoardRig {
    FakeHost host;
    std::unique_ptr<HiveClassic> board;
    std::vector<std::pair<int, int>> transitions;

    // The observer is a captureless lambda that receives this rig as its context pointer, so the
    // rig must not be copied or moved once built. The hooks are set before Init so any state
    // change Init makes is logged.
    BoardRig() {
        board = std::make_unique<HiveClassic>(&host);
        host.board = board.get();
        board->stateObserver = [](void* ctx, int from, int to) {
            static_cast<BoardRig*>(ctx)->transitions.emplace_back(from, to);
        };
        board->stateObserverCtx = this;
        board->Init();
    }

    // Rows of digits, top row first; '.' leaves a cell empty, 'S' + digit is
    // not supported: mark specials with MakeSpecial.
    void Layout(const std::vector<std::string>& rows) {
        // Columns come from the first row, so every row must be as long as it and rows must not be
        // empty.
        const int r = int(rows.size()), c = int(rows[0].size());
        board->SetSize(c, r);
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < c; ++x)
                if (rows[y][x] != '.') board->PlaceTile(x, y, rows[y][x] - '0', 0);
        // Setting the board's clock base to the host's current time makes the first Tick measure
        // only its own milliseconds.
        board->clockBase = host.now;
        // Starting idle with an empty log makes StatePath begin at the player's first move.
        board->SetState(kStateIdle);
        transitions.clear();
    }

    // Reads the board back in Layout's format, '.' for an empty cell.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (int y = 0; y < board->rows; ++y) {
            std::string s;
            for (int x = 0; x < board->cols; ++x) {
                const HiveTile* t = board->TileAt(x, y);
                s += t ? char('0' + t->kind) : '.';
            }
            out.push_back(s);
        }
        return out;
    }

    // Cells are 60 pixels square, so column 2's centre is boardX + 150.
    int CellCentreX(int c) const { return board->boardX + 60 * c + 30; }
    int CellCentreY(int r) const { return board->boardY + 60 * r + 30; }

    // Presses on the block whose top-left cell is (c, r) and drags dx pixels
    // in 4-pixel steps (positive: clockwise above the centre).
    void Turn(int c, int r, int dx) {
        const int px = CellCentreX(c), py = CellCentreY(r);
        board->MouseMove(px, py);
        board->MouseDown(px, py, 1);
        // dx 48 gives 12 drag steps of 4 pixels, ending at +48. A dx that is not a multiple of 4,
        // such as 22, drags to +20 and then releases at +22.
        const int steps = std::abs(dx) / 4, sign = dx < 0 ? -1 : 1;
        for (int i = 1; i <= steps; ++i) board->MouseDrag(px + sign * 4 * i, py);
        board->MouseUp(px + dx, py, 1);
    }

    // Each tick moves the host clock first, so Update sees the new time.
    void Tick(uint32_t ms = 10) {
        host.now += ms;
        board->Update();
    }

    // Ticks until the board is idle again; returns the ticks taken.
    int RunUntilIdle(int limit = 5000) {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (board->state == kStateIdle) return i;
        }
        // -1 when the board is not idle within the limit; 0 is never returned.
        return -1;
    }

    // Joins the logged pairs into one chain, e.g. (1, 10), (10, 3) gives 1, 10, 3. This reads
    // right only if each pair starts where the previous one ended.
    std::vector<int> StatePath() const {
        std::vector<int> path;
        for (auto [from, to] : transitions) {
            if (path.empty()) path.push_back(from);
            path.push_back(to);
        }
        return path;
    }
};

// A temporary folder removed with the object.
struct TempDir {
    // The process id and a running counter keep folders apart across parallel test processes and
    // within one process.
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("board_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(path, ec);
    }
    // A function-local static counts folders made in this process.
    static int& counter() {
        static int n = 0;
        return n;
    }
    // Writes lines joined with CR LF.
    std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
        const auto p = path / name;
        // Makes any subfolders named in name first.
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps each "\r\n" written as exactly those two bytes.
        std::ofstream f(p, std::ios::binary);
        for (const auto& l : lines) f << l << "\r\n";
        return p.string();
    }
};

}  // namespace Zest::test

#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Zest {

// The path of the level and scoring file, relative to the data directory.
constexpr const char* kClassicIniPath = "HiveData/ini/HiveClassic.ini";

// One Classic level: board size, time, goal, tile mix, hint delay.
class LevelDef {
public:
    LevelDef();

    // Loads section "Level_<min(level, maxLevels)>". Always true. Values no
    // board can use (a size without any possible move, a size the saved game
    // cannot hold, a goal below 1, a mix of fewer than three kinds) fall back
    // to the defaults, so no level data can hang or soft-lock a board.
    bool LoadLevel(int level);

    int pickKind();
    bool rollSpecial();

    // Whether a cols x rows board can be played and saved.
    static bool PlayableSize(int cols, int rows);
    // Kinds pickKind can return (bit k set for kind k).
    uint32_t PossibleKinds() const;

    std::string name = "todo";
    int numCols = 9;
    int numRows = 9;
    int goal = 100;
    int time = 120;
    int hintTime = 10;
    int weights[10] = {20, 20, 20, 20, 20, 0, 0, 0, 0, 0};
    bool hasSpecial = false;
    int kindTable[100];

    // Where the file is looked up, and the application's maxLevels setting.
    std::string path = kClassicIniPath;
    int maxLevels = 100;
    // The program's random generator (non-negative 31-bit values); the game
    // screen hands in its host's. When empty, a process-wide one.
    std::function<uint32_t()> random;

    // Fills kindTable from weights: each kind in order takes as many entries
    // as its weight, up to 100; the rest stay -1.
    void BuildKindTable();

private:
    uint32_t Draw();
    void ResetDefaults();
};

// Scoring values of section "scoring"; only scorePerMatchTile is used.
class ScoringDef {
public:
    // False when a key is missing (the rest then keep their defaults); true
    // when all ten were read, or when the file is missing.
    bool LoadScoring();

    double timePerMatchTile = 0.25;
    int scorePerMatchTile = 10;
    int scorePerCascadeBonus = 20;
    int scorePerMatchFourBonus = 10;
    int scorePerMatchFiveBonus = 20;
    int scorePerMatchSixBonus = 40;
    int scorePerMatchSevenBonus = 60;
    int scorePerMatchEightBonus = 80;
    int scorePerMatchNineBonus = 100;
    int scorePerMatchTenPlusBonus = 500;

    std::string path = kClassicIniPath;
};

}  // namespace Zest

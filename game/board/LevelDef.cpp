#include "game/board/LevelDef.h"
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include "framework/core/IniFile.h"
#include "framework/core/Rand.h"

namespace Zest {

namespace {
constexpr int kDefaultWeights[10] = {20, 20, 20, 20, 20, 0, 0, 0, 0, 0};
constexpr int kDefaultCols = 9, kDefaultRows = 9, kDefaultGoal = 100;

Rand& FallbackRand() {
    static Rand r;
    return r;
}
}  // namespace

LevelDef::LevelDef() { BuildKindTable(); }

uint32_t LevelDef::Draw() {
    if (random) return random();
    return FallbackRand().Next();
}

void LevelDef::ResetDefaults() {
    name = "todo";
    numCols = kDefaultCols;
    goal = kDefaultGoal;
    time = 120;
    hintTime = 10;
    std::copy(kDefaultWeights, kDefaultWeights + 10, weights);
    hasSpecial = false;
}

void LevelDef::BuildKindTable() {
    std::fill(kindTable, kindTable + 100, -1);
    int next = 0;
    for (int k = 0; k < 10 && next < 100; ++k)
        for (int n = 0; n < weights[k] && next < 100; ++n) kindTable[next++] = k;
}

bool LevelDef::PlayableSize(int cols, int rows) {
    // A turn of a 2x2 block needs a third cell in its row or column to make
    // a line; the saved game holds at most 20 columns of 12 rows.
    return cols >= 2 && rows >= 2 && std::max(cols, rows) >= 3 && cols <= 20 && rows <= 12;
}

uint32_t LevelDef::PossibleKinds() const {
    uint32_t set = 0;
    bool fallback = false;
    for (int e : kindTable) {
        if (e < 0)
            fallback = true;
        else
            set |= 1u << e;
    }
    if (fallback) set |= 0x7F;  // kinds 0..6
    return set;
}

bool LevelDef::LoadLevel(int level) {
    char section[32];
    std::snprintf(section, sizeof section, "Level_%i", std::min(level, maxLevels));
    ResetDefaults();
    IniFile ini;
    if (ini.OpenRead(path)) {
        ini.ReadInt(section, "numCols", numCols);
        ini.ReadInt(section, "numRows", numRows);
        float t = float(time);
        // A time below one second would end the level on its first update:
        // taken as bad data, like a goal below 1. Huge times are clamped.
        if (ini.ReadFloat(section, "time", t) != -1)
            time = !std::isfinite(t) || t < 1.0f ? 120 : t >= 2147483520.0f ? INT_MAX : int(t);
        ini.ReadInt(section, "goal", goal);
        char key[24];  // room for any int, so the compiler can see nothing is cut
        for (int k = 0; k < 10; ++k) {
            weights[k] = 0;
            std::snprintf(key, sizeof key, "pHive%d", k);
            ini.ReadInt(section, key, weights[k]);
        }
        ini.ReadInt(section, "hintTime", hintTime);
        int special = 0;
        ini.ReadInt(section, "hasSpecial", special);
        hasSpecial = special == 1;
        ini.Close();
    }
    weights[9] = 0;
    BuildKindTable();

    if (!PlayableSize(numCols, numRows)) {
        numCols = kDefaultCols;
        numRows = kDefaultRows;
    }
    if (goal < 1) goal = kDefaultGoal;
    // One kind alone can never fill a board without a line of three. Two can
    // fill one (a dead-end fill starts again), but refills of two kinds
    // nearly always make new lines: played by the bot, a 50/50 level kept
    // cascading for 200,000 updates without settling. So fewer than three
    // kinds still give the default mix.
    if (std::popcount(PossibleKinds()) < 3) {
        std::copy(kDefaultWeights, kDefaultWeights + 10, weights);
        BuildKindTable();
    }
    return true;
}

int LevelDef::pickKind() {
    const int e = kindTable[Draw() % 100];
    if (e == -1) return int(Draw() % 7);
    return e;
}

bool LevelDef::rollSpecial() {
    if (!hasSpecial) return false;
    return Draw() % 100 == 0;
}

bool ScoringDef::LoadScoring() {
    const std::string keep = path;
    *this = ScoringDef();
    path = keep;
    IniFile ini;
    if (!ini.OpenRead(path)) return true;
    const char* s = "scoring";
    float t = 0;
    bool all = false;
    if (ini.ReadFloat(s, "timePerMatchTile", t) != -1) {
        timePerMatchTile = t;
        all = ini.ReadInt(s, "scorePerMatchTile", scorePerMatchTile) != -1 &&
              ini.ReadInt(s, "scorePerCascadeBonus", scorePerCascadeBonus) != -1 &&
              ini.ReadInt(s, "scorePerMatchFourBonus", scorePerMatchFourBonus) != -1 &&
              ini.ReadInt(s, "scorePerMatchFiveBonus", scorePerMatchFiveBonus) != -1 &&
              ini.ReadInt(s, "scorePerMatchSixBonus", scorePerMatchSixBonus) != -1 &&
              ini.ReadInt(s, "scorePerMatchSevenBonus", scorePerMatchSevenBonus) != -1 &&
              ini.ReadInt(s, "scorePerMatchEightBonus", scorePerMatchEightBonus) != -1 &&
              ini.ReadInt(s, "scorePerMatchNineBonus", scorePerMatchNineBonus) != -1 &&
              ini.ReadInt(s, "scorePerMatchTenPlusBonus", scorePerMatchTenPlusBonus) != -1;
    }
    ini.Close();
    return all;
}

}  // namespace Zest

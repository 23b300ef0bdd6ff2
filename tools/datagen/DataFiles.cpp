// The text data: settings, sound cue, strings, flight motions, the level
// file and the resource manifest.
#include "tools/datagen/Inventory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace Zest::DataGen {

namespace {

std::string Fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

std::string AppIni() {
    return CrLf({
        "[main]",
        "cheatKeys=0",
        "skipMainMenu=0",
        "skipSplash=0",
        "wantTitleBackground=1",
        "wantLevelEditor=0",
        "maxLevels=" + std::to_string(kLevelCount),
        // Rise speeds of the floating texts (pixels per update, up is positive).
        "speedBonus=0.4",
        "speedPoints=0.8",
        "[splash]",
        "count=3",
        "time1=250",
        "time2=500",
        "time3=750",
    });
}

std::string SoundsIni() {
    return CrLf({
        "[GLOBAL_SFX_BUTTON_ACCEPT]",
        "filename=sounds/button-accept",
        "volume=1.0",
        "pan=0",
        "loop=0",
    });
}

std::string Strings() {
    const char* lines[34] = {
        "Meadow Mash",
        "Classic",
        "Relaxed",
        "Level",
        "Score",
        "Lives",
        "Goal",
        "Time",
        "Paused",
        "Loading...",
        "Click to continue",
        "Welcome back!",
        "New Player",
        "Delete Player",
        "High Scores",
        "Options",
        "Help",
        "Credits",
        "Play",
        "Exit",
        "Full Screen",
        "Windowed",
        "Music Volume",
        "Sound Effects",
        "High Detail",
        "Seedling",
        "Meadow Scout",
        "Garden Keeper",
        "Hive Hero",
        "Queen of the Meadow",
        "Meadow rank: ",
        "Reach ",
        "points for the next rank!",
        "Congratulations!",
    };
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\n";
    return out;
}

std::string MotionIni() {
    struct M {
        const char* name;
        double dir, dirVar, rate, accel, fps;
    };
    // Sections in the order the reader visits them. The snail cannot fly, so
    // it drops; the ant scurries off sideways; the rest take to the air.
    const M motions[] = {
        {"ant", 90, 20, 2.0, 3.0, 12},        {"bee", 0, 55, 3.0, 4.0, 20},       {"beetle", 0, 30, 2.5, 3.5, 18},
        {"butterfly", 0, 40, 1.8, 2.0, 12},   {"dragonfly", 0, 35, 4.0, 4.0, 20}, {"firefly", 0, 25, 1.5, 2.0, 10},
        {"grasshopper", 0, 45, 5.0, 2.0, 14}, {"ladybug", 0, 45, 2.5, 3.0, 15},   {"snail", 180, 10, 1.0, 6.0, 8},
    };
    std::vector<std::string> out;
    for (const auto& m : motions) {
        out.push_back(std::string("[") + m.name + "]");
        out.push_back("dir=" + Fmt("%g", m.dir));
        out.push_back("dirVar=" + Fmt("%g", m.dirVar));
        out.push_back("rate=" + Fmt("%g", m.rate));
        out.push_back("accel=" + Fmt("%g", m.accel));
        out.push_back("fps=" + Fmt("%g", m.fps));
    }
    return CrLf(out);
}

}  // namespace

LevelPlan PlanLevel(int level) {
    LevelPlan p;
    const double t = (level - 1) / double(kLevelCount - 1);
    // Boards grow over the first thirty levels, then vary in shape a little.
    if (level <= 5) {
        p.cols = 7, p.rows = 6;
    } else if (level <= 15) {
        p.cols = 8, p.rows = 7;
    } else if (level <= 30) {
        p.cols = 9, p.rows = 8;
    } else {
        static const int shapes[4][2] = {{10, 9}, {10, 9}, {9, 9}, {10, 8}};
        p.cols = shapes[level % 4][0], p.rows = shapes[level % 4][1];
    }
    const int kinds = level <= 10 ? 5 : level <= 30 ? 6 : level <= 55 ? 7 : level <= 85 ? 8 : 9;
    // The first levels teach with a fixed cast; later ones rotate through the
    // nine so every insect keeps turning up.
    const int start = level <= 10 ? 0 : (level * 4) % 9;
    for (int i = 0; i < kinds; ++i) p.kinds.push_back((start + i) % 9);
    std::sort(p.kinds.begin(), p.kinds.end());
    // Required clearing rate in tiles per second: gentle at first, rising
    // steadily, with a breather every fifth level.
    double rate = 0.25 + 0.72 * std::pow(t, 1.1);
    if (level % 5 == 0) rate *= 0.9;
    p.time = level <= 20 ? 120 : level <= 60 ? 110 : 100;
    p.goal = static_cast<int>(std::lround(rate * p.time));
    p.hintTime = level <= 10 ? 6 : level <= 40 ? 10 : 14;
    p.special = level >= kSpecialFromLevel;
    return p;
}

std::string LevelIni() {
    std::vector<std::string> out;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelPlan p = PlanLevel(level);
        out.push_back("[Level_" + std::to_string(level) + "]");
        out.push_back("numCols=" + std::to_string(p.cols));
        out.push_back("numRows=" + std::to_string(p.rows));
        out.push_back("time=" + std::to_string(p.time));
        out.push_back("goal=" + std::to_string(p.goal));
        // Weights sum to exactly 100; the remainder goes to the first kinds.
        const int n = static_cast<int>(p.kinds.size());
        for (int k = 0; k < 10; ++k) {
            auto it = std::find(p.kinds.begin(), p.kinds.end(), k);
            int w = 0;
            if (it != p.kinds.end()) {
                const int idx = static_cast<int>(it - p.kinds.begin());
                w = 100 / n + (idx < 100 % n ? 1 : 0);
            }
            out.push_back("pHive" + std::to_string(k) + "=" + std::to_string(w));
        }
        out.push_back("hintTime=" + std::to_string(p.hintTime));
        out.push_back("hasSpecial=" + std::string(p.special ? "1" : "0"));
    }
    out.push_back("[scoring]");
    out.push_back("timePerMatchTile=0.25");
    out.push_back("scorePerMatchTile=10");
    out.push_back("scorePerCascadeBonus=20");
    out.push_back("scorePerMatchFourBonus=10");
    out.push_back("scorePerMatchFiveBonus=20");
    out.push_back("scorePerMatchSixBonus=40");
    out.push_back("scorePerMatchSevenBonus=60");
    out.push_back("scorePerMatchEightBonus=80");
    out.push_back("scorePerMatchNineBonus=100");
    out.push_back("scorePerMatchTenPlusBonus=500");
    return CrLf(out);
}

std::string Manifest() {
    static const char* groups[] = {"Init", "TitleScreen", "Game", "Hive"};
    const auto images = AllImages();
    const auto sounds = AllSounds();
    const auto fonts = ManifestFonts();
    std::string x = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n";
    for (const char* g : groups) {
        x += "  <Resources id=\"" + std::string(g) + "\">\n";
        for (const auto& f : fonts)
            if (f.group == g) x += "    <Font id=\"" + f.id + "\" path=\"" + f.path + "\" />\n";
        for (const auto& im : images) {
            if (im.group != g || im.id.empty()) continue;
            x += "    <Image id=\"" + im.id + "\" path=\"" + im.path + "\"";
            if (im.rows != 1 || im.cols != 1)
                x += " rows=\"" + std::to_string(im.rows) + "\" cols=\"" + std::to_string(im.cols) + "\"";
            x += " />\n";
        }
        for (const auto& s : sounds)
            if (s.group == g && !s.id.empty()) x += "    <Sound id=\"" + s.id + "\" path=\"" + s.path + "\" />\n";
        x += "  </Resources>\n";
    }
    x += "</ResourceManifest>\n";
    return x;
}

std::vector<TextFile> TextFiles() {
    return {
        {"app.ini", AppIni()},
        {"sounds.ini", SoundsIni()},
        {"stringsData.txt", Strings()},
        {"HiveData/ini/HiveMotion.ini", MotionIni()},
        {"HiveData/ini/HiveClassic.ini", LevelIni()},
        {"properties/resources.xml", Manifest()},
        // No card is known to misdraw; the empty list keeps the 3D test on its own rule.
        {"vhwb.dat", ""},
    };
}

}  // namespace Zest::DataGen

// Everything the data set holds, as tables the jobs and the manifest are
// built from, so a picture, sound or font is named in exactly one place.
#pragma once

#include "tools/datagen/Canvas.h"
#include "tools/datagen/Common.h"

#include <functional>
#include <string>
#include <vector>

namespace Zest::DataGen {

struct ImageDef {
    std::string path;  // relative to the data root, without extension
    int width = 0, height = 0;
    int rows = 1, cols = 1;
    std::string id;     // manifest id; empty for pictures loaded by path
    std::string group;  // manifest group of the id
    std::function<void(Canvas&)> draw;
};

struct SoundDef {
    std::string path;  // without extension; ".wav" is added
    std::string id;    // manifest id; empty for the click cue
    std::string group;
    std::function<std::vector<float>()> synth;  // mono, 44.1 kHz
};

struct FontStyle {
    std::string name;  // descriptor and sheet base name under fonts/
    Face face;
    int pixelSize;
    bool shadow;         // a soft drop-shadow layer for text over pictures
    int spaceWidth = 0;  // overrides the face's space advance when non-zero
};

struct ManifestFont {
    std::string id, group, path;
};

std::vector<ImageDef> TileImages();    // board: insects, backs, bursts, cursor, hint, overlay
std::vector<ImageDef> HudImages();     // meters, digits, HUD frame, hint panel
std::vector<ImageDef> UiImages();      // buttons, check boxes, slider, dialogs, titles, cursors
std::vector<ImageDef> ScreenImages();  // backgrounds, splash, menu, help, credits
std::vector<ImageDef> AllImages();

std::vector<SoundDef> AllSounds();
std::vector<FontStyle> AllFonts();
std::vector<ManifestFont> ManifestFonts();

struct TextFile {
    std::string path;
    std::string bytes;
};
std::vector<TextFile> TextFiles();  // INI files, strings, manifest, card list

constexpr int kLevelCount = 120;
constexpr int kSpecialFromLevel = 12;

struct LevelPlan {
    int cols = 10, rows = 9, time = 120, goal = 100, hintTime = 10;
    std::vector<int> kinds;
    bool special = false;
};
LevelPlan PlanLevel(int level);
std::string LevelIni();
std::string Manifest();

}  // namespace Zest::DataGen

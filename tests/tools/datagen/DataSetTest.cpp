// Checks the generated data tree the build writes next to the game: every
// file the game reads is there, in the format its reader accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Root of the generated data tree in the test build's output folder; every test reads below it.
const fs::path kData = fs::path(ZEST_TEST_BINARY_DIR) / "data";

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty string, which the
// header and size checks below reject.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Big-endian 32-bit read, as PNG stores its numbers; each byte goes through uint8_t first so a
// char above 127 isn't sign-extended. Bytes 00 00 03 20 give 800.
std::uint32_t Be32(const std::string& b, size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Little-endian counterpart for WAV header fields: bytes 44 AC 00 00 give 44100.
std::uint32_t Le32(const std::string& b, size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 16) | (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}

// Fields of a PNG IHDR chunk; ok stays false unless the file is a PNG whose first chunk is IHDR.
struct PngInfo {
    bool ok = false;
    int width = 0, height = 0, depth = 0, colour = 0, interlace = 0;
};

PngInfo ReadPngHeader(const fs::path& p) {
    const std::string b = Read(p);
    PngInfo i;
    // 33 bytes cover the 8-byte signature, the chunk length and type, the 13 IHDR data bytes and
    // its CRC. Anything shorter, or lacking the signature or IHDR at offset 12, comes back not ok.
    if (b.size() < 33 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return i;
    i.ok = true;
    i.width = int(Be32(b, 16));
    i.height = int(Be32(b, 20));
    // Offsets follow the IHDR layout: width at 16, height at 20, bit depth at 24, colour type at
    // 25, then compression and filter (not read) and interlace at 28.
    i.depth = std::uint8_t(b[24]);
    i.colour = std::uint8_t(b[25]);
    i.interlace = std::uint8_t(b[28]);
    return i;
}

// Sections of an INI file as the game's reader sees them (CR LF lines).
std::map<std::string, std::map<std::string, std::string>> ParseIni(const std::string& text) {
    std::map<std::string, std::map<std::string, std::string>> out;
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        // Text after the last CR LF is ignored, and a bare LF doesn't split lines, so only CR LF
        // terminated lines count.
        if (end == std::string::npos) break;
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // Touching the entry records a section even when it holds no keys, so count() still
            // finds an empty section.
            out[section];
        } else if (const size_t eq = line.find('='); eq != std::string::npos) {
            // The split is at the first '=', so a value may itself contain '='. Keys before any
            // header go under an unnamed section, and emplace keeps the first value when a key
            // repeats.
            out[section].emplace(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    return out;
}

// Fixture that skips each test in the suite when the data tree wasn't generated, using the
// manifest as the marker file.
class DataSet : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kData / "properties" / "resources.xml"))
            GTEST_SKIP() << "no generated data in " << kData << " (build with ZEST_BUILD_DATA=ON)";
    }
};

// Fixed names plus names built by the loops below; all are relative to kData.
TEST_F(DataSet, EveryFileTheGameOpensByPathExists) {
    std::vector<std::string> files = {
        "app.ini",
        "sounds.ini",
        "stringsData.txt",
        "properties/resources.xml",
        "HiveData/ini/HiveClassic.ini",
        "HiveData/ini/HiveMotion.ini",
        "sounds/button-accept.wav",
        "music/introMusic.ogg",
        "music/gameMusic.ogg",
        "music/StoryModeEndMusic.ogg",
        "images/mdw/MDW_screen_Loading.png",
        "images/mdw/MDW_screen_Main-menu-bg.png",
        "images/mdw/MDW_screen_Main-menu_Title.png",
        "images/mdw/MDW_pop-up_menu.png",
        "images/brand/Sunvale/Logo_sun-vale.png",
        "images/mdw/MDW_game_main-ui.png",
        "images/mdw/MDW_game_timer-ui.png",
        "images/mdw/MDW_game_no-timer.png",
        "images/mdw/MDW_pop-up_large.png",
        "images/mdw/MDW_pop-up_small.png",
        "images/mdw/MDW_pop-up_high-scores.png",
        "images/mdw/MDW_pop-up_choose-player.png",
        "images/help/MDW_pop-up_help.png",
        "images/mdw/MDW_screen_credits.png",
        "images/mdw/MDW_button_choose-game_classic-preview.png",
        "images/mdw/MDW_button_choose-game_relaxed-preview.png",
        "images/mdw/MDW_pop-up_high-scores_choice-frame.png",
        "images/mdw/MDW_pop-up_high-scores_classic.png",
        "images/mdw/MDW_pop-up_high-scores_relaxed.png",
        "images/mdw/MDW_button_new-player-field.png",
        "images/mdw/MDW_new-player_cursor-anim.png",
    };
    // Numbered sets: game tunes 1 to 5 with backgrounds BG01 to BG05, then splash pictures 1 to 3.
    for (int i = 1; i <= 5; ++i) {
        files.push_back("music/gameMusic" + std::to_string(i) + ".ogg");
        files.push_back("images/mdw/MDW_screen_game_BG0" + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 3; ++i) files.push_back("images/brand/Sunvale/splash" + std::to_string(i) + ".png");
    // Each bitmap font is a pair: a .txt descriptor and its .png glyph sheet.
    for (const char* f : {"CooperBlack16", "CooperBlack18", "MaiandraGD10", "MaiandraGD11", "MaiandraGD19",
                          "MaiandraGD22", "MaiandraGD28"}) {
        files.push_back(std::string("fonts/") + f + ".txt");
        files.push_back(std::string("fonts/") + f + ".png");
    }
    for (const char* t : {"try-again", "Level-Complete", "Game-Over", "choose-game", "resume-saved-game", "Options",
                          "game-paused", "music-volume", "sound-effects", "high-detail", "full-screen", "reduce-motion",
                          "quit", "start-new-game", "delete-player", "clear-high-scores"})
        files.push_back(std::string("images/mdw/MDW_pop-up_title_") + t + ".png");
    for (const char* b : {"retry-level", "next-level", "Play-Again", "Main-Menu", "Play", "Options", "High-Scores",
                          "Exit", "choose-game_classic", "choose-game_relaxed", "Back", "Resume-Game", "New-Game",
                          "Clear-Scores", "Okay", "New-Player", "Delete-Player"})
        files.push_back(std::string("images/mdw/MDW_button_") + b + "_anim.png");
    for (const char* a : {"MDW_screen_Loading_click-here-anim", "MDW_pop-up_high-scores_arrow_anim",
                          "MDW_pop-up_choose-player_up-arrow_anim", "MDW_pop-up_choose-player_down-arrow_anim"})
        files.push_back(std::string("images/mdw/") + a + ".png");
    // EXPECT rather than ASSERT, so one run reports every missing file, each tagged with its path.
    for (const auto& f : files) EXPECT_TRUE(fs::exists(kData / f)) << f;
}

// Path-loaded strips whose cel count is fixed in code: the picture must split
// into that many whole cels of a size that fits where the game puts them.
TEST_F(DataSet, PicturesHaveTheSizesTheirLayoutNeeds) {
    struct Case {
        const char* path;
        int width, height, cols;  // width/height: exact size, or 0 for "any"
        // maxCelW bounds one cel's width (picture width divided by cols); maxCelH bounds the full
        // height, since these strips are a single row.
        int maxCelW, maxCelH;
    };
    const Case cases[] = {
        {"images/mdw/MDW_screen_game_BG01", 800, 600, 1, 800, 600},
        {"images/mdw/MDW_pop-up_large", 690, 560, 1, 690, 560},
        {"images/mdw/MDW_pop-up_small", 444, 404, 1, 444, 404},
        {"images/mdw/MDW_pop-up_high-scores", 692, 520, 1, 692, 520},
        {"images/mdw/MDW_pop-up_choose-player", 690, 518, 1, 690, 518},
        {"images/help/MDW_pop-up_help", 754, 578, 1, 754, 578},
        {"images/mdw/MDW_game_timer-ui", 0, 0, 1, 190, 600},
        {"images/mdw/MDW_button_Exit_anim", 0, 0, 3, 270, 110},
        {"images/mdw/MDW_button_choose-game_relaxed_anim", 0, 0, 2, 280, 79},
        {"images/mdw/MDW_screen_Loading_click-here-anim", 0, 0, 2, 283, 84},
        {"images/mdw/MDW_button_Back_anim", 0, 0, 3, 199, 161},
        {"images/mdw/MDW_new-player_cursor-anim", 0, 0, 3, 20, 40},
    };
    for (const auto& c : cases) {
        // Paths are stored without extension, and .png is appended here.
        const PngInfo p = ReadPngHeader(kData / (std::string(c.path) + ".png"));
        // ASSERT ends the test on a picture that isn't a readable PNG instead of checking its
        // zeroed fields.
        ASSERT_TRUE(p.ok) << c.path;
        if (c.width) {
            EXPECT_EQ(p.width, c.width) << c.path;
        }
        if (c.height) {
            EXPECT_EQ(p.height, c.height) << c.path;
        }
        // Whole cels: an 810-wide Exit strip of 3 cols passes with 270 per cel, within its 270
        // limit, while an 811-wide one fails.
        EXPECT_EQ(p.width % c.cols, 0) << c.path;
        EXPECT_LE(p.width / c.cols, c.maxCelW) << c.path;
        EXPECT_LE(p.height, c.maxCelH) << c.path;
    }
}

// Every picture must be an 8-bit RGBA PNG, and none may be mistaken for an
// alpha companion ("_" first or last) or shadowed by a twin of another type.
TEST_F(DataSet, PicturesAreEightBitRgbaWithoutCompanionNames) {
    // Counts pictures by folder plus stem across all four image extensions, so a.png beside a.jpg
    // counts 2 and fails below.
    std::map<std::string, int> bases;
    int pngs = 0;
    for (const auto& e : fs::recursive_directory_iterator(kData)) {
        if (!e.is_regular_file()) continue;
        const std::string stem = e.path().stem().string();
        const std::string ext = e.path().extension().string();
        if (ext == ".png" || ext == ".jpg" || ext == ".tga" || ext == ".gif") {
            // Rejects stems such as _logo or logo_, which would be taken for an alpha companion.
            EXPECT_FALSE(stem.front() == '_' || stem.back() == '_') << e.path();
            ++bases[(e.path().parent_path() / stem).string()];
        }
        // Only PNGs get the header checks; other picture types count only toward the twin check.
        if (ext != ".png") continue;
        ++pngs;
        const PngInfo p = ReadPngHeader(e.path());
        ASSERT_TRUE(p.ok) << e.path();
        EXPECT_EQ(p.depth, 8) << e.path();
        // In the PNG standard, colour type 6 is RGBA, and interlace 0 means not interlaced.
        EXPECT_EQ(p.colour, 6) << e.path();
        EXPECT_EQ(p.interlace, 0) << e.path();
    }
    // A floor on the count, so a nearly empty tree can't pass for lack of files to check.
    EXPECT_GE(pngs, 140);
    for (const auto& [base, n] : bases) EXPECT_EQ(n, 1) << base;
}

// One Image, Sound or Font element of resources.xml; rows and cols stay 1 when absent, and
// rows*cols is its cel count.
struct ManifestEntry {
    std::string type, group, path;
    int rows = 1, cols = 1;
};

// Scans resources.xml with regexes rather than an XML parser: each Resources tag sets the group
// for the entries after it, until the next Resources tag. Returns entries keyed by id and flags
// any id defined twice.
std::map<std::string, ManifestEntry> ReadManifest() {
    const std::string xml = Read(kData / "properties" / "resources.xml");
    std::map<std::string, ManifestEntry> out;
    std::string group;
    // Only opening and empty-element tags match: closing tags, the XML declaration and comment
    // openers begin with '/', '?' or '!', which are not word characters.
    const std::regex tag("<(\\w+)([^>]*)>");
    // Attribute values are taken verbatim, with no entity decoding.
    const std::regex attr("(\\w+)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        std::map<std::string, std::string> a;
        const std::string attrs = (*it)[2];
        for (auto at = std::sregex_iterator(attrs.begin(), attrs.end(), attr); at != std::sregex_iterator(); ++at)
            a[(*at)[1]] = (*at)[2];
        if (name == "Resources") {
            group = a["id"];
        } else if (name == "Image" || name == "Sound" || name == "Font") {
            // The attribute capture runs up to '>', so a self-closing entry ends in '/'; an
            // element with a separate closing tag fails here.
            EXPECT_EQ(attrs.back(), '/') << "entries must be empty elements: " << attrs;
            ManifestEntry e{name, group, a["path"]};
            // stoi throws on text that isn't a number, and gtest reports the exception as a test
            // failure.
            if (a.count("rows")) e.rows = std::stoi(a["rows"]);
            if (a.count("cols")) e.cols = std::stoi(a["cols"]);
            // emplace keeps the first definition, and the rejected insert is reported with the
            // repeated id.
            EXPECT_TRUE(out.emplace(a["id"], e).second) << "id defined twice: " << a["id"];
        }
    }
    return out;
}

// The ids the game binds at start-up, by group, with the cels each needs.
TEST_F(DataSet, ManifestBindsEveryIdInItsGroupWithEnoughCels) {
    const auto m = ReadManifest();
    struct Need {
        std::string id, group, type;
        int minCels;
    };
    std::vector<Need> needs = {
        {"FONT_DEFAULT", "Init", "Font", 1},
        {"KORARES_IMAGE_CUSTOM_POINTER", "Init", "Image", 1},
        {"KORARES_IMAGE_CUSTOM_HAND", "Init", "Image", 1},
        {"KORARES_IMAGE_CUSTOM_DRAGGING", "Init", "Image", 1},
        {"KORARES_IMAGE_CUSTOM_TEXT", "Init", "Image", 1},
        {"KORARES_IMAGE_LOADER_BAR", "TitleScreen", "Image", 1},
        {"KORARES_IMAGE_LOADER_LOADINGTXT", "TitleScreen", "Image", 1},
        {"HIVE_IMAGE_LIVES", "Game", "Image", 1},
        {"HIVE_IMAGE_LEVEL_PROGRESS_METER", "Game", "Image", 1},
        {"HIVE_IMAGE_TIME_METER", "Game", "Image", 1},
        {"HIVE_IMAGE_TIME_METER_ALERT_ANIM", "Game", "Image", 2},
        {"HIVE_IMAGE_NUMBERS_SCORE", "Game", "Image", 11},
        {"HIVE_IMAGE_NUMBERS_LEVEL", "Game", "Image", 10},
        {"HIVE_IMAGE_PANEL_HINT", "Game", "Image", 1},
        {"HIVE_IMAGE_PROGRESS_BAR_ANIM", "Game", "Image", 1},
        {"HIVE_IMAGE_PROGRESS_GROW_ANIM", "Game", "Image", 1},
        {"KORARES_IMAGE_MENU_BUTTON_STRIP", "Game", "Image", 3},
        {"KORARES_IMAGE_CHECKBOX", "Game", "Image", 1},
        {"KORARES_IMAGE_CHECKBOX_ON", "Game", "Image", 1},
        {"KORARES_IMAGE_SLIDER_TRACK", "Game", "Image", 1},
        {"KORARES_IMAGE_BUTTON_RADIO_ON", "Game", "Image", 1},
        {"KORARES_IMAGE_BUTTON_RADIO_OFF", "Game", "Image", 1},
        {"KORARES_SFX_LEVEL_COMPLETE", "Game", "Sound", 1},
        {"KORARES_SFX_LEVEL_START", "Game", "Sound", 1},
        {"KORARES_SFX_ROLLOVER", "Game", "Sound", 1},
        {"KORARES_SFX_TIME_EXPIRED", "Game", "Sound", 1},
        {"KORARES_SFX_TIME_LOW", "Game", "Sound", 1},
        {"HIVE_FONT_TEXT1", "Hive", "Font", 1},
        {"HIVE_FONT_SCORE", "Hive", "Font", 1},
        {"HIVE_FONT_LEVEL", "Hive", "Font", 1},
        {"HIVE_IMAGE_TILE_OBSTACLE", "Hive", "Image", 1},
        {"HIVE_IMAGE_TILE_BG_OBSTACLE", "Hive", "Image", 2},
        {"HIVE_IMAGE_TILE_BGA_OBSTACLE", "Hive", "Image", 20},
        {"HIVE_IMAGE_TILE_CURSOR", "Hive", "Image", 4},
        {"HIVE_IMAGE_TILE_HINT", "Hive", "Image", 8},
        {"HIVE_IMAGE_OVERLAY_REMOVE_ALL", "Hive", "Image", 12},
    };
    // Each of these buttons needs a strip of at least 3 cels.
    for (const char* b :
         {"CANCEL", "CREDITS", "DONE", "HELP", "MAINMENU", "MENU", "NO", "OKAY", "OPTIONS", "RESUME", "YES"})
        needs.push_back({std::string("KORARES_IMAGE_BUTTON_") + b, "Game", "Image", 3});
    // Cels needed by tile kinds 1 to 9 in order: kind k uses tileFrames[k - 1], so kind 2 needs 8.
    const int tileFrames[9] = {6, 8, 6, 6, 6, 6, 7, 8, 5};
    for (int k = 1; k <= 9; ++k) {
        needs.push_back({"HIVE_IMAGE_TILE_" + std::to_string(k), "Hive", "Image", tileFrames[k - 1]});
        needs.push_back({"HIVE_IMAGE_TILE_BG_" + std::to_string(k), "Hive", "Image", 2});
        needs.push_back({"HIVE_IMAGE_TILE_BGA_" + std::to_string(k), "Hive", "Image", 20});
    }
    for (int k = 1; k <= 3; ++k) needs.push_back({"HIVE_IMAGE_TILE_" + std::to_string(k) + "_ALL", "Hive", "Image", 1});
    for (const char* s : {"MATCH", "BONUS", "BONUS2", "INVALID", "LEVEL_CLEAR", "OUT_OF_TIME", "CASCADE",
                          "NO_MORE_MOVES", "EXTRA_LIFE", "LEVEL_FAILED"})
        needs.push_back({std::string("HIVE_SFX_") + s, "Hive", "Sound", 1});

    for (const auto& n : needs) {
        const auto it = m.find(n.id);
        ASSERT_NE(it, m.end()) << n.id;
        EXPECT_EQ(it->second.group, n.group) << n.id;
        EXPECT_EQ(it->second.type, n.type) << n.id;
        // Cels count as rows times cols, so a 2-by-5 sheet meets a need of 10.
        EXPECT_GE(it->second.rows * it->second.cols, n.minCels) << n.id;
    }
}

TEST_F(DataSet, ManifestPathsNameExistingFilesThatSplitIntoWholeCels) {
    for (const auto& [id, e] : ReadManifest()) {
        if (e.type == "Image") {
            const PngInfo p = ReadPngHeader(kData / (e.path + ".png"));
            ASSERT_TRUE(p.ok) << id << " " << e.path;
            EXPECT_EQ(p.width % e.cols, 0) << id;
            EXPECT_EQ(p.height % e.rows, 0) << id;
        } else if (e.type == "Sound") {
            EXPECT_EQ(fs::path(e.path).extension(), "") << "sound paths carry no extension: " << id;
            EXPECT_TRUE(fs::exists(kData / (e.path + ".wav"))) << id;
        } else {
            EXPECT_TRUE(fs::exists(kData / e.path)) << id;
        }
    }
}

// The four settings files must end in CR LF, have no LF without a CR before it, and have no spaces
// around '='.
TEST_F(DataSet, IniFilesUseCrLfAndPlainKeyValueLines) {
    for (const char* f : {"app.ini", "sounds.ini", "HiveData/ini/HiveClassic.ini", "HiveData/ini/HiveMotion.ini"}) {
        const std::string t = Read(kData / f);
        ASSERT_FALSE(t.empty()) << f;
        EXPECT_EQ(t.substr(t.size() - 2), "\r\n") << f;
        // An LF at byte 0, or after anything but CR, ends the test and reports its offset.
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '\n') {
                ASSERT_TRUE(i > 0 && t[i - 1] == '\r') << f << " has a bare LF at byte " << i;
            }
        }
        // ParseIni splits at '=' without trimming, so a space here would stay part of the key or
        // value.
        EXPECT_EQ(t.find(" ="), std::string::npos) << f;
        EXPECT_EQ(t.find("= "), std::string::npos) << f;
    }
}

// Cross-checks settings against levels: maxLevels must name the last Level_ section exactly, so
// maxLevels=150 needs Level_150 and no Level_151.
TEST_F(DataSet, SettingsCueAndStringsHoldWhatTheGameReads) {
    const auto app = ParseIni(Read(kData / "app.ini"));
    const auto levels = ParseIni(Read(kData / "HiveData/ini/HiveClassic.ini"));
    const int maxLevels = std::stoi(app.at("main").at("maxLevels"));
    EXPECT_GT(maxLevels, 100);
    EXPECT_TRUE(levels.count("Level_" + std::to_string(maxLevels)));
    EXPECT_FALSE(levels.count("Level_" + std::to_string(maxLevels + 1)));
    // Positive rise speeds: floating texts float up.
    EXPECT_GT(std::stod(app.at("main").at("speedBonus")), 0);
    EXPECT_GT(std::stod(app.at("main").at("speedPoints")), 0);

    // at() throws if the cue section is missing, which fails the test; the cue's filename carries
    // no extension, so .wav is appended.
    const auto cue = ParseIni(Read(kData / "sounds.ini")).at("GLOBAL_SFX_BUTTON_ACCEPT");
    for (const char* k : {"filename", "volume", "pan", "loop"}) EXPECT_TRUE(cue.count(k)) << k;
    EXPECT_TRUE(fs::exists(kData / (cue.at("filename") + ".wav")));

    const auto motion = ParseIni(Read(kData / "HiveData/ini/HiveMotion.ini"));
    for (const char* s :
         {"ant", "bee", "beetle", "butterfly", "dragonfly", "firefly", "grasshopper", "ladybug", "snail"}) {
        ASSERT_TRUE(motion.count(s)) << s;
        EXPECT_GT(std::stod(motion.at(s).at("fps")), 0) << s;
        EXPECT_GT(std::stod(motion.at(s).at("rate")), 0) << s;
    }

    std::istringstream strings(Read(kData / "stringsData.txt"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(strings, l);) lines.push_back(l);
    // Entries are picked by line index, so the file's line count is fixed at 34.
    ASSERT_EQ(lines.size(), 34u);
    // Each of these entries must hold more than one character.
    for (int i : {20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33})
        EXPECT_GT(lines[size_t(i)].size(), 1u) << "entry " << i;
    EXPECT_EQ(lines[30].back(), ' ');  // the rank name follows directly
    EXPECT_EQ(lines[31].back(), ' ');
}

// Walks levels 1 to maxLevels; a missing section or key makes at() throw, which fails the test.
TEST_F(DataSet, EveryLevelIsPlayableAndTheScoringSectionIsComplete) {
    const auto ini = ParseIni(Read(kData / "HiveData/ini/HiveClassic.ini"));
    const int maxLevels = std::stoi(ParseIni(Read(kData / "app.ini")).at("main").at("maxLevels"));
    for (int level = 1; level <= maxLevels; ++level) {
        const auto& s = ini.at("Level_" + std::to_string(level));
        const int cols = std::stoi(s.at("numCols")), rows = std::stoi(s.at("numRows"));
        EXPECT_TRUE(cols >= 4 && cols <= 10 && rows >= 4 && rows <= 9) << level;
        EXPECT_GT(std::stoi(s.at("time")), 0) << level;
        EXPECT_GT(std::stoi(s.at("goal")), 0) << level;
        int sum = 0, kinds = 0;
        // pHive0 to pHive9 are weights that must total 100 with at least two above zero; for
        // example 40, 30, 30 and seven zeros passes.
        for (int k = 0; k < 10; ++k) {
            const int w = std::stoi(s.at("pHive" + std::to_string(k)));
            sum += w;
            kinds += w > 0;
        }
        EXPECT_EQ(sum, 100) << level;
        EXPECT_GE(kinds, 2) << level;
        // pHive9 must be exactly the text "0".
        EXPECT_EQ(s.at("pHive9"), "0") << level;
    }
    const auto& scoring = ini.at("scoring");
    for (const char* k : {"timePerMatchTile", "scorePerMatchTile", "scorePerCascadeBonus", "scorePerMatchFourBonus",
                          "scorePerMatchFiveBonus", "scorePerMatchSixBonus", "scorePerMatchSevenBonus",
                          "scorePerMatchEightBonus", "scorePerMatchNineBonus", "scorePerMatchTenPlusBonus"}) {
        EXPECT_TRUE(scoring.count(k)) << k;
    }
}

// 16-bit PCM at 44.1 kHz in the plain 44-byte layout, no clipping, and
// loudness within a narrow band so no effect jumps out.
TEST_F(DataSet, SoundEffectsArePlainPcmWithoutClippingAtSimilarLoudness) {
    // RMS level of each sound, compared across the whole folder at the end.
    std::vector<double> loudness;
    for (const auto& e : fs::directory_iterator(kData / "sounds")) {
        const std::string b = Read(e.path());
        // 46 bytes is the 44-byte header plus at least one 16-bit sample.
        ASSERT_GE(b.size(), 46u) << e.path();
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        // An fmt chunk of size 16 is the plain PCM form, which puts the data chunk header at byte
        // 36 and the samples at 44.
        EXPECT_EQ(Le32(b, 16), 16u);
        EXPECT_EQ(b[20], 1);  // PCM
        EXPECT_EQ(b[22], 1);  // mono
        EXPECT_EQ(Le32(b, 24), 44100u);
        EXPECT_EQ(b[34], 16);  // bits
        EXPECT_EQ(b.substr(36, 4), "data");
        // The data size must equal everything after the header, so no chunks may follow the
        // samples.
        EXPECT_EQ(Le32(b, 40), b.size() - 44);
        int peak = 0;
        double sum = 0;
        size_t n = 0;
        // Reads little-endian 16-bit samples; the int16_t cast restores the sign, so bytes 00 80
        // read as -32768.
        for (size_t i = 44; i + 1 < b.size(); i += 2) {
            const int v = std::int16_t(std::uint8_t(b[i]) | (std::uint8_t(b[i + 1]) << 8));
            peak = std::max(peak, std::abs(v));
            sum += double(v) * v;
            ++n;
        }
        // A peak below 32000 keeps clear of the 32767 limit and counts as unclipped.
        EXPECT_LT(peak, 32000) << e.path();
        // RMS is the root of the mean squared sample: a sine peaking at 10000 gives about 7071.
        loudness.push_back(std::sqrt(sum / double(n)));
        EXPECT_GT(loudness.back(), 1000) << e.path() << " is nearly silent";
    }
    // Exactly 16 sound files are expected, and the loudest may have less than 4 times the
    // quietest's RMS.
    ASSERT_EQ(loudness.size(), 16u);
    const auto [lo, hi] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*hi / *lo, 4.0);
}

// Ogg Vorbis of one to two minutes: the last page's granule position is the
// stream's length in samples.
TEST_F(DataSet, TunesAreOggVorbisOfOneToTwoMinutes) {
    // Each file must start with an Ogg page and contain the Vorbis identification marker.
    for (const auto& e : fs::directory_iterator(kData / "music")) {
        const std::string b = Read(e.path());
        ASSERT_EQ(b.substr(0, 4), "OggS") << e.path();
        EXPECT_NE(b.find("\x01vorbis"), std::string::npos) << e.path();
        // The last "OggS" is taken as the last page header; its 64-bit granule position starts 6
        // bytes in.
        const size_t last = b.rfind("OggS");
        std::uint64_t granule = 0;
        // The granule is little-endian, so bytes are gathered from the highest offset down;
        // 3969000 samples at 44100 per second is 90 seconds.
        for (int i = 7; i >= 0; --i) granule = (granule << 8) | std::uint8_t(b[last + 6 + size_t(i)]);
        const double seconds = double(granule) / 44100.0;
        EXPECT_GE(seconds, 60.0) << e.path();
        EXPECT_LE(seconds, 120.0) << e.path();
        // Caps each tune at about 1.5 MB.
        EXPECT_LT(b.size(), 1500000u) << e.path();
    }
}

}  // namespace

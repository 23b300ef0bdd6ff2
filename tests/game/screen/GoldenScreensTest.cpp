// Each screen and dialog of the game in play, drawn on the Null back-end from
// the generated data, with the CRC of its frame pinned. A change of look is
// a deliberate change of these numbers. Set ZEST_SCREEN_PNG_DIR to a folder
// to look at the pictures.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>
#include <cstdlib>
#include <filesystem>
#include <map>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screen/GameMenuDialog.h"
#include "game/screen/HelpDialog.h"
#include "game/screen/StringsTable.h"
#include "tests/game/screen/ScreenFixture.h"

namespace Zest {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(ZEST_TEST_BINARY_DIR) / "data";

// Services that answer from the generated data, as the application does.
class DataServices : public DialogServices {
public:
    explicit DataServices(DialogTestApp& app) : DialogServices(app) {}
    // Parsed and loaded in SetUp; GetResourceImage and GetResourceFont answer from it.
    ResourceManager resources;
    // Fonts built by GetFont, kept by index so that each index is loaded at most once.
    std::map<int, std::unique_ptr<Font>> fontTable;

    // Indices 0 to 6 pick a name from kNames, and any other index gives nullptr. The ImageFont is
    // built on the first request and reused after that, and its file "fonts/<name>.txt" is read
    // relative to the working directory, which SetUp has set to kData.
    Font* GetFont(int index) override {
        static const char* const kNames[] = {"CooperBlack16", "CooperBlack18", "MaiandraGD10", "MaiandraGD11",
                                             "MaiandraGD19",  "MaiandraGD22",  "MaiandraGD28"};
        if (index < 0 || index > 6) return nullptr;
        // operator[] makes an empty slot on first use, so the null test that follows decides
        // whether the font is loaded.
        auto& slot = fontTable[index];
        if (!slot) slot = std::make_unique<ImageFont>(nullptr, std::string("fonts/") + kNames[index] + ".txt");
        return slot.get();
    }
    Image* GetResourceImage(const std::string& id) override { return resources.GetImage(id).get(); }
    Font* GetResourceFont(const std::string& id) override { return resources.GetFont(id); }
    // No sound is looked up: every id answers -1.
    int GetResourceSound(const std::string&) override { return -1; }
    // Reads the file at ResolvePath(path) and hands its bits, width and height to a new
    // MemoryImage. A file that cannot be read gives nullptr.
    std::unique_ptr<MemoryImage> LoadImage(const std::string& path) override {
        auto picture = ImageLib::LoadImageFile(ResolvePath(path), true);
        if (!picture) return nullptr;
        auto image = std::make_unique<MemoryImage>();
        image->SetBits(picture->GetBits(), picture->width, picture->height);
        return image;
    }
};

// Each test builds a HiveGame on the generated data, runs it for a set number of steps and
// compares the CRC of the whole 800x600 frame with a pinned value.
class GoldenScreens : public ScreenTest {
protected:
    std::string oldDir;
    // Set only at the very end of SetUp; while it is false, TearDown returns at once.
    bool ready = false;
    DataServices data{app};

    void SetUp() override {
        // Without the generated resources the test is skipped, not failed.
        if (!fs::exists(kData / "properties/resources.xml")) GTEST_SKIP() << "no generated data in " << kData;
        oldDir = fs::current_path().string();
        // Every relative path after this point (resources, strings, fonts, images) resolves
        // against kData; TearDown changes back to oldDir.
        fs::current_path(kData);
        ASSERT_TRUE(data.resources.ParseResourcesFile("properties/resources.xml"));
        // The groups load in this order, and a group that fails is named in the message.
        for (const char* group : {"Init", "Game", "Hive"}) ASSERT_TRUE(data.resources.LoadResources(group)) << group;
        LoadStrings("stringsData.txt");
        app.alsoTell = &data;
        data.music = &music;
        data.helpFlag = false;
        ready = true;
    }
    void TearDown() override {
        if (!ready) return;
        // The dialogs with these ids are closed inside app.Input, before the game widget is
        // removed.
        app.Input([this] {
            for (int id : {0, 2000, 40013, 40014, 40015}) app.KillDialog(id);
        });
        // The game leaves the widget manager, and data.gameScreen is cleared, before it is
        // deleted, so neither keeps a pointer to the freed widget.
        if (game) {
            app.wm().RemoveWidget(game);
            data.gameScreen = nullptr;
            delete game;
            game = nullptr;
        }
        FreeStrings();
        fs::current_path(oldDir);
    }

    HiveGame& MakeOnData(int mode = kModeClassic) {
        data.gameMode = mode;
        game = new HiveGame(data, Hooks());
        game->Resize(0, 0, 800, 600);
        app.wm().AddWidget(game);
        data.gameScreen = game;
        return *game;
    }

    // The whole window as the player sees it; its CRC.
    uint32_t Frame(const std::string& name) {
        // MarkAllDirty makes every widget draw, not only those that changed, so the frame depends
        // on the state alone. The screen image is detached afterwards because `screen` is a local.
        MemoryImage screen;
        screen.Create(800, 600);
        app.wm().SetScreenImage(&screen);
        app.wm().MarkAllDirty();
        app.wm().DrawScreen();
        app.wm().SetScreenImage(nullptr);
        if (const char* dir = std::getenv("ZEST_SCREEN_PNG_DIR")) {
            EXPECT_TRUE(ImageLib::WritePNG(std::string(dir) + "/" + name + ".png", screen.GetBits(), 800, 600));
        }
        const uint32_t* px = screen.GetBits();
        // Each pixel is fed as four bytes, lowest first, so the CRC does not depend on the host's
        // byte order: 0x11223344 goes in as 0x44, 0x33, 0x22, 0x11.
        uLong crc = crc32(0L, Z_NULL, 0);
        for (size_t i = 0; i < 800 * 600; ++i) {
            unsigned char b[4] = {uint8_t(px[i]), uint8_t(px[i] >> 8), uint8_t(px[i] >> 16), uint8_t(px[i] >> 24)};
            crc = crc32(crc, b, 4);
        }
        return uint32_t(crc);
    }

    // Each step delivers the queued input first, then moves the clock on by 10 and runs one
    // application update.
    void StepData(int n) {
        for (int i = 0; i < n; ++i) {
            data.DeliverInput();
            now += 10;
            app.Step1();
        }
    }

    // A Classic game a few turns in, with a rising text over the board.
    HiveGame& GameInPlay() {
        // Three autoplay turns, then steps until no turn, no input and no board motion is left.
        // The cap of 3000 steps keeps a game that never settles from hanging the test.
        HiveGame& g = MakeOnData();
        g.Autoplay(3);
        for (int i = 0; i < 3000 && (g.autoplayTurns > 0 || data.InputPending() || g.board->state != kStateIdle); ++i)
            StepData(1);
        g.AddText("Cascade Bonus", g.board->BoardCentre().first, g.board->BoardCentre().second);
        // The 20 steps let the text rise away from where it was added before the frame is taken.
        StepData(20);
        return g;
    }
};

TEST_F(GoldenScreens, GameInProgress) {
    HiveGame& g = GameInPlay();
    // Shows that autoplay really scored, so the pinned frame is of a game under way.
    EXPECT_GT(g.GetScore(), 0);
    EXPECT_EQ(Frame("game"), 0xDEDB43F3u);
}

TEST_F(GoldenScreens, RelaxedGameShowsTheNoTimerPlate) {
    MakeOnData(kModeRelaxed);
    StepData(300);
    EXPECT_EQ(Frame("relaxed"), 0xD85C2892u);
}

TEST_F(GoldenScreens, LevelSummary) {
    HiveGame& g = GameInPlay();
    g.ShowLevelSummary();
    StepData(40);
    EXPECT_EQ(Frame("level-summary"), 0xC4E67E9Au);
}

TEST_F(GoldenScreens, TryAgain) {
    HiveGame& g = GameInPlay();
    g.ShowTryAgain();
    StepData(40);
    EXPECT_EQ(Frame("try-again"), 0x9355BA4Bu);
}

TEST_F(GoldenScreens, GameOver) {
    HiveGame& g = GameInPlay();
    g.ShowGameOver();
    StepData(40);
    EXPECT_EQ(Frame("game-over"), 0x76D3A9E9u);
}

TEST_F(GoldenScreens, PauseMenu) {
    GameInPlay();
    auto* menu = new GameMenuDialog(data);
    // The position is part of the pinned picture; moving the dialog changes the CRC.
    menu->Move(55, 20);
    data.AddDialog(GameMenuDialog::kId, menu);
    StepData(40);
    EXPECT_EQ(Frame("pause-menu"), 0xA6524B11u);
}

TEST_F(GoldenScreens, Help) {
    GameInPlay();
    auto* help = new HelpDialog(data);
    help->Move(23, 11);
    data.AddDialog(HelpDialog::kId, help);
    StepData(40);
    EXPECT_EQ(Frame("help"), 0xCDBB5F02u);
}

}  // namespace
}  // namespace Zest

// Each dialog of the kit drawn from the generated data on the Null back-end,
// its frame's CRC pinned: a change of look shows here and is pinned again on
// purpose. Set ZEST_DIALOG_PNG=folder to write the frames as PNG pictures.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/ImageLib.h"
#include "framework/resources/ResourceManager.h"
#include "game/frontend/CreditsDialog.h"
#include "game/frontend/GenericDialog.h"
#include "game/frontend/HighScoresDialog.h"
#include "game/frontend/OptionsDialog.h"
#include "game/players/HighScoreTable.h"
#include "tests/game/frontend/DialogKit.h"

namespace Zest::test {
namespace {

// The generated data set that the game runs from.
const std::string kDataDir = ZEST_TEST_BINARY_DIR "/data";

// Runs in the data folder, where the game runs, for as long as it lives.
class InDataDir {
public:
    // The error_code overload does not throw. A folder that cannot be entered is reported by the
    // exists check in SetUp.
    InDataDir() : old(std::filesystem::current_path()) {
        std::error_code error;  // a missing folder fails the test in SetUp
        std::filesystem::current_path(kDataDir, error);
    }
    // Goes back to the folder the test started in, ignoring any failure.
    ~InDataDir() {
        std::error_code error;
        std::filesystem::current_path(old, error);
    }

private:
    std::filesystem::path old;
};

// The kit's services with the game's own pictures and fonts.
class DataServices : public KitServices {
public:
    // The resource list is parsed, then the "Game" group is loaded. The && skips loading when
    // parsing fails, and ok is true only if both succeed.
    explicit DataServices(DialogTestApp& app) : KitServices(app) {
        resources.SetBaseDir(kDataDir);
        ok = resources.ParseResourcesFile("properties/resources.xml") && resources.LoadResources("Game");
    }
    // The path is relative, so it is read from the current folder, which InDataDir has set to the
    // data folder.
    std::unique_ptr<MemoryImage> LoadImage(const std::string& path) override {
        FakeGameServices::LoadImage(path);
        auto picture = ImageLib::LoadImageFile(path, true);
        // A file that cannot be read gives null.
        if (!picture) return nullptr;
        auto memory = std::make_unique<MemoryImage>();
        memory->SetBits(picture->GetBits(), picture->width, picture->height);
        return memory;
    }
    Image* GetResourceImage(const std::string& id) override {
        FakeGameServices::GetResourceImage(id);
        return resources.GetImage(id).get();
    }
    // Indexes 0 to 6 name the font descriptors in order, so index 4 reads
    // "fonts/MaiandraGD19.txt". Any other index gives null. Each font is made on first use and
    // then cached in tableFonts.
    Font* GetFont(int index) override {
        static const char* const kNames[] = {"CooperBlack16", "CooperBlack18", "MaiandraGD10", "MaiandraGD11",
                                             "MaiandraGD19",  "MaiandraGD22",  "MaiandraGD28"};
        FakeGameServices::GetFont(index);
        if (index < 0 || index > 6) return nullptr;
        auto& font = tableFonts[index];
        // The descriptor path is relative, so this too relies on the current folder being the data
        // folder.
        if (!font) font = std::make_unique<ImageFont>(nullptr, std::string("fonts/") + kNames[index] + ".txt");
        return font.get();
    }
    ResourceManager resources;
    // Owns the fonts that GetFont hands out, keyed by index.
    std::map<int, std::unique_ptr<ImageFont>> tableFonts;
    bool ok = false;
};

class DialogGolden : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops early with a hint when the data set has not been built.
        ASSERT_TRUE(std::filesystem::exists(kDataDir + "/properties/resources.xml"))
            << "the data set is made by the meadowmash_data target";
        ASSERT_TRUE(services.ok) << services.resources.GetErrorText();
        // Points the application at these data-backed services rather than the kit's own.
        kit.app.alsoTell = &services;
    }
    // Opens the dialog at (x, y) under id, lets it fade in, draws the whole
    // screen over a plain dark ground and gives the frame's CRC.
    uint32_t Frame(Dialog* dialog, int id, int x, int y, const char* name) {
        // The dialog is registered through the services, so the test application owns and draws
        // it.
        dialog->Move(x, y);
        services.AddDialog(id, dialog);
        // Fading in first brings the dialog to full alpha, so the frame shows its final look.
        kit.FadeIn();
        MemoryImage screen;
        screen.Create(800, 600);
        Graphics g(&screen);
        // The opaque ground fixes every pixel the dialogs leave uncovered, so the CRC does not
        // depend on what the image held before.
        g.SetColor(Color(40, 60, 40, 255));
        g.FillRect(0, 0, 800, 600);
        kit.app.wm().SetScreenImage(&screen);
        kit.app.wm().MarkAllDirty();
        kit.app.wm().DrawScreen();
        // Detached again so the window manager keeps no pointer to this local image.
        kit.app.wm().SetScreenImage(nullptr);
        // Only when the variable is set; the folder must already exist for the write to succeed.
        if (const char* out = std::getenv("ZEST_DIALOG_PNG")) {
            EXPECT_TRUE(ImageLib::WritePNG(std::string(out) + "/" + name + ".png", screen.GetBits(), 800, 600));
        }
        const uint32_t* px = screen.GetBits();
        uLong crc = crc32(0L, Z_NULL, 0);
        // Each pixel is fed low byte first, including alpha, so the CRC is the same whatever the
        // host's byte order.
        for (size_t i = 0; i < 800 * 600; ++i) {
            unsigned char b[4] = {uint8_t(px[i]), uint8_t(px[i] >> 8), uint8_t(px[i] >> 16), uint8_t(px[i] >> 24)};
            crc = crc32(crc, b, 4);
        }
        return uint32_t(crc);
    }

    // Declared before the services, so the folder has changed before the fonts and pictures load,
    // and it changes back only after they are gone.
    InDataDir inData;
    DialogKit kit;
    DataServices services{kit.app};
};

TEST_F(DialogGolden, MessageBox) {
    MessageBoxRequest request;
    request.id = 8765;
    request.kind = MessageBoxKind::Okay;
    request.header = "Warning";
    request.body =
        "Your video card may not fully support this feature. If you experience slower performance, please disable "
        "High Detail.";
    // The message box places itself, so its own x and y are passed back in.
    auto* box = new TAMessageBox(services, request);
    EXPECT_EQ(Frame(box, 8765, box->x, box->y, "message-box"), 0xCE0B6F11u);
}

TEST_F(DialogGolden, QuitBox) {
    MessageBoxRequest request;
    request.header = "QUIT?";
    // A box with a title picture drawn at the given position.
    request.titleImage = "images/mdw/MDW_pop-up_title_quit";
    request.titleX = 274;
    request.titleY = 132;
    auto* box = new TAMessageBox(services, request);
    EXPECT_EQ(Frame(box, 1234, box->x, box->y, "quit-box"), 0x7C51EE68u);
}

TEST_F(DialogGolden, GenericDialog) {
    // The background path decides the dialog's size from the data.
    auto* dialog = new GenericDialog(services, 0, 3000, "images/mdw/MDW_pop-up_large");
    dialog->lines = {"The game waits for you.", "Press Done to go on."};
    EXPECT_EQ(Frame(dialog, 3000, 55, 20, "generic"), 0xFE1A4E43u);
}

TEST_F(DialogGolden, Options) {
    services.musicVolume = 0.6;
    services.sfxVolume = 0.3;
    // The look of the windowed option is part of the frame.
    services.windowed = false;
    EXPECT_EQ(Frame(new OptionsDialog(services), OptionsDialog::kId, 55, 20, "options"), 0x4FF148E2u);
}

TEST_F(DialogGolden, Credits) {
    services.buildNumber = "42";
    services.buildDate = "Dec 17 2026";
    auto* dialog = new CreditsDialog(services);
    // Centred on the 800 x 600 screen.
    EXPECT_EQ(Frame(dialog, CreditsDialog::kId, (800 - dialog->width) / 2, (600 - dialog->height) / 2, "credits"),
              0x66CF202Bu);
}

TEST_F(DialogGolden, HighScores) {
    HighScoreTable table(kit.env.dir.File("highscores.dat"));
    // Keeps the inserted score from being written to the file.
    table.writeEnabled = false;
    table.InsertScore(kModeClassic, 61250, 7, "Wren");
    services.highScores = &table;
    EXPECT_EQ(Frame(new HighScoresDialog(services), HighScoresDialog::kId, 54, 40, "high-scores"), 0x869A794Bu);
}

}  // namespace
}  // namespace Zest::test

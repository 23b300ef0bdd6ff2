#pragma once
// Shared by the tests of the player and game-choice dialogs.
#include <zlib.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/DynamicDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/game/support/FakeGameServices.h"
#include "tests/support/DialogTestApp.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {

// Stands in for the game's message box: a fading dialog that holds the pause
// while it lives, as the real one does, and answers nothing by itself.
class StandInBox : public DynamicDialog {
public:
    explicit StandInBox(int boxId) : DynamicDialog(0, boxId, false) { Resize(178, 98, 444, 404); }
};

// The recording fake, with the dialogs it is given really opened in the test
// application (which then owns and deletes them) and message boxes opened as
// stand-ins. With a data folder, pictures and fonts come from the generated
// data, as the game's own loader gives them.
class LiveServices : public FakeGameServices {
public:
    explicit LiveServices(DialogTestApp& testApp, std::string dataFolder = "")
        : app(testApp), data(std::move(dataFolder)) {
        app.alsoTell = this;
    }
    ~LiveServices() override { app.alsoTell = nullptr; }

    Dialog* GetDialog(int id) override {
        FakeGameServices::GetDialog(id);
        return app.GetDialog(id);
    }
    void AddDialog(int id, Dialog* dialog) override {
        FakeGameServices::AddDialog(id, dialog);
        app.AddDialog(id, dialog);
    }
    bool KillDialog(int id) override {
        FakeGameServices::KillDialog(id);
        return app.KillDialog(id);
    }
    void OpenMessageBox(const MessageBoxRequest& box) override {
        FakeGameServices::OpenMessageBox(box);
        app.AddDialog(box.id, new StandInBox(box.id));
    }
    // Answers the open box as its buttons would: Yes (true) or No.
    void AnswerBox(bool yes) {
        ButtonListener* listener = lastMessageBox.listener;
        const int id = lastMessageBox.id + (yes ? 1 : 2);
        app.Input([&] { listener->ButtonDepress(id); });
    }

    std::unique_ptr<MemoryImage> LoadImage(const std::string& path) override {
        if (data.empty()) return FakeGameServices::LoadImage(path);
        Record("LoadImage(\"" + path + "\")");
        auto decoded = ImageLib::LoadImageFile(data + "/" + path, true);
        if (!decoded) return nullptr;
        auto picture = std::make_unique<MemoryImage>();
        picture->SetBits(decoded->GetBits(), decoded->width, decoded->height);
        return picture;
    }
    Font* GetFont(int index) override {
        if (data.empty()) return FakeGameServices::GetFont(index);
        Record("GetFont(" + std::to_string(index) + ")");
        static const char* const kNames[] = {"CooperBlack16", "CooperBlack18", "MaiandraGD10", "MaiandraGD11",
                                             "MaiandraGD19",  "MaiandraGD22",  "MaiandraGD28"};
        if (index < 0 || index > 6) return nullptr;
        auto& font = loadedFonts[index];
        if (!font) font = std::make_unique<ImageFont>(nullptr, data + "/fonts/" + kNames[index] + ".txt");
        return font.get();
    }

    DialogTestApp& app;

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
    std::string data;
    std::map<int, std::unique_ptr<ImageFont>> loadedFonts;
};

// Players in the test's user folder, made in this order; none is current
// unless current names one.
inline void MakePlayers(std::initializer_list<const char*> names) {
    ProfileManager maker;
    for (const char* n : names) maker.CreatePlayer(n);
}

// The generated data set of this build.
inline std::string DataFolder() { return std::string(ZEST_TEST_BINARY_DIR) + "/data"; }

// The CRC of an 800 x 600 frame: a plain backdrop, then the widgets drawn
// once. Written as a PNG when the variable envVar names a file, and kept in
// frame when given.
inline uint32_t FrameCrc(DialogTestApp& app, const char* envVar, MemoryImage* frame = nullptr) {
    MemoryImage screen;
    screen.Create(800, 600);
    {
        Graphics g(&screen);
        g.SetColor(Color(52, 88, 60, 255));
        g.FillRect(0, 0, 800, 600);
    }
    app.wm().SetScreenImage(&screen);
    app.wm().MarkAllDirty();
    app.wm().DrawScreen();
    app.wm().SetScreenImage(nullptr);
    if (const char* out = std::getenv(envVar)) ImageLib::WritePNG(out, screen.GetBits(), 800, 600);
    if (frame) frame->SetBits(screen.GetBits(), 800, 600);
    const uint32_t* px = screen.GetBits();
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t i = 0; i < 800 * 600; ++i) {
        unsigned char b[4] = {uint8_t(px[i]), uint8_t(px[i] >> 8), uint8_t(px[i] >> 16), uint8_t(px[i] >> 24)};
        crc = crc32(crc, b, 4);
    }
    return uint32_t(crc);
}

}  // namespace Zest::test

#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/frontend/TAMessageBox.h"
#include "tests/game/support/FakeGameServices.h"
#include "tests/support/DialogTestApp.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {

// A font that draws nothing and writes down every string it is asked to
// draw, with its position (in the caller's coordinates) and colour; each
// character is 7 pixels wide. Copies share the log.
class LogFont : public Font {
public:
    struct Drawn {
        std::string text;
        int x, y;
        Color color;
    };
    explicit LogFont(std::shared_ptr<std::vector<Drawn>> sharedLog = std::make_shared<std::vector<Drawn>>())
        : log(std::move(sharedLog)) {
        ascent = 12;
        ascentPadding = 2;
        height = 16;
    }
    int StringWidth(const std::string& text) override { return 7 * int(text.size()); }
    void DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect&) override {
        (void)g;
        log->push_back({text, x, y, color});
    }
    Font* Duplicate() override { return new LogFont(*this); }
    std::shared_ptr<std::vector<Drawn>> log;
};

// Services that keep real dialogs: the registry is the test application's,
// and a message box asked for is made, added and focused as the game does.
// Everything is still written down in calls.
class KitServices : public FakeGameServices {
public:
    explicit KitServices(DialogTestApp& testApp) : app(testApp) {}
    void OpenMessageBox(const MessageBoxRequest& request) override {
        FakeGameServices::OpenMessageBox(request);
        auto* box = new TAMessageBox(*this, request);
        app.AddDialog(request.id, box);
        app.wm().SetFocus(box);
    }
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
    DialogTestApp& app;
};

// Writes down the answers a listener hears.
class AnswerLog : public ButtonListener {
public:
    void ButtonDepress(int id) override { ids.push_back(id); }
    std::vector<int> ids;
};

// The test application, the services and blank pictures of known sizes: every
// standard button is 3 cels of 30 x 20, a check box 20 x 20, a slider's
// track 266 x 10 and its thumb 10 x 10; backgrounds are sized per path.
class DialogKit {
public:
    DialogKit() {
        app.alsoTell = &services;
        button.Create(90, 20);
        checkbox.Create(20, 20);
        checkboxOn.Create(20, 20);
        track.Create(266, 10);
        thumb.Create(10, 10);
        for (const char* id :
             {"KORARES_IMAGE_BUTTON_YES", "KORARES_IMAGE_BUTTON_NO", "KORARES_IMAGE_BUTTON_OKAY",
              "KORARES_IMAGE_BUTTON_CANCEL", "KORARES_IMAGE_BUTTON_DONE", "KORARES_IMAGE_BUTTON_CREDITS"})
            services.images[id] = &button;
        services.images["KORARES_IMAGE_CHECKBOX"] = &checkbox;
        services.images["KORARES_IMAGE_CHECKBOX_ON"] = &checkboxOn;
        services.images["KORARES_IMAGE_SLIDER_TRACK"] = &track;
        services.images["KORARES_IMAGE_BUTTON_RADIO_ON"] = &thumb;
        services.pictureSizes["images/mdw/MDW_pop-up_small"] = {444, 404};
        services.pictureSizes["images/mdw/MDW_pop-up_large"] = {690, 560};
        services.pictureSizes["images/mdw/MDW_screen_credits"] = {800, 600};
        services.pictureSizes["images/mdw/MDW_pop-up_high-scores"] = {692, 520};
        for (int i : {2, 3, 4, 5}) services.fonts[i] = &fonts[i];
        for (auto& [i, f] : fonts) f.log = log;
    }
    // Lets a dialog's fade-in run to its end.
    void FadeIn() { app.Steps(30); }
    // Lets every fade-out run to its end and the closed dialogs go.
    void FadeOut() { app.Steps(60); }
    void Input(const std::function<void(ScriptedInput&)>& fn) {
        app.Input([&] {
            ScriptedInput input(app.wm());
            fn(input);
        });
    }
    void Key(int key) {
        Input([&](ScriptedInput& in) { in.Key(key); });
    }
    void Click(int x, int y) {
        Input([&](ScriptedInput& in) { in.Move(x, y).Click(x, y); });
    }
    // The strings drawn since the last call.
    std::vector<LogFont::Drawn> TakeDrawn() {
        auto out = *log;
        log->clear();
        return out;
    }
    // Draws the widget alone, at its own origin; gives the blits and fills.
    std::vector<RecordingImage::Op> Draw(Widget& w) {
        RecordingImage screen(800, 600);
        Graphics g(&screen);
        w.Draw(g);
        return screen.ops;
    }
    // The blits of a picture of this size, as "x,y".
    static std::vector<std::string> BlitsOfSize(const std::vector<RecordingImage::Op>& ops, int w, int h) {
        std::vector<std::string> out;
        for (const auto& op : ops)
            if (op.kind == "blit" && op.rect.width == w && op.rect.height == h)
                out.push_back(std::to_string(op.rect.x) + "," + std::to_string(op.rect.y));
        return out;
    }

    TestSupport::NullEnvironment env;
    DialogTestApp app;
    KitServices services{app};
    MemoryImage button, checkbox, checkboxOn, track, thumb;
    std::shared_ptr<std::vector<LogFont::Drawn>> log = std::make_shared<std::vector<LogFont::Drawn>>();
    std::map<int, LogFont> fonts{{2, LogFont()}, {3, LogFont()}, {4, LogFont()}, {5, LogFont()}};
};

}  // namespace Zest::test

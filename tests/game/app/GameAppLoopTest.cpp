#include <gtest/gtest.h>
#include <thread>
#include "framework/widgets/DynamicDialog.h"
#include "game/app/GameApp.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {
namespace {

// Dialog fades run on fractional updates, which the loop gives only while
// updates are paced by the display: with the game's own settings a dialog
// must fade in, fade out and go, through the real loop.
TEST(GameAppLoop, WithTheGamesSettingsADialogFadesAndGoesThroughTheRealLoop) {
    TestSupport::NullEnvironment env;
    GameApp app;
    app.mainThreadId = std::this_thread::get_id();
    app.loadingCompleteHandled = true;
    app.window.windowed = true;
    app.CreateMainWindow();
    auto* dialog = new DynamicDialog(0, 7, false);
    dialog->Resize(100, 100, 200, 100);
    app.AddDialog(7, dialog);
    EXPECT_EQ(app.pauseCount, 1);
    auto runFrames = [&](int frames, auto done) {
        bool updated = false;
        const int start = app.pacer.drawCount;
        for (int guard = 0; guard < 1000000 && !done() && app.pacer.drawCount - start < frames; ++guard)
            app.Step(updated);
        return app.pacer.drawCount - start;
    };
    dialog->StartIntro();
    runFrames(30, [&] { return !dialog->introRunning; });
    EXPECT_FALSE(dialog->introRunning);
    dialog->StartOutro(0);
    const int frames = runFrames(30, [&] { return app.GetDialog(7) == nullptr; });
    EXPECT_EQ(app.GetDialog(7), nullptr) << "still open after " << frames << " frames";
    EXPECT_EQ(app.pauseCount, 0);
}

}  // namespace
}  // namespace Zest::test

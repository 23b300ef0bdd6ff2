/*
 * Drives a whole GameApp inside TestSupport::NullEnvironment to check the tester report. A held
 * key chord ending in 122 writes a screenshot and a CR LF text report and has the platform shell
 * open the report. TesterReportText builds the same text directly. It adds game lines only while a
 * game view has been adopted, and recording lines only while a Recorder is open.
 */
#include <gtest/gtest.h>
#include <thread>
#include "framework/platform/FileSystem.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/Recorder.h"
#include "tests/game/support/FakeGameScreenView.h"
#include "tests/support/TestSupport.h"
#include "MeadowMashVersion.h"

using namespace Zest;

namespace {

// Builds only a key-down; since no key-up is ever sent, keys fed one after another stay held
// together as a chord.
MessageRecord Key(uint32_t vk) {
    MessageRecord m;
    m.message = MSG_KEYDOWN;
    m.wParam = vk;
    return m;
}

}  // namespace

TEST(TesterReport, F11WritesScreenshotAndReportAndOpensTheReport) {
    TestSupport::NullEnvironment env;
    GameApp app;
    app.mainThreadId = std::this_thread::get_id();
    app.widgetManager->Resize(800, 600);
    app.CreateMainWindow();
    app.screens->Request(ScreenManager::Action::Menu);
    app.screens->Apply();
    // Four key-downs with no releases, in this order; the last one completes the chord.
    for (uint32_t k : {17u, 18u, uint32_t('D'), 122u}) app.ReceiveMessage(Key(k));
    // The report is written from a deferred message, so the loop spins until
    // ProcessDeferredMessage reports it handled one; if none ever comes, this loop does not end.
    while (!app.ProcessDeferredMessage()) {
    }
    // Exactly one file is opened, the report; the screenshot beside it shares its name with ".png"
    // instead of ".txt".
    ASSERT_EQ(env.platform.nullShell->opened.size(), 1u);
    std::string report = env.platform.nullShell->opened[0];
    ASSERT_EQ(report.substr(report.size() - 4), ".txt");
    EXPECT_TRUE(IsReadableFile(report.substr(0, report.size() - 4) + ".png"));
    std::string text = TestSupport::ReadFileOrEmpty(report);
    // rfind with position 0 is a starts-with check: the tester fields are blank and the location
    // names the menu screen requested above.
    EXPECT_EQ(text.rfind("TESTER NAME: \r\n\r\nPROBLEM SUMMARY: \r\n\r\nLOCATION: Main Menu\r\n", 0), 0u) << text;
    for (const char* line :
         {"10) \r\n", "Product: Meadow Mash\r\n", "Build Num: " MEADOWMASH_BUILD_NUMBER "\r\n",
          "Build Date: " MEADOWMASH_BUILD_DATE "\r\n", "RELEASE BUILD\r\n",
          "3D-Mode is Off (3D is Unsupported on this system)\r\n", "Music Volume: 85\r\n", "Debug Keys Enabled: 1\r\n",
          "RegKey: Larkfield\\MeadowMash\r\n", "Settings Filename: hivesave.bin\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("banding"), std::string::npos) << "32-bit screens need no banding warning";
}

// With no game adopted the report has no game lines. After AdoptGame with the fake view, the
// report must end with two dashed rules followed by the view's values.
TEST(TesterReport, EndsWithTheGameBeingPlayed) {
    TestSupport::NullEnvironment env;
    FakeGameScreenView view;  // outlives the application, which holds it
    GameApp app;
    app.widgetManager->Resize(800, 600);
    std::string text = app.TesterReportText();
    EXPECT_EQ(text.find("Level: "), std::string::npos) << "no game, no game lines";

    // kModeRelaxed is printed as "Relaxed"; goalProgress and goal print as "12 of 30", progress
    // first.
    view.mode = kModeRelaxed;
    view.level = 7;
    view.score = 12340;
    view.lives = 3;
    view.secondsLeft = 41;
    view.goal = 30;
    view.goalProgress = 12;
    view.cols = 10;
    view.rows = 9;
    app.screens->AdoptGame(std::make_unique<Widget>(), &view);
    text = app.TesterReportText();
    const std::string tail =
        "-----------------------------------\r\n-----------------------------------\r\n"
        "Game Mode: Relaxed\r\nLevel: 7\r\nScore: 12340\r\nLives: 3\r\nSeconds Left: 41\r\n"
        "Goal: 12 of 30\r\nBoard: 10x9, state 1\r\n";
    // Guards the substr below, which would throw out_of_range if the text were shorter than the
    // tail.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The recording line appears only once a Recorder is open, and it names the recording file. The
// user-folder line is added only after userDirCopy is set.
TEST(TesterReport, NamesTheRecordingBeingMadeAndItsSavedFolder) {
    TestSupport::NullEnvironment env;
    GameApp app;
    app.widgetManager->Resize(800, 600);
    EXPECT_EQ(app.TesterReportText().find("Recording"), std::string::npos) << "no recording, no line";
    app.recorder = std::make_unique<Recorder>();
    std::string error;
    ASSERT_TRUE(app.recorder->Open(env.dir.File("rec.txt"), RecordingHeader{}, "", error)) << error;
    std::string text = app.TesterReportText();
    EXPECT_NE(text.find("\r\nRecording: " + env.dir.File("rec.txt") + "  (attach it to the report)\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("user folder"), std::string::npos) << "it started from an empty one";
    app.recorder->userDirCopy = env.dir.File("rec.txt.userdir");
    text = app.TesterReportText();
    EXPECT_NE(text.find("\r\nRecording's user folder: " + env.dir.File("rec.txt.userdir") + "  (attach it too)\r\n"),
              std::string::npos)
        << text;
}

#pragma once
#include <functional>
#include <thread>
#include <vector>
#include "framework/app/ZestAppBase.h"
#include "framework/widgets/DialogHost.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/TestSupport.h"

namespace Zest {

// An application with a pause count and the full dialog registry, stepped
// by hand: each Step is one loop step (an update and one fraction, then the
// safe-delete list). The dialogs find it as their pause host; alsoTell, when
// set, hears the same pause calls and music fades (the game's services under
// test).
class DialogTestApp : public ZestAppBase, public DialogHost {
public:
    DialogTestApp() {
        mainThreadId = std::this_thread::get_id();
        loadingCompleteHandled = true;
        widgetManager->Resize(800, 600);
    }
    void PauseGame(bool pause) override {
        pauseCount += pause ? 1 : -1;
        if (alsoTell) alsoTell->PauseGame(pause);
    }
    int GetPauseCount() const override { return pauseCount; }
    void FadeToMenuMusic() override {
        if (alsoTell) alsoTell->FadeToMenuMusic();
    }
    void OnModalDialogOpened() override { ++modalOpened; }
    void OnModalDialogClosed() override { ++modalClosed; }
    void ButtonDepress(int id) override { buttons.push_back(id); }
    bool ReduceMotion() const override { return reduceMotion; }
    bool reduceMotion = false;

    // One loop step: the update and a fractional update of f.
    void Step1(float f = 1.0f) {
        ++updateDepth;
        widgetManager->UpdateFrame();
        widgetManager->UpdateFrameFraction(f);
        --updateDepth;
        ProcessSafeDeleteList();
    }
    void Steps(int n, float f = 1.0f) {
        for (int i = 0; i < n; ++i) Step1(f);
    }
    // Input handled inside a loop step, as the message pump does.
    void Input(const std::function<void()>& fn) {
        ++updateDepth;
        fn();
        --updateDepth;
        ProcessSafeDeleteList();
    }
    WidgetManager& wm() { return *widgetManager; }

    int pauseCount = 0;
    DialogHost* alsoTell = nullptr;
    int modalOpened = 0, modalClosed = 0;
    std::vector<int> buttons;
};

}  // namespace Zest

#pragma once
#include <atomic>
#include <cstdint>
#include "framework/platform/WindowSystem.h"

namespace Zest {

// The loop's timing: fixed update steps of frameTimeMs, catching up after
// stalls (at most 200 ms of owed time, with a forced draw after every ten
// updates once loading is over), drawing when an update has happened or
// sleeping until the next step is due. Updates may instead be paced by the
// display's refresh (vsyncUpdates): one draw per refresh, as many updates as
// the refresh rate owes, and fractional updates in between; a display whose
// presents do not wait for the refresh is found out and paced by the clock.
// The debug keys can slow the game down (updateSpeed) or step it.
// A screen at rest (the last draw showed nothing new) rests restSteps steps
// at a time, woken early by input, and then runs the updates owed back to
// back: the same updates a second with a fraction of the wake-ups.
class LoopPacer {
public:
    // Where a loop step is.
    enum class LoopState : int32_t { Messages, ReadyToUpdate, Updated, StepDone };
    // Debug single-stepping: run freely, do one step, or stand still.
    enum class StepMode : int32_t { Run, OneStep, Paused };

    // What the pacer drives.
    class Client {
    public:
        virtual ~Client() = default;
        // One update step; false when none ran (the game is idle-paused).
        virtual bool Update() = 0;
        virtual void UpdateFraction(float fraction) = 0;
        // Draws and presents a frame when one is due; true when it did.
        virtual bool DrawFrame() = 0;
        virtual void ProcessSafeDeleteList() = 0;
        // Refresh pacing applies in full screen or when presents wait.
        virtual bool IsWindowedNow() const = 0;
        // Forced draws during a catch-up start once loading is over.
        virtual bool IsLoadingComplete() const = 0;
        // Sleeps up to ms unless input arrives first.
        virtual InputWait RestUntilInput(int32_t /*ms*/) { return InputWait::Unavailable; }
    };

    // The refresh rate the loop may use: the display's clamped to 60..100 Hz.
    static int32_t ClampRefreshRate(int32_t hz);

    // One timed step while the loop is ReadyToUpdate or Updated: an update, a
    // draw or a sleep. False only when a sleep was needed and not allowed.
    bool StepTimed(bool allowSleep, Client& client);
    bool RefreshPacingOn(bool windowedNow) const;
    // Whether the display's presents wait for the refresh (in full screen
    // the refresh paces the game only when they do).
    bool presentsWait = true;
    // Adds the real time since the last call, at most 200 ms in all.
    void AccumulateTime();
    // Counts a draw attempt that showed nothing new.
    void NothingDrawn() {
        lastDrawIdle = true;
        updatedSinceDraw = false;
        inputEndedRest = false;
    }
    // Windowed, presents cannot wait for the refresh: sleep out the rest of
    // the refresh period since the last present instead.
    void WaitForRefresh(bool windowedNow);
    // After a present that took from started to ended: while the loader runs
    // frames are spaced out so that it gets the processor.
    void ScheduleNextDraw(uint32_t started, uint32_t ended, bool loading);

    int32_t frameTimeMs = 10;
    // Steps a rest may last; 1 rests a step at a time.
    int32_t restSteps = 1;
    double updateSpeed = 1.0;
    bool vsyncUpdates = false;
    int32_t refreshRate = 100;
    // When not 0, the loop steps as on a display of this rate, paced by the
    // clock whatever the real display does: for runs that must step alike
    // everywhere (recordings and their replays).
    int32_t fixedRefreshRate = 0;
    bool vsyncBroken = false;
    int32_t vsyncStrikes = 0;
    uint32_t vsyncTestStartTick = 0;
    int32_t vsyncTestUpdates = 0;
    bool waitForVSync = false;
    bool softVSyncWait = true;
    double vsyncUpdateAcc = 0;
    double timeAccMs = 0;
    uint32_t lastAccTick = 0;
    int32_t updatesSinceDraw = 0;
    bool updatedSinceDraw = true;
    bool lastDrawIdle = false;
    // Input woke a rest: step by step until a draw shows nothing new again,
    // so that what the input changes is drawn at once.
    bool inputEndedRest = false;
    LoopState loopState = LoopState::Messages;
    StepMode stepMode = StepMode::Run;
    bool throttleForLoading = false;
    uint32_t lastDrawTick = 0;
    std::atomic<uint32_t> nextDrawTick{0};
    // Statistics.
    int32_t sleepCount = 0, drawCount = 0, updateCount = 0;
    int32_t drawTimeMs = 0, bltTimeMs = 0;

private:
    void RunRefreshPacingTest(uint32_t now);
    // Sleeps out the ms until the next step, or rests longer when the screen
    // is at rest; returns the time slept.
    int SleepOrRest(int ms, double stepMs, bool pacing, Client& client);
};

}  // namespace Zest

/*
 * Implements the loop timing. StepTimed is the driver: on each call it chooses an update, a draw
 * or a sleep from loopState, the time owed in timeAccMs and, under refresh pacing, the fractional
 * update balance in vsyncUpdateAcc. RunRefreshPacingTest times paced updates and sets vsyncBroken
 * when presents return too fast, which turns pacing off through RefreshPacingOn. SleepOrRest,
 * WaitForRefresh and ScheduleNextDraw do the waiting. All state sits in the pacer's public fields,
 * which the caller's draw code also reads and sets.
 */
#include "framework/app/LoopPacer.h"
#include <algorithm>
#include <cmath>
#include "framework/platform/Platform.h"

namespace Zest {

int32_t LoopPacer::ClampRefreshRate(int32_t hz) {
    // Below 60 the pacing maths still works, but 0 ("unknown") would divide
    // by zero and above 100 the game would run faster than 100 steps a second.
    return std::clamp(hz, 60, 100);
}

// Pacing needs vsync updates, no fixed rate, a last draw that showed something and a display not
// found broken. It also needs either a windowed window that truly waits for vsync, or a full
// screen whose presents wait.
bool LoopPacer::RefreshPacingOn(bool windowedNow) const {
    return vsyncUpdates && !fixedRefreshRate && !lastDrawIdle && !vsyncBroken &&
           (windowedNow ? waitForVSync && !softVSyncWait : presentsWait);
}

// A zero lastAccTick means not started, so the first call only records the tick. The unsigned
// difference stays right across a timer wrap; ticks 1000 then 1016 add 16 ms.
void LoopPacer::AccumulateTime() {
    uint32_t t = GetClock().TimerMs();
    if (lastAccTick == 0) {
        lastAccTick = t;
        return;
    }
    timeAccMs += double(uint32_t(t - lastAccTick));
    if (timeAccMs >= 200) timeAccMs = 200;
    lastAccTick = t;
}

void LoopPacer::RunRefreshPacingTest(uint32_t now) {
    // Ceiling of 1000/frameTimeMs: with 10 ms steps the test spans 100 updates, about a second.
    const int32_t updates = (frameTimeMs + 999) / frameTimeMs;
    if (++vsyncTestUpdates < updates) return;
    // Each paced update should take a refresh: well under that, presents do
    // not wait and the game would run fast.
    const double expectedMs = updates * 1000.0 / ClampRefreshRate(refreshRate);
    // For example, 100 updates at 60 Hz expect 1666.7 ms, so a span of 1500 ms or less is a
    // strike. A good span resets the strikes, and three in a row mark the display broken.
    if (uint32_t(now - vsyncTestStartTick) > 0.9 * expectedMs) {
        vsyncStrikes = 0;
    } else if (++vsyncStrikes >= 3) {
        vsyncBroken = true;
    }
    vsyncTestStartTick = now;
    vsyncTestUpdates = 0;
}

bool LoopPacer::StepTimed(bool allowSleep, Client& client) {
    Clock& clock = GetClock();
    const bool pacing = RefreshPacingOn(client.IsWindowedNow());
    // U is the updates owed per step (1 under clock pacing) and T the step's length in ms divided
    // by updateSpeed. For example, 10 ms steps at 60 Hz give U = 1000/600 ≈ 1.667 and T ≈ 16.67
    // ms.
    double U = 1, T = frameTimeMs / updateSpeed;
    if (vsyncUpdates) {
        int32_t rate = ClampRefreshRate(fixedRefreshRate ? fixedRefreshRate : refreshRate);
        U = 1000.0 / (double(frameTimeMs) * rate);
        T = (1000.0 / rate) / updateSpeed;
    }
    const uint32_t now = clock.TimerMs();
    int slept = 0;
    if (!pacing) AccumulateTime();

    enum { kUpdate, kDrawOrSleep, kDone } next = kDrawOrSleep;
    if (loopState == LoopState::ReadyToUpdate) {
        ++updatesSinceDraw;
        // With the usual speed, 10 updates without a draw force a draw once loading is over. Under
        // pacing, an update runs when none has run since the last draw, or when owed time reaches
        // three quarters of a step.
        if (updatesSinceDraw >= int32_t(std::ceil(updateSpeed * 10)) && client.IsLoadingComplete())
            next = kDrawOrSleep;
        else if (pacing)
            next = (!updatedSinceDraw || std::trunc(T * 0.75) <= timeAccMs) ? kUpdate : kDrawOrSleep;
        else
            next = timeAccMs < T ? kDrawOrSleep : kUpdate;
    } else if (loopState == LoopState::Updated) {
        // The first update already ran, so only U-1 is added, and each whole unit runs one more
        // update. With U ≈ 1.667 the balance goes 0.667, then 1.333, which runs one extra update
        // and leaves 0.333.
        vsyncUpdateAcc += U - 1;
        loopState = LoopState::StepDone;
        client.ProcessSafeDeleteList();
        while (vsyncUpdateAcc >= 1) {
            ++updatesSinceDraw;
            // A false Update stops the catch-up and leaves the balance owed.
            if (!client.Update()) break;
            client.ProcessSafeDeleteList();
            vsyncUpdateAcc -= 1;
        }
        client.UpdateFraction(float(U));
        client.ProcessSafeDeleteList();
        // One step's time is paid. The paced loop also takes off 0.2 ms and floors the balance at
        // 0.
        timeAccMs -= T;
        if (pacing) {
            timeAccMs -= double(0.2f);
            if (timeAccMs < 0) timeAccMs = 0;
        }
        next = kDone;
    }

    if (next == kUpdate) {
        if (updateSpeed == 1.0) RunRefreshPacingTest(now);
        if (client.Update()) {
            loopState = LoopState::Updated;
            updatedSinceDraw = true;
        } else {
            // Idle-paused: nothing runs and nothing is owed. Let the draw run
            // its idle check, sleep out a step and go back to the messages.
            loopState = LoopState::StepDone;
            updatesSinceDraw = 0;
            timeAccMs = 0;
            client.DrawFrame();
            if (!allowSleep) return false;
            ++sleepCount;
            clock.SleepMs(frameTimeMs);
            slept = frameTimeMs;
        }
    } else if (next == kDrawOrSleep) {
        loopState = LoopState::StepDone;
        updatesSinceDraw = 0;
        if (updatedSinceDraw) {
            client.DrawFrame();
        } else {
            // Rounded up: with a fractional step a truncated wait of 0 ms would
            // spin until the clock moves.
            int ms = int(std::ceil(T - timeAccMs));
            if (ms > 0) {
                if (!allowSleep) return false;
                ++sleepCount;
                slept = SleepOrRest(ms, T, pacing, client);
            }
        }
    }

    if (throttleForLoading) {
        // busy is the step's time not spent sleeping. The extra sleep is twice that minus what was
        // slept, capped at 250 ms, so loading runs about one busy ms for every two asleep.
        int busy = int(uint32_t(clock.TimerMs() - now)) - slept;
        int t = 2 * busy - slept;
        if (t > 250) t = 250;
        if (t >= 0) {
            if (!allowSleep) return false;
            clock.SleepMs(t);
        }
    }
    client.ProcessSafeDeleteList();
    return true;
}

int LoopPacer::SleepOrRest(int ms, double stepMs, bool pacing, Client& client) {
    Clock& clock = GetClock();
    // Only the free-running loop gets here (single steps sleep elsewhere).
    if (restSteps > 1 && lastDrawIdle && !inputEndedRest && !pacing && updateSpeed == 1.0 &&
        client.IsLoadingComplete()) {
        const uint32_t start = clock.TimerMs();
        // The rest spans restSteps steps less the time owed; 10 ms steps, restSteps 5 and 3 ms
        // owed give 47 ms.
        const InputWait wait = client.RestUntilInput(int(std::ceil(stepMs * restSteps - timeAccMs)));
        if (wait != InputWait::Unavailable) {
            inputEndedRest = wait == InputWait::Arrived;
            // The time actually rested is measured, since input may end it early; Unavailable
            // falls through to a plain sleep.
            return int(uint32_t(clock.TimerMs() - start));
        }
    }
    clock.SleepMs(ms);
    return ms;
}

void LoopPacer::WaitForRefresh(bool windowedNow) {
    if (!waitForVSync || !windowedNow || !softVSyncWait) return;
    Clock& clock = GetClock();
    // Only the rest of one refresh period is slept: at 60 Hz the period is 16 ms, so 5 ms after
    // the draw it sleeps 11.
    int period = 1000 / ClampRefreshRate(refreshRate);
    int since = int(clock.TimerMs() - lastDrawTick);
    if (since < period) clock.SleepMs(period - since);
}

void LoopPacer::ScheduleNextDraw(uint32_t started, uint32_t ended, bool loading) {
    if (loading) {
        int d = int(ended - started);
        // The next draw moves past the previous schedule by the present's duration (at least 15
        // ms) plus 35 ms; a 20 ms present adds 55. A schedule at or before ended, compared signed
        // across wraps, restarts at ended.
        uint32_t next = nextDrawTick.load() + uint32_t(std::max(d, 15) + 35);
        nextDrawTick = int32_t(next - ended) > 0 ? next : ended;
    } else {
        nextDrawTick = ended;
    }
}

}  // namespace Zest

/*
 * Time bar for a level. Update copies the timer's seconds into value and fill and fires the 30-
 * and 10-second alerts. StartMeter, PauseMeter and ResumeMeter drive the timer and the looping
 * warning sound together. The pause remembers whether the sound was playing, so a resume restarts
 * only what the pause stopped.
 */
#include "game/screen/HiveTimeMeter.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screen/LevelTimer.h"

namespace Zest {

HiveTimeMeter::HiveTimeMeter(int x, int y, LevelTimer* timer, Looks l, std::unique_ptr<LoopingSound> s)
    : Meter(x, y), looks(std::move(l)), timer(timer), sound(std::move(s)) {
    if (looks.bar) {
        width = looks.bar->GetWidth();
        height = looks.bar->GetHeight();
    }
    // The maximum is whatever the timer holds at this moment, so the timer must be Set before the
    // meter is built.
    maximum = timer ? timer->secondsLeft : 0;
    value = maximum;
    alertAnim.SetImage(looks.alert);
    alertAnim.SetAllFrameDelays(4);
    alertAnim.SetFrame(0);
    alertAnim.SetStopped(true);
    StartMeter();
}

HiveTimeMeter::~HiveTimeMeter() = default;

void HiveTimeMeter::StartMeter() {
    if (timer) {
        timer->Reset();
        timer->Start();
    }
    // Clearing both flags lets the alerts fire again on the next run.
    alert30 = alert10 = false;
    alertAnim.SetStopped(true);
    running = true;
    soundWasPlaying = false;
    if (sound) sound->Stop();
}

void HiveTimeMeter::PauseMeter() {
    if (timer) timer->Stop();
    if (sound && sound->IsPlaying()) {
        sound->Stop();
        soundWasPlaying = true;
    }
}

void HiveTimeMeter::ResumeMeter(bool restartTimer) {
    if (timer && restartTimer) timer->Start();
    if (soundWasPlaying) {
        soundWasPlaying = false;
        if (sound) sound->Loop();
    }
}

void HiveTimeMeter::StopAlertSound() {
    if (sound) sound->Stop();
}

bool HiveTimeMeter::AnimationDone() const {
    return alertAnim.finished || (alertAnim.maxLoops > 0 && alertAnim.loopsDone >= alertAnim.maxLoops);
}

void HiveTimeMeter::Update() {
    if (!running || !timer) return;
    value = timer->secondsLeft;
    // Equality on purpose: a time that jumps past 30 or 10 raises no alert.
    if (value == 30 && !alert30) {
        alert30 = true;
        if (sound) sound->Loop();
        alertAnim.Reset(true);
        alertAnim.SetStopped(false);
        // The 30-second alert plays its animation once; the 10-second alert below loops it.
        alertAnim.once = true;
    }
    if (value == 10 && !alert10) {
        alert10 = true;
        if (sound) sound->Loop();
        alertAnim.Reset(true);
        alertAnim.SetStopped(false);
        alertAnim.once = false;
    }
    // Keeps fill at most 1 if the timer holds more than it did when the meter was built.
    if (value > maximum) value = maximum;
    fill = Ratio();
    if (value <= 30 && !alertAnim.stopped) alertAnim.Tick();
    // Once alert30 has fired and the animation counts as done, both the animation and the sound
    // stop.
    if (alert30 && AnimationDone()) {
        alertAnim.SetStopped(true);
        if (sound) sound->Stop();
    }
    if (value == 0) {
        alertAnim.Reset(true);
        running = false;
        if (sound) sound->Stop();
    }
    // Time going back above a mark, as after a reset, re-arms that alert.
    if (value > 30) alert30 = false;
    if (value > 10) alert10 = false;
}

void HiveTimeMeter::Draw(Graphics& g) {
    if (!visible) return;
    if (looks.frame) g.DrawImage(looks.frame.get(), x, y);
    const int h = height;
    const int filled = Filled(h, fill);
    if (filled > 0 && looks.bar)
        g.DrawImage(looks.bar, x + 151, y + h - filled + 14, Rect(0, h - filled, width, filled));
    if (running && !alertAnim.stopped && !AnimationDone()) alertAnim.Draw(g, x + 157, y + 294);
}

void HiveTimeMeter::DrawPlate(Graphics& g) {
    if (looks.frame) g.DrawImage(looks.frame.get(), x, y);
    if (looks.plate) g.DrawImage(looks.plate.get(), x + 151, y + 11);
}

}  // namespace Zest

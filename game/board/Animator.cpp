/*
 * Animator moves a frame index through a strip of frameCount frames, one Tick per update. It
 * either wraps or ping-pongs, waits per-frame delays, and can switch to a sub-range after the
 * first pass. It stops at a loop limit or when its lifetime in ticks runs out. The setters
 * configure it, Reset restarts it, and TakeFrameChanged reports each frame change once.
 * ColorInterp2 blends two RGBA colours by elapsed time over a duration, and can restart or reverse
 * at the end.
 */
#include "game/board/Animator.h"
#include <algorithm>
#include <cmath>

namespace Zest {

// The lifetime counts every tick, whether or not the frame moves.
void Animator::Tick() {
    ++tickCount;
    if (lifetime > 0 && !stopped && !finished) {
        ++lifeTicks;
        if (lifeTicks >= lifetime) stopped = finished = true;
    }
    if (!stopped && !finished) {
        int delay = defaultDelay;
        // The per-frame table is used only for multi-frame strips and only when it covers the
        // current frame.
        if (!frameDelays.empty() && frameCount > 1 && frame >= 0 && frame < int(frameDelays.size()))
            delay = frameDelays[frame];
        int low = 0, high = frameCount;
        // In ping-pong, each leg counts as a loop, so the sub-range takes over only after one full
        // there-and-back.
        if (rangeOn && ((loopsDone >= 1 && !pingPong) || (loopsDone >= 2 && pingPong))) {
            low = rangeFirst;
            high = rangeLast;
        }
        // A zero or negative delay would divide by zero; it plays every tick.
        const bool due = delay <= 1 || tickCount % delay == 0;
        if (due && !(maxLoops != 0 && loopsDone > maxLoops)) {
            frameChanged = true;
            if (!pingPong) {
                frame += increment;
                if (frame >= high) {
                    // With 4 frames and increment 1, frame 3 becomes 4, which reaches high, so it
                    // wraps to 0 and loopsDone becomes 1.
                    frame = rangeOn ? rangeFirst : low;
                    ++loopsDone;
                    if (once || (maxLoops > 0 && loopsDone >= maxLoops)) stopped = finished = true;
                }
            } else if (!goingBack) {
                frame += increment;
                if (frame >= high) {
                    ++loopsDone;
                    // With high 4, the turn lands on frame 2, so the last frame is not shown
                    // twice.
                    frame = frameCount == 1 ? 0 : high - 2;
                    goingBack = true;
                    if (maxLoops > 0 && loopsDone >= maxLoops) stopped = finished = true;
                }
            } else {
                frame -= increment;
                if (frame < low) {
                    ++loopsDone;
                    frame = low + 1;
                    if (frameCount == 1) frame = 0;
                    goingBack = false;
                    if (once || (maxLoops > 0 && loopsDone >= maxLoops)) {
                        frame = low;
                        stopped = finished = true;
                    }
                }
            }
        }
    }
    // A single-frame animator never reports a change.
    if (frameCount == 1) frameChanged = false;
}

void Animator::Reset(bool wholeRange) {
    stopped = false;
    // Reset(false) keeps loopsDone and any sub-range, and only restarts the frame, stop flags and
    // lifetime.
    frame = step < 0 ? frameCount - 1 : 0;
    finished = false;
    lifeTicks = 0;
    if (wholeRange) {
        loopsDone = 0;
        rangeFirst = 0;
        rangeLast = frameCount;
        rangeOn = false;
    }
}

void Animator::SetRange(int first, int last) {
    rangeOn = true;
    rangeFirst = first;
    rangeLast = last;
}

void Animator::SetStep(int s) {
    step = s;
    if (s < 0) frame = frameCount - 1;
}

void Animator::SetLifetime(int updates) {
    lifetime = updates;
    lifeTicks = 0;
}

void Animator::SetColor(int r, int g, int b, int a) {
    colorOn = true;
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void Animator::SetFrameCount(int n) {
    frameCount = n;
    frame = step < 0 ? n - 1 : 0;
    // Rebuilds the whole delay table from defaultDelay, so any per-frame delays are lost. A
    // negative n gives an empty table.
    frameDelays.assign(std::max(n, 0), defaultDelay);
}

void Animator::SetLoopCount(int n) {
    maxLoops = n;
    loopsDone = 0;
}

void Animator::SetFrameDelay(int delay, int index) {
    // defaultDelay changes even when index is outside the table.
    if (index >= 0 && index < int(frameDelays.size())) frameDelays[index] = delay;
    defaultDelay = delay;
}

void Animator::SetAllFrameDelays(int delay) {
    defaultDelay = delay;
    std::fill(frameDelays.begin(), frameDelays.end(), delay);
}

bool Animator::TakeFrameChanged() {
    const bool c = frameChanged;
    frameChanged = false;
    return c;
}

void Animator::CopyFrom(const Animator& o) {
    lifetime = o.lifetime;
    lifeTicks = o.lifeTicks;
    tickCount = o.tickCount;
    loopsDone = o.loopsDone;
    stopped = o.stopped;
    pingPong = o.pingPong;
    goingBack = o.goingBack;
    once = o.once;
    finished = o.finished;
    frameChanged = o.frameChanged;
    defaultDelay = o.defaultDelay;
    maxLoops = o.maxLoops;
    rangeOn = o.rangeOn;
    rangeFirst = o.rangeFirst;
    rangeLast = o.rangeLast;
    step = o.step;
    increment = o.increment;
    offsetX = o.offsetX;
    offsetY = o.offsetY;
    colorOn = o.colorOn;
    std::copy(o.color, o.color + 4, color);
    // SetFrameCount runs after the copied fields, so the frame restarts at 0 or the last frame.
    // The delay table is rebuilt from the copied defaultDelay instead of the source's per-frame
    // delays.
    SetFrameCount(o.frameCount);
    SetImage(o.image);
}

bool Animator::Visible() const {
    if (!image || stopped || finished) return false;
    // Reaching the loop limit hides the animator even if it has not stopped.
    return !(maxLoops > 0 && loopsDone >= maxLoops);
}

void ColorInterp2::Update(float dt) {
    // A finished one-way fade from transparent black rests on colour B; the
    // tiles' faders spend nearly all their life here.
    if (!loop && !pingPong && elapsed > duration && !(colorA[0] | colorA[1] | colorA[2] | colorA[3])) {
        std::copy(colorB, colorB + 4, current);
        elapsed += dt;
        return;
    }
    // With duration 2 and elapsed 0.5, w is 0.25, so a forward fade gives 0.25·B + 0.75·A.
    const float w = elapsed / duration;
    float a, b;
    if (direction >= 1) {
        b = w;
        a = 1 - w;
    } else {
        b = 1 - w;
        a = w;
    }
    a = std::min(a, 1.0f);
    b = std::min(b, 1.0f);
    for (int i = 0; i < 4; ++i) current[i] = int(b * float(colorB[i]) + a * float(colorA[i]));
    elapsed += dt;
    // On looping it restarts from the start colour, and ping-pong also reverses direction.
    if (elapsed > duration) {
        if (loop) elapsed = 0;
        if (pingPong) {
            elapsed = 0;
            direction = -direction;
        }
    }
}

}  // namespace Zest

/*
 * Moves particles and animates tile frames. A particle advances by its speed along its direction,
 * speeds up by accel on each update, and dies when it leaves the play area or its life runs out. A
 * tile adds a frame clock that steps through the range set by SetAnim, looping, bouncing or
 * stopping once, and snaps its position to whole pixels.
 */
#include "game/board/HiveTile.h"
#include <cmath>
#include "framework/core/Rand.h"

namespace Zest {

namespace {
// Toward zero, without a library call for the everyday range.
inline float Trunc(float v) { return std::fabs(v) < 1e9f ? float(int(v)) : std::trunc(v); }
}  // namespace

// The move uses the speed from before this update. Going outside -60..860 by -60..660, or life
// falling below 0, sets life to 0 and returns false.
bool CParticle::Update(float dt) {
    const float s = speed;
    x += s * dirX;
    y += s * dirY;
    z += s * dirZ;
    life -= dt;
    speed = s + dt * accel;
    if (x >= -60 && x <= 860 && y >= -60 && y <= 660 && life >= 0) return true;
    life = 0;
    return false;
}

HiveTile::HiveTile() { fader.pingPong = false; }

void HiveTile::SetAnim(const AnimDef& def) {
    rangeOn = true;
    rangeFirst = def.first;
    rangeLast = def.last;
    once = !def.loop;
    pingPong = def.pingPong;
    step = 1;
    offsetX = float(def.offsetX);
    offsetY = float(def.offsetY);
    frame = def.first;
    stopped = false;
    finished = false;
}

// A bouncing range 2..5 plays 2, 3, 4, 5, 4, 3, 2, 3 and so on.
void HiveTile::StepFrame() {
    frame += step;
    if (step > 0 && frame > rangeLast) {
        if (pingPong) {
            step = -step;
            frame = rangeLast - 1 < rangeFirst ? rangeFirst : rangeLast - 1;
        } else if (once) {
            frame = rangeLast;
            finished = stopped = true;
        } else {
            frame = rangeFirst;
        }
    } else if (step < 0 && frame < rangeFirst) {
        // Turn at the bottom as well, so a flight never runs below its range.
        step = -step;
        frame = rangeFirst + 1 > rangeLast ? rangeFirst : rangeFirst + 1;
    }
}

// Leftover frame time is dropped, not carried over, because the clock resets to 0.
bool HiveTile::Update(float dt) {
    fader.Update(dt);
    frameClock += dt;
    if (frameClock >= frameTime) {
        if (!stopped && !finished) StepFrame();
        frameClock = 0;
    }
    const bool alive = CParticle::Update(dt);
    x = Trunc(x);
    y = Trunc(y);
    return alive && !finished;
}

void HiveTile::StartFlight() {
    if (flightPending) SetAnim(flightAnim);
}

bool PulseTile::Update(float dt) {
    pulse.Update(dt);
    return HiveTile::Update(dt);
}

// The first draw's parity picks the sign. The second draw, masked by CRAND_MAX and divided by
// 32767, gives the size.
float SymRand(int (*gen)()) {
    if (!gen) gen = CRand;
    const int r1 = gen();
    const int r2 = gen();
    const float v = float(r2 & CRAND_MAX) * (1.0f / 32767.0f);
    return (r1 % 2 == 0) ? -v : v;
}

}  // namespace Zest

/*
 * Queues tiles in an effect group, lets them go at the group's rate, and steps the ones in flight
 * until their own Update reports them done. It also reads each insect kind's flight settings from
 * an ini file into a table indexed by kind. ApplyMotion then copies one entry onto a tile and
 * marks it pending. Update's release step later calls StartFlight on it.
 */
#include "game/board/EffectGroup.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "framework/core/IniFile.h"
#include "game/board/HiveTile.h"

namespace Zest {

const char* const kMotionSections[9] = {"dragonfly", "ladybug",     "butterfly", "snail", "beetle",
                                        "bee",       "grasshopper", "firefly",   "ant"};

void EffectGroup::SetRate(float r) {
    rate = r;
    // A rate of 60 gives an interval of 1/60 s. A zero or negative rate gives infinity, so the
    // release test in Update never passes.
    interval = r > 0 ? 1.0f / r : std::numeric_limits<float>::infinity();
}

bool EffectGroup::Update(float dt) {
    // Without a rate nothing is released, and no time is saved up either: a
    // rate first set after a long idle spell would let everything go at once.
    if (rate > 0) clock += dt;
    if (clock >= interval) {
        // The number let go is the whole intervals in the clock, capped by the queue size. For
        // example, clock 0.04 s at 60 per second gives trunc(2.4) = 2. The clock then goes back to
        // 0, so the leftover fraction is dropped.
        const size_t k = std::min(waiting.size(), size_t(std::trunc(clock / interval)));
        for (size_t i = 0; i < k; ++i) {
            HiveTile* t = waiting.front();
            // The queue is taken from the front, so tiles fly in the order they were added.
            waiting.erase(waiting.begin());
            active.push_back(t);
            t->StartFlight();
        }
        clock = 0;
    }
    // The list is compacted in place, keeping order. Tiles whose Update returns false are dropped,
    // and marked dead when markDead is set.
    size_t keep = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        HiveTile* t = active[i];
        if (t->Update(dt)) {
            active[keep++] = t;
        } else if (markDead) {
            t->dead = true;
        }
    }
    active.resize(keep);
    return !waiting.empty() || !active.empty();
}

void EffectGroup::Draw(Graphics& g) {
    if (hidden) return;
    for (HiveTile* t : waiting) t->Draw(g);
    for (HiveTile* t : active) t->Draw(g);
}

MotionTable LoadMotion(const std::string& path) {
    MotionTable table{};
    IniFile ini;
    if (!ini.OpenRead(path)) return table;
    // Read in the file's section order: alphabetical.
    static const int order[9] = {8, 5, 4, 2, 0, 7, 6, 1, 3};
    for (int kind : order) {
        const char* s = kMotionSections[kind];
        MotionDef& m = table[kind];
        ini.ReadFloat(s, "dir", m.dir);
        ini.ReadFloat(s, "dirVar", m.dirVar);
        ini.ReadFloat(s, "rate", m.rate);
        ini.ReadFloat(s, "accel", m.accel);
        ini.ReadFloat(s, "fps", m.fps);
    }
    ini.Close();
    return table;
}

void ApplyMotion(HiveTile& t, const MotionDef& m, const AnimDef& flying) {
    // dir plus the random spread, in degrees, converted to radians. For example, dir 90 with no
    // spread gives the direction (1, 0).
    const double a = double(m.dir + SymRand() * m.dirVar) * M_PI / 180.0;
    // (0, -1) rotated by a.
    float dx = float(std::sin(a));
    float dy = float(-std::cos(a));
    // sin and cos already give a unit vector; the length check only keeps a zero length from
    // dividing.
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
        dx /= len;
        dy /= len;
    }
    t.dirX = dx;
    t.dirY = dy;
    t.dirZ = 0;
    t.life = 4;
    t.speed = m.rate;
    t.accel = m.accel;
    // No frame rate: the flight animation stands still.
    t.frameTime = m.fps != 0 ? 1.0f / m.fps : std::numeric_limits<float>::infinity();
    // Motion is only stored here; EffectGroup::Update starts it through StartFlight when the tile
    // is let go.
    t.flightPending = true;
    t.flightAnim = flying;
}

}  // namespace Zest

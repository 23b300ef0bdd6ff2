#pragma once
#include <array>
#include <cstdint>
#include "framework/graphics/Rect.h"

namespace Zest {

class FloatingTextList;
class HiveClassic;
class HiveTimeMeter;
class Meter;
class Widget;

// What the game screen draws: the board, the clock, the other meters, the
// rising texts, the pause's dimming and the tip.
struct ScreenView {
    const HiveClassic& board;
    const HiveTimeMeter& clock;
    std::array<const Meter*, 4> meters;
    const FloatingTextList& texts;
    bool paused;
    bool tipSeen;
    int width, height;
};

// The game screen's look as digests, so that a frame that would look the
// same is not drawn again: a board at rest under a still HUD is left as it
// is, and the clock and the hint's pulse, which change on their own, are
// drawn again in their own areas.
class ScreenLook {
public:
    // Marks on the screen what changed since the last call.
    void MarkChanges(Widget& screen, const ScreenView& view);
    // The next call marks the whole screen (the pause's dimming came or went).
    void Forget() { look = 0; }

    // Everything the screen's own drawing shows; 0 while something moves,
    // which changes every update.
    static uint64_t LookDigest(const ScreenView& view);
    // The time meter, which alone changes on a board at rest, and its area.
    static uint64_t ClockDigest(const HiveTimeMeter& clock);
    static Rect ClockArea(const HiveTimeMeter& clock);
    // The hint's pulsing marker, and its area with the tip's panel.
    static uint64_t HintDigest(const HiveClassic& board);
    static Rect HintArea(const ScreenView& view);

private:
    uint64_t look = 1, clock = 0, hint = 0;
};

}  // namespace Zest

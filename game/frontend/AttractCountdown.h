#pragma once

namespace Zest {

// How long the main menu has been left alone, in update steps of the fixed
// loop (not wall-clock time, so a scripted run sees the same count). Once it
// reaches kIdleSteps the menu plays a demo game.
class AttractCountdown {
public:
    // A minute at 100 updates a second.
    static constexpr int kIdleSteps = 6000;

    // One update step. alone: nothing covers the menu (no dialog, no pause);
    // anything covering it starts the count again. True on the one step that
    // completes the count.
    bool Step(bool alone) {
        if (!alone) {
            steps = 0;
            return false;
        }
        if (steps >= kIdleSteps) return false;
        return ++steps == kIdleSteps;
    }
    // The player did something: the count starts again.
    void Reset() { steps = 0; }
    int Steps() const { return steps; }

private:
    int steps = 0;
};

}  // namespace Zest

#pragma once
#include "game/board/Animator.h"

namespace Zest {

class Graphics;
class Image;

// One animation setting of a tile: an inclusive frame range, looping or
// stopping at its end, optionally back and forth, and a draw offset.
struct AnimDef {
    int first = 0, last = 0;
    bool loop = true;
    bool pingPong = false;
    int offsetX = 0, offsetY = 0;
};

// Position, direction, speed (pixels per update), acceleration (per second)
// and lifetime.
class CParticle {
public:
    virtual ~CParticle() = default;
    virtual bool Update(float dt);
    virtual void Draw(Graphics&) {}
    virtual void StartFlight() {}

    float x = 0, y = 0, z = 0;
    float dirX = 0, dirY = 0, dirZ = 0;
    float life = 120;
    float speed = 0;
    float accel = 0;
};

// A board sprite: a particle with its own time-stepped frames and a fade-in.
class HiveTile : public CParticle, public Animator {
public:
    HiveTile();
    using Animator::Draw;
    bool Update(float dt) override;
    void Draw(Graphics& g) override;
    void StartFlight() override;
    // Frames are every cel of the grid (rows x columns).
    void SetImage(Image* img) override;
    void SetAnim(const AnimDef& def);

    int kind = 0, col = 0, row = 0;
    bool dead = false;
    int targetX = 0, targetY = 0;
    int specialMark = 0;
    float frameClock = 0;
    float frameTime = 0;
    bool flightPending = false;
    AnimDef flightAnim;
    ColorInterp2 fader;
    bool obstacle = false;
    bool tinted = false;

protected:
    void StepFrame();
    void DrawCel(Graphics& g);
};

// The hint marker: a tile that pulses from transparent to opaque and back.
class PulseTile : public HiveTile {
public:
    using HiveTile::Draw;
    bool Update(float dt) override;
    void Draw(Graphics& g) override;

    ColorInterp2 pulse;
};

// A random float in [-1, 1] from the C-style generator (15-bit).
float SymRand(int (*gen)() = nullptr);

}  // namespace Zest

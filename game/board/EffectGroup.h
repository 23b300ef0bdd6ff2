#pragma once
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace Zest {

class Graphics;
class HiveTile;

// Releases waiting tiles at a steady rate and runs them until they die.
// Owns none of its tiles.
class EffectGroup {
public:
    void Add(HiveTile* t) { waiting.push_back(t); }
    void SetRate(float r);
    // True while any tile is waiting or in flight.
    bool Update(float dt);
    void Draw(Graphics& g);
    bool Finished() const { return waiting.empty() && active.empty(); }

    std::vector<HiveTile*> waiting;
    std::vector<HiveTile*> active;
    float rate = 0;
    // No release until a rate is set.
    float interval = std::numeric_limits<float>::infinity();
    float clock = 0;
    bool markDead = true;
    // Runs as ever but draws nothing: cleared tiles vanish at once, while
    // the game waits exactly as long as for the flights it would show.
    bool hidden = false;
};

// How one insect flies off when cleared.
struct MotionDef {
    float dir = 0;     // degrees, 0 = straight up
    float dirVar = 0;  // random spread either side, degrees
    float rate = 0;    // pixels per update
    float accel = 0;   // speed gained per second
    float fps = 0;     // flight animation frames per second
};

constexpr const char* kMotionIniPath = "HiveData/ini/HiveMotion.ini";

// Indexed by tile kind 0..8.
using MotionTable = std::array<MotionDef, 9>;

// The motion section of each kind 0..8.
extern const char* const kMotionSections[9];

// Reads the nine flights; a missing file or key leaves zeros.
MotionTable LoadMotion(const std::string& path = kMotionIniPath);

struct AnimDef;
// Gives the tile its flight (started later by StartFlight).
void ApplyMotion(HiveTile& t, const MotionDef& m, const AnimDef& flying);

}  // namespace Zest

#pragma once
#include <vector>

namespace Zest {

class Graphics;
class Image;

// Plays the cels of one image as frames, counted in update ticks.
class Animator {
public:
    Animator() = default;
    virtual ~Animator() = default;

    virtual void Tick();
    virtual void SetStopped(bool b) { stopped = b; }
    virtual void Reset(bool wholeRange);
    virtual void SetRange(int first, int last);
    virtual void SetStep(int s);
    virtual void SetLifetime(int updates);
    virtual void SetColor(int r, int g, int b, int a);
    virtual void ClearColor() { colorOn = false; }
    virtual void SetFrameCount(int n);
    virtual void SetImage(Image* img);
    virtual void DrawAt(Graphics& g, float x, float y, bool subpixel);
    virtual void Draw(Graphics& g, int x, int y);
    virtual void DrawStretched(Graphics& g, float x, float y, int w, int h);
    virtual void DrawScaled(Graphics& g, float x, float y, float scale);
    virtual void DrawRotated(Graphics& g, float x, float y, float angle, bool subpixel, int centreX, int centreY);
    virtual void SetRandomOrder(bool) {}
    virtual void SetLoopCount(int n);
    virtual void SetFrame(int n) { frame = n; }
    virtual void SetFrameDelay(int delay, int index);
    virtual void SetAllFrameDelays(int delay);
    virtual bool TakeFrameChanged();
    virtual void CopyFrom(const Animator& other);

    // Whether a draw would show anything.
    bool Visible() const;
    // The cel a draw shows.
    int CelToDraw() const { return frameCount == 1 ? 0 : frame; }

    int tickCount = 0;
    int frame = 0;
    int frameCount = 1;
    int defaultDelay = 1;
    int maxLoops = 0;
    int loopsDone = 0;
    int rangeFirst = 0, rangeLast = 0;
    int step = 1;
    int increment = 1;
    int lifetime = -1, lifeTicks = -1;
    float offsetX = 0, offsetY = 0;
    bool stopped = true;
    bool pingPong = false;
    bool goingBack = true;
    bool once = false;
    bool finished = false;
    bool frameChanged = true;
    bool rangeOn = false;
    bool colorOn = false;
    int color[4] = {0, 0, 0, 255};
    Image* image = nullptr;
    std::vector<int> frameDelays;

protected:
    // Wraps a draw in the additive glow when colorOn.
    template <class F>
    void WithGlow(Graphics& g, F&& draw);
};

// Blends between two colours over a time: once, looping or back and forth.
class ColorInterp2 {
public:
    void Update(float dt);
    // Graphics colour = current, tinting on; the caller turns tinting off.
    void Apply(Graphics& g) const;

    bool loop = false;
    bool pingPong = true;
    int colorA[4] = {0, 0, 0, 0};
    int colorB[4] = {255, 255, 255, 255};
    int current[4] = {0, 0, 0, 0};
    float duration = 1;
    float elapsed = 0;
    int direction = 1;
};

}  // namespace Zest

#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Rect.h"

namespace Zest {

class Font;

// The drawing state. Positions are offset by the translation and truncated
// toward zero; clipRect is in destination pixels.
class GraphicsState {
public:
    Image* destImage = nullptr;
    float transX = 0, transY = 0;
    Rect clipRect;
    Color color{0, 0, 0, 255};
    Font* font = nullptr;
    int32_t drawMode = DrawMode::Normal;
    bool tintImages = false;
    bool fastStretch = false;
    bool colorCodes = true;
};

// The drawing context. A context made for no image draws into a shared empty
// image, which is how text is measured without drawing. Copies share the
// image but start with an empty state stack.
class Graphics : public GraphicsState {
public:
    Graphics();
    explicit Graphics(Image* dest);
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics& other);
    virtual ~Graphics();

    void PushState();
    void PopState();
    size_t GetStateDepth() const { return stateStack.size(); }

    void SetFont(Font* f) { font = f; }
    Font* GetFont() const { return font; }
    void SetColor(const Color& c) { color = c; }
    const Color& GetColor() const { return color; }
    void SetDrawMode(int32_t mode) { drawMode = mode; }
    int32_t GetDrawMode() const { return drawMode; }
    void SetTintImages(bool on) { tintImages = on; }
    bool GetTintImages() const { return tintImages; }
    void SetFastStretch(bool on) { fastStretch = on; }
    bool GetFastStretch() const { return fastStretch; }
    void SetColorCodes(bool on) { colorCodes = on; }
    bool GetColorCodes() const { return colorCodes; }
    Image* GetDestImage() const { return destImage; }

    void Translate(float dx, float dy) {
        transX += dx;
        transY += dy;
    }
    void SetTranslation(float x, float y) {
        transX = x;
        transY = y;
    }
    // clipRect = clipRect ∩ (x + transX, y + transY, w, h)
    void IntersectClip(int32_t x, int32_t y, int32_t w, int32_t h);
    void IntersectClip(const Rect& r) { IntersectClip(r.x, r.y, r.width, r.height); }
    // Replaces the clip by (x + transX, y + transY, w, h) within the image.
    void SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void SetClipRect(const Rect& r) { SetClipRect(r.x, r.y, r.width, r.height); }
    // The whole image again.
    void ClearClipRect();
    const Rect& GetClipRect() const { return clipRect; }

    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void FillRect(const Rect& r) { FillRect(r.x, r.y, r.width, r.height); }
    // Outline covering (w + 1) x (h + 1) pixels.
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void DrawRect(const Rect& r) { DrawRect(r.x, r.y, r.width, r.height); }
    void ClearRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void ClearRect(const Rect& r) { ClearRect(r.x, r.y, r.width, r.height); }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    void DrawImage(Image* image, int32_t x, int32_t y);
    void DrawImage(Image* image, int32_t x, int32_t y, const Rect& srcRect);
    // Stretched into destRect (nearest neighbour when fastStretch is set).
    void DrawImage(Image* image, const Rect& destRect, const Rect& srcRect);
    void DrawImage(Image* image, const Rect& destRect) {
        if (image) DrawImage(image, destRect, image->GetRect());
    }
    void DrawImageSubpixel(Image* image, float x, float y, const Rect& srcRect);
    void DrawImageSubpixel(Image* image, float x, float y) {
        if (image) DrawImageSubpixel(image, x, y, image->GetRect());
    }
    // angle in radians, positive turns counter-clockwise on screen; the centre
    // is relative to (x, y).
    void DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY);
    void DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY,
                          const Rect& srcRect);
    void DrawImageRotated(Image* image, int32_t x, int32_t y, double angle, int32_t centerX, int32_t centerY);
    void DrawImageRotated(Image* image, int32_t x, int32_t y, double angle, int32_t centerX, int32_t centerY,
                          const Rect& srcRect);
    // Source rectangle mapped through matrix, centred on the rectangle, then
    // moved to (x, y).
    void DrawImageTransformed(Image* image, float x, float y, const Matrix3& matrix, const Rect& srcRect,
                              bool smooth = true);
    // vertices: 3 * count, positions relative to the translation.
    void DrawTriangles(Image* image, const TriVertex* vertices, int32_t count, bool smooth = true);

    void DrawCel(Image* image, int32_t x, int32_t y, int32_t column, int32_t row);
    void DrawCel(Image* image, const Rect& destRect, int32_t column, int32_t row);
    void DrawCel(Image* image, int32_t x, int32_t y, int32_t celIndex);
    void DrawCel(Image* image, const Rect& destRect, int32_t celIndex);

    // Nine-part box: corners unscaled, edges and centre tiled, cut by the
    // destination rectangle.
    void DrawTiledBox(const Rect& destRect, Image* image);
    void DrawTiledBox(const Rect& destRect, Image* image, const Rect& srcRect);

    // Text (DrawString, StringWidth, DrawTextRun, DrawWrappedText) is drawn
    // through the fonts library, which reads font and colorCodes from here.
    // Bodies in GraphicsText.cpp; all do nothing without a font.
    void DrawString(const std::string& text, int32_t x, int32_t y);
    int32_t StringWidth(const std::string& text);
    // justification: -1 left, 0 centre, 1 right. A negative length runs to
    // the end. Returns the width in pixels.
    int32_t DrawTextRun(const std::string& text, int32_t x, int32_t y, int32_t width, int32_t justification,
                        bool draw = true, int32_t start = 0, int32_t length = -1);
    // lineSpacing -1 is the font's. Returns the height in pixels.
    int32_t DrawWrappedText(const Rect& rect, const std::string& text, int32_t lineSpacing = -1,
                            int32_t justification = -1, int32_t* maxWidth = nullptr);

    // The colour blits use: the state colour when tinting, else white.
    Color ImageColor() const { return tintImages ? color : Color::White; }
    // A drawing position after translation, truncated toward zero.
    int32_t TransX(int32_t x) const;
    int32_t TransY(int32_t y) const;

private:
    std::vector<GraphicsState> stateStack;
};

}  // namespace Zest

#pragma once
#include <memory>
#include <string>
#include "framework/graphics/Font.h"

namespace Zest {

// A font of the system's own faces, for diagnostics and framework dialogs.
// Faces come from a fixed table over the DejaVu fonts, always at 96 DPI with
// light hinting, so every machine draws the same pixels.
class SysFont : public Font {
public:
    SysFont(const std::string& faceName, int pointSize, int charSet = 0, bool bold = false, bool italic = false,
            bool underline = false, bool useDevCaps = false);
    ~SysFont() override;
    SysFont(const SysFont&) = delete;
    SysFont& operator=(const SysFont&) = delete;

    // False when the face file could not be opened (the font then measures 0).
    bool IsValid() const;
    int StringWidth(const std::string& text) override;
    // Onto memory images only: the colour's RGB over the glyph coverage.
    void DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect& clip) override;
    Font* Duplicate() override;

    // The face file used for a face name.
    static std::string FacePath(const std::string& faceName, bool bold);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string faceName;
    int pointSize, charSet;
    bool bold, italic, underline, useDevCaps;
};

}  // namespace Zest

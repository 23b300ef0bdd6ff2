/*
 * Declares the glyph and layer data that descriptors fill (CharData, FontLayer, FontData) and the
 * font that draws from them (ImageFont). FontData owns its layers and may be shared by several
 * ImageFont objects. Each ImageFont keeps ActiveFontLayer entries that point back into those
 * layers. The entries are rebuilt on demand after any change to size, scale or tags.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "framework/fonts/DescParser.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"

namespace Zest {

class FatalErrorHandler;

// Data for one character in one layer, in the layer's own pixels at its pointSize. offsets move
// the glyph from the pen and baseline. order is added to the layer's baseOrder to pick the draw
// bucket.
struct CharData {
    Rect imageRect;
    int32_t offsetX = 0, offsetY = 0;
    // The row for this character as the first of a pair, indexed by the mapped following
    // character.
    std::array<int8_t, 256> kerning{};
    int32_t width = 0;
    int32_t order = 0;
};

// One stacked rendering of the font, such as a fill or an outline. Each active layer draws every
// character, and the widest advance decides the pen movement.
class FontLayer {
public:
    std::vector<std::string> requiredTags;
    std::vector<std::string> excludedTags;
    std::array<CharData, 256> chars{};
    // Per channel in RGBA order: colour = given * mult / 255 + add. A mult of 255 with an add of 0
    // leaves the given colour.
    int32_t colorMult[4] = {255, 255, 255, 255};
    int32_t colorAdd[4] = {0, 0, 0, 0};
    std::shared_ptr<Image> image;
    // -1 leaves the drawing context's mode unchanged.
    int32_t drawMode = -1;
    int32_t offsetX = 0, offsetY = 0;
    int32_t spacing = 0;
    // A maximum of -1 removes the upper bound. The default minimum of -1 admits every size from -1
    // up.
    int32_t minPointSize = -1, maxPointSize = -1;
    int32_t pointSize = 0;
    int32_t ascent = 0;
    int32_t ascentPadding = 0;
    // 0 makes the font use defaultHeight.
    int32_t height = 0;
    int32_t defaultHeight = 0;
    int32_t lineSpacingOffset = 0;
    int32_t baseOrder = 0;
};

// Loads a layer image by its resolved path; null when it cannot be read.
using FontImageLoader = std::function<std::shared_ptr<Image>(const std::string& path)>;
// Replaces the loader (null restores the one reading files from disk).
void SetFontImageLoader(FontImageLoader loader);

class FontData : public DescParser {
public:
    // Descriptor errors go to errors (none: they are only kept).
    explicit FontData(FatalErrorHandler* errors = nullptr);

    // The result of the last load.
    bool initialised = false;
    FatalErrorHandler* errors = nullptr;
    int32_t defaultPointSize = 0;
    // Applied to each character before any glyph, width or kerning lookup.
    std::array<uint8_t, 256> charMap{};
    // Owns the layers in creation order, which is their order within each draw bucket. layerMap
    // holds non-owning pointers under upper-cased names.
    std::vector<std::unique_ptr<FontLayer>> layers;
    std::map<std::string, FontLayer*> layerMap;
    std::string path;

    bool Load(const std::string& descriptorPath);
    // For readers of bytes in memory; errors name descriptorPath.
    bool LoadText(const std::string& text, const std::string& descriptorPath);
    // The older form: one layer over image, widths and ascent from text.
    bool LoadLegacy(std::shared_ptr<Image> image, const std::string& widthsText, const std::string& widthsPath);

protected:
    bool HandleCommand(ListDataElement& params) override;
    void ReportError(const std::string& text) override;

private:
    // A command's words, its name first.
    using Params = std::vector<DataElementPtr>;
    // A descriptor command: its word count with the name, and its handler. A layer command's
    // handler is given the layer its first parameter names.
    struct Command {
        const char* name;
        // Includes the command name.
        size_t words;
        bool (FontData::*run)(const Params& p);
        bool (FontData::*runOnLayer)(FontLayer& layer, const Params& p);
    };
    static const Command* FindCommand(const std::string& upperName);

    bool GetLayer(DataElement* e, FontLayer*& layer);
    bool GetPairList(DataElement* e, size_t arity, std::vector<std::vector<int32_t>>& out);
    bool ListSizesMatch(size_t a, size_t b);
    bool CharLengthsAre(const std::vector<std::string>& chars, size_t length);
    bool AddLayer(const std::string& name, const FontLayer* source);

    bool Define(const Params& p);
    bool CreateHorzSpanRectList(const Params& p);
    bool SetDefaultPointSize(const Params& p);
    bool SetCharMap(const Params& p);
    bool CreateLayer(const Params& p);
    bool CreateLayerFrom(const Params& p);

    template <std::vector<std::string> FontLayer::*Tags>
    bool LayerAddTags(FontLayer& layer, const Params& p);
    template <int32_t FontLayer::*Field>
    bool LayerSetInt(FontLayer& layer, const Params& p);
    template <int32_t (FontLayer::*Color)[4]>
    bool LayerSetColor(FontLayer& layer, const Params& p);
    template <int32_t CharData::*Field>
    bool LayerSetCharInts(FontLayer& layer, const Params& p);
    bool LayerPointRange(FontLayer& layer, const Params& p);
    bool LayerSetImage(FontLayer& layer, const Params& p);
    bool LayerSetDrawMode(FontLayer& layer, const Params& p);
    bool LayerSetOffset(FontLayer& layer, const Params& p);
    bool LayerSetKerningPairs(FontLayer& layer, const Params& p);
    bool LayerSetCharOffsets(FontLayer& layer, const Params& p);
    bool LayerSetImageMap(FontLayer& layer, const Params& p);
};

// A layer chosen for the font's current settings. rects index the mapped characters into image,
// which is the scaled strip or the layer's own image. layer points into FontData's layers, which
// the font keeps alive through its shared_ptr.
class ActiveFontLayer {
public:
    virtual ~ActiveFontLayer() = default;
    FontLayer* layer = nullptr;
    std::shared_ptr<Image> image;
    std::array<Rect, 256> rects{};
};

class ImageFont : public Font {
public:
    ImageFont(FatalErrorHandler* errors, const std::string& descriptorPath);
    // The older two-file form.
    ImageFont(std::shared_ptr<Image> image, const std::string& widthsPath);
    explicit ImageFont(std::shared_ptr<FontData> data);
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;

    int StringWidth(const std::string& text) override;
    int CharWidth(char c) override { return CharWidthKern(c, 0); }
    int CharWidthKern(char c, char previous) override;
    void DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect& clip) override;
    Font* Duplicate() override;

    int GetAscent() override {
        Prepare();
        return ascent;
    }
    int GetAscentPadding() override {
        Prepare();
        return ascentPadding;
    }
    int GetDescent() override {
        Prepare();
        return height - ascent;
    }
    int GetHeight() override {
        Prepare();
        return height;
    }
    int GetLineSpacingOffset() override {
        Prepare();
        return lineSpacingOffset;
    }
    int GetLineSpacing() override {
        Prepare();
        return height + lineSpacingOffset;
    }

    // Rebuilds unconditionally; Prepare calls it only when the layers are stale.
    virtual void GenerateActiveLayers();
    virtual void DrawStringEx(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect& clip,
                              std::vector<Rect>* rects, int* width);
    virtual void SetPointSize(int size);
    virtual int GetPointSize() { return pointSize; }
    virtual void SetScale(double s);
    virtual int GetDefaultPointSize() { return fontData->defaultPointSize; }
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    virtual std::string GetDefine(const std::string& name) { return fontData->GetDefine(name); }
    virtual void Prepare();

    bool IsInitialised() const { return fontData->initialised; }
    const std::string& GetErrorText() const { return fontData->GetErrorText(); }
    const std::shared_ptr<FontData>& GetFontData() const { return fontData; }
    const std::vector<std::unique_ptr<ActiveFontLayer>>& GetActiveLayers() {
        Prepare();
        return activeLayers;
    }

    // Draw commands available to one string.
    static constexpr int kMaxDrawCommands = 4096;

private:
    // Shared with duplicates. Changes made through GetFontData are not seen until a setter marks
    // the layers stale.
    std::shared_ptr<FontData> fontData;
    int32_t pointSize = 0;
    std::vector<std::string> tags;
    // Cleared by SetPointSize, SetScale, AddTag and RemoveTag.
    bool activeLayersValid = false;
    std::vector<std::unique_ptr<ActiveFontLayer>> activeLayers;
    // Multiplies the point-size ratio of every layer. 2.0 doubles all glyphs and metrics.
    double scale = 1.0;
};

}  // namespace Zest

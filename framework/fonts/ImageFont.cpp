/*
 * Reads font descriptors into FontData, a list of layers that each hold a glyph image with
 * per-character rectangles, offsets, widths, kerning and draw order, and lets ImageFont measure
 * and draw strings from them. Descriptor text goes through DescParser, whose HandleCommand here
 * looks the command up in a table and fills FontLayer fields. ImageFont picks the layers whose
 * point range and tags fit its settings and rescales their glyphs. The setters only clear
 * activeLayersValid, and Prepare rebuilds before any metric or drawing call. DrawStringEx queues
 * one command per character and layer into shared, lock-guarded buckets keyed by draw order, then
 * draws the buckets in ascending order.
 */
#include "framework/fonts/ImageFont.h"
#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>
#include "framework/core/FatalErrorHandler.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"

namespace Zest {

namespace {

// Guards gLoader. LoadLayerImage copies the loader under this lock and calls it after releasing
// it, so a slow loader does not block SetFontImageLoader.
std::mutex gLoaderMutex;
// Empty until set, and LoadLayerImage then falls back to LoadFromDisk.
FontImageLoader gLoader;

// Reads the file at the resolved path and copies its pixels into a palettized MemoryImage; null
// when the file cannot be read.
std::shared_ptr<Image> LoadFromDisk(const std::string& path) {
    auto picture = ImageLib::LoadImageFile(ResolvePath(path), true);
    if (!picture) return nullptr;
    auto image = std::make_shared<MemoryImage>();
    image->SetBits(picture->GetBits(), picture->width, picture->height);
    image->Palettize();
    return image;
}

// Widened to 64 bits so x + w cannot wrap: with x = 2147483640 and w = 100, the int32 sum would
// turn negative and pass the check.
bool RectInside(const Rect& r, const Image& image) {
    int64_t x = r.x, y = r.y, w = r.width, h = r.height;
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= image.width && y + h <= image.height;
}

// Maps a 0..1 colour real onto 0..255 by truncation, so 0.5 gives 127. The clamp keeps the
// conversion to int32 defined.
int32_t ColorValue(double v) {
    // Reals are unbounded in the language; keep the product representable.
    return int32_t(std::clamp(v * 255.0, -1.0e6, 1.0e6));
}

// Only the offsets set so far count: a later LayerSetCharOffsets leaves the height as it is.
int32_t TallestGlyph(const FontLayer& layer) {
    // Starts at 0, so glyphs that sit wholly above the top give a height of 0. A glyph 20 high
    // with offsetY 3 counts as 23.
    int64_t computed = 0;
    for (const CharData& cd : layer.chars)
        computed = std::max<int64_t>(computed, int64_t(cd.imageRect.height) + cd.offsetY);
    return int32_t(std::clamp<int64_t>(computed, INT32_MIN, INT32_MAX));
}

// Keeps the trailing separator, so "fonts/a.txt" gives "fonts/". A bare file name gives "", and
// images then resolve against the same base as the descriptor.
std::string DescriptorDirectory(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void SetFontImageLoader(FontImageLoader loader) {
    std::lock_guard<std::mutex> lock(gLoaderMutex);
    gLoader = std::move(loader);
}

// Resolves the loader first, so a loader set at any time applies to every later LAYERSETIMAGE.
static std::shared_ptr<Image> LoadLayerImage(const std::string& path) {
    FontImageLoader loader;
    {
        std::lock_guard<std::mutex> lock(gLoaderMutex);
        loader = gLoader;
    }
    return loader ? loader(path) : LoadFromDisk(path);
}

FontData::FontData(FatalErrorHandler* errorHandler) : errors(errorHandler) {
    // Identity mapping until SETCHARMAP or LoadLegacy changes entries.
    for (int i = 0; i < 256; ++i) charMap[i] = uint8_t(i);
}

// Without a handler nothing is shown here.
void FontData::ReportError(const std::string& text) {
    if (errors) errors->ShowFatalError(text);
}

bool FontData::Load(const std::string& descriptorPath) {
    // The path and header are set before parsing so that every error reported during the load
    // names this file.
    path = descriptorPath;
    errorHeader = "Font Descriptor Error in " + path + "\r\n";
    initialised = LoadDescriptor(descriptorPath);
    return initialised;
}

bool FontData::LoadText(const std::string& text, const std::string& descriptorPath) {
    path = descriptorPath;
    errorHeader = "Font Descriptor Error in " + path + "\r\n";
    initialised = LoadDescriptorText(text);
    return initialised;
}

// The widths text holds the space width, then the ascent, then pairs of character and width. For
// example "5 12 a 6 b 7" gives space a width of 5 and an ascent of 12, puts 'a' at x 0 with width
// 6, and puts 'b' at x 6 with width 7. Reading stops quietly at the first token that does not
// parse. The space character gets a width but no image rectangle.
bool FontData::LoadLegacy(std::shared_ptr<Image> image, const std::string& widthsText, const std::string& widthsPath) {
    path = widthsPath;
    errorHeader = "Font Descriptor Error in " + path + "\r\n";
    initialised = false;
    if (!image) return Error("Failed to Load Image");
    auto layer = std::make_unique<FontLayer>();
    layer->image = image;
    layer->defaultHeight = image->height;
    layer->ascent = image->height;

    std::istringstream in(widthsText);
    int32_t spaceWidth = 0;
    // With no leading number, no character gets a width and only the case fallback below runs.
    if (in >> spaceWidth) {
        layer->chars[' '].width = spaceWidth;
        int32_t ascentValue = 0;
        if (in >> ascentValue) {
            layer->ascent = ascentValue;
            int64_t x = 0;
            char c = 0;
            int32_t w = 0;
            // Stream extraction of a char skips whitespace, so a pair cannot name the space
            // character.
            while (in >> c >> w) {
                // Widths lay the glyphs side by side; each must stay inside the image.
                if (w < 0 || x + w > image->width) return Error("Image rectangle out of bounds");
                CharData& cd = layer->chars[uint8_t(c)];
                cd.width = w;
                cd.imageRect = Rect(int32_t(x), 0, w, image->height);
                x += w;
            }
        }
    }
    // Fills a missing case from the other one. If the widths list only 'a'..'z', then 'A' maps to
    // 'a'. A letter with widths in both cases, or in neither, keeps its own slot.
    for (int c = 'A'; c <= 'Z'; ++c) {
        int lower = c - 'A' + 'a';
        if (layer->chars[c].width == 0 && layer->chars[lower].width != 0)
            charMap[c] = uint8_t(lower);
        else if (layer->chars[lower].width == 0 && layer->chars[c].width != 0)
            charMap[lower] = uint8_t(c);
    }
    // The single layer is registered under the empty name.
    layerMap[""] = layer.get();
    layers.push_back(std::move(layer));
    initialised = true;
    return true;
}

// Looks the layer up case-insensitively. Every key in layerMap is stored upper-cased.
bool FontData::GetLayer(DataElement* e, FontLayer*& layer) {
    std::string name;
    if (!GetString(e, name)) return false;
    auto it = layerMap.find(UpperCase(name));
    if (it == layerMap.end()) return Error("Undefined Layer");
    layer = it->second;
    return true;
}

// Each item must itself be a list of exactly arity integers, e.g. (x y w h) when arity is 4.
// Results are appended to out.
bool FontData::GetPairList(DataElement* e, size_t arity, std::vector<std::vector<int32_t>>& out) {
    ListDataElement list;
    if (!GetListParam(e, list)) return false;
    for (auto& item : list.items) {
        std::vector<int32_t> values;
        if (!item->IsList() || !GetIntList(item.get(), values) || values.size() != arity)
            return errorText.empty() ? Error("Invalid Paramater Type") : false;
        out.push_back(values);
    }
    return true;
}

// Reports the mismatch and returns false.
bool FontData::ListSizesMatch(size_t a, size_t b) { return a == b ? true : Error("List Size Mismatch"); }

// The per-character commands skip characters of the wrong length and report them once the others are set.
bool FontData::CharLengthsAre(const std::vector<std::string>& chars, size_t length) {
    // Reports only once, at the first entry of the wrong length.
    for (const auto& c : chars)
        if (c.size() != length) return Error("Invalid Paramater Type");
    return true;
}

// A linear scan of a fixed table. words counts the command name too, so "DEFINE name value" is 3.
// Each entry has exactly one handler: run for global commands, and runOnLayer for commands whose
// first parameter names a layer.
const FontData::Command* FontData::FindCommand(const std::string& upperName) {
    static const Command kCommands[] = {
        {"DEFINE", 3, &FontData::Define, nullptr},
        {"CREATEHORZSPANRECTLIST", 4, &FontData::CreateHorzSpanRectList, nullptr},
        {"SETDEFAULTPOINTSIZE", 2, &FontData::SetDefaultPointSize, nullptr},
        {"SETCHARMAP", 3, &FontData::SetCharMap, nullptr},
        {"CREATELAYER", 2, &FontData::CreateLayer, nullptr},
        {"CREATELAYERFROM", 3, &FontData::CreateLayerFrom, nullptr},
        {"LAYERREQUIRETAGS", 3, nullptr, &FontData::LayerAddTags<&FontLayer::requiredTags>},
        {"LAYEREXCLUDETAGS", 3, nullptr, &FontData::LayerAddTags<&FontLayer::excludedTags>},
        {"LAYERPOINTRANGE", 4, nullptr, &FontData::LayerPointRange},
        {"LAYERSETPOINTSIZE", 3, nullptr, &FontData::LayerSetInt<&FontLayer::pointSize>},
        {"LAYERSETIMAGE", 3, nullptr, &FontData::LayerSetImage},
        {"LAYERSETDRAWMODE", 3, nullptr, &FontData::LayerSetDrawMode},
        {"LAYERSETCOLORMULT", 3, nullptr, &FontData::LayerSetColor<&FontLayer::colorMult>},
        {"LAYERSETCOLORADD", 3, nullptr, &FontData::LayerSetColor<&FontLayer::colorAdd>},
        {"LAYERSETASCENT", 3, nullptr, &FontData::LayerSetInt<&FontLayer::ascent>},
        {"LAYERSETASCENTPADDING", 3, nullptr, &FontData::LayerSetInt<&FontLayer::ascentPadding>},
        {"LAYERSETLINESPACINGOFFSET", 3, nullptr, &FontData::LayerSetInt<&FontLayer::lineSpacingOffset>},
        {"LAYERSETOFFSET", 3, nullptr, &FontData::LayerSetOffset},
        {"LAYERSETCHARWIDTHS", 4, nullptr, &FontData::LayerSetCharInts<&CharData::width>},
        {"LAYERSETSPACING", 3, nullptr, &FontData::LayerSetInt<&FontLayer::spacing>},
        {"LAYERSETIMAGEMAP", 4, nullptr, &FontData::LayerSetImageMap},
        {"LAYERSETCHAROFFSETS", 4, nullptr, &FontData::LayerSetCharOffsets},
        {"LAYERSETKERNINGPAIRS", 4, nullptr, &FontData::LayerSetKerningPairs},
        {"LAYERSETBASEORDER", 3, nullptr, &FontData::LayerSetInt<&FontLayer::baseOrder>},
        {"LAYERSETCHARORDERS", 4, nullptr, &FontData::LayerSetCharInts<&CharData::order>},
    };
    for (const Command& c : kCommands)
        if (upperName == c.name) return &c;
    return nullptr;
}

bool FontData::HandleCommand(ListDataElement& params) {
    const Params& p = params.items;
    const Command* command = FindCommand(UpperCase(static_cast<SingleDataElement&>(*p[0]).value));
    if (!command) return Error("Unknown Command");
    // A wrong count is reported before an unknown layer.
    if (p.size() != command->words) return Error("Invalid Number of Parameters");
    if (command->run) return (this->*command->run)(p);
    FontLayer* layer = nullptr;
    // GetLayer reports "Undefined Layer" itself, and the handler then never runs.
    return GetLayer(p[1].get(), layer) && (this->*command->runOnLayer)(*layer, p);
}

// The name must be a non-literal word. A list value is dereferenced, so names inside it are
// replaced by their definitions. A word that names a definition is copied, so "DEFINE B A" stores
// A's current value, and redefining A later leaves B unchanged. Anything else is stored as
// written. A repeated name replaces its earlier value.
bool FontData::Define(const Params& p) {
    if (p[1]->IsList()) return Error("Invalid Paramater Type");
    const std::string name = static_cast<SingleDataElement&>(*p[1]).value;
    if (IsLiteral(name)) return Error("Invalid Paramater Type");
    DataElementPtr value;
    if (p[2]->IsList()) {
        auto list = std::make_unique<ListDataElement>();
        if (!Dereference(static_cast<ListDataElement&>(*p[2]), *list)) return false;
        value = std::move(list);
    } else {
        const std::string& w = static_cast<SingleDataElement&>(*p[2]).value;
        DataElement* def = IsLiteral(w) ? nullptr : FindDefine(w);
        value = def ? def->Copy() : p[2]->Copy();
    }
    defines[UpperCase(name)] = std::move(value);
    return true;
}

// Builds rectangles side by side from a start rectangle (x y w h), whose own width is ignored.
// Start (10 2 _ 16) with widths (3 4) gives (10 2 3 16) and (13 2 4 16). The result is stored as a
// definition, for example for LAYERSETIMAGEMAP.
bool FontData::CreateHorzSpanRectList(const Params& p) {
    std::string name;
    std::vector<int32_t> rect, widths;
    if (!GetString(p[1].get(), name) || !GetIntList(p[2].get(), rect) || !GetIntList(p[3].get(), widths)) return false;
    if (rect.size() != 4) return Error("Invalid Paramater Type");
    auto list = std::make_unique<ListDataElement>();
    int64_t x = rect[0];
    for (int32_t w : widths) {
        auto r = std::make_unique<ListDataElement>();
        for (int64_t v : {x, int64_t(rect[1]), int64_t(w), int64_t(rect[3])})
            r->items.push_back(std::make_unique<SingleDataElement>(std::to_string(v)));
        list->items.push_back(std::move(r));
        x += w;
    }
    defines[UpperCase(name)] = std::move(list);
    return true;
}

bool FontData::SetDefaultPointSize(const Params& p) { return GetInt(p[1].get(), defaultPointSize); }

// Both lists must have the same length. Pairs that are not single characters are skipped, the rest
// are applied, and one error is then reported.
bool FontData::SetCharMap(const Params& p) {
    std::vector<std::string> from, to;
    if (!GetStringList(p[1].get(), from) || !GetStringList(p[2].get(), to)) return false;
    if (from.size() != to.size()) return Error("List Size Mismatch");
    bool bad = false;
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i].size() != 1 || to[i].size() != 1) {
            bad = true;
            continue;
        }
        charMap[uint8_t(from[i][0])] = uint8_t(to[i][0]);
    }
    return bad ? Error("Invalid Paramater Type") : true;
}

bool FontData::CreateLayer(const Params& p) {
    std::string name;
    return GetString(p[1].get(), name) && AddLayer(name, nullptr);
}

// The new layer copies every field of the source, including its tags and glyph data. It shares the
// source's image through the shared_ptr.
bool FontData::CreateLayerFrom(const Params& p) {
    std::string name;
    FontLayer* source = nullptr;
    return GetString(p[1].get(), name) && GetLayer(p[2].get(), source) && AddLayer(name, source);
}

bool FontData::AddLayer(const std::string& name, const FontLayer* source) {
    const std::string key = UpperCase(name);
    // Checked before the layer joins the list, so a refused copy is never drawn; reading goes on.
    if (layerMap.count(key)) {
        Error("Layer Already Exists");
        return true;
    }
    auto layer = source ? std::make_unique<FontLayer>(*source) : std::make_unique<FontLayer>();
    layerMap[key] = layer.get();
    layers.push_back(std::move(layer));
    return true;
}

// Tags are appended upper-cased, matching ImageFont::AddTag, and duplicates are kept. Repeated
// commands add to the list rather than replace it.
template <std::vector<std::string> FontLayer::*Tags>
bool FontData::LayerAddTags(FontLayer& layer, const Params& p) {
    std::vector<std::string> list;
    if (!GetStringList(p[2].get(), list)) return false;
    for (auto& t : list) (layer.*Tags).push_back(UpperCase(t));
    return true;
}

template <int32_t FontLayer::*Field>
bool FontData::LayerSetInt(FontLayer& layer, const Params& p) {
    return GetInt(p[2].get(), layer.*Field);
}

// Needs exactly four reals in red, green, blue, alpha order. 1.0 becomes 255 and 0 becomes 0.
template <int32_t (FontLayer::*Color)[4]>
bool FontData::LayerSetColor(FontLayer& layer, const Params& p) {
    std::vector<double> v;
    if (!GetDoubleList(p[2].get(), v)) return false;
    if (v.size() != 4) return Error("Invalid Paramater Type");
    for (int i = 0; i < 4; ++i) (layer.*Color)[i] = ColorValue(v[i]);
    return true;
}

// The list lengths are checked before any character is changed. Single-character entries are then
// applied, and entries of any other length are reported only afterwards.
template <int32_t CharData::*Field>
bool FontData::LayerSetCharInts(FontLayer& layer, const Params& p) {
    std::vector<std::string> chars;
    std::vector<int32_t> values;
    if (!GetStringList(p[2].get(), chars) || !GetIntList(p[3].get(), values) ||
        !ListSizesMatch(values.size(), chars.size()))
        return false;
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i].size() == 1) layer.chars[uint8_t(chars[i][0])].*Field = values[i];
    return CharLengthsAre(chars, 1);
}

// If the maximum fails to parse, the minimum has already been stored. A maximum of -1 means no
// upper bound in GenerateActiveLayers.
bool FontData::LayerPointRange(FontLayer& layer, const Params& p) {
    return GetInt(p[2].get(), layer.minPointSize) && GetInt(p[3].get(), layer.maxPointSize);
}

bool FontData::LayerSetImage(FontLayer& layer, const Params& p) {
    std::string file;
    if (!GetString(p[2].get(), file)) return false;
    // A path is treated as absolute when it starts with a slash or backslash, or has a drive colon
    // at index 1. Otherwise it is joined to the descriptor's directory, so "x.png" in
    // "fonts/f.txt" loads "fonts/x.png".
    bool absolute = (!file.empty() && (file[0] == '/' || file[0] == '\\')) || (file.size() >= 2 && file[1] == ':');
    auto image = LoadLayerImage(absolute ? file : DescriptorDirectory(path) + file);
    if (!image) return Error("Failed to Load Image");
    layer.image = image;
    return true;
}

bool FontData::LayerSetDrawMode(FontLayer& layer, const Params& p) {
    int32_t mode = 0;
    if (!GetInt(p[2].get(), mode)) return false;
    // Only 0 and 1 can be set. The layer's default of -1, which leaves the context's mode alone,
    // cannot be restored this way.
    if (mode != 0 && mode != 1) return Error("Invalid Paramater Type");
    layer.drawMode = mode;
    return true;
}

bool FontData::LayerSetOffset(FontLayer& layer, const Params& p) {
    std::vector<int32_t> v;
    if (!GetIntList(p[2].get(), v)) return false;
    if (v.size() != 2) return Error("Invalid Paramater Type");
    layer.offsetX = v[0];
    layer.offsetY = v[1];
    return true;
}

// A pair "ab" stores its value in the row of 'a' at column 'b'. Values are narrowed to int8_t, so
// only -128..127 keep their value.
bool FontData::LayerSetKerningPairs(FontLayer& layer, const Params& p) {
    std::vector<std::string> pairs;
    std::vector<int32_t> values;
    if (!GetStringList(p[2].get(), pairs) || !GetIntList(p[3].get(), values) ||
        !ListSizesMatch(values.size(), pairs.size()))
        return false;
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].size() == 2) layer.chars[uint8_t(pairs[i][0])].kerning[uint8_t(pairs[i][1])] = int8_t(values[i]);
    return CharLengthsAre(pairs, 2);
}

bool FontData::LayerSetCharOffsets(FontLayer& layer, const Params& p) {
    std::vector<std::string> chars;
    std::vector<std::vector<int32_t>> offsets;
    if (!GetStringList(p[2].get(), chars) || !GetPairList(p[3].get(), 2, offsets) ||
        !ListSizesMatch(offsets.size(), chars.size()))
        return false;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].size() != 1) continue;
        CharData& cd = layer.chars[uint8_t(chars[i][0])];
        cd.offsetX = offsets[i][0];
        cd.offsetY = offsets[i][1];
    }
    return CharLengthsAre(chars, 1);
}

bool FontData::LayerSetImageMap(FontLayer& layer, const Params& p) {
    std::vector<std::string> chars;
    std::vector<std::vector<int32_t>> rects;
    if (!GetStringList(p[2].get(), chars) || !GetPairList(p[3].get(), 4, rects) ||
        !ListSizesMatch(rects.size(), chars.size()))
        return false;
    // LAYERSETIMAGE must come first, since rectangles are checked against the image size.
    if (!layer.image) return Error("Layer image not set");
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].size() != 1) continue;
        Rect r(rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
        // Negative sizes are refused too, so no glyph ever reads outside its image.
        if (!RectInside(r, *layer.image)) return Error("Image rectangle out of bounds");
        layer.chars[uint8_t(chars[i][0])].imageRect = r;
    }
    // The height is recomputed over all 256 characters, including those set by earlier commands.
    layer.defaultHeight = TallestGlyph(layer);
    return CharLengthsAre(chars, 1);
}

// ---------------------------------------------------------------------------

ImageFont::ImageFont(FatalErrorHandler* errors, const std::string& descriptorPath)
    : fontData(std::make_shared<FontData>(errors)) {
    // A failed load still yields a font: it has no layers, IsInitialised is false, and the errors
    // went to the handler.
    fontData->Load(descriptorPath);
    pointSize = fontData->defaultPointSize;
    GenerateActiveLayers();
}

ImageFont::ImageFont(std::shared_ptr<Image> image, const std::string& widthsPath)
    : fontData(std::make_shared<FontData>()) {
    std::vector<uint8_t> bytes;
    std::string text;
    // An unreadable widths file leaves the text empty, so the layer has the image's height as
    // ascent and no widths. This form has no error handler.
    if (ReadWholeFile(ResolvePath(widthsPath), bytes)) text.assign(bytes.begin(), bytes.end());
    fontData->LoadLegacy(std::move(image), text, widthsPath);
    pointSize = fontData->defaultPointSize;
    GenerateActiveLayers();
}

// Shares the data, so several fonts can use one descriptor with different sizes and tags.
ImageFont::ImageFont(std::shared_ptr<FontData> data) : fontData(std::move(data)) {
    pointSize = fontData->defaultPointSize;
    GenerateActiveLayers();
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      fontData(other.fontData),
      pointSize(other.pointSize),
      tags(other.tags),
      activeLayersValid(other.activeLayersValid),
      scale(other.scale) {
    // Each active layer is copied, while its scaled image stays shared through the shared_ptr.
    // When the source was invalid, the list stays empty until Prepare rebuilds it.
    if (activeLayersValid) {
        for (const auto& a : other.activeLayers) activeLayers.push_back(std::make_unique<ActiveFontLayer>(*a));
    }
}

Font* ImageFont::Duplicate() { return new ImageFont(*this); }

// Only marks the layers stale; the rebuild happens on the next Prepare.
void ImageFont::SetPointSize(int size) {
    pointSize = size;
    activeLayersValid = false;
}

void ImageFont::SetScale(double s) {
    scale = s;
    activeLayersValid = false;
}

// Case-insensitive; returns false when the tag is already present.
bool ImageFont::AddTag(const std::string& tag) {
    if (HasTag(tag)) return false;
    tags.push_back(UpperCase(tag));
    activeLayersValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
    auto it = std::find(tags.begin(), tags.end(), UpperCase(tag));
    if (it == tags.end()) return false;
    tags.erase(it);
    activeLayersValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) {
    return std::find(tags.begin(), tags.end(), UpperCase(tag)) != tags.end();
}

void ImageFont::Prepare() {
    if (!activeLayersValid) GenerateActiveLayers();
}

// A layer is used when pointSize lies within its range, every required tag is on the font, and no
// font tag is in its excluded list. Its ratio r is scale * pointSize / layer pointSize, or just
// scale when the layer's pointSize is 0. With a layer size of 12, a font size of 18 and a scale of
// 1, r is 1.5, so an 8x10 glyph becomes 12x15. With no usable layer, every metric stays 0.
void ImageFont::GenerateActiveLayers() {
    activeLayers.clear();
    ascent = ascentPadding = height = lineSpacingOffset = 0;
    activeLayersValid = true;
    bool first = true;
    for (const auto& layerPtr : fontData->layers) {
        FontLayer* layer = layerPtr.get();
        if (pointSize < layer->minPointSize) continue;
        if (layer->maxPointSize != -1 && pointSize > layer->maxPointSize) continue;
        bool tagsOk = true;
        for (const auto& t : layer->requiredTags)
            if (std::find(tags.begin(), tags.end(), t) == tags.end()) tagsOk = false;
        for (const auto& t : tags)
            if (std::find(layer->excludedTags.begin(), layer->excludedTags.end(), t) != layer->excludedTags.end())
                tagsOk = false;
        if (!tagsOk) continue;

        auto active = std::make_unique<ActiveFontLayer>();
        active->layer = layer;
        const double r = layer->pointSize != 0 ? scale * pointSize / layer->pointSize : scale;
        // Builds one strip image: each character's scaled glyph is placed left to right at y 0, in
        // character-code order.
        if (r != 1.0 && layer->image) {
            int64_t total = 0, tallest = 0;
            for (int i = 0; i < 256; ++i) {
                const Rect& src = layer->chars[i].imageRect;
                // The clamps bound each glyph at 65536 pixels, so the 64-bit totals cannot
                // overflow across 256 glyphs.
                int64_t w = int64_t(std::clamp(r * src.width, 0.0, 65536.0));
                int64_t h = int64_t(std::clamp(r * src.height, 0.0, 65536.0));
                active->rects[i] = Rect(int32_t(std::min<int64_t>(total, INT32_MAX)), 0, int32_t(w), int32_t(h));
                total += w;
                tallest = std::max(tallest, h);
            }
            // A scale that would make an absurd image leaves the layer without glyphs.
            if (total > 0 && tallest > 0 && total <= ImageLib::kMaxImageSide && tallest <= ImageLib::kMaxImageSide) {
                auto scaled = std::make_shared<MemoryImage>();
                scaled->Create(int32_t(total), int32_t(tallest));
                Graphics g(scaled.get());
                for (int i = 0; i < 256; ++i) {
                    const Rect& src = layer->chars[i].imageRect;
                    if (src.width > 0 && src.height > 0 && active->rects[i].width > 0 && active->rects[i].height > 0)
                        g.DrawImage(layer->image.get(), active->rects[i], src);
                }
                scaled->Palettize();
                active->image = scaled;
            } else {
                // Zero-sized rectangles make DrawStringEx skip every glyph of this layer, while
                // its widths and metrics still count.
                active->rects.fill(Rect());
            }
        } else {
            // At ratio 1, or without an image, the layer's own image and rectangles are used
            // unchanged.
            active->image = layer->image;
            for (int i = 0; i < 256; ++i) active->rects[i] = layer->chars[i].imageRect;
        }

        auto scaledValue = [r](int32_t v) { return int32_t(std::clamp(r * v, -1.0e9, 1.0e9)); };
        const int32_t la = scaledValue(layer->ascent);
        // An explicit height wins. With a height of 0, defaultHeight is used, which comes from the
        // image map or the legacy image.
        const int32_t lh = scaledValue(layer->height != 0 ? layer->height : layer->defaultHeight);
        const int32_t lp = scaledValue(layer->ascentPadding);
        const int32_t ll = scaledValue(layer->lineSpacingOffset);
        // Across layers, ascent, height and line spacing offset take the largest value, and ascent
        // padding takes the smallest. The first layer seeds each value.
        ascent = first ? la : std::max(ascent, la);
        height = first ? lh : std::max(height, lh);
        ascentPadding = first ? lp : std::min(ascentPadding, lp);
        lineSpacingOffset = first ? ll : std::max(lineSpacingOffset, ll);
        if (first) {
            // The first layer's ascent and height are floored at 0, so ascents of -3 then 5 give
            // 0, then 5.
            ascent = std::max(0, la);
            height = std::max(0, lh);
        }
        first = false;
        activeLayers.push_back(std::move(active));
    }
}

// Both characters go through charMap. For each active layer, the value is its scaled advance plus
// the previous character's kerning entry for this one, plus the layer spacing, with the last two
// added only when previous is not 0. The largest value over all layers is returned, and it is
// never below 0. Advance 10, kerning -2 and spacing 1 at a layer size of 10 and a font size of 20
// give 20 + (-2) = 18.
int ImageFont::CharWidthKern(char c, char previous) {
    Prepare();
    const uint8_t mc = fontData->charMap[uint8_t(c)];
    const uint8_t mp = fontData->charMap[uint8_t(previous)];
    int64_t best = 0;
    for (const auto& a : activeLayers) {
        const FontLayer* layer = a->layer;
        const int32_t advance = layer->chars[mc].width;
        const int32_t kern = previous != 0 ? layer->chars[mp].kerning[mc] + layer->spacing : 0;
        double va, vk;
        if (layer->pointSize != 0) {
            va = double(pointSize) * scale * advance / layer->pointSize;
            vk = double(pointSize) * scale * kern / layer->pointSize;
        } else {
            va = scale * advance;
            vk = scale * kern;
        }
        int64_t value = int64_t(std::clamp(va, -1.0e9, 1.0e9)) + int64_t(std::clamp(vk, -1.0e9, 1.0e9));
        best = std::max(best, value);
    }
    return int(best);
}

// Each character is kerned against the one before it. The 64-bit sum is clamped into int range.
int ImageFont::StringWidth(const std::string& text) {
    int64_t width = 0;
    char previous = 0;
    for (char c : text) {
        width += CharWidthKern(c, previous);
        previous = c;
    }
    return int(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

void ImageFont::DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect& clip) {
    DrawStringEx(g, x, y, text, color, clip, nullptr, nullptr);
}

namespace {

// next links commands in the same order bucket into a list that keeps queue order. -1 ends the
// list.
struct DrawCommand {
    Image* image;
    int32_t x, y;
    Rect rect;
    int32_t mode;
    Color color;
    int32_t next;
};

// Shared by every image font, hence the lock around each drawn string.
std::mutex gFontLock;
// Fixed storage shared by every call. Head and tail hold pool indexes for each order 0..255, or -1
// when the bucket is empty.
DrawCommand gPool[ImageFont::kMaxDrawCommands];
int32_t gBucketHead[256];
int32_t gBucketTail[256];

int32_t Trunc(double v) { return int32_t(std::clamp(v, -1.0e9, 1.0e9)); }

}  // namespace

void ImageFont::DrawStringEx(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect& clip,
                             std::vector<Rect>* rects, int* width) {
    (void)clip;  // the context's own clip applies
    std::lock_guard<std::mutex> lock(gFontLock);
    // The buckets are reset on every call, because the previous string left its lists here.
    std::fill(std::begin(gBucketHead), std::end(gBucketHead), -1);
    std::fill(std::begin(gBucketTail), std::end(gBucketTail), -1);
    if (rects) rects->clear();
    // An uninitialised font draws nothing, reports a width of 0 and leaves rects empty.
    if (!fontData->initialised) {
        if (width) *width = 0;
        return;
    }
    Prepare();
    const bool oldTint = g.GetTintImages();
    const Color oldColor = g.GetColor();
    g.SetTintImages(true);

    int64_t pen = x;
    int32_t used = 0;
    const int given[4] = {color.red, color.green, color.blue, color.alpha};
    // Stops once kMaxDrawCommands commands are queued. That is characters times active layers, so
    // later characters are neither drawn nor counted in width.
    for (size_t i = 0; i < text.size() && used < kMaxDrawCommands; ++i) {
        const uint8_t c = fontData->charMap[uint8_t(text[i])];
        const uint8_t nx = i + 1 < text.size() ? fontData->charMap[uint8_t(text[i + 1])] : 0;
        int64_t extent = pen;
        for (const auto& a : activeLayers) {
            if (used >= kMaxDrawCommands) break;
            const FontLayer* layer = a->layer;
            const CharData& cd = layer->chars[c];
            const double f = layer->pointSize != 0 ? scale * pointSize / layer->pointSize : scale;
            int64_t drawX, drawY;
            // At ratio 1, integer arithmetic keeps positions exact.
            if (f == 1.0) {
                drawX = pen + int64_t(layer->offsetX) + cd.offsetX;
                // y is the baseline. With an ascent of 12, a character offsetY of 2 and y of 100,
                // the glyph top is at 90.
                drawY = y - (int64_t(layer->ascent) - cd.offsetY - layer->offsetY);
            } else {
                drawX = pen + Trunc(f * (double(layer->offsetX) + cd.offsetX));
                drawY = y - Trunc(f * (double(layer->ascent) - cd.offsetY - layer->offsetY));
            }
            const int32_t advance = Trunc(f * cd.width);
            // Kerning looks at the next character here, which uses the same pair row as
            // CharWidthKern's lookup from the previous character.
            const int32_t kern = nx != 0 ? Trunc(f * (double(cd.kerning[nx]) + layer->spacing)) : 0;
            int ch[4];
            for (int k = 0; k < 4; ++k)
                ch[k] = std::clamp(int(int64_t(given[k]) * layer->colorMult[k] / 255 + layer->colorAdd[k]), 0, 255);
            // Orders of 0 land in bucket 128, and negative sums draw earlier, that is underneath.
            // Within a bucket, commands draw in queue order: by character, then by layer.
            const int32_t order = int32_t(std::clamp<int64_t>(int64_t(layer->baseOrder) + cd.order + 128, 0, 255));
            DrawCommand& cmd = gPool[used];
            cmd.image = a->image.get();
            // The half range keeps later additions within int32.
            cmd.x = int32_t(std::clamp<int64_t>(drawX, INT32_MIN / 2, INT32_MAX / 2));
            cmd.y = int32_t(std::clamp<int64_t>(drawY, INT32_MIN / 2, INT32_MAX / 2));
            cmd.rect = a->rects[c];
            cmd.mode = layer->drawMode;
            cmd.color = Color(ch[0], ch[1], ch[2], ch[3]);
            cmd.next = -1;
            if (gBucketTail[order] < 0)
                gBucketHead[order] = used;
            else
                gPool[gBucketTail[order]].next = used;
            gBucketTail[order] = used;
            ++used;
            // Rectangles are listed in queue order, with the scaled glyph size, and include glyphs
            // that will be skipped as empty.
            if (rects) rects->push_back(Rect(cmd.x, cmd.y, cmd.rect.width, cmd.rect.height));
            // extent starts at pen, so a negative advance never moves the pen back, and with no
            // active layers the pen does not move.
            extent = std::max<int64_t>(extent, pen + advance + kern);
        }
        pen = std::clamp<int64_t>(extent, INT32_MIN / 2, INT32_MAX / 2);
    }
    if (width) *width = int(pen - x);

    for (int b = 0; b < 256; ++b) {
        for (int32_t idx = gBucketHead[b]; idx >= 0; idx = gPool[idx].next) {
            const DrawCommand& cmd = gPool[idx];
            // Empty glyphs, and layers whose scaled image was refused, are skipped.
            if (!cmd.image || cmd.rect.width <= 0 || cmd.rect.height <= 0) continue;
            g.SetColor(cmd.color);
            const int32_t oldMode = g.GetDrawMode();
            // A mode of -1 keeps the context's mode. The old mode is restored after each glyph.
            if (cmd.mode != -1) g.SetDrawMode(cmd.mode);
            g.DrawImage(cmd.image, cmd.x, cmd.y, cmd.rect);
            g.SetDrawMode(oldMode);
        }
    }
    // The caller's colour and tint setting are put back once all buckets are drawn.
    g.SetColor(oldColor);
    g.SetTintImages(oldTint);
}

}  // namespace Zest

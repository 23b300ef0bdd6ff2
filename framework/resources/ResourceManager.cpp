/*
 * Reads an XML resource manifest into per-kind tables of image, sound and font records, then loads
 * those records group by group into live objects. Parsing walks ResourceManifest, then Resources
 * sections whose id names the group, then Image, Sound, Font and SetDefaults entries, where
 * SetDefaults changes the path and id prefix for later entries. Loading keeps three map iterators
 * so LoadNextResource does one resource per call, images first, then sounds, then fonts, and
 * LoadResources simply drains it. Errors go through Fail, which keeps the first message until
 * StartLoadResources or ClearError resets it and makes later loading calls stop.
 */
#include "framework/resources/ResourceManager.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include "framework/audio/SoundManager.h"
#include "framework/fonts/DescParser.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"

namespace Zest {

// Clears both so IsLoaded, which looks only at font, turns false and this record lets go of its
// image.
void FontRes::Unload() {
    font.reset();
    image.reset();
}

FontRes::~FontRes() = default;

ResourceManager::ResourceManager(SoundManager* soundSink, FatalErrorHandler* errorHandler)
    : soundManager(soundSink), errors(errorHandler) {
    // Starting at end means a LoadNextResource before any StartLoadResources walks nothing.
    imageIt = images.end();
    soundIt = sounds.end();
    fontIt = fonts.end();
}

ResourceManager::~ResourceManager() = default;

bool ResourceManager::Fail(const std::string& text) {
    if (!hasFailed) {
        errorText = text;
        if (parser) {
            if (parser->GetCurrentLineNum() > 0) errorText += " on Line " + std::to_string(parser->GetCurrentLineNum());
            errorText += " in File '" + parseFileName + "'";
        }
        hasFailed = true;
    }
    return false;
}

std::string ResourceManager::FullPath(const std::string& path) const {
    // Absolute paths and an empty base pass through unchanged; "img/a.png" under base "data"
    // becomes "data/img/a.png".
    if (baseDir.empty() || path.empty() || path[0] == '/') return path;
    return baseDir + "/" + path;
}

std::shared_ptr<MemoryImage> ResourceManager::ReadImage(const std::string& path, uint32_t alphaColor) {
    // A replacement loader gets the raw manifest path and no alpha colour; only the disk route
    // applies FullPath and ResolvePath.
    if (loaders.loadImage) return loaders.loadImage(path);
    auto picture = ImageLib::LoadImageFile(ResolvePath(FullPath(path)), true, alphaColor);
    if (!picture) return nullptr;
    auto image = std::make_shared<MemoryImage>();
    image->SetBits(picture->GetBits(), picture->width, picture->height);
    return image;
}

bool ResourceManager::ParseResourcesFile(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(ResolvePath(FullPath(fileName)), bytes)) return Fail("Resource file not found: " + fileName);
    return ParseResourcesText(std::string(bytes.begin(), bytes.end()), fileName);
}

bool ResourceManager::ParseResourcesText(const std::string& bytes, const std::string& fileName) {
    XMLParser reader;
    reader.SetBytes(bytes);
    // parser points at this local reader only for the call's length; it is reset to nullptr before
    // returning so later Fail calls stop appending line and file.
    parser = &reader;
    std::string shownName = fileName;
    // Backslashes become slashes only in the name shown in error text.
    std::replace(shownName.begin(), shownName.end(), '\\', '/');
    parseFileName = shownName;
    XMLElement e;
    bool ok = true;
    // Anything before the first start tag is skipped; that first start tag must be
    // ResourceManifest.
    for (;;) {
        if (!reader.NextElement(e)) {
            ok = reader.HasFailed() ? Fail(reader.GetErrorText()) : Fail("Expecting ResourceManifest tag");
            break;
        }
        if (e.type != XMLElementType::Start) continue;
        if (e.value != "ResourceManifest") ok = Fail("Expecting ResourceManifest tag");
        break;
    }
    // Each Resources section is consumed through its end tag by ParseGroup; the closing
    // ResourceManifest tag is neither Start nor Text so it is passed over, and running out of
    // input ends the loop as success.
    while (ok) {
        if (!reader.NextElement(e)) {
            if (reader.HasFailed()) ok = Fail(reader.GetErrorText());
            break;
        }
        if (e.type == XMLElementType::Start) {
            if (e.value != "Resources") {
                ok = Fail("Invalid Section '" + e.value + "'");
                break;
            }
            auto id = e.attributes.find("id");
            if (id == e.attributes.end() || id->second.empty()) {
                ok = Fail("No id specified.");
                break;
            }
            ok = ParseGroup(id->second);
        } else if (e.type == XMLElementType::Text) {
            ok = Fail("Element Not Expected '" + e.value + "'");
        }
    }
    parser = nullptr;
    // hasFailed is not reset on entry, so a failure recorded before this call also makes it report
    // false.
    return ok && !hasFailed;
}

// Each entry must be a start tag immediately followed by its end tag, so a self-closing tag or an
// empty pair is accepted and any nested content fails; input ending inside a group counts as
// success.
bool ResourceManager::ParseGroup(const std::string& group) {
    XMLElement e;
    for (;;) {
        if (!parser->NextElement(e)) {
            if (parser->HasFailed()) return Fail(parser->GetErrorText());
            return true;
        }
        if (e.type == XMLElementType::End) return true;
        if (e.type == XMLElementType::Text) return Fail("Element Not Expected '" + e.value + "'");
        if (e.type != XMLElementType::Start) continue;
        if (e.value != "Image" && e.value != "Sound" && e.value != "Font" && e.value != "SetDefaults")
            return Fail("Invalid Section '" + e.value + "'");
        if (!ParseEntry(e, group)) return false;
        XMLElement end;
        if (!parser->NextElement(end)) {
            if (parser->HasFailed()) return Fail(parser->GetErrorText());
            return Fail("Unexpected element found.");
        }
        if (end.type != XMLElementType::End) return Fail("Unexpected element found.");
    }
}

static std::string StripTrailingSlash(std::string s) {
    if (!s.empty() && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

// C conversions from the start and after every comma: "" gives one 0.
static std::vector<int32_t> ReadIntList(const std::string& s) {
    std::vector<int32_t> out;
    size_t start = 0;
    for (;;) {
        // strtol stops at the first non-digit, so "1,x,3" gives {1, 0, 3}; values are narrowed to
        // 32 bits without the clamp ReadInt applies.
        out.push_back(int32_t(std::strtol(s.c_str() + start, nullptr, 10)));
        size_t comma = s.find(',', start);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

static int32_t ReadInt(const std::string& s) {
    long v = std::strtol(s.c_str(), nullptr, 10);
    // Out-of-range numbers saturate: "99999999999" gives 2147483647 where long is 64-bit.
    return int32_t(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

bool ResourceManager::ParseEntry(XMLElement& e, const std::string& group) {
    auto& a = e.attributes;
    auto has = [&](const char* k) { return a.count(k) != 0; };
    if (e.value == "SetDefaults") {
        if (has("path")) {
            // An empty path stays empty rather than becoming the root.
            std::string p = StripTrailingSlash(a["path"]);
            defaultPath = p.empty() ? std::string() : p + "/";
        }
        // One trailing slash is dropped, so "ui/" and "ui" give the same prefix.
        if (has("idprefix")) idPrefix = StripTrailingSlash(a["idprefix"]);
        return true;
    }
    if (!has("path")) return Fail("No path specified.");
    const std::string rawPath = a["path"];
    // A path starting with '!' skips the default path; others are prefixed, so "a.png" under
    // SetDefaults path "img" becomes "img/a.png".
    std::string path = (!rawPath.empty() && rawPath[0] == '!') ? rawPath : defaultPath + rawPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string id;
    if (has("id")) {
        id = idPrefix + a["id"];
    } else {
        // Without an id the file name minus its directory and last extension is used:
        // "img\ship.big.png" gives "ship.big", plus the prefix.
        size_t slash = rawPath.find_last_of("/\\");
        std::string name = slash == std::string::npos ? rawPath : rawPath.substr(slash + 1);
        size_t dot = name.find_last_of('.');
        if (dot != std::string::npos) name = name.substr(0, dot);
        id = idPrefix + name;
    }

    auto fill = [&](BaseRes& r) {
        r.id = id;
        r.path = path;
        r.group = group;
        r.attributes = a;
        // Records from "!program" are never loaded by LoadNextResource and are left out of
        // per-group counts.
        r.fromProgram = rawPath == "!program";
    };

    if (e.value == "Image") {
        auto r = std::make_unique<ImageRes>();
        fill(*r);
        r->allowAlpha = !has("noalpha");
        r->palettizeAllowed = !has("nopal");
        r->hintA4R4G4B4 = has("a4r4g4b4");
        r->hintA8R8G8B8 = has("a8r8g8b8");
        r->hintMinSubdivide = has("minsubdivide");
        r->keepSurface = has("ddsurface");
        r->purgeBits = has("nobits");
        r->purgeBits2d = has("nobits2d");
        r->purgeBits3d = has("nobits3d");
        // nobits always purges, nobits2d only without acceleration and nobits3d only with it; the
        // accelerated flag is read at parse time, so SetLoaders must come before parsing for it to
        // count.
        r->purgeAfterLoad = r->purgeBits || (r->purgeBits2d && !loaders.accelerated) ||
                            (r->purgeBits3d && loaders.accelerated);
        // These get the default path but neither the '!' check nor backslash replacement the main
        // path has.
        if (has("alphaimage")) r->alphaImage = defaultPath + a["alphaimage"];
        if (has("alphagrid")) r->alphaGrid = defaultPath + a["alphagrid"];
        if (has("variant")) r->variant = a["variant"];
        // Read as hex with the top byte dropped: "FF00FF00" gives 0x00FF00.
        if (has("alphacolor")) r->alphaColor = uint32_t(std::strtoul(a["alphacolor"].c_str(), nullptr, 16)) & 0xFFFFFF;
        // Grids below one cel would divide by zero when drawn.
        if (has("rows")) r->rows = std::max(1, ReadInt(a["rows"]));
        if (has("cols")) r->cols = std::max(1, ReadInt(a["cols"]));
        // A cel is at least one pixel: a grid finer than the largest picture
        // the decoders take is a mistake, and would size per-cel tables hugely.
        if (r->rows > ImageLib::kMaxImageSide || r->cols > ImageLib::kMaxImageSide)
            return Fail("Invalid rows or cols.");
        if (has("anim")) {
            std::string anim = UpperCase(a["anim"]);
            AnimationType type;
            if (anim == "NONE")
                type = AnimationType::None;
            else if (anim == "ONCE")
                type = AnimationType::Once;
            else if (anim == "LOOP")
                type = AnimationType::Loop;
            else if (anim == "PINGPONG")
                type = AnimationType::PingPong;
            else
                return Fail("Invalid animation type.");
            r->animation.type = type;
            if (type != AnimationType::None) {
                if (has("framedelay")) r->animation.frameDelay = ReadInt(a["framedelay"]);
                int32_t begin = has("begindelay") ? ReadInt(a["begindelay"]) : 0;
                int32_t end = has("enddelay") ? ReadInt(a["enddelay"]) : 0;
                if (has("perframedelay")) r->animation.perFrameDelays = ReadIntList(a["perframedelay"]);
                if (has("framemap")) r->animation.frameMap = ReadIntList(a["framemap"]);
                // Setup receives the larger of rows and cols, e.g. 8 for a 1-row, 8-column strip,
                // and begin and end delays default to 0.
                r->animation.Setup(std::max(r->rows, r->cols), begin, end);
            }
        }
        // On a duplicate id the new record is discarded and the first definition kept.
        if (images.count(id)) return Fail("Resource already defined.");
        images[id] = std::move(r);
        return true;
    }
    if (e.value == "Sound") {
        auto r = std::make_unique<SoundRes>();
        fill(*r);
        if (has("volume")) r->volume = std::strtod(a["volume"].c_str(), nullptr);
        if (has("pan")) r->pan = ReadInt(a["pan"]);
        if (sounds.count(id)) return Fail("Resource already defined.");
        sounds[id] = std::move(r);
        return true;
    }
    // Only Font can reach here, since ParseGroup passes just four tag names and SetDefaults
    // returned earlier.
    auto r = std::make_unique<FontRes>();
    fill(*r);
    if (has("image")) r->imagePath = a["image"];
    if (has("tags")) r->tags = a["tags"];
    if (fonts.count(id)) return Fail("Resource already defined.");
    fonts[id] = std::move(r);
    return true;
}

void ResourceManager::StartLoadResources(const std::string& group) {
    // Each loading stage reports its own first error.
    hasFailed = false;
    errorText.clear();
    // An empty group means every group, as the wanted check below shows.
    currentGroup = group;
    imageIt = images.begin();
    soundIt = sounds.begin();
    fontIt = fonts.begin();
}

bool ResourceManager::LoadResources(const std::string& group) {
    StartLoadResources(group);
    while (LoadNextResource()) {
    }
    // A group is recorded as loaded only when no resource in it failed.
    if (hasFailed) return false;
    loadedGroups.insert(group);
    return true;
}

bool ResourceManager::LoadNextResource() {
    if (hasFailed) return false;
    auto wanted = [&](const BaseRes& r) {
        return !r.fromProgram && !r.IsLoaded() && (currentGroup.empty() || r.group == currentGroup);
    };
    for (; imageIt != images.end(); ++imageIt)
        if (wanted(*imageIt->second)) return LoadImage(*(imageIt++)->second);
    for (; soundIt != sounds.end(); ++soundIt)
        if (wanted(*soundIt->second)) return LoadSound(*(soundIt++)->second);
    for (; fontIt != fonts.end(); ++fontIt)
        if (wanted(*fontIt->second)) return LoadFont(*(fontIt++)->second);
    return false;
}

// Upper-casing makes "A.png" and "a.PNG" share one cached image; the newline separates path from
// variant.
static std::string CacheKey(const std::string& path, const std::string& variant) {
    return UpperCase(path) + "\n" + UpperCase(variant);
}

bool ResourceManager::LoadImage(ImageRes& res) {
    bool isNew = false;
    std::shared_ptr<MemoryImage> image;
    if (loaders.getSharedImage) {
        image = loaders.getSharedImage(res.path, res.variant, res.alphaColor, isNew);
    } else {
        auto& slot = imageCache[CacheKey(res.path, res.variant)];
        if (!slot) {
            slot = ReadImage(res.path, res.alphaColor);
            // isNew only when this call read the file, so the alpha merges below run once per
            // shared image, not once per record using it.
            isNew = slot != nullptr;
        }
        image = slot;
        // A failed read is removed so a later attempt reads again instead of finding a cached
        // null.
        if (!image) imageCache.erase(CacheKey(res.path, res.variant));
    }
    if (!image) return Fail("Failed to load image: " + res.path);

    if (isNew && !res.alphaImage.empty()) {
        auto alpha = ReadImage(res.alphaImage, 0xFFFFFF);
        if (!alpha) return Fail("Failed to load image: " + res.alphaImage);
        if (alpha->width != image->width || alpha->height != image->height)
            return Fail("AlphaImage size mismatch between " + res.path + " and " + res.alphaImage);
        uint32_t* dst = image->GetBits();
        const uint32_t* src = alpha->GetBits();
        // The low 8 bits of each alpha-image pixel become the top 8 bits of the image pixel; the
        // lower 24 bits are kept.
        for (int64_t i = 0; i < int64_t(image->width) * image->height; ++i)
            dst[i] = (dst[i] & 0xFFFFFF) | ((src[i] & 0xFF) << 24);
        image->MarkBitsChanged();
    }
    if (isNew && !res.alphaGrid.empty()) {
        auto alpha = ReadImage(res.alphaGrid, 0xFFFFFF);
        if (!alpha) return Fail("Failed to load image: " + res.alphaGrid);
        // One alpha cel is tiled over the grid: a 256x64 image with 4 columns and 1 row needs a
        // 64x64 alpha image; pixels past celW*cols or celH*rows left by uneven division keep their
        // alpha.
        const int32_t celW = image->width / res.cols, celH = image->height / res.rows;
        if (alpha->width != celW || alpha->height != celH)
            return Fail("GridAlphaImage size mismatch between " + res.path + " and " + res.alphaGrid);
        uint32_t* dst = image->GetBits();
        const uint32_t* src = alpha->GetBits();
        for (int32_t y = 0; y < celH * res.rows; ++y)
            for (int32_t x = 0; x < celW * res.cols; ++x) {
                uint32_t& p = dst[int64_t(y) * image->width + x];
                p = (p & 0xFFFFFF) | ((src[int64_t(y % celH) * celW + x % celW] & 0xFF) << 24);
            }
        image->MarkBitsChanged();
    }
    image->AnalyseAlpha();
    res.image = image;
    if (res.palettizeAllowed) image->Palettize();
    if (res.animation.type != AnimationType::None) image->animation = std::make_unique<ImageAnimation>(res.animation);
    image->numRows = res.rows;
    image->numCols = res.cols;
    if (res.purgeAfterLoad) image->DropBits();
    return true;
}

bool ResourceManager::LoadSound(SoundRes& res) {
    int32_t id = -1;
    if (loaders.loadSound) {
        id = loaders.loadSound(res.path);
    } else if (soundManager) {
        id = soundManager->LoadSound(ResolvePath(FullPath(res.path)));
    } else {
        // No sound manager: only check that a file the sound manager would read exists.
        for (const char* ext : {"", ".wav", ".ogg", ".au"})
            if (IsReadableFile(ResolvePath(FullPath(res.path) + ext))) {
                // The id handed out is one above every id seen so far, because nextSoundId is
                // raised below, so each found file gets a distinct id.
                id = nextSoundId;
                break;
            }
    }
    if (id < 0) return Fail("Failed to load sound: " + res.path);
    // volume -1 and pan 0 are the defaults meaning the manifest gave none, so nothing is applied.
    if (res.volume >= 0) {
        if (loaders.setBaseVolume)
            loaders.setBaseVolume(id, res.volume);
        else if (soundManager)
            soundManager->SetBaseVolume(unsigned(id), res.volume);
    }
    if (res.pan != 0) {
        if (loaders.setBasePan)
            loaders.setBasePan(id, res.pan);
        else if (soundManager)
            soundManager->SetBasePan(unsigned(id), res.pan);
    }
    res.soundId = id;
    nextSoundId = std::max(nextSoundId, id + 1);
    return true;
}

bool ResourceManager::LoadFont(FontRes& res) {
    std::unique_ptr<ImageFont> font;
    // Three sources: an image font from imagePath, a copy of another font named after "!ref:", or
    // a descriptor file read from the path.
    if (!res.imagePath.empty()) {
        auto image = ReadImage(res.imagePath, 0xFFFFFF);
        if (!image) return Fail("Failed to load image: " + res.imagePath);
        res.image = image;
        font = std::make_unique<ImageFont>(image, FullPath(res.path));
    } else if (res.path.rfind("!ref:", 0) == 0) {
        // The named font must already be loaded; fonts load in id order, so a ref to an id sorting
        // later fails unless it was loaded in an earlier pass.
        const std::string name = res.path.substr(5);
        auto it = fonts.find(name);
        if (it == fonts.end() || !it->second->font) return Fail("Ref font not found: " + name);
        auto* source = dynamic_cast<ImageFont*>(it->second->font.get());
        if (!source) return Fail("Ref font not found: " + name);
        font.reset(static_cast<ImageFont*>(source->Duplicate()));
    } else {
        font = std::make_unique<ImageFont>(errors, FullPath(res.path));
    }
    if (!font->IsInitialised()) {
        res.image.reset();
        return Fail("Failed to load font: " + res.path);
    }
    std::string tag;
    // The appended comma flushes the last tag: "bold, big" adds "bold" and "big".
    for (char c : res.tags + ",") {
        if (c == ',' || c == ' ' || c == '\r' || c == '\n' || c == '\t') {
            if (!tag.empty()) font->AddTag(tag);
            tag.clear();
        } else {
            tag += c;
        }
    }
    res.font = std::move(font);
    return true;
}

// Records stay in the tables, so a group can be loaded again later.
void ResourceManager::DeleteResources(const std::string& group) {
    auto unload = [&](auto& map) {
        for (auto& [id, r] : map)
            if (group.empty() || r->group == group) r->Unload();
    };
    unload(images);
    unload(sounds);
    unload(fonts);
    if (group.empty())
        loadedGroups.clear();
    else
        loadedGroups.erase(group);
}

int ResourceManager::GetNumResources(const std::string& group) const {
    // An empty group counts every record, including "!program" ones the per-group count leaves
    // out.
    if (group.empty()) return int(images.size() + sounds.size() + fonts.size());
    int n = 0;
    auto count = [&](const auto& map) {
        for (const auto& [id, r] : map)
            if (r->group == group && !r->fromProgram) ++n;
    };
    count(images);
    count(sounds);
    count(fonts);
    return n;
}

std::shared_ptr<MemoryImage> ResourceManager::GetImage(const std::string& id) const {
    auto it = images.find(id);
    // A known id whose image is not yet loaded also yields null.
    return it == images.end() ? nullptr : it->second->image;
}

int32_t ResourceManager::GetSound(const std::string& id) const {
    auto it = sounds.find(id);
    return it == sounds.end() ? -1 : it->second->soundId;
}

Font* ResourceManager::GetFont(const std::string& id) const {
    auto it = fonts.find(id);
    return it == fonts.end() ? nullptr : it->second->font.get();
}

// Each Throw variant records the message through Fail, which keeps it only if no earlier failure
// is pending, then throws.
std::shared_ptr<MemoryImage> ResourceManager::GetImageThrow(const std::string& id) {
    auto image = GetImage(id);
    if (!image) {
        const std::string text = "Image resource not found: " + id;
        Fail(text);
        throw ResourceManagerException(text);
    }
    return image;
}

int32_t ResourceManager::GetSoundThrow(const std::string& id) {
    int32_t sound = GetSound(id);
    if (sound < 0) {
        const std::string text = "Sound resource not found: " + id;
        Fail(text);
        throw ResourceManagerException(text);
    }
    return sound;
}

Font* ResourceManager::GetFontThrow(const std::string& id) {
    Font* font = GetFont(id);
    if (!font) {
        const std::string text = "Font resource not found: " + id;
        Fail(text);
        throw ResourceManagerException(text);
    }
    return font;
}

}  // namespace Zest

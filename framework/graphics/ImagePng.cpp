#include <png.h>
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "framework/graphics/ImageDecodeCommon.h"

namespace Zest::ImageLib {

namespace {

thread_local size_t lastPngPeak = 0;

// Everything the libpng calls touch lives here, in plain storage, so that a
// library error (a longjmp back into the function that called setjmp)
// never skips a destructor.
struct PngRead {
    const uint8_t* data;
    size_t size;
    size_t pos;
    size_t nextChunk;  // where the next chunk header starts
    size_t held;       // what libpng holds now
    size_t peak;       // the most it asked to hold at once
    char message[160];
    uint32_t* pixels;  // owned by the caller once set
    png_bytep* rows;   // owned by the caller once set
    png_uint_32 width, height;
};

void PngError(png_structp png, png_const_charp text) {
    auto* ctx = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(ctx->message, sizeof ctx->message, "PNG error: %s", text ? text : "unknown");
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* ctx = static_cast<PngRead*>(png_get_io_ptr(png));
    if (ctx->size - ctx->pos < n) png_error(png, "truncated file");
    // libpng takes memory for a chunk as soon as it has read the length in
    // its header, before any of the data: a chunk that claims more than the
    // file holds stops here, when its header is read.
    while (ctx->nextChunk < ctx->pos + n) {
        const size_t at = ctx->nextChunk;
        if (ctx->size - at < 12) png_error(png, "truncated file");
        const uint8_t* p = ctx->data + at;
        const size_t length = (size_t(p[0]) << 24) | (size_t(p[1]) << 16) | (size_t(p[2]) << 8) | p[3];
        if (length > ctx->size - at - 12) png_error(png, "a chunk runs past the end of the file");
        ctx->nextChunk = at + 12 + length;
    }
    std::memcpy(out, ctx->data + ctx->pos, n);
    ctx->pos += n;
}

// libpng's memory goes through these, counted, and refused past a budget
// no real picture comes near (libpng keeps a few rows and the inflate state;
// the pixels are ours).
constexpr size_t kPngWorkingMemory = size_t(64) << 20;
constexpr size_t kPngAllocHeader = alignof(std::max_align_t);

png_voidp PngAlloc(png_structp png, png_alloc_size_t n) {
    auto* ctx = static_cast<PngRead*>(png_get_mem_ptr(png));
    const size_t asked = ctx->held + n;
    ctx->peak = std::max(ctx->peak, asked < ctx->held ? SIZE_MAX : asked);
    if (n > kPngWorkingMemory || asked > kPngWorkingMemory) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(n + kPngAllocHeader));
    if (!block) return nullptr;
    std::memcpy(block, &n, sizeof n);
    ctx->held = asked;
    return block + kPngAllocHeader;
}

void PngFree(png_structp png, png_voidp p) {
    if (!p) return;
    auto* block = static_cast<uint8_t*>(p) - kPngAllocHeader;
    size_t n;
    std::memcpy(&n, block, sizeof n);
    static_cast<PngRead*>(png_get_mem_ptr(png))->held -= n;
    std::free(block);
}

// Chunks the game never reads, and which may carry large or compressed
// payloads: libpng skips them without taking memory for them.
constexpr png_byte kSkippedChunks[] = "iCCP\0sPLT\0tEXt\0zTXt\0iTXt\0eXIf\0pCAL\0sCAL";

bool ReadPng(PngRead* ctx) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, ctx, PngError, PngWarning, ctx, PngAlloc,
                                               PngFree);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // One chunk, or what a compressed one inflates to, takes at most this.
    png_set_chunk_malloc_max(png, kPngChunkMax);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, int(sizeof kSkippedChunks / 5));
    png_set_read_fn(png, ctx, PngReadBytes);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (uint64_t(w) * h > uint64_t(kMaxImagePixels)) png_error(png, "picture too large");
    int colorType = png_get_color_type(png, info);
    png_set_expand(png);
    // 16-bit channels would not fit the 8-bit picture.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row size");
    ctx->width = w;
    ctx->height = h;
    ctx->pixels = new uint32_t[size_t(w) * h];
    ctx->rows = new png_bytep[h];
    for (png_uint_32 y = 0; y < h; ++y) ctx->rows[y] = reinterpret_cast<png_bytep>(ctx->pixels + size_t(y) * w);
    png_read_image(png, ctx->rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct PngWrite {
    std::string* out;
    char message[160];
};

void PngWriteBytes(png_structp png, png_bytep bytes, png_size_t n) {
    auto* ctx = static_cast<PngWrite*>(png_get_io_ptr(png));
    ctx->out->append(reinterpret_cast<const char*>(bytes), n);
}
void PngFlush(png_structp) {}

void PngWriteError(png_structp png, png_const_charp text) {
    auto* ctx = static_cast<PngWrite*>(png_get_error_ptr(png));
    std::snprintf(ctx->message, sizeof ctx->message, "%s", text ? text : "unknown");
    png_longjmp(png, 1);
}

bool WritePng(PngWrite* ctx, const uint32_t* argb, png_uint_32 w, png_uint_32 h, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, ctx, PngWriteError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, ctx, PngWriteBytes, PngFlush);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color_8 sig{8, 8, 8, 8, 8};
    png_set_sBIT(png, info, &sig);
    png_write_info(png, info);
    png_set_bgr(png);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(argb + size_t(y) * w));
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

size_t LastPngPeakBytes() { return lastPngPeak; }

std::unique_ptr<Image> DecodePng(const uint8_t* data, size_t size, std::string* reason) {
    lastPngPeak = 0;
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return SetReason(reason, "not a PNG file"), nullptr;
    PngRead ctx{};
    ctx.data = data;
    ctx.size = size;
    ctx.nextChunk = 8;
    bool ok = ReadPng(&ctx);
    lastPngPeak = ctx.peak;
    std::unique_ptr<uint32_t[]> pixels(ctx.pixels);
    std::unique_ptr<png_bytep[]> rows(ctx.rows);
    if (!ok || !pixels) {
        SetReason(reason, ctx.message[0] ? ctx.message : "PNG error");
        return nullptr;
    }
    if (!SizeAcceptable(ctx.width, ctx.height, reason)) return nullptr;
    auto picture = std::make_unique<Image>();
    picture->width = int32_t(ctx.width);
    picture->height = int32_t(ctx.height);
    picture->bits = std::move(pixels);
    return picture;
}

bool EncodePng(const uint32_t* argb, int32_t width, int32_t height, std::string& out) {
    out.clear();
    if (!argb || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    std::unique_ptr<png_bytep[]> rows(new png_bytep[size_t(height)]);
    PngWrite ctx{&out, {}};
    if (!WritePng(&ctx, argb, png_uint_32(width), png_uint_32(height), rows.get())) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace Zest::ImageLib

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
#include "framework/graphics/ImageDecodeCommon.h"

namespace Zest::ImageLib {

namespace {

constexpr long kJpegWorkingMemory = 64l << 20;

// libjpeg's own error handler ends the process; this one jumps back to the
// decoding function instead. Plain storage only (see the PNG reader).
struct JpegError {
    jpeg_error_mgr base;
    jmp_buf jump;
    bool truncated;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

// Warnings are silent, but data that ends early (at the end of the file, or
// at a marker where more picture was due) is a broken file to us, not a
// picture padded with grey.
void JpegWarning(j_common_ptr cinfo, int level) {
    const int code = cinfo->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        reinterpret_cast<JpegError*>(cinfo->err)->truncated = true;
}
void JpegNoOutput(j_common_ptr) {}

struct JpegRead {
    const uint8_t* data;
    size_t size;
    uint32_t* pixels;  // owned by the caller once set
    uint8_t* line;     // owned by the caller once set
    uint32_t width, height;
    char message[JMSG_LENGTH_MAX + 32];
};

bool ReadJpeg(JpegRead* ctx) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = JpegErrorExit;
    err.base.emit_message = JpegWarning;
    err.truncated = false;
    err.base.output_message = JpegNoOutput;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        std::snprintf(ctx->message, sizeof ctx->message, "JPEG error: %s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // A progressive or multi-scan file keeps the whole picture's coefficients
    // (two bytes a sample) from its header's size before any data is read;
    // past this libjpeg stops with an error instead.
    cinfo.mem->max_memory_to_use = kJpegWorkingMemory;
    jpeg_mem_src(&cinfo, ctx->data, static_cast<unsigned long>(ctx->size));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.num_components == 1) {
        cinfo.out_color_space = JCS_GRAYSCALE;
    } else if (cinfo.num_components == 3) {
        cinfo.out_color_space = JCS_RGB;
    } else {
        std::snprintf(ctx->message, sizeof ctx->message, "JPEG with %d components", cinfo.num_components);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    uint64_t w = cinfo.image_width, h = cinfo.image_height;
    if (w == 0 || h == 0 || w > uint64_t(kMaxImageSide) || h > uint64_t(kMaxImageSide) ||
        w * h > uint64_t(kMaxImagePixels)) {
        std::snprintf(ctx->message, sizeof ctx->message, "picture too large");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    const uint32_t comps = uint32_t(cinfo.output_components);
    if (cinfo.output_width != w || cinfo.output_height != h || (comps != 1 && comps != 3)) {
        std::snprintf(ctx->message, sizeof ctx->message, "unexpected JPEG output");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    ctx->width = uint32_t(w);
    ctx->height = uint32_t(h);
    ctx->pixels = new uint32_t[size_t(w * h)];
    ctx->line = new uint8_t[size_t(w) * comps];
    while (cinfo.output_scanline < cinfo.output_height) {
        uint32_t y = cinfo.output_scanline;
        JSAMPROW row = ctx->line;
        // Rows past the end of the data are grey filler: stop at the first.
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1 || err.truncated) break;
        uint32_t* out = ctx->pixels + size_t(y) * w;
        for (size_t x = 0; x < w; ++x) {
            if (comps == 1) {
                out[x] = 0xFF000000u + uint32_t(ctx->line[x]) * 0x010101u;
            } else {
                const uint8_t* p = ctx->line + x * 3;
                out[x] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
        }
    }
    if (cinfo.output_scanline < cinfo.output_height || err.truncated) {
        std::snprintf(ctx->message, sizeof ctx->message, "truncated JPEG");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

std::unique_ptr<Image> DecodeJpeg(const uint8_t* data, size_t size, std::string* reason) {
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return SetReason(reason, "not a JPEG file"), nullptr;
    JpegRead ctx{};
    ctx.data = data;
    ctx.size = size;
    bool ok = ReadJpeg(&ctx);
    std::unique_ptr<uint32_t[]> pixels(ctx.pixels);
    std::unique_ptr<uint8_t[]> line(ctx.line);
    if (!ok) {
        SetReason(reason, ctx.message[0] ? ctx.message : "JPEG error");
        return nullptr;
    }
    auto picture = std::make_unique<Image>();
    picture->width = int32_t(ctx.width);
    picture->height = int32_t(ctx.height);
    picture->bits = std::move(pixels);
    return picture;
}

}  // namespace Zest::ImageLib

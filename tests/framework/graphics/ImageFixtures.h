/*
 * Builds image files in memory for decoder tests, each returned as a std::string. Targa and GIF
 * files are written field by field, and the GIF image data comes from an LZW encoder whose codes
 * GifCodes packs into bytes. PNG files come from libpng, and PngChunk and PngAfterHeader can
 * splice extra chunks in after the header. JPEG files come from libjpeg, and JpegClaiming can then
 * rewrite the size recorded in the frame header. Deflate produces zlib streams for hand-made chunk
 * bodies.
 */
#pragma once
// Small image files made in memory by the tests themselves.
#include <png.h>
#include <zlib.h>
#include <cstdio>
#include <jpeglib.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Zest::Fixtures {

// Writes v little-endian, keeping only its low 16 bits.
inline void Put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}

// Targa: header fields as given, then the pixel bytes.
inline std::string Tga(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb, uint8_t depth = 32,
                       uint8_t descriptor = 0x28, uint8_t type = 2, const std::string& id = "") {
    // These 18 header bytes are, in order: id length, colour-map type 0, image type, a zeroed
    // 5-byte colour-map spec, x and y origin, width, height, depth and descriptor. The id text
    // follows.
    std::string s;
    s.push_back(char(id.size()));
    s.push_back(0);
    s.push_back(char(type));
    for (int i = 0; i < 5; ++i) s.push_back(0);
    Put16(s, 0);
    Put16(s, 0);
    Put16(s, w);
    Put16(s, h);
    s.push_back(char(depth));
    s.push_back(char(descriptor));
    s += id;
    // Every pixel is written as four bytes, low byte first (blue, green, red, alpha), whatever
    // depth says.
    for (uint32_t p : argb)
        for (int b = 0; b < 4; ++b) s.push_back(char((p >> (8 * b)) & 0xFF));
    return s;
}

// LZW codes, packed least significant bit first with the GIF width rule.
struct GifCodes {
    uint32_t minCodeSize;
    // Each code is written with its own bit width.
    std::vector<std::pair<uint32_t, uint32_t>> codes;  // (code, width)
    std::string Pack() const {
        std::string out;
        uint64_t acc = 0;
        uint32_t bits = 0;
        for (auto [code, width] : codes) {
            // Codes are ORed in above the pending bits, and whole bytes are flushed lowest first.
            // Widths are at most 12, so the 64-bit accumulator never fills.
            acc |= uint64_t(code) << bits;
            bits += width;
            while (bits >= 8) {
                out.push_back(char(acc & 0xFF));
                acc >>= 8;
                bits -= 8;
            }
        }
        // The final partial byte is written with its upper bits zero.
        if (bits) out.push_back(char(acc & 0xFF));
        return out;
    }
};

// A real LZW encoder. With deferredClear the table is left full and coding
// goes on without a clear code.
inline GifCodes LzwEncode(const std::vector<uint8_t>& indices, uint32_t minCodeSize, bool deferredClear = false) {
    GifCodes g{minCodeSize, {}};
    // The clear code is 2^minCodeSize, end is clear + 1, and new entries start at clear + 2.
    // Example: minCodeSize 2 gives clear 4, end 5, next 6 and width 3.
    const uint32_t clear = 1u << minCodeSize;
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> table;
    uint32_t next = clear + 2, width = minCodeSize + 1;
    g.codes.push_back({clear, width});
    // Empty input yields only a clear code and an end code.
    if (indices.empty()) {
        g.codes.push_back({clear + 1, width});
        return g;
    }
    // cur is the code for the current prefix. A single index is its own code.
    uint32_t cur = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        uint8_t k = indices[i];
        auto it = table.find({cur, k});
        if (it != table.end()) {
            cur = it->second;
            continue;
        }
        // The prefix is emitted at the current width before the new entry is added, so the
        // decoder's table runs one step behind.
        g.codes.push_back({cur, width});
        if (next < 4096) {
            table[{cur, k}] = next++;
            // Example at width 3: assigning code 8 makes next 9, and 9 > 8 raises the width to 4.
            // The width is capped at 12.
            if (next > (1u << width) && width < 12) ++width;
        } else if (!deferredClear) {
            g.codes.push_back({clear, width});
            table.clear();
            next = clear + 2;
            width = minCodeSize + 1;
        }
        cur = k;
    }
    // Ends by emitting the last prefix, then the end code.
    g.codes.push_back({cur, width});
    g.codes.push_back({clear + 1, width});
    return g;
}

struct GifParams {
    // A screen size of 0 means the image's own size is used. A transparent value of -1 means no
    // graphic control block is written.
    uint32_t screenW = 0, screenH = 0;
    std::vector<uint32_t> globalRgb;  // size a power of two, 2..256
    std::vector<uint32_t> localRgb;
    uint32_t w = 0, h = 0;
    bool interlaced = false;
    int32_t transparent = -1;
    bool extras = false;  // comment and NETSCAPE blocks before the image
    std::string data;     // packed LZW codes
    uint32_t minCodeSize = 8;
};

// Returns the smallest b with 2^(b+1) >= n, the GIF table-size field. Examples: 2 gives 0, 4 gives
// 1, 256 gives 7.
inline uint32_t TableBits(size_t n) {
    uint32_t b = 0;
    while ((2u << b) < n) ++b;
    return b;
}

inline std::string Gif(const GifParams& s) {
    std::string out = "GIF89a";
    Put16(out, s.screenW ? s.screenW : s.w);
    Put16(out, s.screenH ? s.screenH : s.h);
    // The screen descriptor's flags carry the global-table bit and size, followed by background
    // index 0 and aspect 0.
    out.push_back(char(s.globalRgb.empty() ? 0 : 0x80 | TableBits(s.globalRgb.size())));
    out.push_back(0);
    out.push_back(0);
    auto table = [&out](const std::vector<uint32_t>& t) {
        for (uint32_t c : t) {
            out.push_back(char((c >> 16) & 0xFF));
            out.push_back(char((c >> 8) & 0xFF));
            out.push_back(char(c & 0xFF));
        }
    };
    table(s.globalRgb);
    if (s.extras) {
        // Lengths are passed explicitly so the embedded zero bytes stay in the strings.
        out += std::string("\x21\xFE\x05hello\x00", 9);
        out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    }
    if (s.transparent >= 0) {
        // This graphic control block sets the transparency flag. The transparent index follows,
        // then the block terminator.
        out += std::string("\x21\xF9\x04\x01\x00\x00", 6);
        out.push_back(char(s.transparent));
        out.push_back(0);
    }
    // The image descriptor places the image at (0, 0).
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, s.w);
    Put16(out, s.h);
    uint32_t flags = (s.interlaced ? 0x40 : 0) | (s.localRgb.empty() ? 0 : 0x80 | TableBits(s.localRgb.size()));
    out.push_back(char(flags));
    table(s.localRgb);
    out.push_back(char(s.minCodeSize));
    // The code data is split into sub-blocks of at most 255 bytes, each preceded by its length.
    // For example, 600 bytes give blocks of 255, 255 and 90.
    for (size_t i = 0; i < s.data.size(); i += 255) {
        size_t n = std::min<size_t>(255, s.data.size() - i);
        out.push_back(char(n));
        out += s.data.substr(i, n);
    }
    // A zero-length block ends the image data, and 0x3B ends the file.
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

// libpng write callback: appends each chunk of output to the string set as the io pointer.
inline void PngAppend(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

// A PNG of any colour type from raw row bytes (already in the file's layout).
inline std::string Png(uint32_t w, uint32_t h, int colorType, int bitDepth, const std::vector<uint8_t>& raw,
                       bool interlaced = false, const std::vector<png_color>& palette = {},
                       const std::vector<png_byte>& trnsAlpha = {}, const png_color_16* trnsColor = nullptr) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, PngAppend, nullptr);
    png_set_IHDR(png, info, w, h, bitDepth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!trnsAlpha.empty() || trnsColor)
        png_set_tRNS(png, info, trnsAlpha.empty() ? nullptr : trnsAlpha.data(), int(trnsAlpha.size()), trnsColor);
    png_write_info(png, info);
    // The row stride is raw.size() / h, so raw must hold exactly h equal rows and h must be
    // non-zero.
    size_t rowBytes = raw.size() / h;
    std::vector<png_bytep> rows(h);
    for (uint32_t y = 0; y < h; ++y) rows[y] = const_cast<png_bytep>(raw.data() + y * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline std::string Be32(uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// A whole PNG chunk: length, type, body and CRC.
inline std::string PngChunk(const std::string& type, const std::string& body) {
    std::string typed = type + body;
    // The CRC covers the type and body but not the length field.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()));
    return Be32(uint32_t(body.size())) + typed + Be32(uint32_t(crc));
}

// The PNG with bytes put in right after its header chunk.
inline std::string PngAfterHeader(const std::string& png, const std::string& extra) {
    // Offset 33 is the 8-byte signature plus the IHDR chunk (4 length + 4 type + 13 body + 4 CRC).
    return png.substr(0, 33) + extra + png.substr(33);
}

inline std::string Deflate(const std::string& in) {
    // The buffer starts at compressBound's worst-case size and is trimmed to the length compress2
    // reports at level 9.
    std::string out(compressBound(uLong(in.size())), '\0');
    uLongf n = uLongf(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(in.data()), uLong(in.size()), 9);
    out.resize(n);
    return out;
}

inline std::string Jpeg(uint32_t w, uint32_t h, int components, const std::vector<uint8_t>& raw, int quality = 100,
                        bool progressive = false) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates mem. It is copied into the result and then freed with free.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < h) {
        // raw is packed rows of w * components bytes.
        JSAMPROW row = const_cast<JSAMPROW>(raw.data() + size_t(c.next_scanline) * w * size_t(components));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<char*>(mem), size);
    jpeg_destroy_compress(&c);
    free(mem);
    return out;
}

// The JPEG with the size in its frame header changed (its data left as it is).
inline std::string JpegClaiming(std::string jpeg, uint32_t w, uint32_t h) {
    // Scans for a baseline or progressive frame marker, starting after the start-of-image marker.
    // Height sits at i + 5 and width at i + 7, each big-endian. Only the first match is changed.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (uint8_t(jpeg[i]) != 0xFF || (uint8_t(jpeg[i + 1]) != 0xC0 && uint8_t(jpeg[i + 1]) != 0xC2)) continue;
        jpeg.replace(i + 5, 4, {char(h >> 8), char(h & 0xFF), char(w >> 8), char(w & 0xFF)});
        break;
    }
    return jpeg;
}

}  // namespace Zest::Fixtures

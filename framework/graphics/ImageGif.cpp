/*
 * Decodes the first picture of a GIF stream into an ARGB ImageLib::Image. DecodeGif walks the
 * blocks with Reader, using a graphic control extension only to learn the transparent index. At
 * the first image descriptor it picks the local or global colour table and gathers the compressed
 * sub-blocks. DecodeLzw expands these into one palette index per pixel, and interlaced row order
 * is undone while the indices are mapped to colours.
 */
#include <algorithm>
#include <cstring>
#include <vector>
#include "framework/graphics/ImageDecodeCommon.h"

namespace Zest::ImageLib {

namespace {

struct Reader {
    const uint8_t* data;
    size_t size, pos = 0;
    // Written as a subtraction so that a large n cannot wrap around; pos stays at or below size as
    // long as every advance is checked first.
    bool Has(size_t n) const { return size - pos >= n; }
    uint32_t U8() { return data[pos++]; }
    uint32_t U16() {
        uint32_t v = uint32_t(data[pos]) | (uint32_t(data[pos + 1]) << 8);
        pos += 2;
        return v;
    }
    // Skips data sub-blocks up to and including the terminator.
    bool SkipBlocks() {
        while (Has(1)) {
            uint32_t n = U8();
            if (n == 0) return true;
            if (!Has(n)) return false;
            pos += n;
        }
        return false;
    }
};

// LZW over the concatenated data sub-blocks; codes are read least
// significant bit first. Writes at most count indices.
void DecodeLzw(const std::vector<uint8_t>& in, uint32_t minCodeSize, std::vector<uint8_t>& out, size_t count) {
    // For example, minCodeSize 2 gives clear 4, end 5 and first free code 6 at width 3. The width
    // grows to 4 once next reaches 8, and it stops at 12 bits, which is 4096 codes.
    const uint32_t clear = 1u << minCodeSize, end = clear + 1;
    uint16_t prefix[4096];
    uint8_t suffix[4096];
    uint8_t stack[4097];
    for (uint32_t i = 0; i < clear; ++i) {
        prefix[i] = 0xFFFF;
        suffix[i] = uint8_t(i);
    }
    uint32_t width = minCodeSize + 1, limit = 1u << width, next = clear + 2;
    int32_t prev = -1;
    uint8_t prevFirst = 0;
    uint64_t bitPos = 0;
    const uint64_t totalBits = uint64_t(in.size()) * 8;
    while (out.size() < count) {
        if (bitPos + width > totalBits) break;
        uint32_t code = 0;
        for (uint32_t b = 0; b < width; ++b, ++bitPos)
            code |= uint32_t((in[size_t(bitPos >> 3)] >> (bitPos & 7)) & 1) << b;
        if (code == clear) {
            width = minCodeSize + 1;
            limit = 1u << width;
            next = clear + 2;
            prev = -1;
            continue;
        }
        if (code == end) break;
        // A code beyond the next free slot cannot be valid, and right after a clear the first code
        // must be a literal; either case ends decoding with what was produced so far.
        if (code > next || (prev < 0 && code >= clear)) break;
        // Unwind the string of code (or of prev plus its first byte).
        size_t depth = 0;
        uint32_t walk = code;
        // The code being defined by this very step: its string is prev's string plus prev's first
        // byte.
        if (code == next) {
            if (prev < 0) break;
            stack[depth++] = prevFirst;
            walk = uint32_t(prev);
        }
        while (walk >= clear) {
            // A chain that points at an undefined entry, or one that grows longer than the table,
            // stops decoding at once.
            if (walk >= next || depth >= 4096) return;
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[depth++] = uint8_t(walk);
        uint8_t first = uint8_t(walk);
        while (depth > 0 && out.size() < count) out.push_back(stack[--depth]);
        // A full table takes no entries until a clear code comes (a
        // "deferred clear"); decoding goes on with the codes it has.
        if (prev >= 0 && next < 4096) {
            prefix[next] = uint16_t(prev);
            suffix[next] = first;
            ++next;
            if (next == limit && width < 12) {
                ++width;
                limit <<= 1;
            }
        }
        prev = int32_t(code);
        prevFirst = first;
    }
}

}  // namespace

std::unique_ptr<Image> DecodeGif(const uint8_t* data, size_t size, std::string* reason) {
    // Thirteen bytes covers the six-byte signature and the seven-byte logical screen descriptor.
    // Only the first five signature bytes are compared.
    if (!data || size < 13) return SetReason(reason, "truncated GIF header"), nullptr;
    if (std::memcmp(data, "GIF87", 5) != 0 && std::memcmp(data, "GIF89", 5) != 0)
        return SetReason(reason, "not a GIF file"), nullptr;
    Reader r{data, size, 6};
    // The screen size is skipped; the background index and aspect byte after the flags are skipped
    // too.
    r.U16();
    r.U16();
    uint32_t flags = r.U8();
    r.U8();
    r.U8();
    uint32_t global[256];
    uint32_t globalSize = 0;
    if (flags & 0x80) {
        // A table holds 2 to the power of (low three bits + 1) entries: 7 gives 256.
        globalSize = 1u << ((flags & 7) + 1);
        if (!r.Has(size_t(globalSize) * 3)) return SetReason(reason, "truncated GIF colour table"), nullptr;
        for (uint32_t i = 0; i < globalSize; ++i) {
            uint32_t red = r.U8(), green = r.U8(), blue = r.U8();
            global[i] = 0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    }
    int32_t transparent = -1;
    while (r.Has(1)) {
        uint32_t block = r.U8();
        if (block == 0x3B) break;
        if (block == 0x21) {
            if (!r.Has(1)) break;
            uint32_t label = r.U8();
            if (label == 0xF9 && r.Has(1)) {
                size_t start = r.pos;
                uint32_t n = r.U8();
                if (n >= 4 && r.Has(n)) {
                    // Bit 0 of the packed byte marks a transparent index held at byte 3. The
                    // position is rewound so that SkipBlocks then consumes the whole extension.
                    // The last such index read before the image applies.
                    if (data[r.pos] & 1) transparent = int32_t(data[r.pos + 3]);
                }
                r.pos = start;
            }
            if (!r.SkipBlocks()) break;
            continue;
        }
        if (block != 0x2C) return SetReason(reason, "unknown GIF block"), nullptr;
        if (!r.Has(9)) return SetReason(reason, "truncated GIF image descriptor"), nullptr;
        r.U16();
        r.U16();
        int64_t w = r.U16(), h = r.U16();
        uint32_t imageFlags = r.U8();
        uint32_t local[256];
        const uint32_t* table = globalSize ? global : nullptr;
        uint32_t tableSize = globalSize;
        if (imageFlags & 0x80) {
            tableSize = 1u << ((imageFlags & 7) + 1);
            if (!r.Has(size_t(tableSize) * 3)) return SetReason(reason, "truncated GIF colour table"), nullptr;
            for (uint32_t i = 0; i < tableSize; ++i) {
                uint32_t red = r.U8(), green = r.U8(), blue = r.U8();
                local[i] = 0xFF000000u | (red << 16) | (green << 8) | blue;
            }
            table = local;
        }
        if (!SizeAcceptable(w, h, reason)) return nullptr;
        if (!r.Has(1)) return SetReason(reason, "truncated GIF data"), nullptr;
        uint32_t minCodeSize = r.U8();
        if (minCodeSize < 1 || minCodeSize > 11) return SetReason(reason, "bad GIF code size"), nullptr;
        std::vector<uint8_t> compressed;
        while (r.Has(1)) {
            uint32_t n = r.U8();
            if (n == 0) break;
            // A final block that claims more than the file holds contributes only the bytes that
            // are left.
            size_t take = std::min<size_t>(n, r.size - r.pos);
            compressed.insert(compressed.end(), data + r.pos, data + r.pos + take);
            r.pos += take;
        }
        // SizeAcceptable has already capped w times h, so this product fits in size_t.
        const size_t count = size_t(w) * size_t(h);
        std::vector<uint8_t> indices;
        // The reservation is held to 16 indices per compressed byte, so a small file cannot
        // reserve memory for a large declared size.
        indices.reserve(std::min(count, compressed.size() * 16));
        DecodeLzw(compressed, minCodeSize, indices, count);
        // The picture's size comes from its descriptor; it is believed only
        // once the data has filled it, so a few bytes cannot claim 256 MB.
        if (indices.size() < count) return SetReason(reason, "truncated GIF data"), nullptr;
        // Row order: straight, or the four interlace passes.
        std::vector<int32_t> rows;
        rows.reserve(size_t(h));
        if (imageFlags & 0x40) {
            // Interlaced data stores every 8th row from 0, then every 8th from 4, every 4th from 2
            // and every 2nd from 1. For a height of 10, the order is 0,8,4,2,6,1,3,5,7,9.
            static const int32_t start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int64_t y = start[pass]; y < h; y += step[pass]) rows.push_back(int32_t(y));
        } else {
            for (int64_t y = 0; y < h; ++y) rows.push_back(int32_t(y));
        }
        auto picture = std::make_unique<Image>(int32_t(w), int32_t(h));
        for (size_t i = 0; i < indices.size(); ++i) {
            uint32_t index = indices[i];
            uint32_t argb = 0;
            // Transparent indices, indices outside the table, and pictures without any table all
            // give 0, which is transparent black.
            if (int32_t(index) != transparent && table && index < tableSize) argb = table[index];
            // The i-th index lies in decoded row i / w, which rows maps to its place in the
            // picture. For example, with w = 4, i = 9 is column 1 of the third decoded row.
            size_t y = size_t(rows[i / size_t(w)]), x = i % size_t(w);
            picture->bits[y * size_t(w) + x] = argb;
        }
        return picture;
    }
    // Reached on the trailer, a broken extension or the end of the data before any image
    // descriptor.
    return SetReason(reason, "GIF has no picture"), nullptr;
}

}  // namespace Zest::ImageLib

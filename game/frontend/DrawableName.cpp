/*
 * Replaces each byte outside printable ASCII with '?', counting a well-formed UTF-8 multi-byte
 * sequence as one character so it gives a single mark. Any other stray byte, such as a Latin-1
 * letter, gives one mark of its own. Each input byte yields at most one output byte, so the
 * reserve covers the whole result.
 */
#include "game/frontend/DrawableName.h"

namespace Zest {

namespace {

constexpr char kReplacement = '?';

// Space through '~' pass; control bytes and 0x7F do not.
bool Printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// The length of the UTF-8 sequence that starts at s[i], or 0 when the bytes
// there are not one.
size_t Utf8Length(const std::string& s, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    // The lead-byte ranges follow UTF-8: 0x80–0xC1 and 0xF5–0xFF never start a sequence, so they
    // give 0.
    size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                              : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string DrawableName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        if (Printable(static_cast<unsigned char>(name[i]))) {
            out += name[i++];
            continue;
        }
        out += kReplacement;
        const size_t n = Utf8Length(name, i);
        // For "é" as C3 A9 there is one '?' and i moves 2. For Latin-1 E9 followed by 'x', 'x' is
        // not a continuation byte, so i moves 1 and 'x' is then copied.
        i += n ? n : 1;
    }
    return out;
}

}  // namespace Zest

/*
 * Implements IniFile's lookups over a whole file held as one string. OpenRead loads it, cut at the
 * first zero byte, and ReadValue finds the section header and then the key line within it by
 * case-insensitive substring search. The last section's bounds stay cached until another section
 * name is asked for or the file is reopened or closed. The typed readers go through ReadValue with
 * a 512-byte buffer and parse with IniParseInt and IniParseFloat.
 */
#include "framework/core/IniFile.h"
#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "framework/platform/FileSystem.h"

namespace Zest {

namespace {

// Search patterns are cut to 127 characters, so an overlong section or key name is matched by a
// prefix of its pattern only.
constexpr size_t kMaxPattern = 127;
constexpr size_t kMaxFileName = 259;
constexpr size_t kValueBuffer = 512;

// First occurrence of pattern in text[from, limit) ignoring ASCII case.
size_t FindNoCase(const std::string& text, size_t from, size_t limit, const std::string& pattern) {
    if (pattern.empty() || limit > text.size()) return std::string::npos;
    const unsigned char first = (unsigned char)toupper((unsigned char)pattern[0]);
    for (size_t i = from; i + pattern.size() <= limit; ++i) {
        if ((unsigned char)toupper((unsigned char)text[i]) != first) continue;
        if (strncasecmp(text.data() + i, pattern.data(), pattern.size()) == 0) return i;
    }
    return std::string::npos;
}

std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

}  // namespace

bool IniFile::OpenRead(const std::string& path) {
    Close();
    fileName = Cut(path, kMaxFileName);
    sectionName.clear();
    sectionKnown = false;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(ResolvePath(fileName), bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    // Searches work on the text up to the first zero byte, as on the C string.
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    hasText = true;
    return true;
}

bool IniFile::Close() {
    bool had = hasText;
    text.clear();
    hasText = false;
    sectionStart = sectionEnd = std::string::npos;
    sectionKnown = false;
    sectionName.clear();
    return had;
}

int IniFile::ReadValue(const char* section, const char* key, const char* def, char* buffer, size_t size) {
    // Without somewhere to copy to there is nothing to do, not even the default.
    if (!buffer || size == 0) return -1;
    if (hasText && section && key) {
        std::string sec = Cut(section, kMaxPattern);
        // The cached bounds are reused when the same section, ignoring case, was the last one
        // looked up.
        if (!sectionKnown || strcasecmp(sec.c_str(), sectionName.c_str()) != 0) {
            sectionName = sec;
            sectionKnown = true;
            ++sectionSearches;
            std::string pattern = Cut("[" + std::string(section) + "]\r\n", kMaxPattern);
            size_t at = FindNoCase(text, 0, text.size(), pattern);
            if (at == std::string::npos) {
                sectionStart = sectionEnd = std::string::npos;
            } else {
                // sectionStart lands on the header's "]", so the header's own CR LF stays in range
                // and the first key's "\r\n" prefix can match; e.g. "[Sound]\r\nVol=5" gives at 0
                // and start 6, the key is found at 7 and the value is copied from 13.
                sectionStart = at + 1 + strlen(section);
                // The clamp covers a section name longer than its cut pattern, where a start
                // computed from the full name could pass the end.
                if (sectionStart > text.size()) sectionStart = text.size();
                size_t next = text.find("\r\n[", sectionStart);
                sectionEnd = next == std::string::npos ? text.size() : next;
            }
        }
        if (sectionStart != std::string::npos) {
            std::string pattern = Cut("\r\n" + std::string(key) + "=", kMaxPattern);
            size_t at = FindNoCase(text, sectionStart, text.size(), pattern);
            // The first hit after sectionStart counts only if it lies before the next "\r\n["
            // header; otherwise the key is not in this section.
            if (at != std::string::npos && at < sectionEnd) {
                size_t p = at + pattern.size();
                // Copies up to the line end or size - 1 characters, so an empty value returns 0,
                // not -1.
                size_t n = 0;
                while (p < text.size() && text[p] != '\r' && text[p] != '\n' && n < size - 1) buffer[n++] = text[p++];
                buffer[n] = '\0';
                return int(n);
            }
        }
    }
    if (def) {
        size_t n = std::min(strlen(def), size - 1);
        memcpy(buffer, def, n);
        buffer[n] = '\0';
    }
    return -1;
}

int IniFile::ReadInt(const char* section, const char* key, int& out) {
    char buf[kValueBuffer];
    // The default text only fills buf; the value is parsed only when the key was found, so out
    // keeps its old value on a miss.
    int r = ReadValue(section, key, "KEY_NOT_FOUND", buf, sizeof buf);
    if (r != -1) out = IniParseInt(buf);
    return r;
}

int IniFile::ReadFloat(const char* section, const char* key, float& out) {
    char buf[kValueBuffer];
    int r = ReadValue(section, key, "KEY_NOT_FOUND", buf, sizeof buf);
    if (r != -1) out = IniParseFloat(buf);
    return r;
}

int IniFile::ReadString(const char* section, const char* key, std::string& out) {
    char buf[kValueBuffer];
    int r = ReadValue(section, key, "KEY_NOT_FOUND", buf, sizeof buf);
    // Unlike the other readers, this one assigns out on a miss as well, and out then holds the
    // text KEY_NOT_FOUND.
    out = buf;
    return r;
}

int IniParseInt(const char* s) {
    // Leading white space and a sign, then digits; overflow clamps instead of
    // being undefined.
    while (*s == ' ' || *s == '\t') ++s;
    bool neg = false;
    if (*s == '+' || *s == '-') neg = *s++ == '-';
    long long v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v * 10 + (*s++ - '0');
        // Holding v at INT_MAX + 1 lets "-2147483648" read exactly while longer digit runs
        // saturate; e.g. "-99999999999" gives INT_MIN.
        if (v > (long long)INT_MAX + 1) v = (long long)INT_MAX + 1;
    }
    if (neg) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return int(v);
}

float IniParseFloat(const char* s) {
    // Decimal notation only: sign, digits, point, digits, exponent. Hex
    // floats, "inf" and "nan" read as the digits before them (none: 0).
    while (*s == ' ' || *s == '\t') ++s;
    std::string num;
    const char* p = s;
    // A leading "+" is skipped rather than copied, because from_chars does not accept it.
    if (*p == '-')
        num += *p++;
    else if (*p == '+')
        ++p;
    bool digits = false;
    while (isdigit((unsigned char)*p)) num += *p++, digits = true;
    if (*p == '.') {
        num += *p++;
        while (isdigit((unsigned char)*p)) num += *p++, digits = true;
    }
    if (!digits) return 0.0f;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        std::string e = "e";
        if (*q == '+' || *q == '-') e += *q++;
        // The exponent is kept only when a digit follows, so "1e" or "2e+" reads as the mantissa
        // alone.
        if (isdigit((unsigned char)*q)) {
            while (isdigit((unsigned char)*q)) e += *q++;
            num += e;
        }
    }
    // from_chars is independent of the locale and never reads hex or "inf".
    double v = 0;
    auto res = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
        v = strtod(num.c_str(), nullptr);  // gives the right infinity or zero
    else if (res.ec != std::errc())
        v = 0;
    // Anything beyond float range becomes an infinity of its sign; e.g. "1e39" gives HUGE_VALF.
    if (v > 3.4e38) return HUGE_VALF;
    if (v < -3.4e38) return -HUGE_VALF;
    return float(v);
}

}  // namespace Zest

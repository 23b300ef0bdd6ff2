#pragma once
#include <cctype>
#include <cstdio>
#include <string>

namespace Zest {

// printf-style formatting into a string of whatever length the text needs.
template <typename... Args>
std::string Format(const char* fmt, Args... args) {
    char small[256];
    int n = std::snprintf(small, sizeof small, fmt, args...);
    if (n < 0) return {};
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::string out(size_t(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, args...);
    out.resize(size_t(n));
    return out;
}

// ASCII letters in lower case; other bytes (UTF-8 included) unchanged.
inline std::string AsciiLower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace Zest

// The INI reader over hostile text: lookups never read or write out of bounds.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include "framework/core/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/zest-fuzz-ini-" + std::to_string(getpid()) + ".ini";
    // A plain write: the harness needs speed, not durability.
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    Zest::IniFile ini;
    if (!ini.OpenRead(path)) return 0;
    // Probe with names taken from the input itself, so headers get matched.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string section = text.substr(0, std::min<size_t>(size, 200));
    std::string key = size > 3 ? text.substr(size / 3, 20) : "k";
    const char* sections[] = {section.c_str(), "level_1", "main", ""};
    const char* keys[] = {key.c_str(), "numCols", "x", ""};
    for (const char* s : sections)
        for (const char* k : keys) {
            int i = 0;
            float f = 0;
            std::string str;
            ini.ReadInt(s, k, i);
            ini.ReadFloat(s, k, f);
            ini.ReadString(s, k, str);
            char small[3];
            ini.ReadValue(s, k, "default", small, sizeof small);
        }
    ini.Close();
    return 0;
}

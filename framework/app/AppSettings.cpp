/*
 * Maps backslash-separated value names onto keys of a settings store and turns typed values into
 * raw bytes for it. Every entry point returns false or does nothing while registryKey is empty.
 * Otherwise it opens the store on first use through EnsureSettingsStore. Integers and booleans are
 * stored as four little-endian bytes tagged REG_DWORD, and strings as their bytes without a
 * terminator, tagged REG_SZ.
 */
#include "framework/app/AppSettings.h"
#include <cstring>
#include <vector>
#include "framework/platform/Paths.h"

namespace Zest {

// Splits name at its last backslash. With registryKey "Game", "Video\Width" gives key "Game\Video"
// and value "Width", while "Volume" gives key "Game" and value "Volume".
std::string AppSettings::KeyFor(const std::string& name, std::string& valueName) const {
    std::string k = registryKey;
    size_t slash = name.find_last_of('\\');
    if (slash == std::string::npos) {
        valueName = name;
    } else {
        k += "\\" + name.substr(0, slash);
        valueName = name.substr(slash + 1);
    }
    // Drops one trailing separator, so a name like "\X" yields key "Game" rather than "Game\".
    if (!k.empty() && (k.back() == '\\' || k.back() == '/')) k.pop_back();
    return k;
}

void AppSettings::EnsureSettingsStore() {
    if (!settingsStore)
        settingsStore = std::make_shared<SettingsStore>(GetAppPaths().configDir + "/settings.reg", programTitle);
}

void AppSettings::BeginBatch() {
    if (registryKey.empty()) return;
    EnsureSettingsStore();
    settingsStore->BeginBatch();
}

void AppSettings::EndBatch() {
    // Without a store no batch was begun, so there is nothing to end.
    if (registryKey.empty() || !settingsStore) return;
    settingsStore->EndBatch();
}

bool AppSettings::RegistryWrite(const std::string& name, uint32_t type, const uint8_t* bytes, size_t length) {
    if (registryKey.empty()) return false;
    EnsureSettingsStore();
    std::string valueName;
    std::string key = KeyFor(name, valueName);
    return settingsStore->Write(key, valueName, type, bytes, length);
}

bool AppSettings::RegistryWriteString(const std::string& name, const std::string& text) {
    return RegistryWrite(name, REG_SZ, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool AppSettings::RegistryWriteInteger(const std::string& name, int32_t n) {
    // Stored low byte first: -2 becomes 0xFFFFFFFE, which is the bytes FE FF FF FF.
    uint32_t u = uint32_t(n);
    uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    return RegistryWrite(name, REG_DWORD, b, 4);
}

bool AppSettings::RegistryRead(const std::string& name, uint32_t& type, uint8_t* buffer, uint32_t& length) {
    if (registryKey.empty()) return false;
    EnsureSettingsStore();
    std::string valueName;
    std::string key = KeyFor(name, valueName);
    std::vector<uint8_t> bytes;
    if (!settingsStore->Read(key, valueName, type, bytes)) return false;
    if (bytes.size() > length) return false;  // the caller's buffer is too small
    if (!bytes.empty()) memcpy(buffer, bytes.data(), bytes.size());
    // On success length shrinks to the value's size; a value too large leaves buffer and length
    // untouched.
    length = uint32_t(bytes.size());
    return true;
}

bool AppSettings::RegistryReadString(const std::string& name, std::string& text) {
    // Strings longer than this buffer make RegistryRead fail, so they read as missing.
    uint8_t buf[4096];
    uint32_t type = 0, len = sizeof buf;
    if (!RegistryRead(name, type, buf, len) || type != REG_SZ) return false;
    text.assign(reinterpret_cast<char*>(buf), len);
    return true;
}

bool AppSettings::RegistryReadInteger(const std::string& name, int32_t& n) {
    uint8_t b[4];
    uint32_t type = 0, len = 4;
    // A value of another type or size is rejected rather than partly read.
    if (!RegistryRead(name, type, b, len) || type != REG_DWORD || len != 4) return false;
    n = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool AppSettings::RegistryReadBoolean(const std::string& name, bool& flag) {
    int32_t n = 0;
    if (!RegistryReadInteger(name, n)) return false;
    // Any nonzero stored integer reads as true.
    flag = n != 0;
    return true;
}

bool AppSettings::RegistryEraseValue(const std::string& name) {
    if (registryKey.empty()) return false;
    EnsureSettingsStore();
    std::string valueName;
    std::string key = KeyFor(name, valueName);
    return settingsStore->Erase(key, valueName);
}

}  // namespace Zest

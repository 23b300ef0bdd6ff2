#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "framework/platform/SettingsStore.h"

namespace Zest {

// The program's values in the per-user settings store, under its settings
// key (what was HKCU\SOFTWARE\<registryKey>): typed reads and writes by
// name, where "Sub\Name" reaches a value in a subkey. Without a key nothing
// is read or written. The store is the settings file in the config folder,
// opened on first use, unless one was set (tests, a second store).
class AppSettings {
public:
    // The store's first line names the program by this title, read when the
    // store opens (the application's product name, which the game sets after
    // construction).
    explicit AppSettings(const std::string& programTitle) : programTitle(programTitle) {}
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    std::string registryKey;

    bool RegistryWrite(const std::string& name, uint32_t type, const uint8_t* bytes, size_t length);
    bool RegistryWriteString(const std::string& name, const std::string& text);
    bool RegistryWriteInteger(const std::string& name, int32_t n);
    bool RegistryWriteBoolean(const std::string& name, bool flag) { return RegistryWriteInteger(name, flag ? 1 : 0); }
    // length: the buffer's size in, the value's out; false when the value is
    // missing or larger than the buffer.
    bool RegistryRead(const std::string& name, uint32_t& type, uint8_t* buffer, uint32_t& length);
    bool RegistryReadString(const std::string& name, std::string& text);
    bool RegistryReadInteger(const std::string& name, int32_t& n);
    bool RegistryReadBoolean(const std::string& name, bool& flag);
    bool RegistryEraseValue(const std::string& name);

    void SetSettingsStore(std::shared_ptr<SettingsStore> store) { settingsStore = std::move(store); }
    // The writes between these reach the file as one rewrite.
    void BeginBatch();
    void EndBatch();
    SettingsStore* GetSettingsStore() const { return settingsStore.get(); }
    // Opens the settings file unless a store is set already.
    void EnsureSettingsStore();

private:
    // The store key for a value name; valueName gets the name's last part.
    std::string KeyFor(const std::string& name, std::string& valueName) const;

    const std::string& programTitle;
    std::shared_ptr<SettingsStore> settingsStore;
};

}  // namespace Zest

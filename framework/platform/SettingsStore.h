#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Zest {

// Value types, numbered as the registry numbered them.
enum RegValueType : uint32_t { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

// The per-user settings store: typed values in keys and subkeys, kept in one
// text file in the .reg style and rewritten safely after every change, so
// that a value written now survives a crash a moment later. Key and value
// names compare without regard to ASCII case and keep the case first written.
// Keys are sections of the one file, never folders.
//
//   ; Meadow Mash settings           (the title the program gives)
//   [Larkfield\MeadowMash]
//   "MusicVolume"=dword:00000055
//   "Name"="text with \"quotes\" and \\"
//   "Blob"=hex(3):01,02,ff
class SettingsStore {
public:
    // An empty file name keeps the store in memory only. The title names the
    // program in the file's first line.
    explicit SettingsStore(std::string fileName = {}, std::string title = {});

    bool Write(const std::string& key, const std::string& name, uint32_t type, const uint8_t* bytes, size_t length);
    // False when the key or the value is missing.
    bool Read(const std::string& key, const std::string& name, uint32_t& type, std::vector<uint8_t>& bytes) const;
    bool Erase(const std::string& key, const std::string& name);

    const std::string& FileName() const { return fileName; }
    // Re-reads the file; malformed lines are skipped.
    void Reload();
    // The file's text for the current contents.
    std::string Serialize() const;
    // Parses text in the file's format into this store (replacing it).
    void Parse(const std::string& text);
    // Writes between these two are kept in memory and go to the file once,
    // at the end (a save of many values is one rewrite). They nest.
    void BeginBatch();
    bool EndBatch();
    // How many times the file has been written (for tests). A save that
    // would write the bytes the file already holds writes nothing.
    int PersistCount() const { return persistCount; }

private:
    struct Value {
        std::string name;
        uint32_t type = REG_NONE;
        std::vector<uint8_t> bytes;
    };
    struct Key {
        std::string name;
        std::vector<Value> values;
    };
    Key* FindKey(const std::string& key);
    const Key* FindKey(const std::string& key) const;
    bool Persist() const;
    // Persist, or within a batch mark it due (the mutex is held).
    bool PersistOrDefer();

    std::string fileName;
    std::string title;
    std::vector<Key> keys;
    int batchDepth = 0;
    bool batchDirty = false;
    mutable int persistCount = 0;
    // The file's text as last read or written.
    mutable std::string onDisk;
    mutable std::mutex mutex;
};

}  // namespace Zest

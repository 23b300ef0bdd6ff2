/*
 * Keeps registry-style settings in memory and mirrors them to an INI-like text file: keys hold
 * named values, each with a type code and raw bytes. Reload parses the file. Write and Erase
 * change the in-memory keys and then persist, or only mark the store dirty while a
 * BeginBatch/EndBatch pair is open. Persist serialises everything and calls SafeWriteFile only
 * when the text differs from the text last read or written. The public methods take the mutex;
 * FindKey, Parse, Serialize, PersistOrDefer and Persist expect it to be held already.
 */
#include "framework/platform/SettingsStore.h"
#include <strings.h>
#include <algorithm>
#include <cstdio>
#include "framework/platform/FileSystem.h"

namespace Zest {

static bool SameName(const std::string& a, const std::string& b) {
    // Names of equal length are compared with letter case ignored, so "Volume" and "VOLUME" find
    // the same value.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// One trailing separator of a key is dropped; "/" and "\" are the same.
static std::string CanonicalKey(std::string key) {
    // Example: "Software/Game/" becomes "Software\Game".
    for (char& c : key)
        if (c == '/') c = '\\';
    if (!key.empty() && key.back() == '\\') key.pop_back();
    return key;
}

SettingsStore::SettingsStore(std::string file, std::string programTitle)
    : fileName(std::move(file)), title(std::move(programTitle)) {
    // An empty file name leaves the store empty and makes Persist do nothing, so the settings then
    // live only in memory.
    Reload();
}

SettingsStore::Key* SettingsStore::FindKey(const std::string& key) {
    for (Key& k : keys)
        if (SameName(k.name, key)) return &k;
    return nullptr;
}

const SettingsStore::Key* SettingsStore::FindKey(const std::string& key) const {
    for (const Key& k : keys)
        if (SameName(k.name, key)) return &k;
    return nullptr;
}

bool SettingsStore::Write(const std::string& keyIn, const std::string& name, uint32_t type, const uint8_t* bytes,
                          size_t length) {
    std::lock_guard<std::mutex> lock(mutex);
    std::string key = CanonicalKey(keyIn);
    // A key made only of a separator canonicalises to empty and is refused.
    if (key.empty()) return false;
    Key* k = FindKey(key);
    if (!k) {
        keys.push_back({key, {}});
        k = &keys.back();
    }
    Value* v = nullptr;
    for (Value& x : k->values)
        if (SameName(x.name, name)) v = &x;
    if (!v) {
        // A new value starts as REG_NONE with no bytes and is filled in just below.
        k->values.push_back({name, REG_NONE, {}});
        v = &k->values.back();
    }
    v->type = type;
    v->bytes.assign(bytes, bytes + length);
    // Returns false only when the file write fails; the in-memory change stays either way.
    return PersistOrDefer();
}

bool SettingsStore::Read(const std::string& keyIn, const std::string& name, uint32_t& type,
                         std::vector<uint8_t>& bytes) const {
    std::lock_guard<std::mutex> lock(mutex);
    // Read never touches the file; it sees the state in memory.
    const Key* k = FindKey(CanonicalKey(keyIn));
    if (!k) return false;
    for (const Value& v : k->values) {
        if (SameName(v.name, name)) {
            type = v.type;
            bytes = v.bytes;
            return true;
        }
    }
    return false;
}

bool SettingsStore::Erase(const std::string& keyIn, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    Key* k = FindKey(CanonicalKey(keyIn));
    if (!k) return false;
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
        if (SameName(it->name, name)) {
            k->values.erase(it);
            // Erasing leaves the key itself in place, and Serialize still writes its [key] header.
            return PersistOrDefer();
        }
    }
    // Erasing a value that does not exist returns false and writes nothing.
    return false;
}

static std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Backslashes and double quotes are escaped with a backslash, which ParseQuoted undoes.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string SettingsStore::Serialize() const {
    // The header line starts with ';', which Parse skips as a comment.
    std::string out = "; " + (title.empty() ? std::string("Zest") : title) + " settings\n";
    char buf[32];
    for (const Key& k : keys) {
        out += "\n[" + k.name + "]\n";
        for (const Value& v : k.values) {
            out += Quote(v.name) + "=";
            // Example: the little-endian bytes 2a 00 00 00 are written as "dword:0000002a".
            if (v.type == REG_DWORD && v.bytes.size() == 4) {
                uint32_t n = uint32_t(v.bytes[0]) | uint32_t(v.bytes[1]) << 8 | uint32_t(v.bytes[2]) << 16 |
                             uint32_t(v.bytes[3]) << 24;
                snprintf(buf, sizeof buf, "dword:%08x", n);
                out += buf;
            } else if (v.type == REG_SZ && v.bytes.end() == std::find_if(v.bytes.begin(), v.bytes.end(), [](uint8_t c) {
                                               return c == 0 || c == '\n' || c == '\r';
                                           })) {
                out += Quote(std::string(v.bytes.begin(), v.bytes.end()));
            } else {
                // Any other type, and a DWORD that is not 4 bytes long, is written as its type in
                // hex followed by comma-separated bytes, for example hex(3):01,ff.
                snprintf(buf, sizeof buf, "hex(%x):", v.type);
                out += buf;
                for (size_t i = 0; i < v.bytes.size(); ++i) {
                    snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.bytes[i]);
                    out += buf;
                }
            }
            out += "\n";
        }
    }
    return out;
}

// Reads a quoted string at s[pos]; pos ends after the closing quote.
static bool ParseQuoted(const std::string& s, size_t& pos, std::string& out) {
    if (pos >= s.size() || s[pos] != '"') return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        // A backslash takes the next character literally; a backslash at the very end is kept, but
        // the string still fails because it has no closing quote.
        if (c == '\\' && pos + 1 < s.size()) {
            out += s[++pos];
        } else if (c == '"') {
            ++pos;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

static bool ParseHexByte(const std::string& s, size_t pos, uint8_t& b) {
    // Needs two characters at pos, each a hex digit in either case.
    if (pos + 2 > s.size()) return false;
    int v = 0;
    for (int i = 0; i < 2; ++i) {
        char c = s[pos + i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        v = v * 16 + d;
    }
    b = uint8_t(v);
    return true;
}

void SettingsStore::Parse(const std::string& text) {
    keys.clear();
    Key* current = nullptr;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // CRLF line ends are accepted.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            current = nullptr;
            // A malformed or empty section header clears current, so the values under it are
            // dropped until the next valid header.
            if (line.back() != ']' || line.size() < 3) continue;
            std::string key = CanonicalKey(line.substr(1, line.size() - 2));
            if (key.empty()) continue;
            // Repeated sections merge into one key.
            current = FindKey(key);
            if (!current) {
                keys.push_back({key, {}});
                current = &keys.back();
            }
            continue;
        }
        if (!current) continue;
        size_t pos = 0;
        std::string name;
        // A value line must be "name"=data, with no spaces around '='.
        if (!ParseQuoted(line, pos, name) || pos >= line.size() || line[pos] != '=') continue;
        ++pos;
        Value v{name, REG_NONE, {}};
        std::string rest = line.substr(pos);
        // "dword:" must be followed by exactly 8 hex digits, read most significant first and
        // stored little-endian to match Serialize.
        if (rest.rfind("dword:", 0) == 0 && rest.size() == 14) {
            uint32_t n = 0;
            bool ok = true;
            for (int i = 0; i < 4 && ok; ++i) {
                uint8_t b = 0;
                ok = ParseHexByte(rest, 6 + size_t(i) * 2, b);
                n = n << 8 | b;
            }
            if (!ok) continue;
            v.type = REG_DWORD;
            v.bytes = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
        } else if (!rest.empty() && rest[0] == '"') {
            size_t p = 0;
            std::string s;
            // Any text after the closing quote makes the line invalid.
            if (!ParseQuoted(rest, p, s) || p != rest.size()) continue;
            v.type = REG_SZ;
            v.bytes.assign(s.begin(), s.end());
        } else if (rest.rfind("hex(", 0) == 0) {
            size_t close = rest.find("):");
            // close == 4 means there are no type digits, as in "hex():".
            if (close == std::string::npos || close == 4) continue;
            char* end = nullptr;
            unsigned long t = strtoul(rest.c_str() + 4, &end, 16);
            // strtoul must consume exactly the digits up to "):", and a type above 32 bits is
            // refused.
            if (end != rest.c_str() + close || t > 0xFFFFFFFFul) continue;
            v.type = uint32_t(t);
            bool ok = true;
            // Bytes are read every 3 characters, and each must be followed by a comma or the end;
            // "01,ff" gives 01 and ff, and nothing after "):" gives zero bytes.
            for (size_t p = close + 2; p < rest.size() && ok; p += 3) {
                uint8_t b = 0;
                ok = ParseHexByte(rest, p, b) && (p + 2 == rest.size() || rest[p + 2] == ',');
                v.bytes.push_back(b);
            }
            // One bad byte drops the whole value, not just that byte.
            if (!ok) continue;
        } else {
            continue;
        }
        bool replaced = false;
        for (Value& x : current->values)
            if (SameName(x.name, name)) x = v, replaced = true;
        if (!replaced) current->values.push_back(std::move(v));
    }
}

void SettingsStore::Reload() {
    std::lock_guard<std::mutex> lock(mutex);
    keys.clear();
    // Keys are already cleared, so a missing or unreadable file leaves an empty store.
    if (fileName.empty()) return;
    std::vector<uint8_t> bytes;
    // After a failed read onDisk stays empty, and since Serialize never returns empty text, the
    // next Persist always writes.
    onDisk.clear();
    if (ReadWholeFile(fileName, bytes)) {
        onDisk.assign(bytes.begin(), bytes.end());
        Parse(onDisk);
    }
}

bool SettingsStore::PersistOrDefer() {
    // Inside a batch, a change only marks the store dirty and reports success; EndBatch does the
    // write.
    if (batchDepth > 0) {
        batchDirty = true;
        return true;
    }
    return Persist();
}

void SettingsStore::BeginBatch() {
    std::lock_guard<std::mutex> lock(mutex);
    ++batchDepth;
}

bool SettingsStore::EndBatch() {
    std::lock_guard<std::mutex> lock(mutex);
    // An EndBatch without a matching BeginBatch is ignored; only the outermost close writes, and
    // only when something changed.
    if (batchDepth == 0 || --batchDepth > 0 || !batchDirty) return true;
    batchDirty = false;
    return Persist();
}

bool SettingsStore::Persist() const {
    if (fileName.empty()) return true;
    std::string text = Serialize();
    // When the text is unchanged the disk is skipped, so writing a value with the same bytes costs
    // nothing; persistCount counts only real write attempts.
    if (text == onDisk) return true;
    ++persistCount;
    if (!SafeWriteFile(fileName, text.data(), text.size())) return false;
    // onDisk is updated only on success, so after a failed write the next Persist tries again.
    onDisk = std::move(text);
    return true;
}

}  // namespace Zest

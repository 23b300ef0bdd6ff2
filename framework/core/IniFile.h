#pragma once
#include <cstddef>
#include <string>

namespace Zest {

// Reads the game's small CR LF text files of [sections] and key=value lines.
// Lookups are plain case-insensitive substring searches, so a file with LF
// line ends, a space before "=" or a header without CR LF finds nothing and
// the caller's default applies. The program never writes these files.
class IniFile {
public:
    IniFile() = default;
    ~IniFile() = default;

    bool OpenRead(const std::string& path);
    bool Close();

    // Copies the value into buffer and returns the number of characters, or
    // copies def (when given, cut to size - 1) and returns -1 when the key is
    // not found. A missing buffer or size 0 writes nothing and returns -1.
    int ReadValue(const char* section, const char* key, const char* def, char* buffer, size_t size);
    int ReadInt(const char* section, const char* key, int& out);
    int ReadFloat(const char* section, const char* key, float& out);
    int ReadString(const char* section, const char* key, std::string& out);

    bool IsOpen() const { return hasText; }
    // Number of section-header searches made; a repeated miss reuses the last.
    int SectionSearches() const { return sectionSearches; }

private:
    std::string fileName;
    std::string text;  // the file, followed by one zero byte
    bool hasText = false;
    std::string sectionName;
    bool sectionKnown = false;  // a section was looked up since opening
    size_t sectionStart = std::string::npos;
    size_t sectionEnd = std::string::npos;
    int sectionSearches = 0;
};

// Number parsing as the INI lookups do it ("C" locale, clamped, never UB).
int IniParseInt(const char* s);
float IniParseFloat(const char* s);

}  // namespace Zest

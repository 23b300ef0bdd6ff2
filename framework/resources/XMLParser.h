#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Zest {

enum class XMLElementType { None = 0, Start = 1, End = 2, Text = 3, Instruction = 4, Comment = 5 };

struct XMLElement {
    XMLElementType type = XMLElementType::None;
    std::string section;
    std::string value;
    std::string instruction;
    std::map<std::string, std::string> attributes;
    std::vector<std::string> attributeOrder;
};

// A small reader for the manifest: elements, attributes, text, comments and
// instructions; no DTDs or namespaces.
class XMLParser {
public:
    bool OpenFile(const std::string& fileName);
    void SetBytes(const std::string& bytes);
    // False at the end of the input or after an error (see HasFailed).
    bool NextElement(XMLElement& element);
    bool HasFailed() const { return failed; }
    const std::string& GetErrorText() const { return errorText; }
    int GetCurrentLineNum() const { return line; }
    const std::string& GetFileName() const { return fileName; }

private:
    int Get();
    void Unget(int c);
    bool Fail(const std::string& text);
    static bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static std::string DecodeEntities(const std::string& s);

    std::string data;
    size_t pos = 0;
    std::vector<int> pushed;
    int line = 1;
    std::string fileName;
    bool failed = false;
    std::string errorText;
    std::vector<std::string> open;
    std::string section;
    bool pendingEnd = false;
};

}  // namespace Zest

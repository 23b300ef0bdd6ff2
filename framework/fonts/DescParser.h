#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zest {

class DataElement {
public:
    virtual ~DataElement() = default;
    virtual bool IsList() const = 0;
    virtual std::unique_ptr<DataElement> Copy() const = 0;
};

// A word, a number, or a quoted string with its quotes still on.
class SingleDataElement : public DataElement {
public:
    std::string value;
    explicit SingleDataElement(std::string v = {}) : value(std::move(v)) {}
    bool IsList() const override { return false; }
    std::unique_ptr<DataElement> Copy() const override { return std::make_unique<SingleDataElement>(value); }
};

class ListDataElement : public DataElement {
public:
    std::vector<std::unique_ptr<DataElement>> items;
    bool IsList() const override { return true; }
    std::unique_ptr<DataElement> Copy() const override;
};

using DataElementPtr = std::unique_ptr<DataElement>;

// Reader of the semicolon-terminated command language used by font
// descriptors: definitions, quoting and nested lists.
class DescParser {
public:
    virtual ~DescParser() = default;

    // False when a command failed; the error has then been reported.
    bool LoadDescriptor(const std::string& path);
    bool LoadDescriptorText(const std::string& text);

    const std::string& GetErrorText() const { return errorText; }
    // A definition written back as text; empty when unknown.
    std::string GetDefine(const std::string& name) const;

protected:
    virtual bool Error(const std::string& message);
    virtual DataElement* FindDefine(const std::string& name);
    virtual bool HandleCommand(ListDataElement& params) = 0;

    // Called with every error text, already formatted.
    virtual void ReportError(const std::string& text) { (void)text; }

    bool ExecuteCommand(const std::string& command);
    bool Tokenize(const std::string& command, ListDataElement& out);

    static bool IsLiteral(const std::string& word);
    static std::string Unquote(const std::string& word);
    static bool StringToInt(const std::string& s, int32_t& out);
    static bool StringToDouble(const std::string& s, double& out);

    bool Dereference(const ListDataElement& src, ListDataElement& out);
    // A list, or a name whose definition is a list, dereferenced.
    bool GetListParam(DataElement* e, ListDataElement& out);
    bool GetStringList(DataElement* e, std::vector<std::string>& out);
    bool GetIntList(DataElement* e, std::vector<int32_t>& out);
    bool GetDoubleList(DataElement* e, std::vector<double>& out);
    // A lone integer, written literally.
    bool GetInt(DataElement* e, int32_t& out);
    bool GetString(DataElement* e, std::string& out);

    std::map<std::string, DataElementPtr> defines;
    std::string errorHeader;
    std::string currentCommand;
    int32_t currentLine = 0;
    bool inCommand = false;
    std::string errorText;
};

std::string UpperCase(std::string s);

}  // namespace Zest

/*
 * Implements DescParser's reading of descriptor text. LoadDescriptorText splits the text into
 * commands ended by ";", dropping CR and "#" comment lines, and ExecuteCommand tokenizes each
 * command into a nested list of words before HandleCommand sees it. The Get helpers turn
 * parameters into strings, numbers or lists, replacing non-literal words by copies of the defines
 * they name. Each failure goes through Error, which returns false; parsing stops at the first
 * command that fails.
 */
#include "framework/fonts/DescParser.h"
#include <cctype>
#include <climits>
#include <cstdlib>
#include "framework/platform/FileSystem.h"

namespace Zest {

std::string UpperCase(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::unique_ptr<DataElement> ListDataElement::Copy() const {
    auto copy = std::make_unique<ListDataElement>();
    for (const auto& item : items) copy->items.push_back(item->Copy());
    return copy;
}

bool DescParser::Error(const std::string& message) {
    std::string text = errorHeader + message;
    // Inside a command the message also carries the command's first line and its text; only the
    // first message is kept in errorText, though each one is reported.
    if (inCommand) text += " on Line " + std::to_string(currentLine) + ":\r\n\r\n" + currentCommand;
    if (errorText.empty()) errorText = text;
    ReportError(text);
    return false;
}

// Looks the name up upper-cased; returns null when there is no such define.
DataElement* DescParser::FindDefine(const std::string& name) {
    auto it = defines.find(UpperCase(name));
    return it == defines.end() ? nullptr : it->second.get();
}

static void WriteElement(const DataElement* e, std::string& out) {
    // Words are written as stored, quotes included; lists are written as "(a, b)", with nested
    // lists in their own brackets.
    if (!e->IsList()) {
        out += static_cast<const SingleDataElement*>(e)->value;
        return;
    }
    const auto* list = static_cast<const ListDataElement*>(e);
    out += "(";
    for (size_t i = 0; i < list->items.size(); ++i) {
        if (i) out += ", ";
        WriteElement(list->items[i].get(), out);
    }
    out += ")";
}

std::string DescParser::GetDefine(const std::string& name) const {
    auto it = defines.find(UpperCase(name));
    if (it == defines.end()) return {};
    std::string out;
    WriteElement(it->second.get(), out);
    return out;
}

bool DescParser::LoadDescriptor(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(ResolvePath(path), bytes)) {
        inCommand = false;
        return Error("Unable to open file");
    }
    return LoadDescriptorText(std::string(bytes.begin(), bytes.end()));
}

bool DescParser::LoadDescriptorText(const std::string& text) {
    int32_t line = 1;
    bool lineStart = true;  // at the start of a line or just after a command
    char quote = 0;
    bool escaped = false;
    std::string command;
    int32_t commandLine = 0;

    auto finish = [&]() -> bool {
        bool ok = true;
        // A command of only spaces, tabs and newlines, as after a stray ";", is not executed.
        bool blank = command.find_first_not_of(" \t\n") == std::string::npos;
        if (!blank) {
            currentCommand = command;
            currentLine = commandLine;
            ok = ExecuteCommand(command);
        }
        command.clear();
        quote = 0;
        escaped = false;
        lineStart = true;
        return ok;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') continue;
        if (quote == 0 && lineStart) {
            // Leading blanks are skipped, but once a command has begun they are kept, so a command
            // spanning several lines keeps its newlines.
            if (c == ' ' || c == '\t' || c == '\n') {
                if (c == '\n') ++line;
                if (!command.empty()) command += c;
                continue;
            }
            // A "#" starts a comment only at the start of a line or right after a command; the
            // loop stops on the newline, so the line count still advances.
            if (c == '#') {
                while (i < text.size() && text[i] != '\n') ++i;
                if (i < text.size()) {
                    ++line;
                    if (!command.empty()) command += '\n';
                }
                continue;
            }
            lineStart = false;
        }
        if (command.empty()) commandLine = line;
        if (c == '\n') {
            ++line;
            // A newline inside quotes is kept but does not turn comment and blank skipping back
            // on.
            if (quote == 0) lineStart = true;
            command += c;
            escaped = false;
            continue;
        }
        if (quote != 0) {
            command += c;
            // Inside quotes a backslash protects the next character, so an escaped quote does not
            // close the text and a following ";" still belongs to it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == ';') {
            if (!finish()) return false;
            continue;
        }
        if (c == '\'' || c == '"') quote = c;
        command += c;
    }
    return finish();
}

// E.g. "font (1, 2) 'a b'" yields the items font, (1, 2) and 'a b', with the quotes kept in the
// last word.
bool DescParser::Tokenize(const std::string& command, ListDataElement& out) {
    // stack holds the lists receiving words, innermost open bracket last; out is its bottom entry
    // and is never popped.
    std::vector<ListDataElement*> stack{&out};
    std::string word;
    bool haveWord = false;
    char quote = 0;
    auto flush = [&]() {
        if (haveWord) stack.back()->items.push_back(std::make_unique<SingleDataElement>(word));
        word.clear();
        haveWord = false;
    };
    for (size_t i = 0; i < command.size(); ++i) {
        char c = command[i];
        if (c == '\\') {
            // A backslash that ends the command escapes nothing and is dropped.
            if (i + 1 < command.size()) {
                // Inside or outside quotes, the backslash is dropped and the next character joins
                // the word as it is.
                word += command[++i];
                haveWord = true;
            }
            continue;
        }
        if (quote != 0) {
            word += c;
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case ',': flush(); break;
            case '\'':
            case '"':
                quote = c;
                word += c;
                haveWord = true;
                break;
            case '(': {
                // A "(" glued to a word, as in "f(1)", is refused rather than read as two items.
                if (haveWord) return Error("Unexpected List Start");
                auto list = std::make_unique<ListDataElement>();
                ListDataElement* raw = list.get();
                stack.back()->items.push_back(std::move(list));
                stack.push_back(raw);
                break;
            }
            case ')':
                flush();
                if (stack.size() < 2) return Error("Unexpected List End");
                stack.pop_back();
                break;
            default: word += c; haveWord = true;
        }
    }
    if (quote == '\'') return Error("Unterminated Single Quotes");
    if (quote == '"') return Error("Unterminated Double Quotes");
    if (stack.size() > 1) return Error("Unterminated List");
    flush();
    return true;
}

bool DescParser::ExecuteCommand(const std::string& command) {
    inCommand = true;
    ListDataElement params;
    bool ok = Tokenize(command, params);
    if (ok && !params.items.empty()) {
        // The first item is the command name and must be a word; a command of only separators such
        // as "," leaves params empty and succeeds without calling HandleCommand.
        if (params.items[0]->IsList())
            ok = Error("Missing Command");
        else
            ok = HandleCommand(params);
    }
    inCommand = false;
    return ok;
}

bool DescParser::IsLiteral(const std::string& word) {
    if (word.empty()) return true;
    char c = word[0];
    // A word starting with a digit, a sign or a quote, or an empty word, is a value; any other
    // word is taken as a define name.
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '\'' || c == '"';
}

std::string DescParser::Unquote(const std::string& word) {
    if (word.empty() || (word[0] != '\'' && word[0] != '"')) return word;
    char q = word[0];
    std::string out;
    // Every occurrence of the opening quote is dropped and a doubled one yields one, e.g. 'it''s'
    // gives it's; the other quote kind is kept.
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != q) {
            out += word[i];
        } else if (i + 1 < word.size() && word[i + 1] == q) {
            out += q;
            ++i;
        }
    }
    return out;
}

bool DescParser::StringToInt(const std::string& s, int32_t& out) {
    int64_t v = 0;
    size_t i = 0;
    // Hex needs the 0x prefix and at least one digit, takes no sign and stops at INT32_MAX; "0x"
    // alone falls through to the decimal path and fails.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (i = 2; i < s.size(); ++i) {
            int d = std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0'
                    : (s[i] >= 'a' && s[i] <= 'f')                 ? s[i] - 'a' + 10
                    : (s[i] >= 'A' && s[i] <= 'F')                 ? s[i] - 'A' + 10
                                                                   : -1;
            if (d < 0) return false;
            v = v * 16 + d;
            if (v > INT32_MAX) return false;
        }
        out = int32_t(v);
        return true;
    }
    bool negative = !s.empty() && s[0] == '-';
    i = negative ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        v = v * 10 + (s[i] - '0');
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    out = int32_t(v);
    return true;
}

bool DescParser::StringToDouble(const std::string& s, double& out) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // Only [-]digits[.digits] with at least one digit passes, so "-.5" and "3." are accepted while
    // "+1", "1e3" and "." are not; strtod then converts.
    if (digits == 0 || i != s.size()) return false;
    out = std::strtod(s.c_str(), nullptr);
    return true;
}

bool DescParser::Dereference(const ListDataElement& src, ListDataElement& out) {
    for (const auto& item : src.items) {
        if (item->IsList()) {
            auto sub = std::make_unique<ListDataElement>();
            if (!Dereference(static_cast<const ListDataElement&>(*item), *sub)) return false;
            out.items.push_back(std::move(sub));
            continue;
        }
        const std::string& w = static_cast<const SingleDataElement&>(*item).value;
        if (IsLiteral(w)) {
            out.items.push_back(std::make_unique<SingleDataElement>(Unquote(w)));
            continue;
        }
        DataElement* def = FindDefine(w);
        // A non-literal word must name a define, whose element, list or word, is copied in as
        // stored.
        if (!def) return Error("Unable to Dereference \"" + w + "\"");
        out.items.push_back(def->Copy());
    }
    return true;
}

bool DescParser::GetListParam(DataElement* e, ListDataElement& out) {
    if (e->IsList()) return Dereference(static_cast<ListDataElement&>(*e), out);
    const std::string& w = static_cast<SingleDataElement&>(*e).value;
    if (!IsLiteral(w)) {
        DataElement* def = FindDefine(w);
        if (def && def->IsList()) {
            // A word naming a list define contributes that list's items; a literal, an undefined
            // name or a define holding one word is an error.
            for (const auto& item : static_cast<ListDataElement*>(def)->items) out.items.push_back(item->Copy());
            return true;
        }
    }
    return Error("Invalid Paramater Type");
}

bool DescParser::GetStringList(DataElement* e, std::vector<std::string>& out) {
    ListDataElement list;
    if (!GetListParam(e, list)) return false;
    for (const auto& item : list.items) {
        if (item->IsList()) return Error("Invalid Paramater Type");
        out.push_back(static_cast<SingleDataElement&>(*item).value);
    }
    return true;
}

bool DescParser::GetIntList(DataElement* e, std::vector<int32_t>& out) {
    std::vector<std::string> words;
    if (!GetStringList(e, words)) return false;
    for (const auto& w : words) {
        int32_t v = 0;
        if (!StringToInt(w, v)) return Error("Invalid Paramater Type");
        out.push_back(v);
    }
    return true;
}

bool DescParser::GetDoubleList(DataElement* e, std::vector<double>& out) {
    std::vector<std::string> words;
    if (!GetStringList(e, words)) return false;
    for (const auto& w : words) {
        double v = 0;
        if (!StringToDouble(w, v)) return Error("Invalid Paramater Type");
        out.push_back(v);
    }
    return true;
}

bool DescParser::GetInt(DataElement* e, int32_t& out) {
    // An integer must be written directly, with no define lookup and no quotes.
    if (e->IsList() || !StringToInt(static_cast<SingleDataElement&>(*e).value, out))
        return Error("Invalid Paramater Type");
    return true;
}

bool DescParser::GetString(DataElement* e, std::string& out) {
    if (e->IsList()) return Error("Invalid Paramater Type");
    const std::string& w = static_cast<SingleDataElement&>(*e).value;
    if (!IsLiteral(w)) {
        if (DataElement* def = FindDefine(w)) {
            if (def->IsList()) return Error("Invalid Paramater Type");
            out = Unquote(static_cast<SingleDataElement*>(def)->value);
            return true;
        }
    }
    // A non-literal word with no define is taken as the text itself, so bare words pass as
    // strings.
    out = Unquote(w);
    return true;
}

}  // namespace Zest

/*
 * A small streaming XML reader: OpenFile or SetBytes takes the whole input and resets all state,
 * then each NextElement call returns the next start tag, end tag, text run or processing
 * instruction. A stack of open tag names and a slash-joined section path let end tags be matched
 * and each element report where it sits. A self-closing tag comes back as a start, with a matching
 * end on the following call. Get and Unget read bytes through a push-back stack and keep the line
 * count right; the first error sticks and NextElement then returns false.
 */
#include "framework/resources/XMLParser.h"
#include <cctype>
#include "framework/platform/FileSystem.h"

namespace Zest {

bool XMLParser::OpenFile(const std::string& name) {
    fileName = name;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(ResolvePath(name), bytes)) return Fail("Unable to open file " + name);
    SetBytes(std::string(bytes.begin(), bytes.end()));
    return true;
}

void XMLParser::SetBytes(const std::string& bytes) {
    data = bytes;
    pos = 0;
    pushed.clear();
    line = 1;
    failed = false;
    errorText.clear();
    open.clear();
    section.clear();
    pendingEnd = false;
}

// Pushed-back characters come first, last in first out; bytes are read unsigned so 0xFF is never
// taken for the -1 end marker.
int XMLParser::Get() {
    int c;
    if (!pushed.empty()) {
        c = pushed.back();
        pushed.pop_back();
    } else if (pos < data.size()) {
        c = static_cast<unsigned char>(data[pos++]);
    } else {
        return -1;
    }
    if (c == '\n') ++line;
    return c;
}

// Ungetting -1 is ignored so end of input can be pushed back harmlessly; a newline lowers line so
// the next Get raises it again.
void XMLParser::Unget(int c) {
    if (c < 0) return;
    if (c == '\n') --line;
    pushed.push_back(c);
}

bool XMLParser::Fail(const std::string& text) {
    if (!failed) errorText = text;
    failed = true;
    return false;
}

// Entity names are letters and digits only, so "a & b; c" stays as written.
std::string XMLParser::DecodeEntities(const std::string& s) {
    // Unknown names become a lone '&' and lose the name, so "&foo;x" gives "&x"; nbsp maps to a
    // plain space and cr to a newline.
    static const std::map<std::string, char> kNames = {{"lt", '<'},    {"amp", '&'},  {"gt", '>'}, {"quot", '"'},
                                                       {"apos", '\''}, {"nbsp", ' '}, {"cr", '\n'}};
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        size_t j = i + 1;
        while (j < s.size() && std::isalnum(static_cast<unsigned char>(s[j]))) ++j;
        // With no ';' after the letters, the '&' is kept and the following characters are copied
        // as ordinary text.
        if (j >= s.size() || s[j] != ';') {
            out += '&';
            continue;
        }
        auto it = kNames.find(s.substr(i + 1, j - i - 1));
        out += it == kNames.end() ? '&' : it->second;
        i = j;
    }
    return out;
}

bool XMLParser::NextElement(XMLElement& e) {
    if (failed) return false;
    for (;;) {
        e = XMLElement();
        // Set by a self-closing tag on the previous call.
        if (pendingEnd) {
            pendingEnd = false;
            e.type = XMLElementType::End;
            e.value = open.back();
            e.section = section;
            open.pop_back();
            // Removes "/name" from the end of the section path.
            section = section.substr(0, section.size() - std::min(section.size(), e.value.size() + 1));
            return true;
        }
        int c = Get();
        while (IsSpace(c)) c = Get();
        if (c < 0) return false;
        // Whitespace runs collapse to one space and leading or trailing space is dropped, so "  a
        // \n b " gives "a b"; control characters fail.
        if (c != '<') {
            std::string text, word;
            for (; c >= 0 && c != '<'; c = Get()) {
                if (c == '>') return Fail("Unexpected '>'");
                if (IsSpace(c)) {
                    if (!word.empty()) text += (text.empty() ? "" : " ") + word;
                    word.clear();
                    continue;
                }
                if (c < '!') return Fail("Illegal Character");
                word += char(c);
            }
            if (!word.empty()) text += (text.empty() ? "" : " ") + word;
            // The '<' that ended the text is pushed back for the next call.
            Unget(c);
            e.type = XMLElementType::Text;
            e.value = DecodeEntities(text);
            e.section = section;
            return true;
        }
        c = Get();
        if (c < 0) return Fail("Unexpected End of File");
        if (c == '/') {
            std::string name;
            for (c = Get(); c != '>'; c = Get()) {
                if (c < 0) return Fail("Unexpected End of File");
                if (c == '<') return Fail("Unexpected '<'");
                if (IsSpace(c)) continue;
                if (c < '!') return Fail("Illegal Character");
                name += char(c);
            }
            name = DecodeEntities(name);
            if (open.empty()) return Fail("Unexpected End");
            if (name != open.back()) return Fail("End '" + name + "' Doesn't Match Start '" + open.back() + "'");
            e.type = XMLElementType::End;
            e.value = name;
            e.section = section;
            open.pop_back();
            section = section.substr(0, section.size() - std::min(section.size(), name.size() + 1));
            return true;
        }
        // Target runs to the first space or '?' and the rest is kept: "<?pi a b?>" gives target
        // "pi" and instruction " a b"; it is not pushed onto the open stack.
        if (c == '?') {
            std::string target, rest;
            int prev = 0;
            bool inTarget = true;
            for (c = Get();; prev = c, c = Get()) {
                if (c < 0) return Fail("Unexpected End of File");
                if (prev == '?' && c == '>') break;
                if (inTarget && (IsSpace(c) || c == '?')) inTarget = false;
                if (inTarget)
                    target += char(c);
                else
                    rest += char(c);
            }
            if (!rest.empty() && rest.back() == '?') rest.pop_back();
            e.type = XMLElementType::Instruction;
            e.value = target;
            e.instruction = rest;
            e.section = section;
            return true;
        }
        // A start tag (or a comment).
        std::string name;
        bool empty = false;
        for (;; c = Get()) {
            if (c < 0) return Fail("Unexpected End of File");
            if (IsSpace(c) || c == '>') break;
            if (c == '/') {
                int n = Get();
                if (n == '>') {
                    empty = true;
                    c = '>';
                    break;
                }
                Unget(n);
            }
            if (c == '<') return Fail("Unexpected '<'");
            if (c < '!') return Fail("Illegal Character");
            name += char(c);
        }
        // Only "<!--" followed by whitespace starts a comment; the comment is skipped and the loop
        // reads the next element.
        if (name == "!--" && IsSpace(c)) {
            int a = 0, b = 0;
            for (c = Get();; a = b, b = c, c = Get()) {
                if (c < 0) return Fail("Unexpected End of File");
                if (a == '-' && b == '-' && c == '>') break;
            }
            continue;
        }
        while (c != '>') {
            c = Get();
            while (IsSpace(c)) c = Get();
            if (c < 0) return Fail("Unexpected End of File");
            if (c == '>') break;
            if (c == '<') return Fail("Unexpected '<'");
            if (c == '/') {
                int n = Get();
                if (n == '>') {
                    empty = true;
                    c = '>';
                    break;
                }
                Unget(n);
            }
            std::string attr, value;
            // An attribute without '=' gets an empty value, which is how flags like nopal reach
            // ParseEntry's has() checks.
            for (; c >= 0 && !IsSpace(c) && c != '=' && c != '>'; c = Get()) {
                if (c == '<') return Fail("Unexpected '<'");
                if (c < '!') return Fail("Illegal Character");
                attr += char(c);
            }
            if (c < 0) return Fail("Unexpected End of File");
            if (c == '=') {
                c = Get();
                // Quoted values take any characters, spaces and '>' included, up to the next
                // double quote.
                if (c == '"') {
                    for (c = Get(); c != '"'; c = Get()) {
                        if (c < 0) return Fail("Unexpected End of File");
                        value += char(c);
                    }
                    c = Get();
                    if (c == '/') {
                        int n = Get();
                        if (n == '>')
                            empty = true, c = '>';
                        else
                            Unget(n);
                    }
                } else {
                    for (; c >= 0 && !IsSpace(c) && c != '>'; c = Get()) {
                        if (c == '/') {
                            int n = Get();
                            if (n == '>') {
                                empty = true;
                                c = '>';
                                break;
                            }
                            Unget(n);
                        }
                        if (c == '<') return Fail("Unexpected '<'");
                        if (c < '!') return Fail("Illegal Character");
                        value += char(c);
                    }
                    if (c < 0) return Fail("Unexpected End of File");
                }
            }
            attr = DecodeEntities(attr);
            // A repeated attribute keeps its first position in the order but takes the last value.
            if (!e.attributes.count(attr)) e.attributeOrder.push_back(attr);
            e.attributes[attr] = DecodeEntities(value);
            // Whatever ended the value is pushed back so the next pass of the loop sees it.
            if (c != '>' && !IsSpace(c)) Unget(c);
        }
        name = DecodeEntities(name);
        open.push_back(name);
        section += "/" + name;
        e.type = XMLElementType::Start;
        e.value = name;
        e.section = section;
        // A self-closing tag returns its start now and its end on the next call.
        pendingEnd = empty;
        return true;
    }
}

}  // namespace Zest

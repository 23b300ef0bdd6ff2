/*
 * Checks XMLParser, which hands out one element per NextElement call from text given to SetBytes.
 * Each element has a type (text, processing instruction, start or end), a value, a section path
 * built from the open tags, and attributes kept both by name and in source order. ReadAll collects
 * elements until NextElement returns false, which happens at the end of the input or at the first
 * error. The error text is read afterwards and is empty when nothing went wrong.
 */
#include <gtest/gtest.h>
#include "framework/resources/XMLParser.h"

namespace Zest {
namespace {

// Elements read before an error are still returned. The error text is only written when a place
// for it is given.
std::vector<XMLElement> ReadAll(const std::string& text, std::string* error = nullptr) {
    XMLParser p;
    p.SetBytes(text);
    std::vector<XMLElement> out;
    XMLElement e;
    while (p.NextElement(e)) out.push_back(e);
    if (error) *error = p.GetErrorText();
    return out;
}

TEST(XMLParser, ElementsAttributesTextAndSections) {
    std::string error;
    auto items = ReadAll(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- a <comment> -->\r\n"
        "<A x=1 y=\"two words\" flag z=\"&lt;&amp;&gt;\">\r\n  some   \r\n text\r\n"
        "<B v=\"q\"/><C/><D flag /></A>",
        &error);
    ASSERT_EQ(error, "");
    // The byte order mark reads as text before the root element.
    ASSERT_GE(items.size(), 10u);
    EXPECT_EQ(items[0].type, XMLElementType::Text);
    EXPECT_EQ(items[1].type, XMLElementType::Instruction);
    EXPECT_EQ(items[1].value, "xml");
    const XMLElement& a = items[2];
    EXPECT_EQ(a.type, XMLElementType::Start);
    EXPECT_EQ(a.section, "/A");
    EXPECT_EQ(a.attributes.at("x"), "1");
    EXPECT_EQ(a.attributes.at("y"), "two words");
    // A valueless attribute is stored with an empty value. Entity references inside quoted values
    // are decoded.
    EXPECT_EQ(a.attributes.at("flag"), "");
    EXPECT_EQ(a.attributes.at("z"), "<&>");
    EXPECT_EQ(a.attributeOrder, (std::vector<std::string>{"x", "y", "flag", "z"}));
    EXPECT_EQ(items[3].type, XMLElementType::Text);
    // Runs of spaces and line breaks inside text collapse to one space, and the ends are trimmed.
    EXPECT_EQ(items[3].value, "some text");
    EXPECT_EQ(items[4].value, "B");
    EXPECT_EQ(items[4].section, "/A/B");
    // A self-closing tag yields a Start followed by an End, even with a space before the slash, as
    // in "<D flag />".
    EXPECT_EQ(items[5].type, XMLElementType::End);
    EXPECT_EQ(items[6].value, "C");
    EXPECT_EQ(items[7].type, XMLElementType::End);
    EXPECT_EQ(items[8].value, "D");
    EXPECT_EQ(items[8].attributes.count("flag"), 1u);
    EXPECT_EQ(items[9].type, XMLElementType::End);
}

TEST(XMLParser, Entities) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a&amp;b&unknown;c", "a&b&c"}, {"a & b; c", "a & b; c"}, {"x&cr;y", "x\ny"}, {"x&nbsp;y", "x y"},
        {"&quot;&apos;", "\"'"},        {"tail&", "tail&"},
    };
    for (const Case& c : cases) {
        auto items = ReadAll(std::string("<A v=\"") + c.in + "\"/>");
        ASSERT_FALSE(items.empty()) << c.in;
        EXPECT_EQ(items[0].attributes.at("v"), c.out) << c.in;
    }
}

TEST(XMLParser, SlashAfterValuelessAttributeIsPartOfItsName) {
    auto items = ReadAll("<A><I path=\"x\" nopal/><I path=x/></A>");
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[1].attributes.count("nopal/"), 1u);
    EXPECT_EQ(items[2].type, XMLElementType::Start);  // the first I is still open
    EXPECT_EQ(items[2].attributes.at("path"), "x");
    EXPECT_EQ(items[3].type, XMLElementType::End);
}

TEST(XMLParser, Errors) {
    struct Case {
        const char* in;
        const char* error;
    } cases[] = {
        {"<A>x > y</A>", "Unexpected '>'"},
        {"</A>", "Unexpected End"},
        {"<A></B>", "End 'B' Doesn't Match Start 'A'"},
        {"<A><!-- never closed", "Unexpected End of File"},
        {"<A b=\"open", "Unexpected End of File"},
        {"<A <B>", "Unexpected '<'"},
        {"<A>\x01</A>", "Illegal Character"},
    };
    for (const Case& c : cases) {
        std::string error;
        ReadAll(c.in, &error);
        // Each input stops at its first error, and the message carries no line or file.
        EXPECT_EQ(error, c.error) << c.in;
    }
    // A comment opener without white space is an ordinary tag.
    auto items = ReadAll("<!--x/>");
    // The result is a Start named "!--x" and its End.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].value, "!--x");
}

}  // namespace
}  // namespace Zest

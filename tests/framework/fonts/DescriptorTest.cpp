/*
 * Runs descriptor text through FontTest::Parse, then checks either the exact error text or the
 * value a command leaves in FontData. The error table pins the message, the reported line and the
 * echoed command for each way a command can be refused. The effect table reads one field back for
 * each case. The plain tests cover quoting, comments and definitions, a duplicate-layer error that
 * does not stop reading, a height that depends on command order, and the two-file form loaded
 * through LoadLegacy.
 */
#include <gtest/gtest.h>
#include "tests/framework/fonts/FontTestUtil.h"

namespace Zest {
namespace {

using FontTest::Parse;

// One refused descriptor: its source text, the message expected after the file name, and the line
// on which the command starts.
struct ErrorCase {
    const char* text;
    const char* message;
    int line;
    const char* command;  // the command text shown after the line
};

class DescriptorErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DescriptorErrorTest, ReportsMessageLineAndCommand) {
    FontTest::ScopedLoader loader;
    const ErrorCase& c = GetParam();
    auto data = Parse(c.text);
    // Every error in this table leaves the font uninitialised, unlike the duplicate-layer case
    // further down.
    EXPECT_FALSE(data->initialised);
    // The expected text is a header naming the path Parse uses, then the message, the line, a
    // blank line and the command without its closing semicolon, all separated by CRLF.
    EXPECT_EQ(data->GetErrorText(), std::string("Font Descriptor Error in fonts/t.txt\r\n") + c.message + " on Line " +
                                        std::to_string(c.line) + ":\r\n\r\n" + c.command);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DescriptorErrorTest,
    ::testing::Values(
        ErrorCase{"a(b);", "Unexpected List Start", 1, "a(b)"}, ErrorCase{"a b);", "Unexpected List End", 1, "a b)"},
        ErrorCase{"a 'x;", "Unterminated Single Quotes", 1, "a 'x;"},
        ErrorCase{"a \"x;", "Unterminated Double Quotes", 1, "a \"x;"},
        ErrorCase{"a (b;", "Unterminated List", 1, "a (b"}, ErrorCase{"(a) b;", "Missing Command", 1, "(a) b"},
        ErrorCase{"Define 5 x;", "Invalid Paramater Type", 1, "Define 5 x"},
        ErrorCase{"Define x (FOO);", "Unable to Dereference \"FOO\"", 1, "Define x (FOO)"},
        ErrorCase{"SetDefaultPointSize 1 2;", "Invalid Number of Parameters", 1, "SetDefaultPointSize 1 2"},
        ErrorCase{"SetDefaultPointSize +5;", "Invalid Paramater Type", 1, "SetDefaultPointSize +5"},
        ErrorCase{"SetDefaultPointSize 0x-1;", "Invalid Paramater Type", 1, "SetDefaultPointSize 0x-1"},
        ErrorCase{"SetDefaultPointSize 1.5;", "Invalid Paramater Type", 1, "SetDefaultPointSize 1.5"},
        ErrorCase{"SetDefaultPointSize 99999999999;", "Invalid Paramater Type", 1, "SetDefaultPointSize 99999999999"},
        ErrorCase{"CreateLayer L;\nLayerSetCharWidths L ('a','b') (3);", "List Size Mismatch", 2,
                  "LayerSetCharWidths L ('a','b') (3)"},
        ErrorCase{"CreateLayer L;\nLayerSetDrawMode L 2;", "Invalid Paramater Type", 2, "LayerSetDrawMode L 2"},
        ErrorCase{"LayerSetAscent Nope 3;", "Undefined Layer", 1, "LayerSetAscent Nope 3"},
        ErrorCase{"CreateLayer L;\nLayerSetImageMap L ('a') ((0,0,1,1));", "Layer image not set", 2,
                  "LayerSetImageMap L ('a') ((0,0,1,1))"},
        ErrorCase{"CreateLayer L; LayerSetImage L x.png;\nLayerSetImageMap L ('a') ((60,0,5,1));",
                  "Image rectangle out of bounds", 2, "LayerSetImageMap L ('a') ((60,0,5,1))"},
        // Negative sizes would read before the glyph; they are refused as well.
        ErrorCase{"CreateLayer L; LayerSetImage L x.png;\nLayerSetImageMap L ('a') ((10,0,-5,1));",
                  "Image rectangle out of bounds", 2, "LayerSetImageMap L ('a') ((10,0,-5,1))"},
        ErrorCase{"CreateLayer L; LayerSetImage L x.png;\nLayerSetImageMap L ('a') ((2147483647,0,1,1));",
                  "Image rectangle out of bounds", 2, "LayerSetImageMap L ('a') ((2147483647,0,1,1))"},
        ErrorCase{"CreateLayer L; LayerSetImage L missing.png;", "Failed to Load Image", 1,
                  "LayerSetImage L missing.png"},
        ErrorCase{"Frobnicate 1;", "Unknown Command", 1, "Frobnicate 1"},
        // An unknown layer command is refused before its layer or its count is looked at.
        ErrorCase{"LayerFrobnicate Nope;", "Unknown Command", 1, "LayerFrobnicate Nope"},
        ErrorCase{"LayerSetAscent Nope 3 4;", "Invalid Number of Parameters", 1, "LayerSetAscent Nope 3 4"},
        ErrorCase{"CreateLayerFrom M Nope;", "Undefined Layer", 1, "CreateLayerFrom M Nope"},
        ErrorCase{"SetCharMap ('a','b') ('A');", "List Size Mismatch", 1, "SetCharMap ('a','b') ('A')"},
        ErrorCase{"SetCharMap ('ab') ('A');", "Invalid Paramater Type", 1, "SetCharMap ('ab') ('A')"},
        ErrorCase{"CreateHorzSpanRectList R (1,2,3) (4);", "Invalid Paramater Type", 1,
                  "CreateHorzSpanRectList R (1,2,3) (4)"},
        ErrorCase{"CreateLayer L;\nLayerSetOffset L (1,2,3);", "Invalid Paramater Type", 2, "LayerSetOffset L (1,2,3)"},
        ErrorCase{"CreateLayer L;\nLayerSetColorAdd L (1,2,3);", "Invalid Paramater Type", 2,
                  "LayerSetColorAdd L (1,2,3)"},
        ErrorCase{"CreateLayer L;\nLayerSetCharOffsets L ('a') ((1,2,3));", "Invalid Paramater Type", 2,
                  "LayerSetCharOffsets L ('a') ((1,2,3))"},
        ErrorCase{"CreateLayer L;\nLayerSetKerningPairs L ('A') (1);", "Invalid Paramater Type", 2,
                  "LayerSetKerningPairs L ('A') (1)"},
        // The list sizes are compared before the characters are.
        ErrorCase{"CreateLayer L;\nLayerSetCharOrders L ('ab','c') (1);", "List Size Mismatch", 2,
                  "LayerSetCharOrders L ('ab','c') (1)"},
        ErrorCase{"CreateLayer L;\nLayerSetCharWidths L ('ab') (3);", "Invalid Paramater Type", 2,
                  "LayerSetCharWidths L ('ab') (3)"},
        // A command over several lines is reported with its first line.
        ErrorCase{"\n# note\nCreateLayer\n  L\n  M\n  N;", "Invalid Number of Parameters", 3,
                  "CreateLayer\n  L\n  M\n  N"}));

// One accepted descriptor, a function that reads a single int32 out of the parsed FontData, and
// the value that function must return.
struct EffectCase {
    const char* text;
    int32_t (*read)(const FontData&);
    int32_t expected;
};

class DescriptorEffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(DescriptorEffectTest, CommandSetsItsValue) {
    FontTest::ScopedLoader loader;
    const EffectCase& c = GetParam();
    auto data = Parse(c.text);
    // ASSERT ends the case when parsing fails, so read never indexes an empty layers list.
    ASSERT_TRUE(data->initialised) << data->GetErrorText();
    EXPECT_EQ(c.read(*data), c.expected) << c.text;
}

// The layer commands no other test reads back; command names are matched in any case.
INSTANTIATE_TEST_SUITE_P(Table, DescriptorEffectTest,
                         ::testing::Values(EffectCase{"CreateLayer L; layersetoffset l (3, -2);",
                                                      [](const FontData& d) { return d.layers[0]->offsetX; }, 3},
                                           EffectCase{"CreateLayer L; LayerSetOffset L (3, -2);",
                                                      [](const FontData& d) { return d.layers[0]->offsetY; }, -2},
                                           EffectCase{"CreateLayer L; LayerSetCharOrders L ('a', 'b') (5, -1);",
                                                      [](const FontData& d) { return d.layers[0]->chars['b'].order; },
                                                      -1},
                                           EffectCase{"CreateLayer L; LayerSetDrawMode L 1;",
                                                      [](const FontData& d) { return d.layers[0]->drawMode; }, 1},
                                           EffectCase{"CreateLayer L; LayerSetDrawMode L 0;",
                                                      [](const FontData& d) { return d.layers[0]->drawMode; }, 0}));

// Checks the reader's rules: '#' comments run to the end of the line, CRLF endings and leading
// blanks are accepted, a semicolon inside quotes does not end a command, and both quote escapes
// are accepted.
TEST(DescriptorReader, CommentsQuotesAndCarriageReturns) {
    auto data = Parse(
        "Define A 1;# comment after a command\r\n"
        "# a whole line\r\n"
        "  Define B 'x;y';\r\n"
        "Define C 'it\\'s';\r\n"
        "Define D 'it''s';\r\n");
    ASSERT_TRUE(data->initialised) << data->GetErrorText();
    EXPECT_EQ(data->GetDefine("A"), "1");
    // Define names match in any case, and a quoted value is stored with its quotes.
    EXPECT_EQ(data->GetDefine("b"), "'x;y'");
    EXPECT_EQ(data->GetDefine("D"), "'it''s'");
    // An unknown name gives an empty string, not an error.
    EXPECT_EQ(data->GetDefine("nothing"), "");
}

// Definitions are expanded inside lists, and each list is stored as text in parentheses with its
// items joined by ", ".
TEST(DescriptorReader, DefinitionsAndLists) {
    auto data = Parse(
        "define lower 7;\n"
        "Define Names (LOWER, 'a''b', -12, 0x1F);\n"
        "Define Copy Names;\n"
        "CreateHorzSpanRectList R (10,20,999,30) (5,6,7);\n");
    ASSERT_TRUE(data->initialised) << data->GetErrorText();
    EXPECT_EQ(data->GetDefine("LOWER"), "7");
    // LOWER became 7, and the quoted item lost its quotes with the doubled quote reduced to one;
    // hex text is kept as written.
    EXPECT_EQ(data->GetDefine("names"), "(7, a'b, -12, 0x1F)");
    // Copy names another define, so it takes that define's expanded value.
    EXPECT_EQ(data->GetDefine("copy"), "(7, a'b, -12, 0x1F)");
    // The spans start at x 10 and place widths 5, 6 and 7 side by side at 10, 10 + 5 = 15 and 15 +
    // 6 = 21, each with y 20 and height 30; the 999 never appears.
    EXPECT_EQ(data->GetDefine("R"), "((10, 20, 5, 30), (15, 20, 6, 30), (21, 20, 7, 30))");
}

// Layer names are compared in any case. A duplicate records an error, but reading continues and
// the font still initialises.
TEST(DescriptorReader, LayerAlreadyExistsDoesNotStopReading) {
    FontTest::ScopedLoader loader;
    auto data = Parse("CreateLayer L; CreateLayer l; CreateLayerFrom M L; CreateLayerFrom M L; SetDefaultPointSize 9;");
    EXPECT_TRUE(data->initialised);
    EXPECT_NE(data->GetErrorText().find("Layer Already Exists on Line 1"), std::string::npos);
    EXPECT_EQ(data->defaultPointSize, 9);
    // The refused copy never joins the layers.
    EXPECT_EQ(data->layers.size(), 2u);
}

TEST(DescriptorReader, LayerValues) {
    FontTest::ScopedLoader loader;
    auto data = Parse(std::string(FontTest::kBasicFont) +
                      "LayerSetColorMult Main (0.5, 1, 1.0, -0.5);\n"
                      "LayerSetColorAdd Main (0, 0.1, 0, 0);\n"
                      "LayerSetKerningPairs Main ('AV', 'VA') (200, -3);\n"
                      "LayerRequireTags Main ('bold');\n"
                      "SetCharMap ('a') ('A');\n");
    ASSERT_TRUE(data->initialised) << data->GetErrorText();
    const FontLayer& l = *data->layers[0];
    // Colour factors are multiplied by 255 and truncated: 0.5 gives 127.5, stored as 127, and -0.5
    // gives -127.
    EXPECT_EQ(l.colorMult[0], 127);
    EXPECT_EQ(l.colorMult[3], -127);
    // 0.1 times 255 is 25.5, stored as 25.
    EXPECT_EQ(l.colorAdd[1], 25);
    // 200 wraps to 200 - 256 = -56, and the pair 'AV' is stored on 'A' under 'V'.
    EXPECT_EQ(l.chars['A'].kerning['V'], -56);  // signed byte
    EXPECT_EQ(l.chars['V'].kerning['A'], -3);
    // Tags are stored in upper case.
    EXPECT_EQ(l.requiredTags, std::vector<std::string>{"BOLD"});
    EXPECT_EQ(data->charMap['a'], 'A');
}

// The default height is fixed when the image map is set: rectangle height 10 plus the y offset
// already there, 3, gives 13. An offset set afterwards is not counted.
TEST(DescriptorReader, ComputedHeightCountsOnlyEarlierOffsets) {
    FontTest::ScopedLoader loader;
    auto before = Parse(
        "CreateLayer L; LayerSetImage L g.png; LayerSetCharOffsets L ('a') ((0,3));"
        "LayerSetImageMap L ('a') ((0,0,4,10));");
    auto after = Parse(
        "CreateLayer L; LayerSetImage L g.png; LayerSetImageMap L ('a') ((0,0,4,10));"
        "LayerSetCharOffsets L ('a') ((0,3));");
    ASSERT_TRUE(before->initialised && after->initialised);
    EXPECT_EQ(before->layers[0]->defaultHeight, 13);
    EXPECT_EQ(after->layers[0]->defaultHeight, 10);
}

// A final backslash with nothing after it is discarded, and the last command runs without a
// semicolon.
TEST(DescriptorReader, TrailingBackslashIsDropped) {
    auto data = Parse("Define A x\\");
    ASSERT_TRUE(data->initialised) << data->GetErrorText();
    EXPECT_EQ(data->GetDefine("A"), "x");
}

// The width text gives the space width, then the ascent, then character and width pairs. Glyphs
// sit side by side from x 0 at the image's full height, so 'a' covers 0..5 and 'B' covers 5..11.
TEST(TwoFileForm, WidthsLaidSideBySideWithCaseFallback) {
    FontData data;
    ASSERT_TRUE(data.LoadLegacy(FontTest::WhiteImage(20, 12), "3 9 a 5 B 6", "w.txt"));
    const FontLayer& l = *data.layers[0];
    EXPECT_EQ(l.chars[' '].width, 3);
    EXPECT_EQ(l.ascent, 9);
    EXPECT_EQ(l.chars['a'].imageRect, Rect(0, 0, 5, 12));
    EXPECT_EQ(l.chars['B'].imageRect, Rect(5, 0, 6, 12));
    // When only one case of a letter has a glyph, the other case maps to it; a letter with neither
    // maps to itself.
    EXPECT_EQ(data.charMap['A'], 'a');
    EXPECT_EQ(data.charMap['b'], 'B');
    EXPECT_EQ(data.charMap['c'], 'c');
}

TEST(TwoFileForm, GlyphsOutsideTheImageAreErrors) {
    // With a 20-wide image, 'a' at 0 with width 15 puts 'b' at 15 with width 6, ending at 21. The
    // second list has a negative width.
    for (const char* widths : {"3 9 a 15 b 6", "3 9 a -2"}) {
        FontData data;
        EXPECT_FALSE(data.LoadLegacy(FontTest::WhiteImage(20, 12), widths, "w.txt")) << widths;
        // This error text has no line or command part.
        EXPECT_EQ(data.GetErrorText(), "Font Descriptor Error in w.txt\r\nImage rectangle out of bounds");
    }
}

}  // namespace
}  // namespace Zest

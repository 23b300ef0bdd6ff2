// The generator's own pieces: tunes that loop without a seam, the level
// plan's difficulty curve, and font descriptors the descriptor reader accepts.
#include "tools/datagen/Fonts.h"
#include "tools/datagen/Inventory.h"
#include "tools/datagen/Music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace Zest::DataGen;

namespace {

// The jump from the last sample back to the first must look like any other
// step between neighbouring samples of the tune.
TEST(Tunes, LoopPointIsNoLouderThanTheMusicAroundIt) {
    const TuneAudio a = RenderTune("music/introMusic.ogg");
    // More than 2646000 samples per channel, i.e. over a minute at 44.1 kHz.
    ASSERT_GT(a.left.size(), 44100u * 60);
    for (const auto* ch : {&a.left, &a.right}) {
        std::vector<float> steps;
        for (size_t i = 1; i < ch->size(); ++i) steps.push_back(std::fabs((*ch)[i] - (*ch)[i - 1]));
        // Partial sort that puts the 99th-percentile step at that index: with 1000 steps it is
        // index 990, so the seam may be no larger than all but the biggest 1 % of steps.
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 0.99), steps.end());
        const float typical = steps[size_t(steps.size() * 0.99)];
        EXPECT_LE(std::fabs(ch->front() - ch->back()), typical);
    }
}

TEST(Levels, DifficultyRisesSmoothlyAndSpecialsArriveAtTheirLevel) {
    double prevRate = 0;
    size_t prevKinds = 0;
    int prevArea = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelPlan p = PlanLevel(level);
        // Rate is points needed per second allowed: a goal of 3000 over a time of 300 gives 10.
        const double rate = double(p.goal) / p.time;
        EXPECT_GE(p.kinds.size(), prevKinds) << level;
        // Board area may only grow through level 30; later levels are free to vary.
        if (level <= 30) {
            EXPECT_GE(p.cols * p.rows, prevArea) << level;
        }
        // Never a sudden wall: at most a 15 % step up from one level to the next.
        if (level > 1) {
            // The 0.02 absolute slack leaves room at small rates, where 15 % is a tiny step.
            EXPECT_LE(rate, prevRate * 1.15 + 0.02) << level;
        }
        // Specials are on from kSpecialFromLevel onward and off before it.
        EXPECT_EQ(p.special, level >= kSpecialFromLevel) << level;
        // Tile kinds within a level are distinct: the set's size equals the list's.
        EXPECT_EQ(std::set<int>(p.kinds.begin(), p.kinds.end()).size(), p.kinds.size()) << level;
        // The reference decays by 15 % per level but never falls below the current rate, so after
        // a peak of 10 and a level at 6 the next is measured against 8.5.
        prevRate = std::max(prevRate * 0.85, rate);
        prevKinds = p.kinds.size();
        prevArea = p.cols * p.rows;
    }
    const LevelPlan first = PlanLevel(1), last = PlanLevel(kLevelCount);
    // Five kinds at the start, nine at the end, more than triple the rate, and a bigger board.
    EXPECT_EQ(first.kinds.size(), 5u);
    EXPECT_EQ(last.kinds.size(), 9u);
    EXPECT_GT(double(last.goal) / last.time, 3 * double(first.goal) / first.time);
    EXPECT_LT(first.cols * first.rows, last.cols * last.rows);
}

// A tokenizer following the descriptor language's rules, enough to check the
// structure of what the generator writes.
struct Element {
    // Either a word (isList false) or a parenthesised list of nested elements.
    std::string word;
    std::vector<Element> list;
    bool isList = false;
};

// Splits one command into words and nested lists: spaces, tabs, newlines and commas separate
// words, and parentheses open and close lists. A backslash takes the next character literally, and
// quoted text keeps its quotes for Unquote.
std::vector<Element> Tokenise(const std::string& cmd) {
    // stack.back() is the innermost open list; the bottom entry collects the top level.
    std::vector<std::vector<Element>> stack(1);
    std::string word;
    bool inWord = false;
    char quote = 0;
    auto flush = [&] {
        if (inWord) stack.back().push_back({word, {}, false});
        word.clear();
        inWord = false;
    };
    for (size_t i = 0; i < cmd.size(); ++i) {
        const char c = cmd[i];
        // A lone trailing backslash falls through to the last branch and is kept as a plain
        // character.
        if (c == '\\' && i + 1 < cmd.size()) {
            word += cmd[++i];
            inWord = true;
        } else if (quote) {
            word += c;
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
            word += c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == ',') {
            flush();
        } else if (c == '(') {
            EXPECT_FALSE(inWord) << "list start inside a word";
            stack.emplace_back();
        } else if (c == ')') {
            flush();
            EXPECT_GT(stack.size(), 1u) << "unexpected list end";
            Element e;
            e.isList = true;
            e.list = std::move(stack.back());
            stack.pop_back();
            stack.back().push_back(std::move(e));
        } else {
            word += c;
            inWord = true;
        }
    }
    flush();
    // Unclosed quotes or lists are reported, but the partial result is still returned.
    EXPECT_EQ(quote, 0) << "unterminated quote";
    EXPECT_EQ(stack.size(), 1u) << "unterminated list";
    return stack.front();
}

// Strips the outer quote character and turns each doubled quote into one, so 'it''s' gives it's;
// an unquoted word comes back as it is.
std::string Unquote(const std::string& w) {
    if (w.empty() || (w[0] != '\'' && w[0] != '"')) return w;
    std::string out;
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] != w[0])
            out += w[i];
        else if (i + 1 < w.size() && w[i + 1] == w[0])
            out += w[++i];
    }
    return out;
}

// Splits a descriptor into ';'-terminated commands, dropping '#' comment lines and keeping ';'
// inside quotes; text after the last ';' is kept only if it isn't all whitespace.
std::vector<std::string> Commands(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    char quote = 0;
    bool lineStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A '#' starts a comment only as the first character of a line, before any non-blank text
        // of the current command; the line is skipped through its newline.
        if (lineStart && cur.find_first_not_of(" \t\n") == std::string::npos && c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        lineStart = c == '\n';
        if (quote) {
            cur += c;
            // Inside quotes a backslash carries the next character with it, so an escaped quote
            // doesn't end the quoted text.
            if (c == '\\' && i + 1 < text.size())
                cur += text[++i];
            else if (c == quote)
                quote = 0;
        } else if (c == ';') {
            out.push_back(cur);
            cur.clear();
            lineStart = true;
        } else {
            if (c == '\'' || c == '"') quote = c;
            cur += c;
        }
    }
    if (cur.find_first_not_of(" \t\n") != std::string::npos) out.push_back(cur);
    return out;
}

TEST(Fonts, DescriptorsParseIntoConsistentGlyphTables) {
    for (const auto& font : AllFonts()) {
        SCOPED_TRACE(font.name);
        const FontSheet sheet = RenderFont(font);
        // The pixel buffer must be exactly width*height RGBA bytes.
        ASSERT_EQ(sheet.rgba.size(), size_t(sheet.width) * sheet.height * 4);
        std::set<std::string> seen;
        size_t glyphs = 0;
        for (const auto& cmd : Commands(sheet.descriptor)) {
            const auto el = Tokenise(cmd);
            if (el.empty()) continue;
            const std::string name = el[0].word;
            seen.insert(name);
            // These tables hold the command word, one more element, and two equal-length lists:
            // the characters, then one value per character.
            if (name == "LayerSetCharWidths" || name == "LayerSetImageMap" || name == "LayerSetCharOffsets") {
                ASSERT_EQ(el.size(), 4u);
                ASSERT_TRUE(el[2].isList && el[3].isList);
                EXPECT_EQ(el[2].list.size(), el[3].list.size());
                std::string chars;
                for (const auto& c : el[2].list) chars += Unquote(c.word);
                std::string expected;
                // The characters must be printable ASCII 32 to 126 in order, 95 in all.
                for (int c = 32; c < 127; ++c) expected += char(c);
                EXPECT_EQ(chars, expected);
                glyphs = el[2].list.size();
                // Each image-map entry is x, y, width, height and must lie inside the sheet.
                if (name == "LayerSetImageMap")
                    for (const auto& r : el[3].list) {
                        ASSERT_EQ(r.list.size(), 4u);
                        const int x = std::stoi(r.list[0].word), y = std::stoi(r.list[1].word);
                        const int w = std::stoi(r.list[2].word), h = std::stoi(r.list[3].word);
                        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= sheet.width && y + h <= sheet.height);
                    }
            } else if (name == "LayerSetKerningPairs") {
                ASSERT_EQ(el.size(), 4u);
                EXPECT_EQ(el[2].list.size(), el[3].list.size());
                // Every kerning key must be exactly two characters once unquoted.
                for (const auto& p : el[2].list) EXPECT_EQ(Unquote(p.word).size(), 2u) << p.word;
            } else if (name == "LayerSetAscent" || name == "LayerSetPointSize" || name == "SetDefaultPointSize") {
                // For these commands the last element must be a positive number.
                EXPECT_GT(std::stoi(el.back().word), 0);
            }
        }
        EXPECT_EQ(glyphs, 95u);
        // The image must be set before its map, and the offsets before the map so they count in the height.
        const std::string& d = sheet.descriptor;
        EXPECT_LT(d.find("LayerSetImage "), d.find("LayerSetImageMap"));
        EXPECT_LT(d.find("LayerSetCharOffsets"), d.find("LayerSetImageMap"));
        for (const char* needed : {"CreateLayer", "LayerSetImage", "LayerSetAscent", "LayerSetCharWidths"})
            EXPECT_TRUE(seen.count(needed)) << needed;
        // Glyphs are white: colour comes from the game's text colour.
        for (size_t i = 0; i < sheet.rgba.size(); i += 4)
            ASSERT_TRUE(sheet.rgba[i] == 255 && sheet.rgba[i + 1] == 255 && sheet.rgba[i + 2] == 255);
    }
}

// Passes each character the tokenizer treats specially, plus a plain letter, through QuoteChar;
// each must come back as one word inside a list that unquotes to itself.
TEST(Fonts, SpecialCharactersAreQuotedSoTheReaderGetsThemBack) {
    for (char c : std::string("' \",;()\\#a")) {
        const auto el = Tokenise("X (" + QuoteChar(c) + ")");
        ASSERT_EQ(el.size(), 2u);
        ASSERT_EQ(el[1].list.size(), 1u) << c;
        EXPECT_EQ(Unquote(el[1].list[0].word), std::string(1, c));
    }
}

}  // namespace

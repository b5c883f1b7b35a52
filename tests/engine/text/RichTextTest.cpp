/*
 * Checks the step that turns marked-up text into plain code points with one style for each, along
 * with the UTF-8 conversion beneath it. The tests first compare the remaining characters with the
 * expected text, because the indexes into the styles count those characters and not the source
 * with its tags.
 */
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace Engine::Text;

namespace {

std::string Plain(const ParsedText& parsed) { return EncodeUtf8(parsed.Codes); }

TEST(RichText, TagsStyleTheCharactersBetweenThem) {
    CharStyle base;
    base.Size = 20;
    auto parsed = ParseRichText("a<b>b<u>c</u></b><color=#FF000080>d</color><size=150%>e</size>f", base);
    ASSERT_EQ(Plain(parsed), "abcdef");
    EXPECT_FALSE(parsed.Styles[0].Bold);
    EXPECT_TRUE(parsed.Styles[1].Bold);
    EXPECT_TRUE(parsed.Styles[2].Bold && parsed.Styles[2].Underline);
    EXPECT_FALSE(parsed.Styles[3].Bold);
    EXPECT_FLOAT_EQ(parsed.Styles[3].Color.r, 1.0f);
    // Hex 80 is 128 of 255. The size on the next line is 150% of the base 20, so 30, and the
    // closing tag brings back 20 for the f.
    EXPECT_NEAR(parsed.Styles[3].Color.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(parsed.Styles[4].Size, 30.0f);
    EXPECT_FLOAT_EQ(parsed.Styles[5].Size, 20.0f);
    EXPECT_FLOAT_EQ(parsed.Styles[5].Color.a, 1.0f);
}

// With a base of 20, 50% gives 10, 2em gives 40, and a signed number is added: +4 gives 24, -5
// gives 15. The tags are left open and still apply.
TEST(RichText, SizeForms) {
    struct Case {
        const char* Text;
        float Size;
    } cases[] = {
        {"<size=12>x", 12}, {"<size=50%>x", 10}, {"<size=2em>x", 40}, {"<size=+4>x", 24}, {"<size=-5>x", 15}};
    for (const auto& c : cases) {
        CharStyle base;
        base.Size = 20;
        auto parsed = ParseRichText(c.Text, base);
        ASSERT_EQ(Plain(parsed), "x") << c.Text;
        EXPECT_FLOAT_EQ(parsed.Styles[0].Size, c.Size) << c.Text;
    }
}

TEST(RichText, ShortColourTagAndNames) {
    auto parsed = ParseRichText("the <#FF7F00FF>cat</color> sat <color=red>!</color>", CharStyle{});
    ASSERT_EQ(Plain(parsed), "the cat sat !");
    // Index 4 is the c of "cat" and index 12 the exclamation mark, counted without tags.
    EXPECT_NEAR(parsed.Styles[4].Color.g, 127 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(parsed.Styles[12].Color.r, 1.0f);
    EXPECT_FLOAT_EQ(parsed.Styles[12].Color.g, 0.0f);
    // A transparent placeholder keeps its characters: they take room but show nothing.
    auto hidden = ParseRichText("cat <#00000000>  [X]</color>  ", CharStyle{});
    EXPECT_EQ(Plain(hidden), "cat   [X]  ");
    EXPECT_FLOAT_EQ(hidden.Styles[6].Color.a, 0.0f);
}

TEST(RichText, LinksSpritesVOffsetIndentAndBreaks) {
    CharStyle base;
    base.Size = 10;
    auto parsed = ParseRichText(
        "<link=\"home\">Go</link> <sprite index=1><voffset=-0.3em><indent=4em>item</indent></voffset><br>end",
        base);
    ASSERT_EQ(parsed.Links.size(), 1u);
    EXPECT_EQ(parsed.Links[0].Id, "home");
    EXPECT_EQ(parsed.Styles[0].Link, 0);
    EXPECT_EQ(parsed.Styles[2].Link, -1);
    // The sprite stands in the text as one object replacement character, so it takes index 3 and
    // "item" starts at 4. The em values scale with the size 10: -0.3em is -3 and 4em is 40.
    EXPECT_EQ(parsed.Codes[3], U'\uFFFC');
    EXPECT_EQ(parsed.Styles[3].Sprite, 1);
    EXPECT_FLOAT_EQ(parsed.Styles[4].VOffset, -3.0f);
    EXPECT_TRUE(parsed.Styles[4].HasIndent);
    EXPECT_FLOAT_EQ(parsed.Styles[4].Indent.Resolve(10, 100), 40.0f);
    EXPECT_EQ(parsed.Codes[8], U'\n');
    EXPECT_FALSE(parsed.Styles[9].HasIndent);
    auto named = ParseRichText("<sprite name=\"star\">", base);
    EXPECT_EQ(named.Styles[0].SpriteName, "star");
}

TEST(RichText, UnknownOrBrokenTagsStayAsText) {
    const char* cases[] = {"<i>x", "<color=nope>x", "<size=big>x", "a < b > c", "<>", "<b", "1 <2> 3"};
    for (const char* text : cases) {
        auto parsed = ParseRichText(text, CharStyle{});
        EXPECT_EQ(Plain(parsed), text) << text;
    }
    // The third argument switches tags off, so even a known tag stays as text.
    auto off = ParseRichText("<b>x</b>", CharStyle{}, false);
    EXPECT_EQ(Plain(off), "<b>x</b>");
    EXPECT_EQ(StripRichText("<b>Hi</b> <color=#49A5FD>there</color>"), "Hi there");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    std::vector<int> offsets;
    // The byte FF gives one replacement character, and the overlong three-byte form E0 80 80 gives
    // one as well, not three. Offsets hold the byte where each character starts.
    auto codes = DecodeUtf8("a\xC3\xA9\xFF\xE0\x80\x80z", &offsets);
    ASSERT_EQ(codes.size(), 5u);
    EXPECT_EQ(codes[1], U'\u00E9');
    EXPECT_EQ(codes[2], U'\uFFFD');
    EXPECT_EQ(codes[3], U'\uFFFD');
    EXPECT_EQ(codes[4], U'z');
    EXPECT_EQ(offsets[1], 1);
    EXPECT_EQ(EncodeUtf8(U"Tiếng Việt ไทย 中文"), "Tiếng Việt ไทย 中文");
}

} // namespace

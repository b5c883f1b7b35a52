/*
 * Checks text from font lookup to the quads that are drawn: finding and loading faces, choosing a
 * face for each character, breaking and aligning lines, fitting the size, and keeping the drawn
 * glyphs in a shared atlas. Most tests fill a settings object, lay out a short text and compare
 * the resulting characters, words, lines, links and quads. Positions grow upwards, so a later line
 * has a smaller baseline. The atlas lives as long as the process, so its tests compare with a
 * count taken on the spot or clear it first.
 */
#include "engine/text/TextLayout.h"
#include "engine/text/FontStore.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;
using namespace Engine::Text;

namespace {

// Andika in a rectangle of the given size, with everything else at its default, so that a test
// shows only the settings it depends on.
TextSettings Settings(float width = 400, float height = 200, float size = 20) {
    TextSettings s;
    s.Font = FontStore::Load("Andika");
    s.FontSize = size;
    s.RectSize = {width, height};
    return s;
}

TEST(FontStore, FindsFacesByNameOrPathAndFailsNamingTheRest) {
    EXPECT_EQ(FontStore::FindFace("Andika")->Family(), "Andika");
    EXPECT_TRUE(FontStore::FindFace("Quicksand Bold")->IsBold());
    EXPECT_EQ(FontStore::FindFace("NotoSansCJKscRegular")->Family(), "Noto Sans CJK SC");
    EXPECT_EQ(FontStore::FindFace("Garuda")->Family(), "Garuda");
    auto andika = FontStore::Load("Andika");
    ASSERT_TRUE(andika->Bold());
    EXPECT_TRUE(andika->Bold()->IsBold());
    // The exception is caught by hand because its message matters: it has to name the typeface
    // that was asked for.
    try {
        FontStore::FindFace("No Such Typeface");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("No Such Typeface"), std::string::npos);
    }
    EXPECT_THROW(FontStore::FindFace("/nowhere/missing.ttf"), Error);
    EXPECT_THROW(FontFace::Load("/nowhere/missing.ttf"), Error);
}

TEST(FontStore, AFolderOfTheApplicationIsSearchedByRelativePath) {
    auto andika = FontStore::FindFace("Andika");
    std::string path = andika->Path();
    auto slash = path.rfind('/');
    // Only the file name is looked up afterwards, so the folder added here is what makes it a
    // relative path that can be found.
    FontStore::AddFolder(path.substr(0, slash));
    auto byPath = FontStore::FindFace(path.substr(slash + 1));
    EXPECT_EQ(byPath->Family(), "Andika");
}

/// A face opened from its file reads outlines and shaping tables a piece at a time; it must
/// shape and draw as the same face read whole into memory, in a collection too, and a cut file
/// must fail with an error rather than read past its end.
TEST(FontFace, AFaceReadFromItsFileMatchesTheSameFaceInMemory) {
    for (const char* name : {"Andika", "NotoSansCJKscRegular"}) {
        auto fromFile = FontStore::FindFace(name);
        std::ifstream in(fromFile->Path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The index picks the same face again when the file is a collection holding several.
        auto inMemory = FontFace::LoadMemory(bytes, fromFile->Path(), fromFile->Index());
        EXPECT_EQ(fromFile->Family(), inMemory->Family()) << name;
        EXPECT_EQ(fromFile->Ascender(), inMemory->Ascender()) << name;
        auto lay = [](const Ref<FontFace>& face) {
            // The font gets neither a bold face nor fallbacks of its own, and the wide rectangle
            // leaves room for the text on one line, so the right edges compare like with like.
            auto s = Settings(2000, 100, 24);
            s.Font = New<FontAsset>("Face", face, nullptr);
            s.Language = "zh";
            return LayoutText("Quiet fox 猫坐在垫子上。", s);
        };
        auto a = lay(fromFile), b = lay(inMemory);
        ASSERT_EQ(a.Characters.size(), b.Characters.size()) << name;
        // The edges are compared exactly, without a tolerance: both faces go through the same
        // arithmetic, so the smallest difference means that different font data was read.
        for (size_t i = 0; i < a.Characters.size(); ++i)
            EXPECT_EQ(a.Characters[i].Right, b.Characters[i].Right) << name << " character " << i;
        // The counts only have to agree. They need not be zero, since the text mixes Latin and
        // Chinese and one of the faces is Andika.
        EXPECT_EQ(a.MissingGlyphs, b.MissingGlyphs) << name;
        for (char32_t code : {U'Q', U'x', U'猫'}) {
            ASSERT_EQ(fromFile->GlyphIndex(code), inMemory->GlyphIndex(code)) << name;
            auto glyph = fromFile->GlyphIndex(code);
            // Glyph 0 stands for a character the face does not have, so there is no bitmap worth
            // comparing.
            if (glyph == 0)
                continue;
            auto drawn = fromFile->Rasterize(glyph, 31.5f, false);
            EXPECT_GT(drawn.Width, 0) << name;
            EXPECT_EQ(drawn.Pixels, inMemory->Rasterize(glyph, 31.5f, false).Pixels) << name;
        }
        auto cut = std::filesystem::temp_directory_path() /
                   ("wf-cut-font-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // Keeps just the first 600 bytes. The stream closes at the end of the statement, so the
        // cut file is on disk before it is loaded.
        std::ofstream(cut, std::ios::binary).write(bytes.data(), 600);
        EXPECT_THROW(FontFace::Load(cut.string(), fromFile->Index()), Error) << name;
        std::filesystem::remove(cut);
    }
    // The loop would also pass if both faces lacked the character, since 0 equals 0 and is then
    // skipped. This makes sure that a Chinese glyph was really compared.
    EXPECT_NE(FontStore::FindFace("NotoSansCJKscRegular")->GlyphIndex(U'猫'), 0u);
}

/// The seven scripts of the interface languages, each laid out with the child's font
/// and no missing glyph: the fallback chain supplies what Andika lacks.
TEST(TextLayout, SevenScriptsHaveNoMissingGlyph) {
    struct Line {
        const char* Language;
        const char* Text;
    } lines[] = {{"en", "The cat sat on the mat."},
                 {"vi", "Tiếng Việt có dấu: ặ ở ữ đ"},
                 {"ru", "Кошка сидит на коврике."},
                 {"th", "แมวนั่งบนเสื่อ"},
                 {"zh", "猫坐在垫子上。"},
                 {"ja", "ねこがマットにすわった。"},
                 {"ko", "고양이가 매트 위에 앉았다."}};
    for (const auto& line : lines) {
        auto s = Settings(1000, 100, 24);
        s.Language = line.Language;
        auto info = LayoutText(line.Text, s);
        EXPECT_EQ(info.MissingGlyphs, 0) << line.Text;
        // A layout that drew nothing would also report no missing glyph, so some quads are asked
        // for too.
        EXPECT_GT(info.Quads.size(), 3u) << line.Text;
        EXPECT_EQ(info.Lines.size(), 1u) << line.Text;
    }
    auto s = Settings();
    // U+F0000 is a private-use character. It counts as one missing glyph, and the letters around
    // it do not.
    auto missing = LayoutText("a\U000F0000b", s);
    EXPECT_EQ(missing.MissingGlyphs, 1);
}

/// A heading font without Cyrillic draws Russian through its fallback; the punctuation and
/// spaces in that Russian come from the same fallback, while those of Latin words stay with the
/// heading font.
TEST(TextLayout, PunctuationTakesTheFaceOfTheLetterBeforeIt) {
    auto heading =
        New<FontAsset>("Heading", FontStore::FindFace("Quicksand"), FontStore::FindFace("Quicksand Bold"));
    heading->Fallbacks.push_back(FontStore::Load("Andika"));
    auto s = Settings(1000, 100, 24);
    s.Font = heading;
    s.Language = "ru";
    const std::u32string text = U"\u00ABСкоро\u00BB начнём! Go, 2 go!";
    auto info = LayoutText(EncodeUtf8(text), s);
    // Each code point has its own entry, so searching by character below is reliable.
    ASSERT_EQ(info.Characters.size(), text.size());
    EXPECT_EQ(info.MissingGlyphs, 0);
    // Tells which face drew a character by the height of its ascender above the baseline. nth is a
    // copy and is counted down only when the character matches, so nth 1 skips the first match and
    // returns the second.
    auto height = [&](char32_t code, int nth = 0) {
        for (const auto& c : info.Characters)
            if (c.Code == code && nth-- == 0)
                return c.Ascender - c.Baseline;
        ADD_FAILURE() << "no such character";
        return 0.0f;
    };
    const float cyrillic = height(U'ё'), latin = height(U'G');
    ASSERT_NE(cyrillic, latin); // the two faces tell apart by their ascenders
    EXPECT_EQ(height(U'!'), cyrillic);
    // The first space follows the closing quotation mark, not a letter, so the face has to carry
    // over from the word through the punctuation.
    EXPECT_EQ(height(U' '), cyrillic);
    EXPECT_EQ(height(U'\u00AB'), cyrillic); // at the start, the word after it decides
    EXPECT_EQ(height(U'\u00BB'), cyrillic);
    EXPECT_EQ(height(U','), latin);
    // The digit comes after a comma and a space, and still takes its face from "Go".
    EXPECT_EQ(height(U'2'), latin);
    EXPECT_EQ(height(U'!', 1), latin);
}

TEST(TextLayout, WrapsAtWordsAndKeepsLinesInsideTheWidth) {
    auto s = Settings(150, 300, 20);
    auto info = LayoutText("the quick brown fox jumps over the lazy dog", s);
    ASSERT_GT(info.Lines.size(), 2u);
    for (const auto& line : info.Lines) {
        // The hundredth on top of 150 allows for rounding in the sum.
        EXPECT_LE(line.Left + line.Width, 150.01f);
        // Lines begin at a word, never inside one.
        int first = line.FirstCharacterIndex;
        // The space at a break stays at the end of the line before, so the character ahead of each
        // later line is a space.
        EXPECT_TRUE(first == 0 || info.Characters[first - 1].Code == U' ');
    }
    for (size_t i = 1; i < info.Lines.size(); ++i)
        EXPECT_LT(info.Lines[i].Baseline, info.Lines[i - 1].Baseline);
    // Without wrapping the same text stays on one line, although it is wider than 150.
    s.WordWrap = false;
    EXPECT_EQ(LayoutText("the quick brown fox jumps over the lazy dog", s).Lines.size(), 1u);
}

TEST(TextLayout, ThaiAndChineseBreakWithoutSpaces) {
    auto s = Settings(120, 400, 24);
    s.Language = "th";
    auto thai = LayoutText("แมวนั่งบนเสื่อแมวนั่งบนเสื่อแมวนั่งบนเสื่อ", s);
    EXPECT_GT(thai.Lines.size(), 1u);
    EXPECT_FALSE(thai.Overflows);
    // A Thai line never starts with a combining vowel or tone mark.
    for (const auto& line : thai.Lines) {
        char32_t c = thai.Characters[line.FirstCharacterIndex].Code;
        EXPECT_FALSE(c == U'\u0E31' || (c >= U'\u0E34' && c <= U'\u0E3A') ||
                     (c >= U'\u0E47' && c <= U'\u0E4E'));
    }
    s.Language = "zh";
    auto chinese = LayoutText("猫坐在垫子上猫坐在垫子上猫坐在垫子上", s);
    // Chinese characters are as wide as the font size, so at 24 five fit into 120 and the 18
    // characters need about four lines.
    EXPECT_GT(chinese.Lines.size(), 2u);
}

TEST(TextLayout, LineBreaksAndAlignment) {
    auto s = Settings(300, 200, 20);
    auto info = LayoutText("one\ntwo<br>three", s);
    ASSERT_EQ(info.Lines.size(), 3u);
    // A line feed and a <br> tag both end a line. The break belongs to the line before it, so the
    // third line starts at the t of "three".
    EXPECT_EQ(info.Characters[info.Lines[2].FirstCharacterIndex].Code, U't');
    s.Horizontal = HorizontalAlignment::Center;
    s.Vertical = VerticalAlignment::Middle;
    auto centred = LayoutText("mid", s);
    const auto& line = centred.Lines[0];
    // The centre of the line lies at half the width, 150 of 300, and below that its middle lies at
    // half the height, 100 of 200.
    EXPECT_NEAR(line.Left + line.Width * 0.5f, 150, 0.5f);
    float middle = (line.Ascender + line.Descender) * 0.5f;
    EXPECT_NEAR(middle, 100, 1.0f);
    s.Horizontal = HorizontalAlignment::Right;
    auto right = LayoutText("end", s);
    EXPECT_NEAR(right.Lines[0].Left + right.Lines[0].Width, 300, 0.01f);
}

TEST(TextLayout, AutoSizeFindsTheLargestFittingSizeAndReportsIt) {
    auto s = Settings(200, 60, 20);
    s.AutoSize = true;
    s.MinFontSize = 8;
    s.MaxFontSize = 72;
    const char* texts[] = {"Hi", "a much longer sentence that must shrink to fit"};
    float sizes[2];
    for (int i = 0; i < 2; ++i) {
        auto s2 = s;
        auto fitted = LayoutText(texts[i], s2);
        sizes[i] = fitted.FontSize;
        EXPECT_FALSE(fitted.Overflows) << texts[i];
        EXPECT_LE(fitted.PreferredSize.y, 60.5f) << texts[i];
        // A little larger no longer fits: the size found is the largest.
        s2.AutoSize = false;
        // Ties the test to the precision of the search: if sizes were tried in steps coarser than
        // 0.2, the slightly larger size could still fit.
        s2.FontSize = fitted.FontSize + 0.2f;
        EXPECT_TRUE(LayoutText(texts[i], s2).Overflows) << texts[i];
    }
    EXPECT_LT(sizes[1], sizes[0]);
    // The short text has to stop below the maximum, or the check for a larger size in the loop
    // would say nothing about the rectangle.
    EXPECT_LT(sizes[0], 72.0f);
    // Unwrapped, a line longer than its rectangle overflows and auto-sizing shrinks it to fit
    // on its one line.
    auto line = s;
    line.WordWrap = false;
    line.AutoSize = false;
    line.FontSize = 40;
    EXPECT_TRUE(LayoutText(texts[1], line).Overflows);
    line.AutoSize = true;
    auto oneLine = LayoutText(texts[1], line);
    EXPECT_FALSE(oneLine.Overflows);
    EXPECT_EQ(oneLine.Lines.size(), 1u);
    EXPECT_LE(oneLine.Lines[0].Width, 200.5f);
    // The limits win over the rectangle: a text that fits at no size stays at the minimum of 8,
    // and one with plenty of room stops at the maximum of 72.
    s.RectSize = {10, 5};
    EXPECT_FLOAT_EQ(LayoutText("cannot fit", s).FontSize, 8);
    s.RectSize = {1000, 1000};
    EXPECT_FLOAT_EQ(LayoutText("roomy", s).FontSize, 72);
}

TEST(TextLayout, VisibleCharacterLimitHidesButKeepsLayout) {
    auto s = Settings();
    auto all = LayoutText("Hi.", s);
    s.MaxVisibleCharacters = 2;
    auto two = LayoutText("Hi.", s);
    EXPECT_EQ(all.Quads.size(), 3u);
    EXPECT_EQ(two.Quads.size(), 2u);
    EXPECT_FALSE(two.Characters[2].IsVisible);
    // The hidden full stop keeps its place, so text revealed letter by letter does not move.
    EXPECT_FLOAT_EQ(two.Characters[2].Left, all.Characters[2].Left);
    // Zero means that nothing is shown; it does not stand for "no limit".
    s.MaxVisibleCharacters = 0;
    EXPECT_TRUE(LayoutText("Hi.", s).Quads.empty());
}

TEST(TextLayout, CharacterWordAndLineMetrics) {
    auto s = Settings(1000, 100, 20);
    auto info = LayoutText("I like [X] cats.", s);
    // Words are split at spaces and keep their punctuation: "[X]" is one word from index 7 to 9,
    // and "cats." counts its full stop. The last index is inclusive, so the line of 16 characters
    // ends at 15.
    ASSERT_EQ(info.Words.size(), 4u);
    EXPECT_EQ(info.Words[2].FirstCharacterIndex, 7);
    EXPECT_EQ(info.Words[2].LastCharacterIndex, 9);
    EXPECT_EQ(info.Words[2].CharacterCount, 3);
    const auto& c = info.Characters[2];
    EXPECT_LT(c.Left, c.Right);
    EXPECT_GT(c.Ascender, c.Baseline);
    EXPECT_LT(c.Descender, c.Baseline);
    // Neighbouring characters share an edge: the right side of the l is the left side of the i,
    // with no gap between.
    EXPECT_FLOAT_EQ(info.Characters[3].Left, c.Right);
    EXPECT_EQ(info.Lines[0].FirstCharacterIndex, 0);
    EXPECT_EQ(info.Lines[0].LastCharacterIndex, 15);
    // Larger text is wider; the layout does not depend on the pixel scale.
    auto big = LayoutText("I like [X] cats.", Settings(1000, 100, 40));
    EXPECT_NEAR(big.Lines[0].Width, info.Lines[0].Width * 2, 0.5f);
    s.PixelScale = 2.5f;
    EXPECT_NEAR(LayoutText("I like [X] cats.", s).Lines[0].Width, info.Lines[0].Width, 0.01f);
}

TEST(TextLayout, LinksAreFoundUnderAPoint) {
    auto s = Settings(1000, 100, 20);
    auto info = LayoutText("read <link=\"terms\">the terms</link> now", s);
    ASSERT_EQ(info.Links.size(), 1u);
    EXPECT_EQ(info.Links[0].Id, "terms");
    EXPECT_EQ(info.Links[0].Text, "the terms");
    // Indexes count the text without its tags, so the link starts after "read " at 5.
    EXPECT_EQ(info.Links[0].FirstCharacterIndex, 5);
    const auto& inside = info.Characters[7];
    // A point in the middle of the e in "the", 2 units above the baseline. It hits link 0 and also
    // word 1, as "read" is word 0.
    glm::vec2 hit{(inside.Left + inside.Right) * 0.5f, inside.Baseline + 2};
    EXPECT_EQ(info.FindLink(hit), 0);
    const auto& outside = info.Characters[1];
    EXPECT_EQ(info.FindLink({(outside.Left + outside.Right) * 0.5f, outside.Baseline + 2}), -1);
    EXPECT_EQ(info.FindLink({-50, -50}), -1);
    EXPECT_EQ(info.FindWord(hit), 1);
}

TEST(TextLayout, IndentSpritesUnderlineAndBold) {
    auto sheet = New<SpriteSheet>();
    // The tag's index counts from 0 in this list, so index=1 in the text below is "star".
    sheet->Sprites = {{"dot", {0, 0}, {0.5f, 1}, 1}, {"star", {0.5f, 0}, {1, 1}, 2}};
    auto s = Settings(300, 300, 20);
    s.Sprites = sheet;
    auto info =
        LayoutText("<sprite index=1><indent=4em>first item that wraps onto more lines</indent>\nnext", s);
    ASSERT_GT(info.Lines.size(), 2u);
    // The wrapped lines of the item start at the indent, the next item does not.
    EXPECT_NEAR(info.Characters[info.Lines[1].FirstCharacterIndex].Left, 80, 0.01f);
    EXPECT_NEAR(info.Characters[info.Lines.back().FirstCharacterIndex].Left, 0, 0.01f);
    int spriteQuads = 0;
    for (const auto& q : info.Quads)
        spriteQuads += q.Sprite == 1 ? 1 : 0;
    EXPECT_EQ(spriteQuads, 1);
    auto plain = LayoutText("under", s);
    auto under = LayoutText("<u>under</u>", s);
    // The line under the whole word is a single extra quad, not one for each letter.
    EXPECT_EQ(under.Quads.size(), plain.Quads.size() + 1);
    auto bold = LayoutText("<b>bold</b>", s);
    auto regular = LayoutText("bold", s);
    EXPECT_GT(bold.Lines[0].Width, regular.Lines[0].Width);
}

TEST(GlyphAtlas, EachGlyphSizeIsRasterisedOnce) {
    auto& atlas = GlyphAtlas::Shared();
    auto s = Settings();
    LayoutText("abcabc", s);
    // The shared atlas may already hold glyphs from other tests, so the count is taken after a, b
    // and c are certain to be in it.
    size_t count = atlas.GlyphCount();
    LayoutText("cab", s);
    EXPECT_EQ(atlas.GlyphCount(), count);
    s.PixelScale = 2;
    LayoutText("abc", s);
    // Scale 2 draws the three letters at a new pixel size, so three bitmaps join. This needs an
    // atlas that did not hold them at that size before.
    EXPECT_EQ(atlas.GlyphCount(), count + 3);
    // A glyph's quad covers as many device pixels as its bitmap has.
    auto info = LayoutText("a", s);
    const auto& q = info.Quads[0];
    float width = (q.UvMax.x - q.UvMin.x) * GlyphAtlas::PageSize;
    // The quad is measured in layout units, and scale 2 turns them into device pixels. The texture
    // span times the page size gives the width of the bitmap in pixels.
    EXPECT_NEAR((q.Max.x - q.Min.x) * 2, width, 0.01f);
}

TEST(GlyphAtlas, RowsAboveTheFinalOnesNeverChangeAndNothingLiesBelowTheUsedOnes) {
    // What a renderer sends again after a change is the rows from the final ones it saw last
    // time to the used ones now; any change outside them would never reach the screen.
    auto& atlas = GlyphAtlas::Shared();
    // Starting from an empty atlas gives one page whose whole history the test can follow.
    atlas.Clear();
    auto s = Settings();
    std::vector<uint8_t> last = atlas.Pages()[0].Alpha;
    int final = atlas.Pages()[0].FinalRows;
    // Each step raises the scale by 0.25 and so brings a fresh set of bitmaps. The loop ends when
    // a second page opens; the limit of 120 steps keeps it from running on if none does.
    for (int step = 0; step < 120 && atlas.Pages().size() == 1; ++step) {
        s.PixelScale = 1.0f + float(step) * 0.25f;
        LayoutText("Wrenfold abcxyz", s);
        const auto& page = atlas.Pages()[0];
        ASSERT_LE(final, page.FinalRows);
        // Skipped once a second page exists, because then all rows of the first page are final,
        // including any that were left unused.
        if (atlas.Pages().size() == 1)
            ASSERT_LE(page.FinalRows, page.UsedRows) << "the shelf being filled is used";
        for (int row = 0; row < GlyphAtlas::PageSize; ++row) {
            // The position in the page is turned back into an offset, so the same row is found in
            // the copy from the step before.
            auto at = page.Alpha.begin() + ptrdiff_t(row) * GlyphAtlas::PageSize;
            bool same = std::equal(at, at + GlyphAtlas::PageSize, last.begin() + (at - page.Alpha.begin()));
            // Compares with the final rows of the step before, not the present ones: rows that
            // became final in this step may still have changed in it.
            if (row < final)
                ASSERT_TRUE(same) << "row " << row << " changed above the final rows at step " << step;
            if (row >= page.UsedRows)
                ASSERT_TRUE(std::all_of(at, at + GlyphAtlas::PageSize, [](uint8_t a) { return a == 0; }))
                    << "row " << row << " holds a glyph below the used rows at step " << step;
        }
        // The copy is taken after the comparison, so each step is checked against the one just
        // before it.
        last = page.Alpha;
        final = page.FinalRows;
    }
    // Also catches a loop that ended at its step limit, where the next check would mean nothing.
    ASSERT_EQ(atlas.Pages().size(), 2u) << "the first page filled up";
    EXPECT_EQ(atlas.Pages()[0].FinalRows, GlyphAtlas::PageSize) << "a full page changes no more";
    // Leaves the shared atlas empty for tests that come after.
    atlas.Clear();
}

} // namespace

/// Paragraph spacing opens a gap after a line feed only: a wrapped line keeps the plain line
/// gap, and no spacing leaves the lines as they were.
TEST(TextLayout, ParagraphSpacingFollowsOnlyALineFeed) {
    auto plain = Settings(120, 400, 20);
    auto spaced = plain;
    spaced.ParagraphSpacing = 50;
    const char* text = "one two three four\nfive";
    auto before = LayoutText(text, plain);
    auto after = LayoutText(text, spaced);
    ASSERT_EQ(before.Lines.size(), after.Lines.size());
    ASSERT_GE(after.Lines.size(), 3u);
    const size_t last = after.Lines.size() - 1;
    // Covers only the gaps inside the first paragraph. The last line, "five", follows the line
    // feed and is checked on its own below.
    for (size_t k = 1; k < last; ++k)
        EXPECT_FLOAT_EQ(after.Lines[k - 1].Baseline - after.Lines[k].Baseline,
                        before.Lines[k - 1].Baseline - before.Lines[k].Baseline)
            << "wrapped line " << k;
    // Spacing is in hundredths of the font size: 50 at size 20 adds 10.
    EXPECT_NEAR((after.Lines[last - 1].Baseline - after.Lines[last].Baseline) -
                    (before.Lines[last - 1].Baseline - before.Lines[last].Baseline),
                10.0f, 0.01f);
}

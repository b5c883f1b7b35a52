/*
 * Covers the stored storybook format and its helpers: page normalising, link and highlight markup,
 * sub-level numbering and the file name check. Reading a stored book brings these together, since
 * its pages come out normalised and its unsafe names refused. The last test reads the downloaded
 * format, whose lines are stripped of tags.
 */
#include "curriculum/storybook/BookData.h"
#include "curriculum/storybook/SpreadBook.h"

#include "engine/core/Enum.h"

#include <gtest/gtest.h>

using namespace Orvane::Curriculum::Storybook;
using Orvane::Curriculum::Data::WrenfoldStorybookSubLevel;

TEST(SpreadBook, SavedPagesGetOneInBoundsLineAndOneDelayPerClip) {
    struct Case {
        std::vector<std::string> Lines;
        size_t Clips;
        std::vector<int32_t> Index, Delays, WantIndex, WantDelays;
    };
    // Columns are lines, clip count, saved indices, saved delays, then the wanted indices and
    // delays. In the second case 7 is lowered to 2, the last of three lines, -4 is raised to 0,
    // and the third index is cut because there are two clips. Missing indices become 0. A missing
    // delay is 0 for the first clip and 200 for later ones, so {30} grows to {30, 200, 200}. With
    // no lines, 3 becomes -1 and -2 stays as it is.
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, 3, {1}, {}, {1, 0, 0}, {0, 200, 200}},
        {{"a", "b", "c"}, 2, {7, -4, 1}, {50, 60}, {2, 0}, {50, 60}},
        {{"a"}, 3, {0, 0, 0}, {30}, {0, 0, 0}, {30, 200, 200}},
        {{}, 2, {3, -2}, {}, {-1, -2}, {0, 200}},
    };
    for (const auto& c : cases) {
        PageData page;
        page.Text = c.Lines;
        page.Clips.assign(c.Clips, std::string("clip.ogg"));
        page.ClipsIndex = c.Index;
        page.AudioClipDelays = c.Delays;
        page.Normalise();
        EXPECT_EQ(page.ClipsIndex, c.WantIndex);
        EXPECT_EQ(page.AudioClipDelays, c.WantDelays);
    }
}

TEST(SpreadBook, PageTextMakesEachLineALinkAndLightsOne) {
    const std::vector<std::string> lines = {"Hello.", "Bye.<br>"};
    // Link numbers are line positions counted from 0. The colour tag goes round the whole link, so
    // the link itself reads the same lit or unlit.
    EXPECT_EQ(StorybookTextUtility::GeneratePageText(lines, 1),
              "<link=\"LeftLink0\">Hello.</link><color=green><link=\"LeftLink1\">Bye.<br></link></color>");
    // An index of -1 lights no line.
    EXPECT_EQ(StorybookTextUtility::GeneratePageText(lines, -1),
              "<link=\"LeftLink0\">Hello.</link><link=\"LeftLink1\">Bye.<br></link>");
    EXPECT_EQ(StorybookTextUtility::RemoveHighlight("plain"), "plain");
    // Taking the highlight off also removes the line's own closing tag, so the red opening tag is
    // left alone.
    EXPECT_EQ(
        StorybookTextUtility::RemoveHighlight(StorybookTextUtility::Highlight("<color=red>Moo!</color>")),
        "<color=red>Moo!");
}

TEST(SpreadBook, SubLevelsAreSeriesAndBookNumbers) {
    // The letter gives the series and the digit the book: C is the third letter, so C4 is (3, 4).
    EXPECT_EQ(StorybookSubLevelHelper::FromSubLevel(WrenfoldStorybookSubLevel::C4), std::make_pair(3, 4));
    EXPECT_EQ(StorybookSubLevelHelper::FromSubLevel(WrenfoldStorybookSubLevel::Introductions),
              std::make_pair(0, 1));
    // Series 0 gives Introductions even for book 5, yet Introductions turns back into (0, 1), so
    // this pair doesn't survive a round trip.
    EXPECT_EQ(StorybookSubLevelHelper::FromSeriesNumberAndBookNumber(0, 5),
              WrenfoldStorybookSubLevel::Introductions);
    // Every sub-level's name is its series letter and its book number.
    for (int series = 1; series <= 9; ++series)
        for (int book = 1; book <= 6; ++book) {
            auto level = StorybookSubLevelHelper::FromSeriesNumberAndBookNumber(series, book);
            // For series 3 and book 4, 'A' + 2 is 'C', which makes "C4".
            EXPECT_EQ(Engine::EnumName(level), std::string(1, char('A' + series - 1)) + std::to_string(book));
            EXPECT_EQ(StorybookSubLevelHelper::FromSubLevel(level), std::make_pair(series, book));
        }
    // Series 10 and book 7 lie just past the last valid numbers, and they throw instead of being
    // clamped.
    EXPECT_THROW(StorybookSubLevelHelper::FromSeriesNumberAndBookNumber(10, 1), std::invalid_argument);
    EXPECT_THROW(StorybookSubLevelHelper::FromSeriesNumberAndBookNumber(2, 7), std::invalid_argument);
}

TEST(SpreadBook, UnsafeFileNamesAreRefused) {
    // Two dots inside a longer segment are accepted, as is a colon after the first slash. "%20"
    // and an unfinished escape such as "50%" pass too.
    for (const char* name : {"Pictures/cow.png", "narration/LevelA/en-GB/title.ogg", "a..b/c.png",
                             "x/y:z.ogg", "big%20cow.png", "50%"})
        EXPECT_TRUE(IsSafeRelativeName(name)) << name;
    // A colon in the first segment is refused because it reads as a scheme or a drive. Dots and
    // separators written as percent escapes count as the characters they stand for, in upper or
    // lower case hex.
    for (const char* name :
         {"", "../secret.png", "a/../../b.ogg", "/etc/passwd", "a\\b.png", "http://x/y.png", "file:cow.png",
          "C:/cow.png", "..", "%2e%2e/secret.png", "a/%2E./b.png", "a%2fb.png", "a%5Cb.png"})
        EXPECT_FALSE(IsSafeRelativeName(name)) << name;
}

TEST(SpreadBook, AStoredBookReadsWholeWithItsDefaultsAndRefusals) {
    auto book = BookData::FromJson(R"({
        "Title": "The Farm", "TitleAudio": "narration/t.ogg", "TitleImageAssetReference": "Pictures/barn.png",
        "Margins": {"Left": 4}, "Extra": true, "TextAlignment": {"Vertical": "Top"},
        "SpreadDatas": [
            {"LeftPage": {"Text": ["Hello, cow!", "Moo."], "Clips": ["a.ogg", null, "../b.ogg"], "PageSprite": "Pictures/cow.png"},
             "RightPage": {"Text": ["Bye."]},
             "SpeechBubbles": [{"Text": "Moo!", "AnchorMin": [0.7, 0.6], "AnchorMax": [0.9, 0.8], "Direction": 2,
                                "AudioClips": ["m.ogg", "/abs.ogg"]}]},
            {"Sprite": "http://elsewhere/p.png"}]})");
    EXPECT_EQ(book.Title, "The Farm");
    EXPECT_EQ(book.TargetFontSize, 30);
    // The JSON sets only Left; the other three sides keep their default of 10.
    EXPECT_EQ(book.Margins.AsVector4(), (std::array<float, 4>{4, 10, 10, 10}));
    // Horizontal is absent and falls back to Centre, although its sibling Vertical is given.
    EXPECT_EQ(book.TextAlignment.Horizontal, PageTextAlignment::Across::Centre);
    EXPECT_EQ(book.TextAlignment.Vertical, PageTextAlignment::Down::Top);
    ASSERT_EQ(book.SpreadDatas.size(), 2u);
    const auto& left = book.SpreadDatas[0].LeftPage;
    // The null clip and the refused one stay as empty entries, so later clips keep their positions
    // and the indices and delays still match them one to one.
    ASSERT_EQ(left.Clips.size(), 3u);
    EXPECT_EQ(left.Clips[0], "a.ogg");
    EXPECT_FALSE(left.Clips[1]);
    EXPECT_FALSE(left.Clips[2]);
    EXPECT_EQ(left.ClipsIndex, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(left.AudioClipDelays, (std::vector<int32_t>{0, 200, 200}));
    EXPECT_TRUE(left.UseBottomText());
    EXPECT_FALSE(book.SpreadDatas[0].RightPage.UseBottomText());
    const auto& bubble = book.SpreadDatas[0].SpeechBubbles.at(0);
    // The direction is stored as a number, and 2 means LowerLeft.
    EXPECT_EQ(bubble.Direction, SpeechBubbleDirection::LowerLeft);
    // A bubble's refused clip is removed outright, unlike a page's, which leaves an empty entry.
    EXPECT_EQ(bubble.AudioClips, std::vector<std::string>{"m.ogg"});
    // The bubble gives no rectangle, so the width is the default.
    EXPECT_EQ(bubble.Rect.Width, 200);
    EXPECT_FALSE(book.SpreadDatas[1].Sprite);
    // The null clip is not listed, since it was absent and not refused.
    EXPECT_EQ(book.Refused, (std::vector<std::string>{"../b.ogg", "/abs.ogg", "http://elsewhere/p.png"}));
    // Reading throws for text that breaks off, for a number where a line belongs and for an
    // alignment name it doesn't know.
    EXPECT_THROW(BookData::FromJson("{\"SpreadDatas\": ["), std::runtime_error);
    EXPECT_THROW(BookData::FromJson(R"({"SpreadDatas": [{"LeftPage": {"Text": [3]}}]})"), std::runtime_error);
    EXPECT_THROW(BookData::FromJson(R"({"TextAlignment": {"Horizontal": "Sideways"}})"), std::runtime_error);
}

TEST(SpreadBook, DownloadedLinesLoseTheirMarkupAndUnsafeNames) {
    auto book = QuickType::Book::FromJson(R"({"TitleImage": "../../cover.png", "Spreads": [
        {"LeftPage": {"Sentences": [{"Text": "A <link=\"x\">cat</link> <b>sits</b>.",
                                      "AudioClips": ["cat.wav", "C:\\win.wav"]}]}, "Image": "one.png"}]})");
    ASSERT_TRUE(book);
    const auto& sentence = (*(*book->Spreads)[0].LeftPage->Sentences)[0];
    // Here "<b>" goes as well as the link tags, while the spaces around them stay.
    EXPECT_EQ(*sentence.Text, "A cat sits.");
    EXPECT_EQ(*sentence.AudioClips, std::vector<std::string>{"cat.wav"});
    EXPECT_FALSE(book->TitleImage);
    EXPECT_EQ(book->Refused, (std::vector<std::string>{"../../cover.png", "C:\\win.wav"}));
}

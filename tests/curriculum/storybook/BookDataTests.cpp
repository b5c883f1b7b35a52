/*
 * Reads downloaded book JSON and checks what survives. Absent members become empty optionals,
 * while unsafe file names are taken out and noted in Refused. Markup is stripped from the lines,
 * and malformed JSON or a member of the wrong kind throws for the whole book.
 */
#include "curriculum/storybook/BookData.h"

#include <gtest/gtest.h>

TEST(BookData, MembersMatchInAnyCaseAndMissingPagesReadAsNone) {
    // Keys come in mixed case, and the unknown "extra" is passed over.
    auto book = QuickType::Book::FromJson(R"({"TitleImage": "cover.png", "Spreads": [
        {"leftpage": {"sentences": [{"text": "A cat.", "audioclips": ["cat.wav"]}, {"text": "Quiet."}]},
         "image": "one.png", "extra": 1}]})");
    ASSERT_TRUE(book);
    EXPECT_EQ(*book->TitleImage, "cover.png");
    const auto& spread = (*book->Spreads)[0];
    // Pages gives the left and right side even if the JSON has just one. Its entries point to
    // optionals, so the pointer must be followed before asking for a value.
    auto pages = spread.Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0]->has_value());
    EXPECT_FALSE(pages[1]->has_value());
    const auto& sentences = *spread.LeftPage->Sentences;
    EXPECT_EQ((*sentences[0].AudioClips)[0], "cat.wav");
    EXPECT_FALSE(sentences[1].AudioClips);
    // A JSON null reads as no book, whereas text that breaks off throws.
    EXPECT_FALSE(QuickType::Book::FromJson("null"));
    EXPECT_THROW(QuickType::Book::FromJson("{\"spreads\": ["), std::runtime_error);
}

TEST(BookData, UnsafeNamesAreRefusedAndDownloadedLinesBringNoTagsButTheirLineBreak) {
    auto book = QuickType::Book::FromJson(R"({"titleimage": "/etc/cover.png", "spreads": [
        {"leftpage": {"sentences": [{"text": "<link=\"LeftLink3\">A</link> <color=red>cat</color>.<br>",
                                     "audioclips": ["../up.wav", "ok.wav", "https://elsewhere/x.wav"]}]},
         "rightpage": {"sentences": []}, "image": "pics\\one.png"}]})");
    ASSERT_TRUE(book);
    const auto& spread = (*book->Spreads)[0];
    const auto& line = (*spread.LeftPage->Sentences)[0];
    // Tags go but the words between them stay, and "<br>" is kept as the line break.
    EXPECT_EQ(*line.Text, "A cat.<br>");
    // Refused clips are removed and leave no gap, so "ok.wav" moves from position 1 to 0.
    EXPECT_EQ(*line.AudioClips, std::vector<std::string>{"ok.wav"});
    EXPECT_FALSE(spread.Image);
    EXPECT_FALSE(book->TitleImage);
    // Names are listed in the order they are met, spelled as they arrived.
    EXPECT_EQ(book->Refused, (std::vector<std::string>{"/etc/cover.png", "../up.wav",
                                                       "https://elsewhere/x.wav", "pics\\one.png"}));
}

TEST(BookData, MembersOfTheWrongKindAreRefusedWithAReason) {
    // Each input puts a wrong kind at a different place, from the top-level array down to a single
    // clip. The streamed text shows which input failed.
    for (const char* json :
         {"[]", R"({"spreads": 3})", R"({"spreads": [4]})", R"({"spreads": [{"leftpage": 1}]})",
          R"({"spreads": [{"leftpage": {"sentences": {}}}]})",
          R"({"spreads": [{"leftpage": {"sentences": ["line"]}}]})",
          R"({"spreads": [{"leftpage": {"sentences": [{"audioclips": "a.wav"}]}}]})",
          R"({"spreads": [{"leftpage": {"sentences": [{"audioclips": [7]}]}}]})",
          R"({"spreads": [{"image": 5}]})"})
        EXPECT_THROW(QuickType::Book::FromJson(json), std::runtime_error) << json;
}

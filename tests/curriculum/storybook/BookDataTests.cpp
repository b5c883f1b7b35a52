#include "curriculum/storybook/BookData.h"

#include <gtest/gtest.h>

TEST(BookData, MembersMatchInAnyCaseAndMissingPagesReadAsNone) {
    auto book = QuickType::Book::FromJson(R"({"TitleImage": "cover.png", "Spreads": [
        {"leftpage": {"sentences": [{"text": "A cat.", "audioclips": ["cat.wav"]}, {"text": "Quiet."}]},
         "image": "one.png", "extra": 1}]})");
    ASSERT_TRUE(book);
    EXPECT_EQ(*book->TitleImage, "cover.png");
    const auto& spread = (*book->Spreads)[0];
    auto pages = spread.Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0]->has_value());
    EXPECT_FALSE(pages[1]->has_value());
    const auto& sentences = *spread.LeftPage->Sentences;
    EXPECT_EQ((*sentences[0].AudioClips)[0], "cat.wav");
    EXPECT_FALSE(sentences[1].AudioClips);
    EXPECT_FALSE(QuickType::Book::FromJson("null"));
    EXPECT_THROW(QuickType::Book::FromJson("{\"spreads\": ["), std::runtime_error);
}

/*
 * Checks how the data of storybook and video activities is filled from a topic, a curriculum
 * document or a classroom object. A document holds a name for each teaching culture, and data
 * built from it answers in the culture set when it is read, while data from a classroom object
 * keeps its own text. That culture is static state, so the storybook test switches it between
 * readings and sets it back to UK English.
 */
#include "activities/MediaActivityData.h"

#include "curriculum/CurriculumLocale.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities;
using Orvane::Curriculum::Data::CurriculumLocale;
using Orvane::Curriculum::Data::TeachingCulture;
using Orvane::Curriculum::Data::WrenfoldTopic;

TEST(MediaActivityData, TopicsNameTheirStorybooksAndTheRestAnswerTheirOwnName) {
    // Introductions stands for the topics that fall back to their own name; the other three map to
    // a differently named book, as Numbers1To6 does to HowMany.
    const std::pair<WrenfoldTopic, const char*> cases[] = {{WrenfoldTopic::Introductions, "Introductions"},
                                                           {WrenfoldTopic::Numbers1To6, "HowMany"},
                                                           {WrenfoldTopic::Animals2, "WhatIsIt"},
                                                           {WrenfoldTopic::Things2, "CanYouSee"}};
    for (const auto& [topic, book] : cases)
        EXPECT_EQ(TopicStorybookActivityData::GetTopicStorybookID(topic), book);
    EXPECT_EQ(TopicStorybookActivityData(WrenfoldTopic::IntroToColours).BookID(), "WhatColourIsIt");
}

TEST(MediaActivityData, AStorybookFromItsDocumentFollowsTheTeachingCulture) {
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUk);
    auto document = Engine::New<Docs::TopicStorybookActivityDataDocument>();
    document->ID = Orvane::Curriculum::Data::DocumentID("book");
    document->DisplayName->SetValue(TeachingCulture::EnglishUk, "Colours");
    document->DisplayName->SetValue(TeachingCulture::EnglishUs, "Colors");
    document->BookID = "WhatColourIsIt";
    auto data = Engine::New<TopicStorybookActivityData>(*document);
    EXPECT_EQ(data->DisplayName, "Colours");
    EXPECT_EQ(data->SourceCurriculumDocumentId, "book");
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUs);
    // The object built under UK English is read again without being rebuilt, so a name fixed at
    // construction would still say Colours here.
    EXPECT_EQ(data->DisplayName, "Colors");
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUk);
    EXPECT_EQ(data->BookID(), "WhatColourIsIt");

    Client::Classroom::Curriculum::CurriculumTopicStorybook storybook;
    storybook.DisplayName = "Fixed";
    auto fixed = Engine::New<TopicStorybookActivityData>(storybook);
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUs);
    EXPECT_EQ(fixed->DisplayName, "Fixed") << "data from a classroom object keeps its texts";
    // The culture outlives this test, and a failed EXPECT does not return early, so this reset is
    // still reached.
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUk);

    Client::Classroom::Curriculum::CurriculumVideo video;
    video.StandardDefinitionURL = "sd.mp4";
    video.HighDefinitionURL = "hd.mp4";
    EXPECT_EQ(VideoActivityData(video).URL(), "sd.mp4");
}

} // namespace

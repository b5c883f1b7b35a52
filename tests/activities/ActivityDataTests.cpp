// A lesson's or a document's curriculum items become the learning elements a game plays with,
// and the data kinds hold their content under the names games ask for.
#include "activities/ActivityDataExtensions.h"
#include "activities/ActivityDataInterfaces.h"
#include "activities/MediaActivityData.h"

#include "learning/LearningElementCollection.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities;
using GameWorld::Learning::Core::LearningElementCollection;
using GameWorld::Learning::Core::Elements::LearningElement;
using GameWorld::Learning::Core::Elements::LearningElementRef;
using Orvane::Curriculum::Data::DocumentID;
using Orvane::Curriculum::Data::Objects::CurriculumWord;
using Orvane::Wrenfold::Shared::LearningCategory;

// Uses one string as both ID and name, which lets a test tell words apart; no text is set.
Engine::Ref<CurriculumWord> Word(const std::string& id) {
    auto word = Engine::New<CurriculumWord>();
    word->ID = DocumentID(id);
    word->Name = id;
    return word;
}

TEST(ActivityDataExtensions, ItemsTheModelTracksAreItsOwnElementsAndTheRestStartAfresh) {
    auto cat = Word("cat"), dog = Word("dog");
    // Cat is tracked for reading with 3 points and dog for listening with 2, so only cat matches
    // the category that Convert looks for.
    std::vector<LearningElementRef> held{
        Engine::New<LearningElement<CurriculumWord>>(cat, LearningCategory::ReadUnderstandWord, 3),
        Engine::New<LearningElement<CurriculumWord>>(dog, LearningCategory::ListenUnderstandWord, 2)};
    auto model = Engine::New<LearningElementCollection>(held);

    auto words = ActivityDataExtensions::Convert(std::vector{cat, dog}, model.Get(), "the list");
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].Element(), held[0]) << "the tracked element, with its points";
    // The dog is tracked only for listening: a fresh element for reading.
    EXPECT_NE(words[1].Element(), held[1]);
    // Only the element is new; it still points at the very dog object that was passed in.
    EXPECT_EQ(&words[1].Target(), dog.Get());

    // Without a model every word is fresh: no points, the reading category.
    for (const auto& word : ActivityDataExtensions::Convert(std::vector{cat, dog}, nullptr, "the list")) {
        EXPECT_EQ(word->Mastery().Points, 0);
        EXPECT_EQ(word->Category(), ActivityDataExtensions::DefaultLearningCategory);
        // The line above follows the constant wherever it goes; this one pins its value to
        // reading.
        EXPECT_EQ(word->Category(), LearningCategory::ReadUnderstandWord);
    }
}

TEST(ActivityDataExtensions, AMissingItemFailsNamingTheSource) {
    // Takes any callable and compares the whole message, so a changed wording or source name fails
    // the test.
    auto expectFailure = [](auto convert, const std::string& message) {
        try {
            convert();
            // Reached only when convert returns normally. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "no error for " << message;
        } catch (const Engine::InvalidArgumentError& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    // A single null item has its own message, different from the one for a null inside a list.
    expectFailure([] { ActivityDataExtensions::Convert(Engine::Ref<CurriculumWord>(), nullptr, "Farm"); },
                  "Element to be converted to ILearningElement for Farm was null");
    expectFailure(
        [] {
            // The null stands behind a valid word, so checking only the first item would not be
            // enough to pass.
            ActivityDataExtensions::Convert(std::vector{Word("cat"), Engine::Ref<CurriculumWord>()}, nullptr,
                                            "Farm");
        },
        "An item in the elements collection was null for Farm");
}

TEST(TopicActivityData, ATopicEntryOfALessonMakesItsTopic) {
    // Has to come before MakerOf, which looks the maker up by its name.
    RegisterMediaActivityDataMakers();
    auto topic = Engine::New<Client::Classroom::Curriculum::CurriculumTopic>();
    topic->ID = DocumentID("topic-doc");
    topic->Topic = Orvane::Curriculum::Data::WrenfoldTopic::Things2;
    const auto* maker = Client::Classroom::Curriculum::ActivityDataMakers::MakerOf("TopicActivityData");
    // The maker is dereferenced below, so a missing one must end the test here.
    ASSERT_NE(maker, nullptr);
    // The maker's result is cast to the concrete type, and the check that follows fails if it made
    // another kind of data.
    auto data = Engine::Cast<TopicActivityData>((*maker)(topic, false));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Topic, Orvane::Curriculum::Data::WrenfoldTopic::Things2);
    EXPECT_EQ(data->SourceCurriculumDocumentId, "topic-doc");
    EXPECT_EQ(TopicActivityData::DefaultTopic()->Topic, Orvane::Curriculum::Data::WrenfoldTopic::Animals1);
    // Checked while compiling. The negated part shows that ITopic really tells the types apart and
    // does not accept every kind of data.
    static_assert(ITopic<TopicActivityData> && IURL<URLActivityData> && !ITopic<URLActivityData>);
}

} // namespace

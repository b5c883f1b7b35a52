// A sound sort's data over words of the built-in curriculum.
#include "activities/ActivityConfiguration.h"
#include "activities/SoundSortActivityData.h"

#include "support/curriculum/Collections.h"
#include "teacher/curriculum/CollectionManager.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::SoundSortActivityData;
using Client::Teacher::CollectionManager;
namespace Objects = Orvane::Curriculum::Data::Objects;

class SoundSortData : public testing::Test {
protected:
    // The packaged curriculum is chosen before the collection is initialised, as the loading
    // depends on it. Every test here then finds its words through CollectionManager.
    void SetUp() override {
        Wrenfold::Testing::UsePackagedCurriculum(WF_CURRICULUM_DIR);
        CollectionManager::InitializeNonAsync(Client::Teacher::Collection::GameWorld);
    }

    // Walks the documents in order and returns the first word whose text matches exactly, or null
    // if there is none. Tests assert the result before pairing it, because Pair reads the word's
    // phonics.
    static Engine::Ref<Objects::CurriculumWord> Word(const std::string& text) {
        for (const auto& document : CollectionManager::CurriculumObjects().Documents())
            if (auto word = Engine::Cast<Objects::CurriculumWord>(document); word && word->Text() == text)
                return word;
        return nullptr;
    }

    /// The word played for its first phonic, or for `phonic` when one is given.
    static SoundSortActivityData::WordWithPhonic
    Pair(const Engine::Ref<Objects::CurriculumWord>& word,
         Engine::Ref<Objects::CurriculumPhonic> phonic = nullptr) {
        auto pair = Engine::New<Client::Classroom::Curriculum::CurriculumWordWithPhonic>();
        pair->Word = word;
        // Without a given phonic the word must have at least one of its own, as the first is taken
        // unchecked.
        pair->Phonic = phonic ? phonic : word->Phonics()->front();
        return pair;
    }
};

// Cat and cow begin with the same phonic and dog with another, so three pairs make two groups. Dog
// stands between the two in the input, which shows that grouping does not depend on neighbours.
TEST_F(SoundSortData, WordsAreGroupedByTheirSoundAndShortenedDataKeepsTheDistractions) {
    auto cat = Word("cat"), cow = Word("cow"), dog = Word("dog"), pig = Word("pig");
    ASSERT_TRUE(cat && cow && dog && pig) << "the farm animals are in the built-in curriculum";
    SoundSortActivityData data({Pair(cat), Pair(dog), Pair(cow)}, {Pair(pig)}, "Farm");
    ASSERT_EQ(data.WordsGroupedByEmphasisPhonic().size(), 2u);
    EXPECT_EQ(data.WordsGroupedByEmphasisPhonic()[0].second,
              (std::vector<Engine::Ref<Objects::CurriculumWord>>{cat, cow}));
    EXPECT_EQ(data.DistractionWordsGroupedByEmphasisPhonic().size(), 1u);
    // Three words and one distraction, counted together.
    EXPECT_EQ(data.AllPairs().size(), 4u);
    // The limit applies to the words, which drop from three to one; the distraction is carried
    // over.
    auto shorter = data.Take(1);
    EXPECT_EQ(shorter->Words().size(), 1u);
    EXPECT_EQ(shorter->DistractionWords().size(), 1u);
    EXPECT_TRUE(SoundSortActivityData({}, {}, "None").WordsGroupedByEmphasisPhonic().empty());
    // Chosen words make no sound sort: its content is a lesson's.
    EXPECT_THROW(SoundSortActivityData(std::vector<Client::Activities::WordElement>{}),
                 Client::Entities::ActivityLauncher::NotImplementedError);
}

// A word is filed only when the phonic it is paired with is among its own. A mismatched pair adds
// no group and does not disturb the others.
TEST_F(SoundSortData, AWordPairedWithASoundItDoesNotHaveIsNotFiled) {
    auto cat = Word("cat"), dog = Word("dog");
    ASSERT_TRUE(cat && dog);
    // The list files cat under d: its row is d's, and cat has no d.
    SoundSortActivityData data({Pair(dog), Pair(cat, dog->Phonics()->front())}, {}, "Mistake");
    // Only dog's group remains; cat neither joins it nor opens one.
    ASSERT_EQ(data.WordsGroupedByEmphasisPhonic().size(), 1u);
    EXPECT_TRUE(data.IsFiled(*dog));
    EXPECT_FALSE(data.IsFiled(*cat));
    // The same word is filed once paired with its own phonic, so the pairing was the cause above,
    // not the word.
    EXPECT_TRUE(SoundSortActivityData({Pair(cat)}, {}, "Right").IsFiled(*cat));
}

} // namespace

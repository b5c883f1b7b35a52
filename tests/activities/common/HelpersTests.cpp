/*
 * Checks the helpers behind the classroom games: picking distractor words and phonics, writing
 * letter pairs, composing end-of-game texts, and loading number voices, number pictures and card
 * backs. The fixture loads a tiny curriculum from the JSON below before each of its tests, and the
 * tests then fetch objects from it by ID. In that data "c" stands for two sounds and two sounds
 * have two spellings, so matching by letter and matching by sound give different answers. The last
 * test uses no fixture: it mounts the real content and steps two loading coroutines by hand.
 */
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/LearningDataUtility.h"
#include "activities/common/NumbersAssetLoader.h"

#include "ContentFixture.h"
#include "support/content/TestTexts.h"

#include "assets/Activities.h"

#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FrameHelper.h"
#include "engine/sound/AudioClip.h"

#include "curriculum/CurriculumLocale.h"
#include "teacher/curriculum/CollectionManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Client::Activities::Common;
using namespace Orvane::Curriculum::Data;
using namespace Orvane::Curriculum::Data::Objects;

namespace {

// Sounds: /s/ written "s" and "c"; /k/ written "c" and "k"; /m/; /t/.
const char* const Phonics = R"([
  {"$type": "Grapheme, Orvane", "Symbol": "s", "ID": "g-s"},
  {"$type": "Grapheme, Orvane", "Symbol": "c", "ID": "g-c"},
  {"$type": "Grapheme, Orvane", "Symbol": "k", "ID": "g-k"},
  {"$type": "Grapheme, Orvane", "Symbol": "m", "ID": "g-m"},
  {"$type": "Grapheme, Orvane", "Symbol": "t", "ID": "g-t"},
  {"$type": "Phoneme, Orvane", "ID": "ph-s"},
  {"$type": "Phoneme, Orvane", "ID": "ph-k"},
  {"$type": "Phoneme, Orvane", "ID": "ph-m"},
  {"$type": "Phoneme, Orvane", "ID": "ph-t"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-s", "GraphemeDocument": "g-s", "ID": "p-s"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-s", "GraphemeDocument": "g-c", "ID": "p-c-soft"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-k", "GraphemeDocument": "g-c", "ID": "p-c"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-k", "GraphemeDocument": "g-k", "ID": "p-k"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-m", "GraphemeDocument": "g-m", "ID": "p-m"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-t", "GraphemeDocument": "g-t", "ID": "p-t"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "sun"}, "Phonics": {"EnglishUk": ["p-s"]}, "ID": "w-sun"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "cat"}, "Phonics": {"EnglishUk": ["p-c", "p-t"]}, "ID": "w-cat"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "city"}, "Phonics": {"EnglishUk": ["p-c-soft", "p-t"]}, "ID": "w-city"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "kit"}, "Phonics": {"EnglishUk": ["p-k", "p-t"]}, "ID": "w-kit"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "mat"}, "Phonics": {"EnglishUk": ["p-m", "p-t"]}, "ID": "w-mat"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "map"}, "Phonics": {"EnglishUk": ["p-m"]}, "ID": "w-map"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "tap"}, "Phonics": {"EnglishUk": ["p-t"]}, "ID": "w-tap"}
])";

// Reads from the shared collection, so it finds the test's objects only after SetUp has run the
// initialisation.
template <class T>
Engine::Ref<T> Get(const char* id) {
    return Client::Teacher::CollectionManager::CurriculumObjects().Get<T>(DocumentID(id));
}

class Helpers : public testing::Test {
protected:
    void SetUp() override {
        // The words in the JSON carry Text and Phonics under EnglishUk alone, so the teaching
        // culture has to be that one.
        CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUk);
        Client::Teacher::CollectionManager::InitializeNonAsync(
            Client::Teacher::Collection::Words, [](Client::Teacher::Collection member) {
                // Only the Words collection has content here; any other collection asked for gets
                // an empty text.
                return member == Client::Teacher::Collection::Words ? std::string(Phonics) : std::string();
            });
    }
    // Maps each phonic to the words sorted under it. "mat" stands under both p-m and p-t, so a
    // search through the groups meets it twice.
    LearningDataUtility::Groups Groups() {
        auto w = [](const char* id) { return Get<CurriculumWord>(id); };
        return {{Get<CurriculumPhonic>("p-s"), {w("w-sun")}},
                {Get<CurriculumPhonic>("p-c"), {w("w-cat")}},
                {Get<CurriculumPhonic>("p-c-soft"), {w("w-city")}},
                {Get<CurriculumPhonic>("p-k"), {w("w-kit")}},
                {Get<CurriculumPhonic>("p-m"), {w("w-mat"), w("w-map")}},
                {Get<CurriculumPhonic>("p-t"), {w("w-tap"), w("w-mat")}}};
    }
};

// Sorting makes the comparison independent of the order in which words were picked. Duplicates are
// kept, so a word returned twice makes the test fail.
std::vector<std::string> Texts(const std::vector<LearningDataUtility::Word>& words) {
    std::vector<std::string> texts;
    for (const auto& word : words)
        texts.push_back(word->ElementName());
    std::ranges::sort(texts);
    return texts;
}

} // namespace

TEST_F(Helpers, DistractorsShareNoGroupSoundOrFirstLetterWithWhatIsBeingSorted) {
    // Sorting /s/ (sun): "city" shares the sound, "cat" and "kit" do not; none starts with "s".
    // Sorting "c" as /k/ too (cat): "kit" shares /k/, and every word with a "c" is out.
    const std::vector<LearningDataUtility::Phonic> used{Get<CurriculumPhonic>("p-s"),
                                                        Get<CurriculumPhonic>("p-c")};
    // Repeated because the choice may vary. Of the seven words sun, cat, city and kit are ruled
    // out, which leaves exactly the three asked for, so every round must give the same set.
    for (int round = 0; round < 20; ++round) {
        auto words = LearningDataUtility::FindDistractions(Groups(), used, 3);
        EXPECT_EQ(Texts(words), (std::vector<std::string>{"map", "mat", "tap"}));
    }
    // Only two acceptable words once "m" is being sorted as well: fewer than asked.
    auto fewer = LearningDataUtility::FindDistractions(
        Groups(), {Get<CurriculumPhonic>("p-s"), Get<CurriculumPhonic>("p-c"), Get<CurriculumPhonic>("p-m")},
        3);
    // "map" and "mat" carry p-m and start with "m", so both go, even though "mat" is also listed
    // under p-t. Only "tap" remains, and the result is shorter than the three requested rather
    // than filled up with unsuitable words.
    EXPECT_EQ(Texts(fewer), (std::vector<std::string>{"tap"}));
    EXPECT_TRUE(LearningDataUtility::FindDistractions(Groups(), used, 0).empty());
}

TEST_F(Helpers, AGameOnOnePhonicTakesItsDistractionFromAWordWithoutIt) {
    std::vector<Engine::Ref<CurriculumObject>> all;
    for (const char* id : {"w-sun", "w-cat", "w-city", "w-kit", "w-mat", "w-map", "w-tap"})
        all.push_back(Get<CurriculumWord>(id));
    all.push_back(Get<CurriculumPhonic>("p-s")); // not a word: passed over
    // On /t/: sun (p-s) and map (p-m) alone have no "t" phonic.
    for (int round = 0; round < 20; ++round) {
        auto phonic = LearningDataUtility::FindDistractionPhonic(all, {Get<CurriculumPhonic>("p-t")});
        // Has to be fatal, because the next check reads the ID through this reference.
        ASSERT_TRUE(phonic);
        EXPECT_TRUE(phonic->ID == DocumentID("p-s") || phonic->ID == DocumentID("p-m"))
            << phonic->ID.ToString();
    }
    // Every word has either that phonic or none: no distraction.
    EXPECT_FALSE(LearningDataUtility::FindDistractionPhonic(
        {Get<CurriculumWord>("w-tap"), Get<CurriculumWord>("w-mat")}, {Get<CurriculumPhonic>("p-t")}));
    // An empty list gives a null reference too. In the case above, p-m is not offered although
    // "mat" has it, because "mat" also contains the excluded p-t.
    EXPECT_FALSE(LearningDataUtility::FindDistractionPhonic({}, {Get<CurriculumPhonic>("p-t")}));
}

TEST_F(Helpers, LettersAndEndOfGameTexts) {
    // A single letter becomes upper case followed by lower case, whichever case it came in; a
    // longer spelling such as "sh" comes back unchanged.
    EXPECT_EQ(LearningDataUtility::FormatLetter("a"), "Aa");
    EXPECT_EQ(LearningDataUtility::FormatLetter("B"), "Bb");
    EXPECT_EQ(LearningDataUtility::FormatLetter("sh"), "sh");

    Client::Testing::UseInterfaceTexts(Tech::Localisation::Language::English);
    EXPECT_EQ(DigitalActivitiesUtil::PracticeAgainText(true, true, "Five of six"), "Keep Trying!");
    // With these arguments the result is a praise, a line break and the given text. The explicit
    // std::string matters: a bare literal converts to bool in preference to std::string, so it
    // could select an overload with a second flag.
    const std::string praised = DigitalActivitiesUtil::PracticeAgainText(true, std::string("Five of six"));
    const auto praises = DigitalActivitiesUtil::Praises();
    auto line = praised.find('\n');
    // Stops here when there is no line break, since npos + 1 wraps to 0 and the later substr would
    // return the whole text.
    ASSERT_NE(line, std::string::npos);
    EXPECT_NE(std::ranges::find(praises, praised.substr(0, line)), praises.end());
    EXPECT_EQ(praised.substr(line + 1), "Five of six");
    // An empty text adds no trailing line break to the encouragement.
    EXPECT_EQ(DigitalActivitiesUtil::PracticeAgainText(false, std::string()), "Keep Trying!");
    // The praise and the encouragement read in the child's language.
    Client::Testing::UseInterfaceTexts(Tech::Localisation::Language::Russian);
    EXPECT_EQ(DigitalActivitiesUtil::GetEncouragement(), "Попробуй ещё!");
    const auto russian = DigitalActivitiesUtil::Praises();
    EXPECT_EQ(russian.size(), praises.size());
    // No Russian praise may equal an English one, so an entry left untranslated is reported by its
    // text.
    for (const std::string& praise : russian)
        EXPECT_EQ(std::ranges::find(praises, praise), praises.end()) << praise;
    // Drops the Russian texts so that they do not carry over into later tests.
    Client::Localisation::LocalisationManager::Reset();

    auto palette = DigitalActivitiesUtil::MakeColourPallete();
    ASSERT_EQ(palette.size(), 9u);
    // Channels are fractions of 255, so a green of 229 is stored as about 0.898.
    EXPECT_FLOAT_EQ(palette[7].g, 229 / 255.0f);
    EXPECT_FLOAT_EQ(palette[0].a, 1.0f);
}

namespace {

// Builds nothing of its own; it only serves as the scope that runs the coroutines and that assets
// are loaded for.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

} // namespace

TEST(NumberAssets, OneToTwentyHaveAVoiceAndAPictureAndTheCardBacksAreNeverBlank) {
    ActivityTests::MountContent();
    auto stage = Engine::New<Stage>();
    auto numbers = Engine::New<NumbersAssetLoader>();
    auto voices = stage->NewCoroutine(&NumbersAssetLoader::LoadNumbersAudio, numbers.Get(),
                                      Engine::Ref<Tech::Vexel::Scope>(stage.Get()), 20);
    auto pictures = stage->NewCoroutine(&NumbersAssetLoader::LoadNumbersGraphics, numbers.Get(),
                                        Engine::Ref<Tech::Vexel::Scope>(stage.Get()), 20);
    // Both loads run side by side, and each is finished once its coroutine is deleted. The limit
    // of 400 frames turns a stuck load into a failed count below instead of an endless loop.
    for (int i = 0; i < 400 && !(voices->IsDeleted() && pictures->IsDeleted()); ++i) {
        Engine::AssetStore::WaitIdle();
        Engine::Testing::Frame(1.0 / 60.0);
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
    }
    ASSERT_EQ(numbers->AudioCount(), 20);
    ASSERT_EQ(numbers->SpriteCount(), 20);
    for (int n : {1, 7, 20}) {
        EXPECT_TRUE(numbers->GetNumberAudio(n)) << n;
        EXPECT_GT(numbers->GetNumberAudio(n)->Length(), 0.1f) << n;
        EXPECT_TRUE(numbers->GetNumberSprite(n)) << n;
    }
    // Numbers count from 1, so with twenty loaded the valid range is 1 to 20; 21 and 0 are the
    // nearest values outside it.
    EXPECT_THROW(numbers->GetNumberAudio(21), Engine::InvalidArgumentError);
    EXPECT_THROW(numbers->GetNumberSprite(0), Engine::InvalidArgumentError);

    const auto blank = Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(
        Engine::EnumKey(Client::Assets::Activities::DigitalActivities::Common::Sprites::Cards::Cardblank),
        true);
    const auto blankSprite = Engine::RenderAssets::LoadSprite(blank);
    // The pick is random, so one draw proves little. If the blank were one of ten equally likely
    // cards, thirty draws would miss it only about 4 times in 100.
    for (int i = 0; i < 30; ++i) {
        auto back = DigitalActivitiesUtil::GetRandomCardBackground(*stage);
        ASSERT_TRUE(back->Available());
        // Compares textures rather than sprites, so another sprite object over the blank picture
        // is caught as well.
        EXPECT_NE(back->Value()->GetTexture().Get(), blankSprite->GetTexture().Get());
    }
    stage->Delete();
}

// The sounded-out spelling of a word of the built-in curriculum, with its baked recordings.
#include "learning/assets/PhonoSpellingQueueLoader.h"

#include "ContentFixture.h"

#include "support/curriculum/Collections.h"
#include "teacher/curriculum/CollectionManager.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"
#include "framework/scene/Scope.h"

#include "engine/scene/FrameHelper.h"
#include "framework/scene/FrameSteps.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace GameWorld::Learning::Assets;
using Client::Teacher::CollectionManager;
using Loader = PhonoSpellingQueueLoader;
using Type = AudioQueueItem::QueuedAudioType;
namespace Objects = Orvane::Curriculum::Data::Objects;

// The smallest scope that can own a loader: it builds nothing and shows no loading icon.
class Shelf : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
    bool ShouldShowLoadingIcon() const override { return false; }
};

using Tech::Vexel::Testing::Frame;

class PhonicsQueue : public testing::Test {
protected:
    void SetUp() override {
        Wrenfold::Testing::UsePackagedCurriculum(WF_CURRICULUM_DIR);
        CollectionManager::InitializeNonAsync(Client::Teacher::Collection::GameWorld);
        ActivityTests::MountContent();
        auto loading = CurriculumAssetMap::Initialize();
        // Loading moves on as frames run. The wait is bounded, so a load that never finishes fails
        // the assertion below instead of hanging the run.
        for (int i = 0; i < 30 && !loading->IsDeleted(); ++i)
            Frame();
        ASSERT_TRUE(CurriculumAssetMap::Initialized());
        _shelf = Engine::New<Shelf>();
        // Subscribed only once the asset map has loaded, so Errors holds nothing logged during
        // that load.
        Tech::General::Log::SubscribeError(_collect);
        Cat = CollectionManager::CurriculumObjects().Get<Objects::CurriculumWord>(
            Orvane::Curriculum::Data::DocumentID("0329ed8a-9c49-5696-b32c-f62633adedaa"));
        ASSERT_TRUE(Cat) << "the word cat is in the built-in curriculum";
        ASSERT_TRUE(Cat->Phonics()) << "cat has its phonics";
        // The expected shapes rely on exactly three sounds: 0 to 2 are valid emphasis indexes and
        // 3 is the first one past the word.
        ASSERT_EQ(Cat->Phonics()->size(), 3u);
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be unsubscribed before the fixture is
        // destroyed.
        Tech::General::Log::UnsubscribeError(_collect);
        _shelf->Delete();
        CurriculumAssetMap::UnInitialize();
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    // Runs frames until the future is deleted, at most 120 of them. A queue that never arrived is
    // reported and comes back empty, so Value is not read from a future that has none.
    AudioQueue Queue(int32_t emphasis) {
        Loader loader(_shelf.Get());
        auto future = loader.LoadPhonicAudioQueue(Cat, emphasis);
        for (int i = 0; i < 120 && !future->IsDeleted(); ++i)
            Frame();
        EXPECT_TRUE(future->Available()) << "the queue never arrived";
        return future->Available() ? future->Value() : AudioQueue();
    }
    /// The queue as text: P2 a phoneme of text index 2, W3 the word, and pauses by length.
    static std::string Shape(const AudioQueue& queue) {
        std::string out;
        for (const auto& item : queue) {
            if (!out.empty())
                out += " ";
            if (item.Type == Type::Pause) {
                std::ostringstream pause;
                pause << "[" << item.Duration << "]";
                out += pause.str();
            } else {
                // Whatever is neither a pause nor the word is written as P, followed by the index
                // of the text it belongs to.
                out += (item.Type == Type::Word ? "W" : "P") + std::to_string(item.TextIndex);
                EXPECT_TRUE(item.Clip) << "every sound has its recording";
            }
        }
        return out;
    }

    Engine::Ref<Objects::CurriculumWord> Cat;
    // Filled by _collect. Each test gets a new fixture, so counts start from zero.
    std::vector<std::string> Errors;

private:
    Engine::Ref<Shelf> _shelf;
    // Kept as a member because the same handler is passed to both subscribe and unsubscribe.
    Tech::General::LogHandler _collect{[this](const std::string& line) { Errors.push_back(line); }};
};

TEST_F(PhonicsQueue, EachEmphasisSoundsTheWordOutInItsOwnOrder) {
    struct Case {
        int32_t Emphasis;
        const char* Shape;
    };
    // Each sequence runs twice. With -1 the three sounds lead to the word, whose text index is 3.
    // With 0 the first sound comes three times and the word is text 1. With 2, the last sound, the
    // word leads as text 0 and an extra pause parts the passes. With 1 the first pass is plain and
    // the second repeats the middle sound three times.
    const Case cases[] = {
        {-1, "P0 [1] P1 [1] P2 [1] W3 [1.5] P0 [1] P1 [1] P2 [1] W3"},
        {0, "P0 [1] P0 [1] P0 [1] W1 [2.8333] P0 [1] P0 [1] P0 [1] W1"},
        {2, "W0 [1.5] P1 [1] P1 [1] P1 [1] [1] W0 [1.5] P1 [1] P1 [1] P1 [1]"},
        {1, "P0 [1] P1 [1] P2 [1] W3 [1.5] P0 [1] P1 [1] P1 [1] P1 [1] P2 [1] W3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Emphasis);
        EXPECT_EQ(Shape(Queue(c.Emphasis)), c.Shape);
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(PhonicsQueue, AnIndexPastTheWordIsLoggedAndSoundsThePlainSequence) {
    EXPECT_EQ(Loader::FindEmphasisType(*Cat, 3), Loader::EmphasisType::None);
    // An assertion rather than an expectation, since the next check indexes the first error.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("Unrecognised emphasis index of 3. Defaulting to no emphasis"),
              std::string::npos);
    EXPECT_EQ(Loader::FindEmphasisType(*Cat, -1), Loader::EmphasisType::None);
    EXPECT_EQ(Errors.size(), 1u) << "-1 asks for the plain sequence without a complaint";
}

TEST_F(PhonicsQueue, TheTotalDurationAddsEveryItemInWholeMilliseconds) {
    AudioQueue queue;
    auto clip = [](size_t samples) {
        auto pcm = std::make_shared<Engine::Sound::Pcm>();
        pcm->Samples.resize(samples);
        pcm->SampleRate = 8000;
        return Engine::New<Engine::Sound::AudioClip>("clip", pcm);
    };
    // At 8000 samples a second, 4000 samples last 0.5 s and the 6400 below last 0.8 s.
    auto half = clip(4000);
    auto word = clip(6400);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            queue.emplace_back(Loader::InitialSoundEmphasisPauseTime);
        Loader::EnqueueEmphasis(queue, half, Loader::EmphasisRepeatCount, 0);
        Loader::EnqueueClip(queue, word, 0, Type::Word, 1);
    }
    // A pass is three sounds of 0.5 s, each with a 1 s pause, plus the 0.8 s word: 5.3 s. Two
    // passes make 10.6 s, and the single 2.8333 s pause between them brings it to 13.4333 s, given
    // as 13433.
    EXPECT_EQ(PhonoSpellingExtensions::GetTotalDuration(queue), 13433);
    // A sound without a recording is left out with its pause, and said so.
    Loader::EnqueueClip(queue, nullptr, 1.0f, Type::Phoneme, 0);
    // Had the 1 s pause stayed without its sound, the total would be 14433.
    EXPECT_EQ(PhonoSpellingExtensions::GetTotalDuration(queue), 13433);
}

} // namespace

/*
 * Follows one practice session through the tracker, then checks the stand-alone dummy element and
 * the pairing of topics with chunk ids. The tracker is reached through static calls and listens to
 * a registrar, so answers go to the registrar and the tally is read from the tracker.
 * StartTracking also ends a session still running, and StopTracking leaves no results.
 */
#include "LearningFixtures.h"

#include "learning/ChunkGuidTopicParser.h"
#include "learning/DummyLearningElement.h"
#include "learning/SessionProgressionTracker.h"

#include "curriculum/Errors.h"

#include <gtest/gtest.h>

using namespace LearningTests;
using Orvane::Curriculum::Data::Guid;
using Orvane::Curriculum::Data::WrenfoldTopic;

namespace {

// Writes each result as key and count, such as "a:0=3", in the order the tracker reports them.
std::vector<std::string> Tally() {
    std::vector<std::string> lines;
    for (const auto& result : SessionProgressionTracker::GetSessionResults())
        lines.push_back(result.LearningElement->Key() + "=" + std::to_string(result.Result));
    return lines;
}

TEST(SessionProgressionTracker, CountsRightAnswersPerElementInFirstAnsweredOrderAndRestartsEmpty) {
    auto a = Word("a"), b = Word("b"), c = Word("c");
    auto sentence = Sentence("s", {a, b});
    auto model = New<ListModel>(std::vector<ProgressionElementRef>{a, b, c, sentence}, New<RecordingStore>());
    auto& registrar = *model->GetResultRegistrar();
    auto get = [&](const char* id) { return model->LearningElements->Get(id, Read); };

    SessionProgressionTracker::StartTracking(registrar);
    // A wrong answer still opens an entry, so c is listed first with a count of zero.
    registrar.RegisterResult(get("c"), false);
    registrar.RegisterResult(get("a"), false);
    registrar.RegisterResult(get("a"), true);
    registrar.RegisterResult(get("a"), true);
    // A right sentence counts for both its focus words and for itself.
    registrar.RegisterResult(get("s"), true);
    // The three for a are two right answers of its own and one through the sentence; its wrong
    // answer adds nothing.
    EXPECT_EQ(Tally(), (std::vector<std::string>{"c:0=0", "a:0=3", "b:0=1", "s:0=1"}));
    EXPECT_EQ(SessionProgressionTracker::GetSessionResults()[0].ToString(),
              get("c")->ToString() + " | Result: 0");

    // Starts over without StopTracking, so the running session has to be dropped by this call.
    SessionProgressionTracker::StartTracking(registrar);
    EXPECT_TRUE(Tally().empty()) << "a new session starts from nothing";
    registrar.RegisterResult(get("b"), true);
    EXPECT_EQ(Tally(), (std::vector<std::string>{"b:0=1"})) << "the dropped tracker no longer counts";
    SessionProgressionTracker::StopTracking();
    EXPECT_TRUE(Tally().empty());
}

TEST(DummyLearningElement, ActsAsAnElementOfItsItemWithoutMasteryOrResults) {
    auto cat = Word("cat");
    Elements::DummyLearningElement<CurriculumWord> typed(cat, Listen);
    Elements::DummyLearningElement<> plain(cat, Listen);
    EXPECT_EQ(typed.Key(), "cat:1");
    EXPECT_EQ(typed.ElementName(), cat->ElementName());
    // Equality goes by item and category, so a dummy equals an ordinary element with the same two,
    // and a different category or null does not match.
    EXPECT_TRUE(typed.Equals(Element(cat, Listen).Get()));
    EXPECT_FALSE(typed.Equals(Element(cat, Read).Get()));
    EXPECT_FALSE(typed.Equals(nullptr));
    EXPECT_EQ(typed.TargetAs<CurriculumWord>(), cat.Get());
    EXPECT_EQ(plain.TargetAs<CurriculumWord>(), nullptr) << "an untyped element counts only as an item";
    // A dummy has no mastery behind it, so code that reads points must not be given one.
    EXPECT_THROW(typed.Mastery(), Engine::NullReferenceError);
    // Searching backwards from position zero can match only at the start, so a result of 0 means
    // the text begins with this prefix.
    EXPECT_EQ(plain.ToString().rfind("DummyLearningElement: ", 0), 0u);
    EXPECT_EQ(typed.ToString().rfind("DummyLearningElement<CurriculumWord>: ", 0), 0u);
    EXPECT_NE(typed.ToString().find("| Category: ListenUnderstandWord"), std::string::npos);
}

TEST(ChunkGuidTopicParser, PairsTopicsWithTheirChunksBothWays) {
    auto weather = *Guid::Parse("8bf3e119-119b-4637-94fa-e3a7f94d3ee6");
    EXPECT_EQ(ChunkGuidTopicParser::ParseChunkId(weather), WrenfoldTopic::Weather);
    EXPECT_EQ(ChunkGuidTopicParser::ParseTopic(WrenfoldTopic::Weather), weather);
    EXPECT_EQ(ChunkGuidTopicParser::ParseChunkId(*Guid::Parse("00000000-0000-0000-0000-000000000001")),
              WrenfoldTopic::Introductions);
    // This topic has no chunk, and asking for one throws instead of returning an empty id.
    EXPECT_THROW(ChunkGuidTopicParser::ParseTopic(WrenfoldTopic::Instructions),
                 Orvane::Curriculum::Data::FormatError);
    // Every topic with a chunk comes back from it.
    for (int value = 0; value <= 60; ++value) {
        // The numbers 0 to 60 are cast straight to topics. A topic without a chunk would throw
        // here, and two topics sharing a chunk could not both come back as themselves.
        auto topic = static_cast<WrenfoldTopic>(value);
        if (topic != WrenfoldTopic::Instructions)
            EXPECT_EQ(ChunkGuidTopicParser::ParseChunkId(ChunkGuidTopicParser::ParseTopic(topic)), topic)
                << value;
    }
}

} // namespace

/*
 * Registers right and wrong answers with a model's registrar and checks three effects: the points
 * on the model's elements, the records saved to the store and the event heard by listeners. An
 * answer to a sentence or a pair is spread over its words first and then counted for the item
 * itself. Fixture sets up the model and the recording store, and Answer sends a result through
 * them.
 */
#include "LearningFixtures.h"

#include <gtest/gtest.h>

using namespace LearningTests;

namespace {
struct Fixture {
    Ref<CurriculumWord> a = Word("a"), b = Word("b"), c = Word("c");
    // Must stay below the three words, since members are initialized in the order of declaration.
    // The word a is listed twice on purpose, to show that a repeated word counts once.
    Ref<Objects::CurriculumSimpleStructure> sentence = Sentence("s", {a, b, a});
    Ref<RecordingStore> store = New<RecordingStore>();
    Ref<ListModel> model;

    // An empty list stands for the default items, so a fixture over no items at all cannot be made
    // this way.
    explicit Fixture(std::vector<ProgressionElementRef> items = {}) {
        if (items.empty())
            items = {a, b, c, sentence};
        model = New<ListModel>(items, store);
    }
    LearningElementRef Get(const char* id, LearningCategory category = Read) {
        return model->LearningElements->Get(id, category);
    }
    void Answer(const char* id, bool success, LearningCategory category = Read) {
        model->GetResultRegistrar()->RegisterResult(Get(id, category), success);
    }
};

// Derives from Engine::Object so that an event can hold a method of it and skip the call once the
// object is gone. The log is kept by reference and must outlive the listener.
class Listener : public Engine::Object {
public:
    Listener(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void Heard(const RegisteredResult& result) {
        _log.push_back(_name + " " + result.LearningElement->Key());
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
};
} // namespace

TEST(ResultRegistrar, ARightAnswerToASentenceCountsOnceForEachFocusWordAndTheSentence) {
    Fixture f;
    f.Answer("s", true, Listen);
    // A saved key is the element's id and category followed by the outcome, so "a:1+" is a right
    // answer for a in Listen. The words come first, in sentence order, and the sentence last.
    EXPECT_EQ(f.store->SavedKeys(), (std::vector<std::string>{"a:1+", "b:1+", "s:1+"}));
    EXPECT_EQ(f.Get("a", Listen)->Mastery().Points, 1);
    EXPECT_EQ(f.Get("b", Listen)->Mastery().Points, 1);
    EXPECT_EQ(f.Get("s", Listen)->Mastery().Points, 1);
    // Only the answered category gains; the Read element of the same word stays at zero.
    EXPECT_EQ(f.Get("a", Read)->Mastery().Points, 0);
    EXPECT_EQ(f.store->JourneyFlags, (std::vector<bool>{false, false, false}));

    f.Answer("s", false, Listen);
    EXPECT_EQ(f.store->SavedKeys(),
              (std::vector<std::string>{"a:1+", "b:1+", "s:1+", "a:1-", "b:1-", "s:1-"}));
    // The wrong answer was saved for all three elements, but the points earned before are not
    // taken back.
    EXPECT_EQ(f.Get("a", Listen)->Mastery().Points, 1);
    EXPECT_EQ(f.Get("s", Listen)->Mastery().Points, 1);
}

TEST(ResultRegistrar, WordsCountForTheModelsOwnElementAndUnheldWordsGetNothing) {
    Fixture f;
    // A different object for the same word still gives the point to the model's element.
    f.model->GetResultRegistrar()->RegisterResult(Element(f.a, Read, 0), true);
    EXPECT_EQ(f.Get("a")->Mastery().Points, 1);
    EXPECT_EQ(f.store->SavedKeys(), (std::vector<std::string>{"a:0+"}));

    // The model holds no such word, so there is neither a point nor a saved record, and the count
    // stays at one.
    f.model->GetResultRegistrar()->RegisterResult(Element(Word("stranger")), true);
    EXPECT_EQ(f.store->Saved.size(), 1u);

    // A sentence whose words the model does not hold counts for the sentence alone.
    f.model->GetResultRegistrar()->RegisterResult(Element(Sentence("t", {Word("x")})), true);
    EXPECT_EQ(f.store->SavedKeys().back(), "t:0+");
}

TEST(ResultRegistrar, APairCountsForTheWordsOfItsQuestionThenItsAnswerThenItself) {
    auto x = Word("x"), y = Word("y"), z = Word("z");
    auto pair = New<Objects::CurriculumQuestionAnswerPair>();
    // The word y is in both halves but gets one point only, at its place in the question.
    pair->Question = Sentence("q", {x, y});
    pair->Answer = Sentence("r", {y, z});
    Fixture f({x, y, z, pair});
    f.model->GetResultRegistrar()->RegisterResult(f.model->LearningElements->Get(pair->ElementID(), Read),
                                                  true);
    // The pair is given no id here, so the expected key is built from the one it reports.
    auto pairId = pair->ElementID().ToString();
    EXPECT_EQ(f.store->SavedKeys(), (std::vector<std::string>{"x:0+", "y:0+", "z:0+", pairId + ":0+"}));
}

TEST(ResultRegistrar, ListenersHearTheSavedRecordWithNewPointsInOrderAndAGoneOneIsSkipped) {
    Fixture f;
    std::vector<std::string> log;
    auto registrar = f.model->GetResultRegistrar();
    registrar->OnResultRegistered.Add([&](const RegisteredResult& result) {
        log.push_back("event " + result.LearningElement->Key() + " " +
                      std::to_string(result.LearningElement->Mastery().Points));
        // What the listeners hear is the record the store saves.
        EXPECT_EQ(result.ElementId, result.LearningElement->ElementID().ToString());
        EXPECT_EQ(result.Category, result.LearningElement->Category());
        EXPECT_TRUE(result.Success);
    });
    auto first = New<Listener>(log, "first");
    auto gone = New<Listener>(log, "gone");
    auto second = New<Listener>(log, "second");
    for (const auto& listener : {first, gone, second})
        registrar->OnResultRegistered.Add(listener.Get(), &Listener::Heard);
    // Drops the last reference, and FreePending then destroys the object while the event still
    // lists its handler.
    gone = nullptr;
    Engine::Object::FreePending();

    // Two points plus one right answer make three, which is both what the event must already show
    // and what mastery takes.
    f.Get("c")->Mastery().SetPoints(2);
    f.Answer("c", true);
    EXPECT_EQ(log, (std::vector<std::string>{"event c:0 3", "first c:0", "second c:0"}));
    EXPECT_TRUE(f.Get("c")->Mastery().IsMastered());
    ASSERT_EQ(f.store->Saved.size(), 1u);
    EXPECT_EQ(f.store->Saved[0].ElementId, f.Get("c")->ElementID().ToString());
}

TEST(MasteryChecker, JudgesAnItemOverEveryCategory) {
    Fixture f;
    auto checker = f.model->GetMasteryChecker();
    f.Get("a", Read)->Mastery().SetPoints(3);
    EXPECT_FALSE(checker->AllCategoriesMastered("a"));
    // Three points in Read and none in Listen make one half of the item.
    EXPECT_FLOAT_EQ(checker->GetTotalMasteryPercentage("a"), 0.5f);
    f.Get("a", Listen)->Mastery().SetPoints(3);
    EXPECT_TRUE(checker->AllCategoriesMastered("a"));
    EXPECT_THROW(checker->AllCategoriesMastered("nowhere"), KeyNotFoundError);
}

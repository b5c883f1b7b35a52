/*
 * Tests the language check's view without running the activity: how cards spread over sub-pages
 * and rows, when arrows and the page counter show, and what a question or a tapped card says. The
 * fixture mounts the content and loads a scope that builds the view and the card masters. Tests
 * clone cards from a master, pass them with an optional question to SetState, and read the layout
 * back. Pulses and voices advance only while the fixture's frame loop runs, so a test of anything
 * that takes time has to step it.
 */
#include "activities/digital/FlashCards.h"
#include "activities/languagecheck/LanguageCheckActivity.h"
#include "activities/languagecheck/LanguageCheckUI.h"

#include "ContentFixture.h"

#include "app/widgets/WidgetComponents.h"

#include "layouts/DigitalShared.h"
#include "support/content/TestContent.h"

#include "framework/general/Log.h"
#include "framework/scene/Scope.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::DigitalActivities::LanguageCheck;
using namespace Client::Activities::DigitalActivities::Common::Physicals;
using GameWorld::Learning::Assets::SimpleStructureAssets;
using Orvane::Curriculum::Data::CurriculumSpeaker;
using Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;

/// A check's scope with the view and the card masters of the baked content.
class Check : public Tech::Vexel::Scope {
public:
    Engine::Ref<LanguageCheckAssetLoader> Loader = Engine::New<LanguageCheckAssetLoader>();
    Engine::Ref<LanguageCheckUI> View;
    Engine::Ref<SmallFlashCard> Small;
    Engine::Ref<DynamicFlashCard> Large;

protected:
    // View, Small and Large are null until this has run during loading, which is why the fixture
    // waits for loading to finish before it touches the view. Loader exists from construction, so
    // it can be handed over here.
    void CreatePhysicals() override {
        View = Engine::New<LanguageCheckUI>(*this, Loader);
        Small = Engine::New<SmallFlashCard>(*this);
        Large = Engine::New<DynamicFlashCard>(*this, 20);
    }
    bool ShouldShowLoadingIcon() const override { return false; }
};

class LanguageCheckView : public ::testing::Test {
protected:
    // The content is mounted and the component kinds are registered before the scope is made,
    // since its physicals are built from them. If loading does not finish within 200 frames, the
    // assertion stops the setup before the null view is used.
    void SetUp() override {
        ActivityTests::MountContent();
        Client::Testing::RegisterEngineKinds();
        Client::UiExtensions::RegisterWidgetComponents();
        check = Engine::New<Check>();
        Frames([&] { return !check->IsLoading(); }, 200);
        ASSERT_FALSE(check->IsLoading());
        check->View->Instantiate();
    }
    // Deleting the scope comes first, so that what it leaves pending is freed before the next test
    // builds its own.
    void TearDown() override {
        check->Delete();
        Engine::Object::FreePending();
    }
    // The condition is tested before each step, so nothing runs if it already holds, and a
    // condition that is always false runs exactly `most` frames. Reaching the limit is not
    // reported, so callers check the outcome themselves.
    static void Frames(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i) {
            Engine::AssetStore::WaitIdle();
            Engine::Testing::Frame();
            Engine::Tweener::Step();
            Tech::Flow::Transient::StepAll();
        }
    }
    // A silent clip of 48000 samples for each second: 0.5 gives 24000. The tests need a voice that
    // lasts, not one that sounds.
    static LanguageCheckFlashCard::Clips Clip(float seconds) {
        auto pcm = std::make_shared<Engine::Sound::Pcm>();
        pcm->Samples.assign(static_cast<size_t>(seconds * 48000), 0.0f);
        return {Engine::New<Engine::Sound::AudioClip>("sentence", pcm)};
    }
    // Each card gets its own clone of the small master, so one can be hidden or moved without the
    // others. Texts count from zero: the first card is "Answer 0".
    std::vector<Engine::Ref<LanguageCheckFlashCard>> Cards(int count, bool withQuestion = false) {
        std::vector<Engine::Ref<LanguageCheckFlashCard>> cards;
        for (int i = 0; i < count; ++i)
            cards.push_back(Engine::New<LanguageCheckFlashCard>(
                *check, check->Small->CloneInstantiate<SmallFlashCard>(),
                Engine::New<Engine::Texture2D>(64, 64), Clip(1), "Answer " + std::to_string(i),
                withQuestion ? Clip(1) : LanguageCheckFlashCard::Clips{}, withQuestion ? "Question?" : ""));
        return cards;
    }
    // An inactive holder counts as zero even if its children are still marked active. Only direct
    // children count, by their own flag.
    static int Shown(Engine::SceneObject* holder) {
        int count = 0;
        if (holder->ActiveSelf())
            for (const auto& child : holder->Children())
                count += child->ActiveSelf() ? 1 : 0;
        return count;
    }
    /// The question's sentence, with the narrator's clips or without.
    Engine::Ref<CurriculumSimpleStructure> Question(const std::string& text, bool spoken) {
        auto structure = Engine::New<CurriculumSimpleStructure>();
        // A fresh ID keeps two questions with the same text apart in the asset container.
        structure->ID = Orvane::Curriculum::Data::DocumentID::NewRandom();
        structure->Sentence = text;
        auto assets = Engine::New<SimpleStructureAssets>(structure->ID);
        if (spoken)
            assets->AddSpokenAudio(CurriculumSpeaker::Narrator, Clip(0.5f));
        // Assets are added for an unspoken question too, so the view finds an entry that has no
        // narrator clip.
        check->Loader->AssetContainer->Add(assets);
        return structure;
    }
    Engine::Ref<Check> check;
};

TEST_F(LanguageCheckView, CardsAreSplitIntoSubPagesOfTenInOneOrTwoRows) {
    struct Case {
        int cards;
        int lastSubPage;
        // Row 1, row 2, left arrow, right arrow: on the first sub-page, then after one step right.
        int row1, row2;
        bool left, right;
        int nextRow1, nextRow2;
        bool nextLeft, nextRight;
    };
    const auto& layout = check->View->GetLayout();
    // Sub-pages count from zero: 21 cards make 10, 10 and 1, so the last is 2. Up to four cards
    // stay in the first row; more are split with the smaller half on top, as 5 gives 2 and 3. One
    // step right from the start of 12 leaves two cards in one row.
    for (const Case& c : {Case{12, 1, 5, 5, false, true, 2, 0, true, false},
                          Case{10, 0, 5, 5, false, false, 5, 5, false, false},
                          Case{8, 0, 4, 4, false, false, 4, 4, false, false},
                          Case{5, 0, 2, 3, false, false, 2, 3, false, false},
                          Case{4, 0, 4, 0, false, false, 4, 0, false, false},
                          Case{21, 2, 5, 5, false, true, 5, 5, true, true}}) {
        check->View->SetState(Cards(c.cards), nullptr, false, true, "1/2", false);
        EXPECT_EQ(check->View->LastSubPage(), c.lastSubPage) << c.cards << " cards";
        auto seen = [&](int row1, int row2, bool left, bool right, const char* when) {
            EXPECT_EQ(Shown(layout.Row1SceneNode.Get()), row1) << c.cards << " cards, " << when;
            EXPECT_EQ(Shown(layout.Row2SceneNode.Get()), row2) << c.cards << " cards, " << when;
            EXPECT_EQ(layout.LeftCardPaginationButton->Owner().ActiveSelf(), left) << c.cards << ", " << when;
            EXPECT_EQ(layout.RightCardPaginationButton->Owner().ActiveSelf(), right)
                << c.cards << ", " << when;
        };
        seen(c.row1, c.row2, c.left, c.right, "first sub-page");
        // The click is raised even where the arrow is hidden, so the cases with a single sub-page
        // also show that a step past the end changes nothing.
        layout.RightCardPaginationButton->OnClick.Raise();
        seen(c.nextRow1, c.nextRow2, c.nextLeft, c.nextRight, "after the arrow");
    }
    // The rest of twelve are the eleventh and twelfth cards.
    auto twelve = Cards(12);
    check->View->SetState(twelve, nullptr, true, true, "2/3", false);
    check->View->NavigateSubPagination(LanguageCheckUI::NavRight);
    EXPECT_EQ(twelve[10]->CardPhysical->SceneNode().GetTransform().Parent(),
              &layout.Row1SceneNode->GetTransform());
    EXPECT_TRUE(twelve[11]->CardPhysical->IsActive());
    EXPECT_FALSE(twelve[0]->CardPhysical->IsActive());
    // The view stands on its second sub-page here, and setting even the same cards again must take
    // it back to the first.
    check->View->SetState(twelve, nullptr, true, true, "2/3", false);
    EXPECT_EQ(check->View->CurrentSubPage(), 0) << "a page starts on its first cards";
}

TEST_F(LanguageCheckView, APageWithoutCardsCentresItsQuestionAndShowsNoArrows) {
    const auto& layout = check->View->GetLayout();
    check->View->SetState({}, Question("What is it?", true), false, false, "1/1", false);
    // No cards means no sub-page at all, so the last index is -1 and not 0, which would stand for
    // one sub-page.
    EXPECT_EQ(check->View->LastSubPage(), -1);
    EXPECT_FALSE(layout.LeftCardPaginationButton->Owner().ActiveSelf());
    EXPECT_FALSE(layout.RightCardPaginationButton->Owner().ActiveSelf());
    EXPECT_FALSE(layout.PaginationSceneNode->ActiveSelf()) << "a single page hides its counter";
    EXPECT_EQ(layout.GrammarSentenceText->Owner().GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(layout.GrammarSentenceText->GetText(), "What is it?");
    // The third and fourth arguments decide the page arrows: true and false show the left one and
    // hide the right.
    check->View->SetState(Cards(3), nullptr, true, false, "3/3", false);
    EXPECT_TRUE(layout.PaginationSceneNode->ActiveSelf());
    EXPECT_TRUE(layout.ButtonLeftSceneNode->ActiveSelf());
    EXPECT_FALSE(layout.ButtonRightSceneNode->ActiveSelf());
    EXPECT_EQ(layout.PaginationText->GetText(), "3/3");
    EXPECT_NE(layout.GrammarSentenceText->Owner().GetTransform().LocalPosition(), glm::vec3(0))
        << "with cards the question stands at its place";
}

TEST_F(LanguageCheckView, AQuestionNeverSpeaksWithThePreviousQuestionsVoice) {
    check->View->SetState(Cards(2), Question("What is it?", true), false, true, "1/3", false);
    // The clip has to be there first, or finding none after the next question would prove nothing.
    ASSERT_EQ(check->View->QuestionClips().size(), 1u);
    check->View->SetState(Cards(2), Question("Who says moo?", false), true, true, "2/3", false);
    EXPECT_TRUE(check->View->QuestionClips().empty()) << "a question without a recording is silent";
    EXPECT_EQ(check->View->CurrentQuestion(), "Who says moo?");
    // A spoken question is set again so that the page without a question has a voice to clear.
    check->View->SetState(Cards(2), Question("What is it?", true), true, true, "2/3", false);
    check->View->SetState(Cards(2), nullptr, true, false, "3/3", false);
    EXPECT_TRUE(check->View->QuestionClips().empty()) << "a page without a question is silent";
    // Tapping the silent question pulses it up and straight back.
    check->View->GrammarSentenceButton_OnClick();
    ASSERT_NE(check->View->CurrentFeedback(), nullptr);
    Frames([&] { return check->View->CurrentFeedback() == nullptr; }, 60);
    // The loop may also have stopped at its limit of 60 frames, so the end of the feedback is
    // checked separately.
    EXPECT_EQ(check->View->CurrentFeedback(), nullptr);
}

TEST_F(LanguageCheckView, ATapShowsTheSentenceAndASecondTapStopsTheFirst) {
    const auto& layout = check->View->GetLayout();
    // The cards carry their own question, which a tap shows and speaks although the page was set
    // without one.
    auto cards = Cards(3, true);
    check->View->SetState(cards, nullptr, false, false, "1/1", false);
    cards[0]->CardPhysical->ButtonClicked();
    EXPECT_TRUE(layout.TextSceneNode->ActiveSelf());
    EXPECT_EQ(layout.SentenceText->GetText(), "Answer 0");
    EXPECT_EQ(layout.GrammarSentenceText->GetText(), "Question?");
    // Exactly four frames run, enough for the pulse to be under way while the one-second clip is
    // still playing.
    Frames([] { return false; }, 4);
    auto* first = check->View->CurrentFeedback();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(layout.GrammarSentenceText->Owner().GetTransform().LocalScale().x, 1.0f)
        << "the question pulses";
    // Weak references are needed because the second tap may free these objects, which would leave
    // the plain pointers dangling. Either a freed object or one marked deleted counts as stopped.
    Engine::Weak<Tech::Flow::Transient> firstFeedback(first);
    ASSERT_NE(check->View->CurrentAudio(), nullptr) << "the question is being said";
    Engine::Weak<Tech::Flow::Transient> firstAudio(check->View->CurrentAudio());
    cards[1]->CardPhysical->ButtonClicked();
    EXPECT_TRUE(!firstFeedback || firstFeedback->IsDeleted()) << "the first tap's feedback stopped";
    EXPECT_TRUE(!firstAudio || firstAudio->IsDeleted()) << "and so did its voice";
    // No frame has run since the second tap, so the scale must be put back by the stop itself and
    // not by a later step.
    EXPECT_EQ(layout.GrammarSentenceText->Owner().GetTransform().LocalScale(), glm::vec3(1))
        << "and its scale is back";
    EXPECT_EQ(layout.SentenceText->GetText(), "Answer 1");
    EXPECT_THROW(check->View->SetSubPaginationActive(0, true), Engine::InvalidArgumentError);
}

TEST_F(LanguageCheckView, AMissingCardIsLoggedAndLeftOut) {
    std::vector<std::string> errors;
    Tech::General::LogHandler heard(&errors,
                                    [&errors](const std::string& message) { errors.push_back(message); });
    Tech::General::Log::SubscribeError(heard);
    LanguageCheckPresentationPage page;
    page.Add(nullptr);
    // The handler writes into a local vector, so it is removed before the assertions, one of which
    // can leave the test early.
    Tech::General::Log::UnsubscribeError(heard);
    EXPECT_FALSE(page.IsValid);
    EXPECT_TRUE(page.Cards.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Null card cannot be added to page"), std::string::npos);
    auto card = Cards(1).front();
    // The same page takes a real card after the null one and becomes valid, so a missing card does
    // not spoil the page for good.
    page.Add(card);
    EXPECT_TRUE(page.IsValid);
    EXPECT_FALSE(card->CardPhysical->IsActive()) << "a card waits hidden for its page";
}

} // namespace

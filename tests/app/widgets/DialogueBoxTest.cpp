/*
 * Drives a dialogue box through its runner's events and checks what its answer buttons show and
 * when the two futures of an answer are filled. The runner's Continue does nothing, so a
 * conversation moves on when a test raises the next event. OnDialogueResultRequested hands over
 * the lines with two futures; a tap fills the first at once, and the second is filled after the
 * answer's effect or motion has ended. OnDialogueResultProcessed then clears the answers away.
 * Time passes through ScreenFrame, so the waits are loops with a fixed upper limit of frames.
 */
#include "app/widgets/DialogueHud.h"
#include "app/widgets/DialogueRunner.h"

#include "assets/Common.h"

#include "framework/scene/PhysicalGeneric.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "support/screens/BakedScreenFixture.h"

namespace Client::UIs {

namespace {

/// A frame with the tweens stepped, as start-up hooks them to the frame.
void ScreenFrame() {
    // The qualified name is needed: a plain ScreenFrame() would find this very function and
    // recurse without end.
    Client::Testing::ScreenFrame();
    Engine::Tweener::Step();
    Engine::Tweener::LateStep();
}

/// A conversation whose answers the test offers itself, with the box and a tap effect.
class Runner : public DialogueRunner {
public:
    // Empty, so a call to it cannot move the conversation on behind the test's back.
    void Continue() override {}
    Engine::Ref<DialogueHud> Box;
    Engine::Ref<Tech::Vexel::Physical> Sparkle;

protected:
    void CreatePhysicals() override {
        Box = Engine::New<DialogueHud>(*this);
        Sparkle = Engine::New<Tech::Vexel::PhysicalGeneric>(
            *this, Tech::Vexel::Assets::AssetKey(Client::Assets::Common::Effects::CanvasSparkleBurst), true);
    }
};

class DialogueBoxTest : public Client::Testing::BakedScreenFixture {
protected:
    // The component kinds and render assets are registered before the runner is made, because
    // loading its physicals starts from there.
    void SetUp() override {
        BakedScreens::SetUp();
        Engine::RegisterParticleKinds();
        Engine::Animation::RegisterComponentKinds();
        Engine::RenderAssets::Register(); // the answers' motions are clips of a model
        // Replaces the placing of physicals on a canvas with a function that does nothing.
        Tech::Vexel::Physical::SetCanvasParenting([](Engine::Transform&, bool, bool) {});
        runner = Engine::New<Runner>();
        // Loading goes on over several frames. The limit of 120 turns a load that never ends into
        // a failed assertion instead of a hang.
        for (int i = 0; i < 120 && runner->IsLoading(); ++i)
            ScreenFrame();
        // A failed assertion here skips the test body but not TearDown, which still finds a runner
        // to delete.
        ASSERT_FALSE(runner->IsLoading());
        runner->Box->Instantiate();
        runner->Box->SetDialogueBoxEnabled(true, false);
        picked = Engine::New<Tech::Flow::Future<int>>();
        processed = Engine::New<Tech::Flow::Future<int>>();
    }
    // Needs a runner that is not null, so a test that deletes its own must put another in its
    // place. The runner goes before the base fixture takes the screens down.
    void TearDown() override {
        runner->Delete();
        BakedScreens::TearDown();
    }
    // Buttons are counted in the order of the offered lines, from 0. The index and the pointer are
    // not checked, so ask for no more answers than the layout has buttons.
    Engine::UI::Button& Answer(size_t i) const { return *runner->Box->Layout()->ResponseButtons[i].Get(); }
    // The argument true takes in inactive children as well, since an effect already hangs on its
    // button before the answer is shown.
    static std::vector<Engine::ParticleSystem*> Particles(Engine::SceneObject& button) {
        return button.GetComponentsInChildren<Engine::ParticleSystem>(true);
    }

    Engine::Ref<Runner> runner;
    Engine::Ref<Tech::Flow::Future<int>> picked, processed;
};

} // namespace

TEST_F(DialogueBoxTest, ATappedAnswerPlaysItsEffectAndThePickIsShownOnceItHasGone) {
    ASSERT_TRUE(runner->Sparkle->IsLoaded());
    // Just the first answer has an effect, so the second shows that a plain line gets no particle
    // system.
    std::vector<DialogueResponseLine> lines{{"Yes", nullptr, runner->Sparkle}, {"No", nullptr, nullptr}};
    runner->OnDialogueResultRequested.Raise(lines, picked, processed);
    auto effects = Particles(Answer(0).Owner());
    ASSERT_EQ(effects.size(), 1u) << "the effect waits on its button";
    EXPECT_TRUE(Particles(Answer(1).Owner()).empty()) << "an answer without one has none";
    // A few frames give an effect that starts by itself the time to do so and be caught.
    for (int i = 0; i < 5; ++i)
        ScreenFrame();
    EXPECT_FALSE(effects[0]->IsPlaying()) << "still until the tap";

    Answer(0).Owner().SetActive(true); // shown once the line has been typed
    ScreenFrame();
    EXPECT_FALSE(effects[0]->IsPlaying()) << "shown, and still until the tap";
    // The second tap would change the picked value to 1 if it were taken, so the 0 below proves
    // that it was ignored.
    Answer(0).OnClick.Raise();
    Answer(1).OnClick.Raise(); // only the first tap counts
    EXPECT_EQ(picked->Value(), 0);
    EXPECT_TRUE(effects[0]->IsPlaying()) << "the tap plays it";
    EXPECT_FALSE(processed->IsDeleted()) << "the pick is shown while the effect plays";
    // The loop stops as soon as the second future is filled. By then the effect must have died
    // out, which the lines after it check.
    for (int i = 0; i < 180 && !processed->IsDeleted(); ++i)
        ScreenFrame();
    ASSERT_TRUE(processed->IsDeleted());
    EXPECT_FALSE(effects[0]->IsAlive());
    EXPECT_EQ(processed->Value(), 0);

    runner->OnDialogueResultProcessed.Raise(0);
    ScreenFrame();
    EXPECT_TRUE(Particles(Answer(0).Owner()).empty()) << "the effect goes with the answers";
}

TEST_F(DialogueBoxTest, APictureAnswerKeepsItsPictureWhenShownAndPressed) {
    // The test compares texture pointers, so the content of this 8 by 8 picture does not matter.
    auto picture = Engine::New<Engine::Texture2D>(8, 8);
    std::vector<DialogueResponseLine> lines{{"", picture, nullptr}, {"Words", nullptr, nullptr}};
    runner->OnDialogueResultRequested.Raise(lines, picked, processed);
    auto& button = Answer(0);
    auto* image = button.Owner().GetComponent<Engine::UI::Image>();
    ASSERT_NE(image, nullptr);
    // Shown, hidden and shown again: each showing sets the button's look anew, and the
    // card's own look stays away.
    button.Owner().SetActive(true);
    button.Owner().SetActive(false);
    button.Owner().SetActive(true);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->GetTexture().Get(), picture.Get());

    // The second answer comes from the same request, so this also shows that the first line's
    // picture does not spill over to its neighbour.
    auto* words = Answer(1).Owner().GetComponent<Engine::UI::Image>();
    Answer(1).Owner().SetActive(true);
    ASSERT_NE(words->GetSprite(), nullptr);
    EXPECT_NE(words->GetSprite()->GetTexture().Get(), picture.Get()) << "a text answer keeps its card";
}

TEST_F(DialogueBoxTest, ATappedAnswerPlaysItsMotionAndThePickIsShownOnceItHasPlayed) {
    struct Case {
        std::optional<std::string> named;
        const char* played;
    };
    // The box's own motion for an answer that names none, else the answer's.
    for (const auto& [named, played] :
         {Case{std::nullopt, "Response_RightAnswer"}, Case{"Response_WrongAnswer", "Response_WrongAnswer"}}) {
        SCOPED_TRACE(played);
        // The futures of the previous round are already filled, so each case needs a new pair;
        // with the old ones the wait below would end at once.
        picked = Engine::New<Tech::Flow::Future<int>>();
        processed = Engine::New<Tech::Flow::Future<int>>();
        std::vector<DialogueResponseLine> lines{{"Yes", nullptr, nullptr, named, std::nullopt}};
        runner->OnDialogueResultRequested.Raise(lines, picked, processed);
        Answer(0).Owner().SetActive(true);
        ScreenFrame();
        auto* animator = Answer(0).Owner().GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // The resting state is checked before the tap, so the state found afterwards must come
        // from the tap.
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Response_Idle"));

        Answer(0).OnClick.Raise();
        ScreenFrame();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(played));
        EXPECT_EQ(picked->Value(), 0);
        EXPECT_FALSE(processed->IsDeleted()) << "the pick is shown once the motion has played";
        for (int i = 0; i < 120 && !processed->IsDeleted(); ++i)
            ScreenFrame();
        ASSERT_TRUE(processed->IsDeleted());
        EXPECT_EQ(processed->Value(), 0);
        // The second future is filled before the animator is back at rest, so a few more frames
        // are allowed for the return.
        for (int i = 0; i < 10; ++i)
            ScreenFrame();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Response_Idle")) << "it rests again";
        // The motion must not leave the button scaled: its size is back at 1 within a thousandth.
        EXPECT_NEAR(Answer(0).Owner().GetTransform().LocalScale().x, 1.0f, 1e-3f);

        runner->OnDialogueResultProcessed.Raise(0);
        ScreenFrame();
    }
}

TEST_F(DialogueBoxTest, ABoxWhoseConversationEndsWhileALineIsTypedIsFreed) {
    DialogueLine line;
    line.SpeakerName = "Bud";
    line.RawText = line.GLMFormattedText = "Hello there, shall we go fishing today?";
    // One frame is far too short for these 39 characters, so the typing is still under way when
    // the runner is deleted.
    runner->OnDialogueEntryStarted.Raise(line);
    ScreenFrame();
    // A weak reference does not keep the box alive and reads as null once the last strong one is
    // gone.
    Engine::Weak<DialogueHud> box(runner->Box.Get());
    runner->Delete();
    // The assignment also lets go of the old runner, whose Box member is a strong reference and
    // could keep the box alive by itself.
    runner = Engine::New<Runner>(); // for the fixture's tear-down
    for (int i = 0; i < 3; ++i)
        ScreenFrame();
    EXPECT_EQ(box.Get(), nullptr) << "the typing held the box, and the box the typing";
}

TEST_F(DialogueBoxTest, ALineThatIsNotTypedStillOffersItsOwnVoiceAgain) {
    auto* replay = runner->Box->Layout()->ReplayVoiceOverBtnSceneNode.Get();
    ASSERT_NE(replay, nullptr);
    DialogueLine voiced;
    voiced.DontDisplayText = true;
    // The clip holds no sound data at all: having a voice is enough for the button, whatever its
    // length.
    voiced.VoiceOver = Engine::New<Engine::Sound::AudioClip>("hello", std::make_shared<Engine::Sound::Pcm>());
    runner->OnDialogueEntryStarted.Raise(voiced);
    ScreenFrame();
    EXPECT_TRUE(replay->ActiveSelf());
    // A silent line after it hides the last line's button.
    DialogueLine silent;
    silent.DontDisplayText = true;
    runner->OnDialogueEntryStarted.Raise(silent);
    ScreenFrame();
    EXPECT_FALSE(replay->ActiveSelf());
}

} // namespace Client::UIs

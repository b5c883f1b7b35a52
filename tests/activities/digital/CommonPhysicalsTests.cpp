/*
 * Builds the word and card elements shared by the digital games from the baked content and checks
 * how they react to presses, texts, pictures and flips. The fixture mounts the content and
 * registers the component kinds before it creates the Game scope, whose masters load over a number
 * of frames. The tests work on clones of those masters, so changes made to one clone do not carry
 * over to the next.
 */
#include "activities/digital/FlashCards.h"
#include "activities/digital/VocabPhysicals.h"

#include "ContentFixture.h"

#include "app/widgets/ConstrainedAspectRationFitter.h"
#include "app/widgets/WidgetComponents.h"

#include "layouts/DigitalShared.h"
#include "support/content/TestContent.h"

#include "framework/scene/Scope.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using namespace Client::Activities::DigitalActivities::Common::Physicals;

/// A game's scope with the masters of the shared elements of the baked content.
class Game : public Tech::Vexel::Scope {
public:
    Engine::Ref<VocabPhysical> Word;
    Engine::Ref<VocabElementFlippablePhysical> Flippable;
    std::vector<Engine::Ref<VocabElementFlippablePhysical>> MoreFlippables;
    Engine::Ref<DynamicFlashCard> Large;
    Engine::Ref<SmallFlashCard> Small;

protected:
    void CreatePhysicals() override {
        Word = Engine::New<VocabPhysical>(*this);
        Flippable = Engine::New<VocabElementFlippablePhysical>(*this);
        for (int i = 0; i < 4; ++i)
            MoreFlippables.push_back(Engine::New<VocabElementFlippablePhysical>(*this));
        // 20 is how far the outline stands out: the large card test expects offsets of -20 and 20
        // around the picture.
        Large = Engine::New<DynamicFlashCard>(*this, 20);
        Small = Engine::New<SmallFlashCard>(*this);
    }
    bool ShouldShowLoadingIcon() const override { return false; }
};

class CommonPhysicals : public ::testing::Test {
protected:
    void SetUp() override {
        ActivityTests::MountContent();
        Client::Testing::RegisterEngineKinds();
        Client::UiExtensions::RegisterWidgetComponents();
        game = Engine::New<Game>();
        // Loading is spread over frames, so they run until it ends, 200 at most. The check after
        // it stops the test before it clones a master that is not ready.
        Frames([&] { return !game->IsLoading(); }, 200);
        ASSERT_FALSE(game->IsLoading());
    }
    void TearDown() override {
        game->Delete();
        Engine::Object::FreePending();
    }
    // Waiting for the asset store before each frame keeps the number of frames needed from
    // depending on how fast files are read. A condition that always gives false, as some tests
    // pass, runs the full number of frames.
    static void Frames(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i) {
            Engine::AssetStore::WaitIdle();
            Engine::Testing::Frame();
            Tech::Flow::Transient::StepAll();
        }
    }
    /// A word of half a second of silence.
    static Engine::Ref<Engine::Sound::AudioClip> Clip() {
        auto pcm = std::make_shared<Engine::Sound::Pcm>();
        // 24000 samples for half a second means 48000 a second.
        pcm->Samples.assign(24000, 0.0f);
        return Engine::New<Engine::Sound::AudioClip>("word", pcm);
    }
    Engine::Ref<Game> game;
};

TEST_F(CommonPhysicals, APressSaysTheWordOnceAndReportsDragBeforeClick) {
    struct Case {
        bool draggable, cleared;
        std::string heard;
    };
    for (const Case& c :
         {Case{false, false, "click"}, Case{true, false, "drag click"}, Case{true, true, "click"}}) {
        auto word = game->Word->CloneInstantiate<VocabPhysical>();
        word->Draggable = c.draggable;
        // Both listeners append to one string, so it records order as well as number: a click
        // reported first would read "click drag".
        std::string heard;
        word->OnDraggableSelected.Add([&] { heard += heard.empty() ? "drag" : " drag"; });
        word->OnClick.Add([&] { heard += heard.empty() ? "click" : " click"; });
        // Cleared after the listener was added, so the third case expects the click alone even
        // though Draggable is set.
        if (c.cleared)
            word->ClearDraggableAction();
        word->InvokeMouseDown();
        EXPECT_EQ(heard, c.heard) << "draggable " << c.draggable << ", cleared " << c.cleared;
        EXPECT_FALSE(word->IsPlayingAudio()) << "without a word nothing plays";
        word->Delete();
    }
    auto word = game->Word->CloneInstantiate<VocabPhysical>();
    word->Audio = Clip();
    word->InvokeMouseDown();
    ASSERT_TRUE(word->IsPlayingAudio());
    // Remembered so that the second press can be checked against it. The three frames in between
    // are far shorter than the clip, so the word is still being said when that press comes.
    const auto* saying = word->PlayingAudio();
    // This listener is added after the first press, so it counts the second one alone.
    int clicks = 0;
    word->OnClick.Add([&] { ++clicks; });
    Frames([] { return false; }, 3);
    word->InvokeMouseDown();
    EXPECT_EQ(clicks, 1) << "the second press is still reported";
    EXPECT_EQ(word->PlayingAudio(), saying) << "but the word is not started again";
}

TEST_F(CommonPhysicals, SetTextCapsTheFontSizeOnlyWhenAskedAndShowsTheLabel) {
    auto word = game->Word->CloneInstantiate<VocabPhysical>();
    auto* label = word->GetGlyphmeshObject();
    ASSERT_NE(label, nullptr) << "the hidden label is found";
    // The template's own limit is read first, since a size of -1 must leave it as it is and 48
    // must replace it.
    const float templateMax = label->MaxFontSize();
    word->SetText("cat", Engine::Color{1, 0, 0, 1}, -1);
    EXPECT_EQ(label->GetText(), "cat");
    EXPECT_TRUE(label->Owner().ActiveSelf());
    EXPECT_EQ(label->MaxFontSize(), templateMax);
    word->SetText("dog", Engine::Color{1, 0, 0, 1}, 48);
    EXPECT_EQ(label->MaxFontSize(), 48);
    auto bare = game->Flippable->CloneInstantiate<VocabElementFlippablePhysical>();
    bare->SetText("nothing to write on", Engine::Color{}, 20);
    EXPECT_EQ(bare->RectTransform(), nullptr) << "a flippable card offers no rectangle";
}

TEST_F(CommonPhysicals, ALargeCardTakesItsPicturesShapeAndAnOutline) {
    auto card = game->Large->CloneInstantiate<DynamicFlashCard>();
    auto picture = Engine::New<Engine::Texture2D>(300, 100);
    card->SetTexture(picture);
    card->SetImageAndName("flashcard-cat");
    // The ratio is width over height: 300 / 100 = 3.
    EXPECT_FLOAT_EQ(card->GetLayout()->ConstrainedAspectRationFitter->_aspectRatio, 3.0f);
    EXPECT_EQ(card->SceneNodeName(), "flashcard-cat");
    EXPECT_EQ(card->GetLayout()->OutlineRect->OffsetMin(), glm::vec2(-20, -20));
    EXPECT_EQ(card->GetLayout()->OutlineRect->OffsetMax(), glm::vec2(20, 20));
    int clicked = 0;
    // Adds one only if the card passes itself, so a click raised for another card would leave the
    // count at 0.
    card->Clicked.Add([&](BaseFlashCard& which) { clicked += &which == card.Get(); });
    card->GetLayout()->Button->OnClick.Raise();
    EXPECT_EQ(clicked, 1);
    auto small = game->Small->CloneInstantiate<SmallFlashCard>();
    small->ButtonClicked(); // no listener: nothing to raise
}

TEST_F(CommonPhysicals, FlippableCardsShowAColouredBackNeverTheBlankOne) {
    for (auto& master : game->MoreFlippables) {
        auto card = master->CloneInstantiate<VocabElementFlippablePhysical>();
        ASSERT_TRUE(card->CardBackground());
        std::string name = card->CardBackground()->Name();
        // With the name in small letters, one search covers any mix of capitals. The unsigned char
        // parameter matters because tolower is undefined for most negative values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(name.find("cardblank"), std::string::npos) << name;
        auto* back = card->SceneNode().Find("Card/Background")->GetComponent<Engine::SpriteRenderer>();
        EXPECT_EQ(back->GetSprite(), card->CardBackground());
        card->PlayFlipOver();
        // The flip plays over several frames; twenty must be enough for the back to be switched
        // off.
        Frames([] { return false; }, 20);
        EXPECT_FALSE(card->SceneNode().Find("Card/Background")->ActiveSelf()) << "turned face up";
    }
}

} // namespace

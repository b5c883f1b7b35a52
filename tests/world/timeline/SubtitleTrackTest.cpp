/*
 * Checks that a subtitle track writes the words of the clip at the current time into its bound
 * text, and switches the text and its panel's image on and off with them. The fixture builds the
 * caption and the track, tests add clips with a text, and At jumps to a time and evaluates there
 * without stepping frames.
 */
#include "DirectorFixture.h"

#include "world/timeline/SubtitleTrack.h"

#include "app/localisation/LocalisationManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace Client::Timeline {

namespace {

/// A caption's panel with its text, on the stage, and a subtitle track bound to the text.
class SubtitleTrackTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // The value is quoted because it contains a comma, which would otherwise split the line.
        Localisation::LocalisationManager::Load("Caption/Hello,\"Hello, friend!\"\n");
        panel = Engine::SceneObject::Create("Caption", stage.Get());
        panel->AddComponent<Engine::UI::RectTransform>();
        words = Engine::SceneObject::Create("CaptionText", panel.Get());
        words->AddComponent<Engine::UI::RectTransform>();
        text = &words->AddComponent<Engine::UI::UIText>();
        band = &panel->AddComponent<Engine::UI::Image>();
        // The track finds its text by the object name "CaptionText", so the two names must match.
        track = &timeline->AddTrack(SubtitleTrack::Kind, "words", "CaptionText");
    }
    void TearDown() override {
        Localisation::LocalisationManager::Load("");
        DirectorFixture::TearDown();
    }
    void At(double seconds) {
        // Seeking sets the time outright, so cases may run in any order, backwards included, as
        // from 4.5 to 2.0.
        director->SetTime(seconds);
        director->Evaluate();
    }

    Engine::Ref<Engine::SceneObject> panel, words;
    Engine::UI::UIText* text = nullptr;
    Engine::UI::Image* band = nullptr;
    Engine::TrackAsset* track = nullptr;
};

} // namespace

TEST_F(SubtitleTrackTest, EachClipShowsItsWordsOnThePanelAndBetweenClipsThePanelIsOff) {
    AddClip(*track, 1, 2).text = "Caption/Hello";
    AddClip(*track, 4, 2).text = "Breathe in.";
    director->Play(timeline);
    struct Case {
        double time;
        const char* shown;
    };
    // An interface text's key shows its text; a text that is no key shows as it stands.
    for (const Case& c : {Case{0.5, ""}, Case{1.5, "Hello, friend!"}, Case{3.5, ""}, Case{4.5, "Breathe in."},
                          Case{2.0, "Hello, friend!"}, Case{7.0, ""}}) {
        SCOPED_TRACE(c.time);
        At(c.time);
        EXPECT_EQ(text->GetText(), c.shown);
        // An empty string stands for no caption, when the image and the text must both be
        // disabled.
        EXPECT_EQ(band->Enabled(), *c.shown != '\0');
        EXPECT_EQ(text->Enabled(), *c.shown != '\0');
        EXPECT_TRUE(panel->ActiveSelf()) << "the panel stays where the track finds it";
    }
}

TEST_F(SubtitleTrackTest, OverlappingClipsShowTheOneThatWeighsMore) {
    // The clips share the second from 2 to 3, in which the first fades out and the second fades
    // in. At 2.2 the first still weighs more; at 2.8 the second does.
    auto& first = AddClip(*track, 1, 2);
    first.text = "First";
    first.easeOut = 1;
    auto& second = AddClip(*track, 2, 2);
    second.text = "Second";
    second.easeIn = 1;
    director->Play(timeline);
    At(2.2);
    EXPECT_EQ(text->GetText(), "First");
    At(2.8);
    EXPECT_EQ(text->GetText(), "Second");
}

} // namespace Client::Timeline

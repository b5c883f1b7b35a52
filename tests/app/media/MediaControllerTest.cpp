/*
 * A minimal controller for a made-up clip type checks that the base class passes play, pause and
 * progress to its listeners and ends together with the transient that owns it.
 */
#include "app/media/BaseMediaController.h"

#include <gtest/gtest.h>

namespace {

struct Clip {
    std::string Name;
};

class ClipController : public Client::Media::BaseMediaController<Clip> {
public:
    using BaseMediaController::BaseMediaController;
    void SetData(Clip clip) override { Source = std::move(clip); }
    void PrepareMedia() override { Prepared = true; }
    Clip Source;
    bool Prepared = false;
};

TEST(MediaController, ControlsHearPlayPauseAndProgressAndTheOwnerEndsIt) {
    auto owner = Engine::New<Tech::Flow::Transient>("lesson");
    auto controller = Engine::New<ClipController>(*owner);
    // This call comes before the listeners are added and must leave no trace: the states recorded
    // below start with the true of the second PlayMedia.
    controller->PlayMedia(); // nobody listening: nothing happens
    std::vector<bool> states;
    std::vector<float> progress;
    controller->PlayStateChanged.Add([&](bool playing) { states.push_back(playing); });
    controller->PlaybackPercentageChanged.Add([&](float value) { progress.push_back(value); });
    controller->PlayMedia();
    controller->OnUpdatePlaybackProgress(0.25f);
    controller->PauseMedia();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(progress, (std::vector<float>{0.25f}));
    // The controller was created with this owner, so deleting the owner must delete it too,
    // without a call on the controller itself.
    owner->Delete();
    EXPECT_TRUE(controller->IsDeleted());
}

} // namespace

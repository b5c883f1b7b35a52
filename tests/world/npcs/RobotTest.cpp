#include "ActorFixture.h"
#include "support/content/TestMappings.h"

#include "world/npcs/Animals.h"
#include "world/npcs/RobotBody.h"
#include "world/npcs/RobotDisplay.h"
#include "world/npcs/RobotWorldCanvas.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"
#include "layouts/WorldPhysicals.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIComponents.h"

namespace Client::Physicals::Testing {
namespace {

using Activities::RobotTalk::RobotBody;
using Activities::RobotTalk::RobotDisplay;

class RobotTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Engine::UI::RegisterComponents();
        Client::Testing::InstallAssetMappings();
        ASSERT_TRUE(FramesUntil([&] { return !stage->InLoadingPhase(); }));
        robot = Engine::New<Robot>(*stage);
        Engine::Ref<Robot> loading = robot;
        stage->NewCoroutine([loading]() { return loading->Load(); });
        ASSERT_TRUE(FramesUntil([&] { return robot->IsLoaded(); }));
        robot->Instantiate(glm::vec3(0));
        Frame();
    }

    Engine::Ref<Robot> robot;
};

TEST_F(RobotTest, ARobotStandsWithItsFaceOnTheScreenOfItsHead) {
    ASSERT_TRUE(robot->WorldCanvas && robot->WorldCanvas->IsInstatiated());
    auto* canvas = robot->WorldCanvas->GetLayout();
    ASSERT_NE(canvas, nullptr);
    auto* head = robot->RobotLayout()->HeadBoneTransform.Get();
    EXPECT_EQ(robot->WorldCanvas->GetTransform().Parent(), head);
    auto* face = canvas->FaceImage.Get();
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->GetSprite());
    // By the sprite's address: the resting face's picture has the same bytes as the world's happy
    // face, so the two share one texture, named after whichever was loaded first.
    EXPECT_NE(face->GetSprite()->Name().find("normalface"), std::string::npos) << face->GetSprite()->Name();
    EXPECT_FALSE(canvas->ActivityDisplaySceneNode.Get()->ActiveSelf()) << "no game display at rest";
    robot->SetActivityDisplayEnabled(true);
    EXPECT_TRUE(canvas->ActivityDisplaySceneNode.Get()->ActiveSelf());

    // A picture on the screen takes the drawn face's place, and none gives the face back.
    auto* drawn = canvas->RobotFace.Get();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->ActiveSelf());
    auto picture = Engine::Sprite::Create(face->GetSprite()->GetTexture(), 50);
    robot->Display->SetSprite(picture);
    EXPECT_EQ(face->GetSprite(), picture);
    EXPECT_TRUE(face->Owner().ActiveSelf());
    EXPECT_FALSE(drawn->ActiveSelf());
    robot->Display->SetSprite(nullptr);
    EXPECT_FALSE(face->Owner().ActiveSelf());
    EXPECT_TRUE(drawn->ActiveSelf());
}

TEST_F(RobotTest, TheFacePlaysItsReactionAndComesBackToRest) {
    auto* drawn = robot->WorldCanvas->GetLayout()->RobotFace.Get();
    ASSERT_NE(drawn, nullptr);
    auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& child : drawn->Children())
            if (child->ActiveSelf() && child->Name() != "HorLine")
                names.push_back(child->Name());
        return names;
    };
    EXPECT_TRUE(FramesUntil([&] { return shown() == std::vector<std::string>{"Normal"}; })) << "at rest";
    struct Case {
        RobotDisplay::Reaction Reaction;
        const char* Face;
    };
    for (auto [reaction, name] :
         {Case{RobotDisplay::Reaction::Bad, "Bad"}, Case{RobotDisplay::Reaction::Good, "Good"},
          Case{RobotDisplay::Reaction::Great, "Great"}, Case{RobotDisplay::Reaction::Silent, "Silent"}}) {
        robot->Display->Reacts(reaction);
        EXPECT_TRUE(FramesUntil([&] { return shown() == std::vector<std::string>{name}; }, 30)) << name;
        // The reaction lasts its clip, then the face rests again.
        EXPECT_TRUE(FramesUntil([&] { return shown() == std::vector<std::string>{"Normal"}; }, 200)) << name;
    }
    // A picture on the screen stays over any reaction.
    auto* picture = robot->WorldCanvas->GetLayout()->FaceImage.Get();
    robot->Display->SetSprite(Engine::Sprite::Create(picture->GetSprite()->GetTexture(), 50));
    robot->Display->Reacts(RobotDisplay::Reaction::Great);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(picture->Owner().ActiveSelf());
    EXPECT_FALSE(drawn->ActiveSelf());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(RobotTest, TheButtonPanelHidesItsLeverUntilActivatedAndAfterClosing) {
    auto buttons = Engine::New<RobotButtons>(*stage);
    Engine::Ref<RobotButtons> loading = buttons;
    stage->NewCoroutine([loading]() { return loading->Load(); });
    ASSERT_TRUE(FramesUntil([&] { return buttons->IsLoaded(); }));
    buttons->Instantiate();
    robot->Body->StartActivity(*buttons);
    auto* slider = buttons->GetLayout()->SliderSceneNode.Get();
    EXPECT_EQ(buttons->GetTransform().Parent(), robot->RobotLayout()->HeadBoneTransform.Get());
    EXPECT_FALSE(slider->ActiveSelf());
    robot->Body->DisplayPitchLever(true);
    EXPECT_TRUE(slider->ActiveSelf());
    auto closing = buttons->SetActivated(false);
    EXPECT_TRUE(slider->ActiveSelf()) << "the lever stays until the flap has closed";
    ASSERT_TRUE(FramesUntil([&] { return closing->IsDeleted(); }));
    EXPECT_FALSE(slider->ActiveSelf());
}

TEST_F(RobotTest, TheLeverIsDraggedAlongItsTrackWhereverTheHeadHasMoved) {
    auto buttons = Engine::New<RobotButtons>(*stage);
    Engine::Ref<RobotButtons> loading = buttons;
    stage->NewCoroutine([loading]() { return loading->Load(); });
    ASSERT_TRUE(FramesUntil([&] { return buttons->IsLoaded(); }));
    buttons->Instantiate();
    auto& body = *robot->Body;
    body.StartActivity(*buttons);
    body.DisplayPitchLever(true);
    Frame();
    auto* slider = buttons->GetLayout()->SliderSceneNode.Get();
    auto grip = [&] { return slider->GetTransform().TransformPoint(RobotButtons::SliderGripCentre); };
    // A level ray into the knob at a height, from in front of the robot.
    auto rayAt = [&](float height) {
        glm::vec3 target = grip();
        target.y = height;
        return std::optional<Engine::Ray>(Engine::Ray{target + glm::vec3(0, 0, 2), {0, 0, -1}});
    };
    EXPECT_NEAR(body.SliderMaxPosY() - body.SliderMinPosY(), 2 * RobotBody::SliderMaxDistance, 1e-4f);

    // Presses that miss the knob, or that the interface has, take nothing.
    body.HandleInput(std::optional<Engine::Ray>(Engine::Ray{grip() + glm::vec3(1, 0, 2), {0, 0, -1}}), true,
                     false, false);
    EXPECT_FALSE(body.IsDraggingSlider());
    body.HandleInput(rayAt(grip().y), true, false, true);
    EXPECT_FALSE(body.IsDraggingSlider());

    // The robot stands a little higher than when the game began, as its head does while it
    // moves: the track goes with the head.
    robot->SetPosition(robot->Position() + glm::vec3(0, 0.3f, 0));
    Frame();
    body.HandleInput(rayAt(grip().y), true, false, false);
    ASSERT_TRUE(body.IsDraggingSlider());
    EXPECT_NEAR(body.SliderLevel(), 0.5f, 0.02f) << "the lever at rest is in the middle";
    EXPECT_NEAR(body.Pitch, 1.0f, 1e-4f);
    // Up a step at a time, as a finger drags it, until the top holds it.
    for (int step = 0; step < 12; ++step) {
        body.HandleInput(rayAt(grip().y + 0.02f), false, false, false);
        Frame();
    }
    EXPECT_NEAR(slider->GetTransform().Position().y, body.SliderMaxPosY(), 1e-3f);
    EXPECT_NEAR(body.SliderLevel(), 1.0f, 1e-3f);
    EXPECT_NEAR(body.Pitch, RobotBody::MaxPitch, 1e-3f);
    body.HandleInput(rayAt(grip().y), false, true, false);
    EXPECT_FALSE(body.IsDraggingSlider());

    // The head goes down again: the lever stays at the top of its track.
    robot->SetPosition(robot->Position() - glm::vec3(0, 0.3f, 0));
    Frame();
    body.UpdateSliderLevel();
    EXPECT_NEAR(body.SliderLevel(), 1.0f, 1e-3f);
    EXPECT_NEAR(body.Pitch, RobotBody::MaxPitch, 1e-3f);

    // Down to a fifth of the track: below the middle band the pitch falls.
    body.HandleInput(rayAt(grip().y), true, false, false);
    ASSERT_TRUE(body.IsDraggingSlider());
    const float fifth = body.SliderMinPosY() + 0.2f * (body.SliderMaxPosY() - body.SliderMinPosY());
    auto height = [&] { return slider->GetTransform().Position().y; };
    for (int step = 0; step < 20 && height() > fifth + 1e-4f; ++step) {
        body.HandleInput(rayAt(grip().y + std::max(fifth - height(), -0.02f)), false, false, false);
        Frame();
    }
    // Within what the robot's idle sway of its head turns the lever's track.
    EXPECT_NEAR(body.SliderLevel(), 0.2f, 0.02f);
    EXPECT_NEAR(body.Pitch, 0.5f + 0.2f / 0.35f * 0.5f, 0.03f);
    body.EndActivity();
    EXPECT_FALSE(body.IsDraggingSlider());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST(RobotLever, ThePitchFollowsTheLeverOutsideTheMiddleBand) {
    const std::pair<float, float> table[] = {{0.0f, 0.5f}, {0.175f, 0.75f}, {0.35f, 1.0f},  {0.5f, 1.0f},
                                             {0.6f, 1.0f}, {0.65f, 1.0f},   {0.825f, 1.5f}, {1.0f, 2.0f}};
    for (auto [level, pitch] : table)
        EXPECT_NEAR(RobotBody::PitchForLevel(level), pitch, 1e-4f) << level;
    EXPECT_EQ(RobotDisplay::GetReaction(0.5f), RobotDisplay::Reaction::Great);
    EXPECT_EQ(RobotDisplay::GetReaction(0.25f), RobotDisplay::Reaction::Good);
    EXPECT_EQ(RobotDisplay::GetReaction(0.2f), RobotDisplay::Reaction::Bad);
}

} // namespace
} // namespace Client::Physicals::Testing

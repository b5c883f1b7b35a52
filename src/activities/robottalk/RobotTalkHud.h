#pragma once

#include "activities/ActivityBeat.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "framework/scene/Physical.h"

#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
class Sprite;
namespace UI {
class Image;
}
} // namespace Engine
namespace Client::Layouts::World::Physicals::Actors::Robot::RobotWorldCanvas {
class RobotWorldCanvasLayout;
}
namespace Client::Activities::Common::UI {
class MicrophonePrompt;
}
namespace Client {
class ScrollingUVsService;
}

namespace Client::Activities::RobotTalk {

class RobotTalkActivity;

/// The hearts along the top of the screen, one for each sentence said well, and the
/// microphone prompt through which the child speaks.
class RobotTalkHud : public Tech::Vexel::CloneableWrapper<RobotTalkHud, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::RobotTalk::UI::RobotTalkHud::RobotTalkHudLayout;
    /// Seconds a heart takes to fly to the middle of the screen.
    static constexpr float FlySeconds = 0.5f;

    explicit RobotTalkHud(Tech::Vexel::Scope& scope);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const Engine::Ref<Common::UI::MicrophonePrompt>& Microphone() const noexcept { return _microphone; }

    int32_t HeartCount() const noexcept { return static_cast<int32_t>(_heartIcons.size()); }
    /// Adds copies of the heart at the template's place, or takes the last ones away.
    void SetHeartCount(int32_t count);
    /// Flies one heart to the middle of the screen with its counting sound, the last heart
    /// sounding lowest; what ends with the flight, or an ended transient for no such heart.
    Engine::Ref<Tech::Flow::Transient> FlyBulbToCenter(Tech::Vexel::Scope& wowScope, int32_t bulbIndex);
    /// The counting sound of a heart: the fifth from the end of the row sounds first.
    static Engine::EnumKey CountingSound(int32_t bulbIndex);

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
    Engine::Ref<Common::UI::MicrophonePrompt> _microphone;
    Engine::Weak<Engine::SceneObject> _heartIconMaster;
    std::vector<Engine::Weak<Engine::SceneObject>> _heartIcons;
};

/// The microphone the speakers hand round.
class Microphone : public Tech::Vexel::CloneableWrapper<Microphone, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Holds it in a hand bone, where it sits snugly.
    void HoldIn(Engine::Transform& bone);
};

/// The bubble over the robot's head with a sound wave that moves along while someone speaks to
/// it, and stands still or goes when nobody does.
class RobotSpeechBar : public ActivityBeat {
public:
    enum class SpeechBarState : int32_t { Inactive = 0, Ready = 1, Running = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(SpeechBarState, Inactive, Ready, Running)
    /// The wave's scrolling speed: a fifth of its width a second, towards the left.
    static constexpr float ScrollSpeed = -0.02f;

    RobotSpeechBar(
        RobotTalkActivity& activity,
        Layouts::World::Physicals::Actors::Robot::RobotWorldCanvas::RobotWorldCanvasLayout* canvas);

    SpeechBarState CurrentSpeechBarState() const noexcept { return _state; }
    /// Shown in every state but Inactive; Running scrolls the wave from its start, Ready holds
    /// it still.
    void SetSpeechBar(SpeechBarState state);
    const Engine::Ref<ScrollingUVsService>& Scrolling() const noexcept { return _scrollingUVsService; }
    /// What shows and hides with the state: the bubble round the wave, or the wave alone.
    Engine::SceneObject* Shown() const;

private:
    Tech::Flow::Routine LoadSoundwave();
    void ApplySprite(const Engine::Ref<Engine::Sprite>& sprite);

    SpeechBarState _state = SpeechBarState::Inactive;
    Engine::Weak<Engine::UI::Image> _animatedSpeechImage;
    Engine::Weak<Engine::SceneObject> _bubble;
    Engine::Ref<Engine::Sprite> _speechReadySprite;
    Engine::Ref<Engine::Sprite> _speechActiveSprite;
    Engine::Ref<ScrollingUVsService> _scrollingUVsService;
};

} // namespace Client::Activities::RobotTalk

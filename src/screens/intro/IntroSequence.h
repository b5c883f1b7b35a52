#pragma once

#include "app/startup/StartupHooks.h"

#include "layouts/MediaAndAreas.h"

#include "framework/scene/Screen.h"

#include "engine/core/Event.h"
#include "engine/render/Rect.h"

#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <vector>

namespace Tech::FMOD {
class FMODEvent;
}

namespace Engine {
class Material;
class SceneObject;
} // namespace Engine

namespace Client::Physicals {
class Actor;
}

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Physicals {
class DummyNPC;
}

namespace Client::Intro {

using Physicals::DummyNPC;
class DummyRobot;

/// The film that opens the world each time it is entered from the welcome screen: the child
/// says who they are, the camera flies over the village in letter-box while the friends wave,
/// the picture fades to white, and the child wakes up at home, where free play begins.
class IntroSequence : public Tech::Vexel::ScreenKind<IntroSequence, Tech::Vexel::Screen>,
                      public Client::App::IIntroSequence {
public:
    IntroSequence();

    /// Sets the scene under the loading screen: the village entered, home loaded and hidden,
    /// the friends placed and the camera on the fly-over's first frame.
    Engine::Ref<Tech::Flow::Transient> Setup() override;
    /// The whole film; it ends with the intro's removal.
    Tech::Flow::Routine Run() override;
    /// Ends the fly-over at once, for automation; the fade and the waking still run.
    void Skip();
    void HandleInput() override;

    bool IsRunning() const;
    bool SafeToSkip() const { return _safeToSkip; }
    /// How far the picture has faded to white, 0 to 1.
    float WhiteValue() const { return _whiteValue; }
    /// (left, right, bottom, top) of a normalised viewport centred in the screen.
    static glm::vec4 BoxingCoords(const Engine::Rect& fullViewPort);

    /// The shader's white parameter is the white value times this.
    static constexpr float WhiteValueRange = 10.0f;
    static constexpr float FadeOnSeconds = 0.33f;
    static constexpr float FadeOffSeconds = 0.5f;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    bool ManagerCheck() const override { return false; }

private:
    friend struct IntroSequenceTestAccess;
    using CameraLayout = Client::Layouts::Intro::IntroCam::IntroCamParent::IntroCamParentLayout;

    Tech::Flow::Routine SetTheScene();
    Tech::Flow::Routine DoSequence();
    Tech::Flow::Routine DoTheMiddleBit();
    Tech::Flow::Routine FinishSequence();
    Tech::Flow::Routine FadeWhiteOn();
    Tech::Flow::Routine FadeWhiteOff();
    Tech::Flow::Routine FollowCameraRig();
    /// The fade the ending waits for: the fly-over's own when it began one, a fresh one when
    /// the fly-over was skipped before it.
    Engine::Ref<Tech::Flow::Transient> WhiteOut();
    Tech::Flow::Routine UpdateBlackBorderShader();
    /// Blacks out what lies outside the picture's viewport, after the interface has drawn.
    void RenderBlackBorders();
    void CreateMaterials();
    /// Draws the borders, with their box kept up to date, until `until` is deleted.
    void StartBlackBorders(Tech::Flow::Transient& until);
    void StopBlackBorders();
    void SetWhiteValue(float value);
    Tech::Flow::Routine BaseLoading() { return Screen::LoadAllContent(); }
    void SetUpCamera(bool still);
    void OnCameraEvent(const std::string& key);
    void Greet(DummyNPC& character, const std::string& sound);
    /// Hides the current area's animal characters and holds their actors.
    void HideAnimals();
    /// Shows and lets go the characters hidden, and the current area's.
    void BringBackAnimals();
    /// The corner view gives way to the room's own camera.
    void HandOverCornerCamera();

    Engine::Ref<DummyNPC> _squirrel, _mole, _bulldog, _otter;
    Engine::Ref<DummyRobot> _robot;
    Engine::Ref<Tech::Flow::Transient> _doTheMiddleBitCoro;
    Engine::Ref<Tech::Flow::Transient> _fadeOnCoro;
    Engine::Ref<Tech::Flow::Transient> _runCoro;
    Engine::Ref<Tech::Flow::Transient> _cameraTimelineWait;
    /// The fly-over's camera on the world's camera stack, riding the rig.
    Engine::Ref<Cinecameras::Cinecamera> _cameraHold;
    /// The bedroom's corner view, made in the runtime's scope as the bedroom shows under the
    /// white, so the room appears framed as a whole before the camera settles on the child.
    Engine::Ref<Cinecameras::Cinecamera> _cornerCamera;
    Engine::Ref<Tech::Flow::Transient> _bordersCoro;
    Engine::Ref<Engine::Material> _fadeToWhiteMaterial, _blackBordersMaterial;
    Engine::Subscription _bordersDrawn;
    std::vector<Engine::Weak<Physicals::Actor>> _hiddenAnimals;
    Engine::Ref<Tech::FMOD::FMODEvent> _introMusic;
    std::map<std::string, Engine::Ref<Tech::FMOD::FMODEvent>> _greetings;
    Engine::Weak<Engine::SceneObject> _cameraRig;
    std::optional<CameraLayout> _cameraLayout;
    float _whiteValue = 0;
    bool _isNewStudent = false;
    bool _safeToSkip = false;
};

} // namespace Client::Intro

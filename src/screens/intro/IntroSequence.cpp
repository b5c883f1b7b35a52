/*
 * Runs the opening film as a chain of coroutines sharing the state of one screen object. Setup
 * must come first: it enters the village, preloads and hides the bedroom, places the characters
 * and freezes the camera rig on its first frame. Run then starts DoSequence, which waits for
 * DoTheMiddleBit (gender choice, sounds, fly-over) and then for FinishSequence (white-out,
 * bedroom, waking). Events in the rig's animation trigger the greetings and the fade, and deleting
 * a stored coroutine ends its stage early.
 */
#include "screens/intro/IntroSequence.h"

#include "app/services/ShaderManager.h"

#include "screens/intro/DummyRobot.h"
#include "screens/name/GenderSelectScreen.h"
#include "screens/overlay/CommonUI.h"
#include "screens/runtime/RuntimeInstance.h"
#include "world/actors/DummyNPC.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"

#include "app/startup/DebugMenuController.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "world/actors/Actor.h"
#include "world/areas/AreaManager.h"
#include "world/bedroom/BedroomTutorial.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "AreaTables.h"
#include "SoundKeys.h"
#include "animations/Intro/IntroCam/IntroCamParent.h"
#include "animations/World/Physicals/Actors/Mole/MoleController.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "assets/Intro.h"
#include "assets/World.h"

#include "framework/flow/Flow.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Intro {

using Areas::AreaManager;
using Areas::AreaNames;
using Areas::Transitions::TransitionType;
using Tech::Vexel::ScreenManager;
namespace Actors = Client::Assets::World::Physicals;
namespace Voices = Client::FMOD::Banks::World::vo;
using MoleAnimations = Animations::World::Physicals::Actors::Mole::MoleController::MoleControllerAnimations;

namespace {

/// The fly-over's camera rig, made from its template.
class IntroPiece : public Tech::Vexel::CloneableWrapper<IntroPiece, Tech::Vexel::Physical> {
public:
    IntroPiece(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey key)
        : CloneableWrapper(scope), _key(std::move(key)) {}
    // The base is given only the scope, so the template to build from is the key kept here.
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _key; }

private:
    Tech::Vexel::Assets::AssetKey _key;
};

/// The final-render effect of the canvas, where there is a canvas to take it.
void SetCanvasRenderMaterial(Engine::Ref<Engine::Material> material) {
    if (Tech::Vexel::GameCanvas::IsInitialized())
        Tech::Vexel::GameCanvas::SetCustomRenderMaterial(std::move(material));
}

Physicals::PlayerController* AvatarController() {
    auto* player = Physicals::Player::Current();
    return player ? player->GetPlayerController() : nullptr;
}

// Null until the player exists and has been instantiated. Callers ask again after a wait instead
// of keeping the pointer, since the player may have changed in between.
Engine::Animator* AvatarAnimator() {
    auto* player = Physicals::Player::Current();
    return player && player->IsInstatiated() ? player->Animator() : nullptr;
}

// A missing service or avatar counts as a new student, so when in doubt the film cannot be skipped
// by a tap.
bool IsNewStudent() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return !(world && world->Avatar && world->Avatar->StudentData().GenderDidSelect);
}

using Animations::Intro::IntroCam::IntroCamParent::IntroCamParentAnimations;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;

/// The animal characters of the area the child is in; the classmates are not among them.
std::vector<Physicals::Actor*> AnimalsOfCurrentArea() {
    // Stays empty when there is no area manager or the area has no NPC manager, so callers can
    // loop over it without a check.
    std::vector<Physicals::Actor*> animals;
    auto* manager = AreaManager::Instance();
    auto* npcs = manager ? Physicals::NPCManager::Of(manager->Current()) : nullptr;
    if (!npcs)
        return animals;
    for (const auto& [name, npc] : npcs->NPCs)
        if (npc && npc->Actor && !npc->Actor->IsDeleted() && !npc->Actor->IsStudent())
            animals.push_back(npc->Actor.Get());
    return animals;
}

} // namespace

IntroSequence::IntroSequence() {
    // Taps cannot walk the avatar while the intro exists.
    if (auto* controller = AvatarController())
        controller->DenialOfMoving = true;
}

void IntroSequence::CreatePhysicals() {
    // The characters are only created here, in this screen's scope; SetTheScene instantiates them
    // at their places once the village has been entered.
    _squirrel = Engine::New<DummyNPC>(Tech::Vexel::Assets::AssetKey(Actors::Actors::Squirrel), *this);
    _mole = Engine::New<DummyNPC>(Tech::Vexel::Assets::AssetKey(Actors::Actors::Mole), *this);
    _robot = Engine::New<DummyRobot>(*this);
    _bulldog = Engine::New<DummyNPC>(Tech::Vexel::Assets::AssetKey(Actors::Actors::Bulldog), *this);
    _otter = Engine::New<DummyNPC>(Tech::Vexel::Assets::AssetKey(Actors::Actors::Otter), *this);
    auto rig = Engine::New<IntroPiece>(
        *this, Tech::Vexel::Assets::AssetKey(Client::Assets::Intro::IntroCam::IntroCamParent));
    // The rig can be instantiated only once its template has loaded. A filled _cameraLayout is
    // what the rest of the class takes as the sign that the rig is ready.
    rig->Loaded.Add(this, [this, raw = rig.Get()] {
        raw->Instantiate();
        // Held weakly because FinishSequence destroys the node itself; FollowCameraRig stops when
        // this reference runs empty.
        _cameraRig = Engine::Weak<Engine::SceneObject>(&raw->SceneNode());
        _cameraLayout.emplace(raw->SceneNode());
    });
}

Tech::Flow::Routine IntroSequence::LoadAllContent() {
    co_yield BaseLoading();
    CreateMaterials();
}

void IntroSequence::CreateMaterials() {
    _fadeToWhiteMaterial = Engine::New<Engine::Material>(ShaderManager::Get(Shaders::FadeToWhite));
    _blackBordersMaterial = Engine::New<Engine::Material>(ShaderManager::Get(Shaders::BlackBorderDrawer));
    // The white at the fly-over's end is the world camera's effect, laid over what the camera
    // draws (into the composed frame or straight into the window), with no loading screen over
    // it: a frame prepared under the loading screen draws it first into both, unseen, so that
    // the rasteriser's code for it is made then.
    auto& drawer = Engine::FrameDrawer::Instance();
    drawer.Preparing.Add(this, [this](int, int) {
        const auto& composed = Tech::Vexel::GameCanvas::RenderTexture();
        const auto& picture = Tech::Vexel::GameCanvas::OverlayRenderTexture();
        if (!_fadeToWhiteMaterial || !composed || !picture)
            return;
        // The current white is put back after the two draws, so a frame prepared in the middle of
        // a fade does not disturb it.
        const float white = _fadeToWhiteMaterial->GetFloat("_WhiteValue");
        _fadeToWhiteMaterial->SetFloat("_WhiteValue", 0.0f);
        Engine::Graphics::Blit(picture, composed, _fadeToWhiteMaterial);
        Engine::Graphics::Blit(picture, nullptr, _fadeToWhiteMaterial);
        _fadeToWhiteMaterial->SetFloat("_WhiteValue", white);
    });
    // Asked for after the handler is added, so that the new preparation includes it.
    drawer.PrepareAgain();
}

Engine::Ref<Tech::Flow::Transient> IntroSequence::Setup() {
    return NewCoroutine(&IntroSequence::SetTheScene, this);
}

Tech::Flow::Routine IntroSequence::SetTheScene() {
    // The overlay stays hidden for the whole film; only its end brings it back.
    Screens::Common::CommonUI::SetVisible(Screens::Common::CommonUI::DisplayMode::Hidden, true, false, false);
    using Generated = Client::Areas::Generated::WorldAreaData::Intro;
    const auto& places = Generated::Get();
    // The village has to be the current area before HideAnimals runs below, because that looks up
    // the characters through the manager's current area.
    co_yield AreaManager::EnterArea(AreaNames::World, *places.PlayerStartingPosition, TransitionType::None);
    auto* manager = AreaManager::Instance();
    co_yield manager->PreLoadNextArea(AreaNames::Bedroom);
    // The bedroom is loaded ahead so that the change of place under the white is short; it stays
    // hidden until FinishSequence shows it.
    manager->GetLoadedArea(AreaNames::Bedroom).Hide();
    // The fly-over's own characters greet the child; the village's stand aside meanwhile.
    HideAnimals();

    _squirrel->Instantiate(places.SquirrelPosition->Position(), places.SquirrelPosition->Rotation());
    _mole->Instantiate(places.MolePosition->Position(), places.MolePosition->Rotation());
    _robot->Instantiate(places.RobotPosition->Position(), places.RobotPosition->Rotation());
    _otter->Instantiate(places.OtterPosition->Position(), places.OtterPosition->Rotation());
    _bulldog->Instantiate(places.BulldogPosition->Position(), places.BulldogPosition->Rotation());
    // The mole waits under the ground until the camera comes by.
    _mole->PlayAnimation(MoleAnimations::GroundIdleHidden.Name, 0, std::nullopt, std::nullopt);
    _robot->PlayAnimation("Wave");
    _bulldog->PlayAnimation(DummyNPC::Default);
    _otter->PlayAnimation(DummyNPC::Default);
    _squirrel->PlayAnimation(DummyNPC::Default);

    SetUpCamera(true);
}

// Called twice: with true it poses the rig on the first frame at speed 0 and starts the follower,
// with false it only lets the same animation run on at speed 1. The follower is therefore started
// once, and the fly-over begins exactly from the frame already on view.
void IntroSequence::SetUpCamera(bool still) {
    if (!_cameraLayout)
        return;
    // Made at most once; if the camera stack was not there at the first call, the second call
    // tries again.
    if (!_cameraHold && Physicals::GameCamera::CameraStack())
        if (auto* render = Physicals::GameCamera::CamrigRender())
            _cameraHold =
                Engine::New<Cinecameras::Cinecamera>(*this, "Intro Camera", *render, Enums::LerpMode::Snap);
    auto& animator = *_cameraLayout->Animator;
    if (still) {
        animator.Play(IntroCamParentAnimations::IntroCamFly.Name, 0, 0.0f);
        NewCoroutine(&IntroSequence::FollowCameraRig, this);
    }
    animator.SetSpeed(still ? 0.0f : 1.0f);
}

Tech::Flow::Routine IntroSequence::FollowCameraRig() {
    // The render camera rides the rig's eye and looks at its target, after the rig has posed.
    while (_cameraLayout && _cameraRig.Get()) {
        // Checked anew each frame, as the camera may not have been made yet or may be gone while
        // the rig still exists. The loop then just waits for the next frame.
        if (auto* camera = _cameraHold.Get(); camera && !camera->IsDeleted() && camera->HasSceneNode()) {
            glm::vec3 eye = _cameraLayout->Eye->GetTransform().Position();
            glm::vec3 target = _cameraLayout->LookAt->GetTransform().Position();
            camera->SetOrthographic(false);
            camera->SetFieldOfView(60.0f);
            camera->SetNearClipPlane(0.1f);
            camera->SetFarClipPlane(400.0f);
            auto& transform = camera->GetTransform();
            transform.SetPosition(eye);
            // With the eye practically on the target there is no direction to look in, so the last
            // rotation is kept.
            if (glm::length(target - eye) > 1e-4f)
                transform.SetRotation(Engine::Transform::LookRotation(target - eye));
        }
        co_yield nullptr;
    }
}

// The coroutine is stored before it is waited for: IsRunning reads it, and the borders are bound
// to its deletion.
Tech::Flow::Routine IntroSequence::Run() {
    _runCoro = NewCoroutine(&IntroSequence::DoSequence, this);
    StartBlackBorders(*_runCoro);
    co_yield _runCoro;
}

void IntroSequence::StartBlackBorders(Tech::Flow::Transient& until) {
    if (auto* final = Tech::Vexel::FinalCamera::Instance())
        _bordersDrawn = final->PostRender.Add(this, [this] { RenderBlackBorders(); });
    _bordersCoro = NewCoroutine(&IntroSequence::UpdateBlackBorderShader, this);
    // Bound to the deletion of the coroutine and not to the last step of the film, so the borders
    // also go when the run is cut short.
    until.Deleted.Add(this, [this](Tech::Flow::Transient&) { StopBlackBorders(); });
}

// Ends both halves of the border work, the coroutine that updates the box and the drawing after
// the final camera. The final camera is looked up again, as it may no longer exist.
void IntroSequence::StopBlackBorders() {
    if (_bordersCoro && !_bordersCoro->IsDeleted())
        _bordersCoro->Delete();
    _bordersCoro = nullptr;
    if (auto* final = Tech::Vexel::FinalCamera::Instance())
        final->PostRender.Remove(_bordersDrawn);
    _bordersDrawn = {};
}

// Splits what the viewport leaves free evenly between the two sides. A viewport of width 1 and
// height 0.75 has a vertical margin of 0.25, which gives (0, 1, 0.125, 0.875): no bars at the
// sides, and one eighth of the height black at the bottom and at the top.
glm::vec4 IntroSequence::BoxingCoords(const Engine::Rect& fullViewPort) {
    // A side without a bar is the whole span, exactly.
    auto span = [](float size) {
        float margin = 1.0f - size;
        if (margin == 0.0f)
            return glm::vec2(0, 1);
        return glm::vec2(margin / 2.0f, 1.0f - margin / 2.0f);
    };
    glm::vec2 across = span(fullViewPort.width), up = span(fullViewPort.height);
    return {across.x, across.y, up.x, up.y};
}

// Has no end of its own and runs until StopBlackBorders deletes it. Setting the box every frame
// lets the bars follow a viewport that changes during the film.
Tech::Flow::Routine IntroSequence::UpdateBlackBorderShader() {
    while (true) {
        if (_blackBordersMaterial)
            _blackBordersMaterial->SetVector("_BoxingCoords",
                                             BoxingCoords(Tech::Vexel::GameCanvas::FullViewPort()));
        co_yield nullptr;
    }
}

void IntroSequence::RenderBlackBorders() {
    using Tech::Vexel::GameCanvas;
    // A full-screen picture has nothing outside it to black out, so the copy is saved.
    if (GameCanvas::IsFullScreen() || !_blackBordersMaterial)
        return;
    const auto& overlay = GameCanvas::OverlayRenderTexture();
    const auto& composed = GameCanvas::RenderTexture();
    if (!overlay || !composed)
        return;
    // The overlay texture is only the source of the copy; the material draws black outside
    // the box and nothing inside it.
    Engine::Graphics::Blit(overlay, composed, _blackBordersMaterial);
}

bool IntroSequence::IsRunning() const { return _runCoro && !_runCoro->IsDeleted(); }

// Deletes only the middle stage. DoSequence is waiting on that coroutine and goes on to
// FinishSequence, so the white-out, the change to the bedroom and the release of the avatar still
// happen. Deleting _runCoro instead would lose them.
void IntroSequence::Skip() {
    if (_doTheMiddleBitCoro && !_doTheMiddleBitCoro->IsDeleted())
        _doTheMiddleBitCoro->Delete();
}

// A tap skips only for a child who had already chosen a gender when the film began, and only once
// _safeToSkip is set, which is after the gender screen has closed and the sounds have loaded. Taps
// on the gender screen therefore do not end the stage.
void IntroSequence::HandleInput() {
    if (Engine::Input::GetMouseButtonDown(0) && !_isNewStudent && _safeToSkip)
        Skip();
}

Tech::Flow::Routine IntroSequence::DoSequence() {
    _doTheMiddleBitCoro = NewCoroutine(&IntroSequence::DoTheMiddleBit, this);
    co_yield _doTheMiddleBitCoro;
    co_yield FinishSequence();
}

Tech::Flow::Routine IntroSequence::DoTheMiddleBit() {
    // Read once, before the gender screen opens. HandleInput keeps using this answer for the rest
    // of the film, whatever is chosen on that screen.
    _isNewStudent = IsNewStudent();
    auto gender = Engine::New<Screens::Name::GenderSelectScreen>(_isNewStudent);
    ScreenManager::Overlay(*gender);
    co_yield gender;

    // Without the sound controller the film plays silently: _introMusic stays null and _greetings
    // empty, and the code that uses them later allows for both.
    if (Tech::FMOD::FMODController::IsInitialised()) {
        using Tech::FMOD::FMODEvent;
        _introMusic = Engine::New<FMODEvent>(
            Client::FMOD::SoundKey(Client::FMOD::Banks::World::bgm::World::CutsceneIntroFlythrough), this,
            false, false, true);
        co_yield _introMusic->Loading;
        const std::pair<const char*, Voices::World> greetings[] = {
            {"squirrel", Voices::World::vo_SquirrelHelloIntro},
            {"otter", Voices::World::vo_OtterHelloIntro},
            {"mole", Voices::World::vo_MoleHelloIntro},
            {"bulldog", Voices::World::vo_BulldogHelloIntro}};
        for (const auto& [who, key] : greetings) {
            auto sound = Engine::New<FMODEvent>(Client::FMOD::SoundKey(key), this, false, false, true);
            _greetings[who] = sound;
            // Each greeting is waited for here, before the camera moves, so that it is ready when
            // its animation event arrives.
            co_yield sound->Loading;
        }
        _introMusic->Play();
    }

    // An empty object that does no work of its own: the stage lasts until OnCameraEvent deletes it
    // at "start_fade_out". It has to exist before the rig is set moving, because that event looks
    // for it.
    _cameraTimelineWait = SetDependant(Engine::New<Tech::Flow::Transient>("CameraTimelineWait"));
    _safeToSkip = true;
    SetUpCamera(false);
    if (_cameraLayout)
        _cameraLayout->Animator->EventFired.Add(
            this, [this](const Engine::AnimationEvent& event, const Engine::AnimationClip&) {
                OnCameraEvent(event.stringParameter);
            });
    if (auto* animator = AvatarAnimator())
        animator->Play(Kid::IntroTurn.Name, 0);
    co_yield _cameraTimelineWait;
}

// The strings come from events placed in the fly-over's animation, so a key renamed there must be
// renamed here as well. A key that matches none of these is ignored.
void IntroSequence::OnCameraEvent(const std::string& key) {
    if (key == "squirrel_wave")
        Greet(*_squirrel, "squirrel");
    else if (key == "otter_wave")
        Greet(*_otter, "otter");
    else if (key == "mole_appear")
        Greet(*_mole, "mole");
    else if (key == "bulldog_wave")
        Greet(*_bulldog, "bulldog");
    else if (key == "open_front_doors") {
        // A second pass catches village characters that were added or made active since
        // SetTheScene; those already recorded are not recorded twice.
        HideAnimals();
        _robot->PlayAnimation(DummyNPC::Default);
    } else if (key == "start_fade_out") {
        // The fade belongs to the intro: the ending's white-out waits for this one.
        WhiteOut();
        // Ends DoTheMiddleBit's wait. The film moves on to FinishSequence while the fade is still
        // running, and that picks up the same fade.
        if (_cameraTimelineWait && !_cameraTimelineWait->IsDeleted())
            _cameraTimelineWait->Delete();
    }
}

// Switches the actors off and suspends them, and remembers each one once in _hiddenAnimals. The
// list is needed because the bedroom is the current area by the time they are brought back, so a
// lookup by area would no longer find them.
void IntroSequence::HideAnimals() {
    for (auto* actor : AnimalsOfCurrentArea()) {
        if (actor->HasSceneNode() && actor->IsActive())
            actor->SetActive(false);
        actor->Suspend();
        if (std::find_if(_hiddenAnimals.begin(), _hiddenAnimals.end(), [actor](const auto& hidden) {
                return hidden.Get() == actor;
            }) == _hiddenAnimals.end())
            _hiddenAnimals.emplace_back(actor);
    }
}

void IntroSequence::BringBackAnimals() {
    // The village stays loaded while the child is in the bedroom: its characters are back at
    // their places for when the child comes out.
    for (const auto& weak : _hiddenAnimals)
        if (auto* actor = weak.Get(); actor && !actor->IsDeleted()) {
            if (actor->HasSceneNode())
                actor->SetActive(true);
            // The references are weak, so an actor destroyed in the meantime is passed over.
            actor->Resume();
        }
    _hiddenAnimals.clear();
    for (auto* actor : AnimalsOfCurrentArea())
        actor->Resume();
}

void IntroSequence::HandOverCornerCamera() {
    // Moving the reference out leaves the member empty, so a second call finds nothing to hand
    // over.
    auto camera = std::move(_cornerCamera);
    if (!camera || camera->IsDeleted())
        return;
    // The welcome, running or still to come, holds the corner view until its own camera takes
    // over; without one the room's own camera takes over at once.
    auto* manager = AreaManager::Instance();
    auto* tutorial = Areas::Tutorials::BedroomTutorial::Current();
    if (manager && manager->Current() && manager->Current()->AreaName() == AreaNames::Bedroom && tutorial) {
        // The step now running is tried first, and the queued ones are searched only if it is not
        // the welcome.
        auto* welcome = dynamic_cast<Areas::Tutorials::MonkeyInstructions*>(tutorial->SequenceCurrent.Get());
        for (auto it = tutorial->SequenceList.begin(); !welcome && it != tutorial->SequenceList.end(); ++it)
            welcome = dynamic_cast<Areas::Tutorials::MonkeyInstructions*>(it->Get());
        if (welcome) {
            welcome->CornerViewCamera = camera;
            // From here the welcome holds the camera, so it must not be deleted below.
            return;
        }
    }
    camera->Delete(Enums::LerpMode::Smooth);
}

// The wave plays even when there is no sound for it. The voice is placed where the main camera is
// at that moment, not at the character, and it is not moved along afterwards.
void IntroSequence::Greet(DummyNPC& character, const std::string& sound) {
    character.PlayAnimation("Wave", 0.2f);
    if (auto it = _greetings.find(sound); it != _greetings.end() && it->second && !it->second->IsDeleted()) {
        if (auto* camera = Tech::Vexel::GameCanvas::MainCamera()) {
            glm::vec3 at = camera->Owner().GetTransform().Position();
            it->second->Update3DAttributes(Engine::Sound::Vector{at.x, at.y, at.z});
        }
        it->second->Play();
    }
}

// Starts the fade on the first call and returns the same coroutine on later ones, even after it
// has finished, because _fadeOnCoro is never cleared. Whether the fly-over reached its fade event
// or was skipped before it, the ending waits for one fade and the white does not start over.
Engine::Ref<Tech::Flow::Transient> IntroSequence::WhiteOut() {
    if (!_fadeOnCoro) {
        SetCanvasRenderMaterial(_fadeToWhiteMaterial);
        _fadeOnCoro = NewCoroutine(&IntroSequence::FadeWhiteOn, this);
    }
    return _fadeOnCoro;
}

// The order matters: what would show as a jump is done between the full white and FadeWhiteOff,
// and control goes back to the child only after the waking animation.
Tech::Flow::Routine IntroSequence::FinishSequence() {
    co_yield WhiteOut();

    // The developer menu comes back with the world, where the builds show it.
    App::DebugMenuController::SetEnabled(App::DebugMenuController::ShownByThisBuild());

    // The white hides the change of place: the rig goes, the camera is the area's again.
    if (_cameraRig.Get())
        Engine::SceneObject::Destroy(*_cameraRig.Get());
    // The layout refers to parts of the rig just destroyed, so it goes too; its absence also ends
    // FollowCameraRig.
    _cameraLayout.reset();

    auto* manager = AreaManager::Instance();
    manager->GetLoadedArea(AreaNames::Bedroom).Show();
    const auto& bedroom = Client::Areas::Generated::BedroomAreaData::Global::Get();
    auto entered =
        AreaManager::EnterArea(AreaNames::Bedroom, *bedroom.GetOutOfBedPosition, TransitionType::None);
    while (entered && !entered->IsDeleted())
        co_yield nullptr;
    // Under the white the room's corner view takes over with a cut; it outlives the intro, to
    // be handed to the bedroom's welcome.
    if (auto* runtime = Screens::Runtime::RuntimeInstance::Runtime(); runtime && bedroom.AreaCamera)
        _cornerCamera = Engine::New<Cinecameras::Cinecamera>(*runtime, "BedroomCornerViewCamera",
                                                             *bedroom.AreaCamera, Enums::LerpMode::Snap);
    // Removed only after the corner view has been made, so the area's own camera does not take
    // over in between. Both changes are cuts, hidden by the white.
    if (_cameraHold)
        _cameraHold->Delete(Enums::LerpMode::Snap);
    _cameraHold = nullptr;
    if (auto* animator = AvatarAnimator()) {
        animator->Play(Kid::GetOutOfBed.Name, 0);
        // Holds the waking animation at its start while the white clears, so the child sees it
        // from the beginning; the speed is set back to 1 after the fade.
        animator->SetSpeed(0.0f);
    }
    BringBackAnimals();

    co_yield FadeWhiteOff();

    if (auto* animator = AvatarAnimator())
        animator->SetSpeed(1.0f);
    if (_introMusic && !_introMusic->IsDeleted()) {
        _introMusic->StopEvent(true);
        // Gives the stopped music time to die away, but for no more than 300 frames, about 5
        // seconds at 60 frames a second, so a sound that keeps reporting itself as playing cannot
        // hold up the film.
        for (int frames = 0; _introMusic->IsPlaying() && frames < 300; ++frames)
            co_yield nullptr;
        _introMusic = nullptr;
    }
    // Waits for the child to be out of bed, for 3 seconds at most. The next state is checked as
    // well as the current one, so that a blend still leading into the animation does not count as
    // its end.
    for (float waited = 0; waited < 3.0f; waited += Tech::Flow::Transient::DeltaTimeSeconds()) {
        auto* animator = AvatarAnimator();
        if (!animator || !(animator->GetCurrentAnimatorStateInfo(0).IsName(Kid::GetOutOfBed.Name) ||
                           animator->GetNextAnimatorStateInfo(0).IsName(Kid::GetOutOfBed.Name)))
            break;
        co_yield nullptr;
    }
    if (auto* controller = AvatarController())
        controller->DenialOfMoving = false;
    // With a welcome to come, the welcome brings the overlay back when it ends.
    if (!Areas::Tutorials::MonkeyInstructions::HasBeenAdded)
        Screens::Common::CommonUI::SetVisible(Screens::Common::CommonUI::DisplayMode::Main, true, false,
                                              true);
    ScreenManager::Back(*this);
    HandOverCornerCamera();
}

// Raises the white in step with real time, whatever the frame rate: a frame of 0.033 seconds adds
// 0.1, so the fade takes about ten such frames. The last step can go past 1, so the value is then
// set to exactly 1.
Tech::Flow::Routine IntroSequence::FadeWhiteOn() {
    while (_whiteValue < 1.0f) {
        SetWhiteValue(_whiteValue + Tech::Flow::Transient::DeltaTimeSeconds() * (1.0f / FadeOnSeconds));
        co_yield nullptr;
    }
    _whiteValue = 1.0f;
}

// The same downwards over half a second: a frame of 0.05 seconds takes away 0.1. It starts from
// the current _whiteValue, so the white-out has to be complete before it.
Tech::Flow::Routine IntroSequence::FadeWhiteOff() {
    while (_whiteValue > 0.0f) {
        SetWhiteValue(_whiteValue - Tech::Flow::Transient::DeltaTimeSeconds() * (1.0f / FadeOffSeconds));
        co_yield nullptr;
    }
    _whiteValue = 0.0f;
    // The effect is taken off the canvas only once the picture is clear; removing it earlier would
    // make the remaining white vanish at a stroke.
    SetCanvasRenderMaterial(nullptr);
}

// Keeps the 0 to 1 value and the shader's parameter in step: 0.5 here is 5 in the shader. The
// value is kept even without a material, so the fade loops still come to an end.
void IntroSequence::SetWhiteValue(float value) {
    _whiteValue = value;
    if (_fadeToWhiteMaterial)
        _fadeToWhiteMaterial->SetFloat("_WhiteValue", _whiteValue * WhiteValueRange);
}

} // namespace Client::Intro

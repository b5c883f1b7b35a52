/*
 * Holds independent components that share no state: one plays a sound, one tints an image, one
 * scales its object under the pointer and one puts its canvas on the world's camera. They act
 * straight from engine callbacks or a short public call.
 */
#include "app/widgets/SmallComponents.h"

#include "SoundKeys.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/scene/RuntimeScope.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Client::UiExtensions {

// Mute is consulted by Play alone, so it does not hold back this sound.
void WorldUISound::Start() {
    if (PlayOnAwake)
        MakeSound();
}

void WorldUISound::Play(bool on) {
    if (on && !Mute)
        MakeSound();
}

void WorldUISound::MakeSound() {
    // Counts requests rather than sounds heard: it rises even when there is no scope to play in.
    ++_played;
    auto* scope = Tech::Vexel::RuntimeScope::Get();
    // In the runtime's scope, once the sound system runs; silent before.
    if (scope != nullptr)
        Tech::FMOD::FMODController::PlayOneShotIfRunning(
            scope, Client::FMOD::SoundKey(static_cast<Client::FMOD::Banks::UI::sfx::World>(FmodEventKey)));
}

void WorldUISound::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    FmodEventKey = Int(reader, "key", FmodEventKey);
    PlayOnAwake = Bool(reader, "play-on-awake", PlayOnAwake);
}

void ParentDashboardColourSetter::Awake() { SetColour(); }

void ParentDashboardColourSetter::SetColour() {
    if (auto* image = GetComponent<Engine::UI::Image>())
        image->SetColor(TeacherPlatform::TeacherPlatformColours::GetColor(_colour));
}

void ParentDashboardColourSetter::Read(Engine::TemplateReader& reader) {
    // An absent field gives palette entry 0 instead of keeping the present _colour.
    _colour = static_cast<TeacherPlatform::FontColour>(Engine::JsonFields::Int(reader, "palette", 0));
}

void HoverOver::OnPointerEnter(Engine::UI::PointerEventData&) {
    // The scale is set outright, not multiplied, so repeated enters do not build up, and leaving
    // gives 1 whatever the scale was before.
    GetTransform().SetLocalScale(glm::vec3(1.2f));
}

void HoverOver::OnPointerExit(Engine::UI::PointerEventData&) {
    GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void CanvasCameraAssigner::Awake() {
    auto* canvas = GetComponent<Engine::UI::Canvas>();
    // Asked for once, so the camera has to be installed before this runs; otherwise the canvas
    // keeps its own mode and camera.
    auto* camera = WorldRenderCamera::Get().Camera();
    if (canvas == nullptr || camera == nullptr)
        return;
    canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
}

} // namespace Client::UiExtensions

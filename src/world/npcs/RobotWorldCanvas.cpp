/*
 * Sets up two parts of the robot, its screen and its button panel, each from its own asset key.
 * Both build their layout from the scene node in PostInstantiate, and the steps that use the
 * layout depend on that. The panel is then mounted with EquipOn, which hides the lever, and
 * SetActivated shows or hides the lever along with its flap.
 */
#include "world/npcs/RobotWorldCanvas.h"

#include "world/npcs/Animals.h"

#include "assets/Activities.h"
#include "assets/World.h"
#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/scene/PhysicalTwinerUtility.h"
#include "framework/scene/Scope.h"
#include "layouts/WorldPhysicals.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Physicals {

using Tech::Vexel::Assets::AssetKey;
using RobotKeys = Client::Assets::World::Physicals::Actors_::Robot;
using FaceKeys = Client::Assets::Activities::RobotTalk::UI;

// ---- The screen ----

RobotWorldCanvas::RobotWorldCanvas(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
RobotWorldCanvas::RobotWorldCanvas(const RobotWorldCanvas& other) : CloneableWrapper(other) {}
RobotWorldCanvas::~RobotWorldCanvas() = default;

std::optional<AssetKey> RobotWorldCanvas::MouldKey() const { return AssetKey(RobotKeys::RobotWorldCanvas); }

// Loads the resting face into this object's scope, where PostInstantiate looks for it.
Tech::Flow::Routine RobotWorldCanvas::LoadInternal() {
    co_yield Tech::Vexel::Assets::Asset::LoadAsync<Engine::ImageAsset>(AssetKey(FaceKeys::NormalFace),
                                                                       &GetScope());
}

void RobotWorldCanvas::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    auto* image = _layout->FaceImage.Get();
    if (!image)
        return;
    // The face at rest; a load that failed leaves the template's face.
    if (!GetScope().Assets.Contains(AssetKey(FaceKeys::NormalFace)))
        return;
    image->SetSprite(
        Engine::RenderAssets::LoadSprite(Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(
            Engine::EnumKey(FaceKeys::NormalFace), true)));
}

// ---- The button panel ----

RobotButtons::RobotButtons(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
RobotButtons::RobotButtons(const RobotButtons& other) : CloneableWrapper(other) {}
RobotButtons::~RobotButtons() = default;

std::optional<AssetKey> RobotButtons::MouldKey() const { return AssetKey(RobotKeys::RobotButtons); }

void RobotButtons::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    // The lever is taken by a press on it: a box round its knob, a little larger than the knob
    // so that a child's finger finds it on the robot's head.
    if (auto* slider = _layout->SliderSceneNode.Get(); slider && !slider->GetComponent<Engine::Collider>()) {
        auto& grip = slider->AddComponent<Engine::BoxCollider>();
        grip.SetCenter(SliderGripCentre);
        grip.SetSize(SliderGripSize);
    }
}

// Throws before changing anything if the robot has no layout or no head bone.
void RobotButtons::EquipOn(Robot& robot) {
    auto* head = robot.RobotLayout() ? robot.RobotLayout()->HeadBoneTransform.Get() : nullptr;
    if (!head)
        throw Engine::InvalidOperationError(robot.ToString() + " has no head to mount its buttons on");
    SetParent(head->Owner(), true);
    // Set after the parent, because these values are relative to the head bone.
    SetLocalPosition({0, 0, 0});
    // The angles are written in degrees and converted, as glm builds a quaternion from radians.
    SetLocalRotation(glm::quat(glm::radians(glm::vec3(270, 90, 0))));
    // The lever stays hidden until SetActivated(true) opens the flap.
    if (auto* slider = _layout ? _layout->SliderSceneNode.Get() : nullptr)
        slider->SetActive(false);
}

// Returns the flap's turn so that a caller can follow it. A new call deletes the turn still under
// way, so two turns never pull the flap in different directions.
Engine::Ref<Tech::Flow::Transient> RobotButtons::SetActivated(bool activated) {
    auto* slider = _layout ? _layout->SliderSceneNode.Get() : nullptr;
    auto* flap = _layout ? _layout->SliderFlapSceneNode.Get() : nullptr;
    if (_flap && !_flap->IsDeleted())
        _flap->Delete();
    _flap = nullptr;
    // Without a flap the lever is left as it is, and the caller gets an already deleted flow
    // instead of null.
    if (!flap)
        return Tech::Flow::Transient::DeletedTransient();
    using Tech::Vexel::Utility::PhysicalTwinerUtility;
    if (activated) {
        // Shown after the old turn was deleted: if that turn's end handler hid the lever during
        // the deletion, this brings it back.
        if (slider)
            slider->SetActive(true);
        _flap = PhysicalTwinerUtility::RotateTo(*flap, {0, -140, 0}, FlapSeconds, Engine::EaseType::Linear);
        return _flap;
    }
    _flap = PhysicalTwinerUtility::RotateTo(*flap, {0, 0, 0}, FlapSeconds, Engine::EaseType::Linear);
    Engine::Weak<Engine::SceneObject> weakSlider(slider);
    Engine::Weak<RobotButtons> self(this);
    // The lever goes only once the flap has closed over it, unless it was opened again.
    _flap->Deleted.Add([weakSlider, self](Tech::Flow::Transient& ended) {
        auto* buttons = self.Get();
        // A later call replaces _flap, so a turn that is no longer the current one leaves the
        // lever alone. The weak references cover a panel or lever that goes before the turn ends.
        if (auto* s = weakSlider.Get(); s && buttons && buttons->_flap.Get() == &ended)
            s->SetActive(false);
    });
    return _flap;
}

} // namespace Client::Physicals

/*
 * Shows one crumb by switching between three child nodes of its layout, of which one at most is
 * active. The owner sets a type, through SetAsLetter, SetAsIcon or SetCrumbType, and may then ask
 * for a pulse, which needs the letter type to be set first. The pulse runs on the animator if that
 * has the pulse state; otherwise Step drives it by scaling the letter.
 */
#include "world/trail/BreadCrumbPhysical.h"

#include "assets/World.h"
#include "layouts/WorldPhysicals.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"

#include <cmath>

namespace Client {

namespace {
constexpr const char* PulseState = "BreadCrumbPulse";
constexpr const char* IdleState = "BreadCrumbIdle";
/// A letter without clips of its own pulses by scale, this many times a second.
constexpr float PulseRate = 1.6f;
constexpr float PulseAmount = 0.18f;
} // namespace

BreadCrumbPhysical::BreadCrumbPhysical(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

// The layout and pulse fields are left at their defaults, since a layout belongs to the node of
// its own crumb; PostInstantiate builds a new one.
BreadCrumbPhysical::BreadCrumbPhysical(const BreadCrumbPhysical& other)
    : CloneableWrapper(other), _crumbType(CrumbType::Undefined) {}

// Defined here because the layout type is only forward-declared in the header, and unique_ptr
// needs the full type to delete it.
BreadCrumbPhysical::~BreadCrumbPhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> BreadCrumbPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::Trail::BreadCrumb);
}

void BreadCrumbPhysical::PostInstantiate() {
    Physical::PostInstantiate();
    SetSceneNodeName("BreadCrumb_" + std::to_string(_nextId++));
    _layout = std::make_unique<Layouts::World::Trail::BreadCrumb::BreadCrumbLayout>(SceneNode());
}

void BreadCrumbPhysical::SetCrumbType(CrumbType type) {
    // An Undefined crumb passes this test for any real type, so all three nodes are set, whatever
    // they showed before.
    if (type == _crumbType || !_layout)
        return;
    if (auto dot = _layout->Dot.Lock())
        dot->SetActive(type == CrumbType::Dot);
    if (auto letter = _layout->Letter.Lock())
        letter->SetActive(type == CrumbType::Phoneme);
    if (auto icon = _layout->Icon.Lock())
        icon->SetActive(type == CrumbType::Icon);
    _crumbType = type;
    if (type != CrumbType::Phoneme)
        _pulsing = false;
}

void BreadCrumbPhysical::SetAsLetter(const std::string& text, Engine::Color colour) {
    SetCrumbType(CrumbType::Phoneme);
    if (auto label = _layout ? _layout->LetterText.Lock() : nullptr) {
        label->SetText(text);
        label->SetColor(colour);
    }
}

void BreadCrumbPhysical::SetAsIcon(Engine::Ref<Engine::Sprite> picture) {
    SetCrumbType(CrumbType::Icon);
    if (auto renderer = _layout ? _layout->IconRenderer.Lock() : nullptr)
        renderer->SetSprite(std::move(picture));
}

const std::string& BreadCrumbPhysical::LetterText() const {
    static const std::string none;
    auto label = _layout ? _layout->LetterText.Lock() : nullptr;
    return label ? label->GetText() : none;
}

void BreadCrumbPhysical::EnableAnimator(bool enable) {
    if (_crumbType != CrumbType::Phoneme || !_layout || enable == _pulsing)
        return;
    _pulsing = enable;
    auto* animator = _layout->LetterAnimator.Get();
    if (animator && animator->HasState(0, PulseState)) {
        if (enable)
            animator->Play(PulseState);
        else
            animator->CrossFadeInFixedTime(IdleState, 0.25f);
        return;
    }
    // Restarting the phase makes a new pulse begin at scale 1, as sin(0) is 0.
    _pulseTime = 0;
    if (!enable)
        if (auto letter = _layout->Letter.Lock())
            letter->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void BreadCrumbPhysical::Step() {
    Physical::Step();
    if (!_pulsing || !_layout)
        return;
    auto* animator = _layout->LetterAnimator.Get();
    if (animator && animator->HasState(0, PulseState))
        return;
    _pulseTime += DeltaTimeSeconds();
    // Swings between 0.82 and 1.18; the first peak comes after a quarter cycle, 1 / (4 * 1.6),
    // about 0.16 s.
    float scale = 1.0f + PulseAmount * std::sin(_pulseTime * PulseRate * 6.2831853f);
    if (auto letter = _layout->Letter.Lock())
        letter->GetTransform().SetLocalScale(glm::vec3(scale));
}

} // namespace Client

/*
 * Wraps the clue button and the character around layouts that PostInstantiate binds to their scene
 * nodes. Until then _layout is null; the setters and getters test both it and the widget, so an
 * early call touches no widget and a getter answers null or false. A character's press goes out
 * through Pressed, while its wrong mark and its lock are kept here and drive the colour, the
 * animations and the button.
 */
#include "activities/whoisit/WhoIsItPhysicals.h"

#include "animations/Activities/DigitalActivities/WhoIsIt/Animation/WhoIsItOptionAnimator.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "app/animation/AnimationUtility.h"
#include "app/widgets/ImageWithHitDetectionOnShape.h"
#include "app/widgets/TeacherDashboardButton.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

namespace Client::Activities::Activities2D::WhoIsIt {

namespace Keys = Client::Assets::Activities::DigitalActivities::WhoIsIt_;
namespace Layouts = Client::Layouts::Activities::DigitalActivities::WhoIsIt::Physicals;
using OptionAnimations = Client::Animations::Activities::DigitalActivities::WhoIsIt::Animation::
    WhoIsItOptionAnimator::WhoIsItOptionAnimatorAnimations;

ClueButton::ClueButton(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The copy shares the source's layout pointer until PostInstantiate runs on it and binds a layout
// to its own node.
ClueButton::ClueButton(const ClueButton& other) = default;
ClueButton::~ClueButton() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ClueButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Physicals::ClueButton);
}

void ClueButton::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::ClueButton::ClueButtonLayout>(SceneNode());
}

void ClueButton::SetBackgroundImage(Engine::Ref<Engine::Sprite> sprite) {
    if (auto* image = _layout ? _layout->BackgroundImage.Get() : nullptr)
        image->SetSprite(std::move(sprite));
}

// The raw pointer passes no ownership, so a caller should not keep it past the next change of
// background.
Engine::Sprite* ClueButton::BackgroundImage() const {
    auto* image = _layout ? _layout->BackgroundImage.Get() : nullptr;
    return image ? image->GetSprite().Get() : nullptr;
}

void ClueButton::SetForegroundImage(Engine::Ref<Engine::Sprite> sprite) {
    if (auto* image = _layout ? _layout->ClothingImage.Get() : nullptr)
        image->SetSprite(std::move(sprite));
}

bool ClueButton::Interactable() const {
    auto* button = _layout ? _layout->Button.Get() : nullptr;
    return button && button->Interactable();
}

void ClueButton::SetInteractable(bool interactable) {
    if (auto* button = _layout ? _layout->Button.Get() : nullptr)
        button->SetInteractable(interactable);
}

void ClueButton::SetButtonClickEvent(std::function<void()> action) {
    auto* button = _layout ? _layout->Button.Get() : nullptr;
    // Without a bound layout the action is dropped, not kept for later, so the handler has to be
    // set after instantiation.
    if (!button)
        return;
    button->OnClick.Clear();
    button->OnClick.Add(this, std::move(action));
}

WhoIsItOption::WhoIsItOption(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The wrong mark and the lock are copied too, so a character cloned after it was locked starts out
// locked.
WhoIsItOption::WhoIsItOption(const WhoIsItOption& other) = default;
WhoIsItOption::~WhoIsItOption() = default;

std::optional<Tech::Vexel::Assets::AssetKey> WhoIsItOption::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Physicals::WhoIsItOption);
}

void WhoIsItOption::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::WhoIsItOption::WhoIsItOptionLayout>(SceneNode());
    if (auto* button = _layout->OptionButton.Get())
        button->OnClick.Add(this, [this] {
            // The lock is read at the moment of the press, so a click that still arrives after
            // TryLock raises nothing.
            if (!_locked)
                Pressed.Raise();
        });
}

void WhoIsItOption::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    if (auto* image = _layout ? _layout->OptionImage.Get() : nullptr)
        image->SetSprite(std::move(sprite));
}

void WhoIsItOption::MarkAsWrong(bool wrong) {
    // Asking for the state already held must not replay the animation. A new character starts
    // unmarked, so MarkAsWrong(false) on it does nothing.
    if (wrong == _isWrong)
        return;
    _isWrong = wrong;
    SetColor(wrong ? WrongColour : Engine::Color{1, 1, 1, 1});
    if (auto* animator = _layout ? _layout->OptionAnimator.Get() : nullptr)
        Client::AnimationUtility::Play(*animator, wrong ? OptionAnimations::Cross : OptionAnimations::Uncross,
                                       0);
}

// Meant to be called for every character at each clue: the early return keeps the fade from
// playing again on one that went under an earlier clue.
void WhoIsItOption::TryLock(bool alive) {
    if (_locked || alive)
        return;
    _locked = true;
    if (auto* button = _layout ? _layout->OptionButton.Get() : nullptr)
        button->SetInteractable(false);
    if (auto* animator = _layout ? _layout->OptionAnimator.Get() : nullptr)
        Client::AnimationUtility::Play(*animator, OptionAnimations::FadeOut, 0);
}

// Switches off the widgets only. The scene node is left as it is, so it can still hold a place
// among its siblings.
void WhoIsItOption::Hide() {
    if (!_layout)
        return;
    if (auto* image = _layout->OptionImage.Get())
        image->SetEnabled(false);
    if (auto* cross = _layout->CrossImage.Get())
        cross->SetEnabled(false);
    if (auto* button = _layout->OptionButton.Get())
        button->SetEnabled(false);
}

void WhoIsItOption::SetColor(Engine::Color colour) {
    if (auto* renderer = _layout ? _layout->OptionRenderer.Get() : nullptr)
        renderer->SetColor(colour);
}

bool WhoIsItOption::Interactable() const {
    auto* button = _layout ? _layout->OptionButton.Get() : nullptr;
    // Hide switches the button off through Enabled and TryLock through Interactable, so both have
    // to be asked.
    return button && button->Interactable() && button->Enabled() && !_locked;
}

} // namespace Client::Activities::Activities2D::WhoIsIt

/*
 * Shows progress as a row of crowns and animates gains one crown at a time. `CommonUICrowns`
 * clones the crowns into the layout's slots, splits points over them and drives
 * `RunCrownSequence`, in which a crown flies above the avatar's head with `Enter`, fills, and
 * flies back with `Exit`. Each of these animated steps hands back a transient that the end of its
 * tween deletes, and the routine waits on it. `SetFill` only stores a range and `Fill` puts it on
 * screen, so they are called in that order.
 */
#include "screens/overlay/CommonUICrowns.h"

#include "screens/effects/ScreenEffect.h"

#include "app/animation/AnimationUtility.h"
#include "world/player/Player.h"

#include "SoundKeys.h"
#include "animations/Screens/Common/Internals/Animations/Crown.h"
#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Timer.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Client::Screens::Common {

using Crowns = Client::FMOD::Banks::UI::bgm::Overrides;
using Tech::Flow::Transient;

using CrownStates = Client::Animations::Screens::Common::Internals::Animations::Crown::CrownAnimations;

namespace {
// The first two crowns take 25 points and later ones 26, so crowns become full at 25, 50 and 76
// points in all.
int32_t ThresholdOf(int32_t crownIndex) { return crownIndex < 2 ? 25 : 26; }

/// A transient that a tween's end deletes, so a routine can wait for the tween.
Engine::Ref<Transient> DoneWhenEnded(Transient& owner, const char* name, Engine::TweenOptions& options,
                                     std::function<void()> atEnd = {}) {
    // Writes `OnComplete` into `options`, so it has to run before the options are handed to the
    // tweener. `atEnd` runs before the transient is deleted, so what it sets is in place when the
    // waiting routine goes on. The weak reference covers a transient already gone when the tween
    // ends.
    auto done = owner.NewTransient(name);
    options.OnComplete = [weakDone = Engine::Weak<Transient>(done.Get()), atEnd = std::move(atEnd)] {
        if (atEnd)
            atEnd();
        if (auto* d = weakDone.Get(); d && !d->IsDeleted())
            d->Delete();
    };
    return done;
}
/// Where above the avatar's head a riding crown sits on the canvas; none without an avatar.
std::optional<glm::vec3> AboveHeadCanvasPoint() {
    auto* player = Client::Physicals::Player::Current();
    if (player == nullptr || !player->HasSceneNode())
        return std::nullopt;
    return glm::vec3(Tech::Vexel::GameCanvas::WorldToCanvas(player->AboveHeadPosition()), 0.0f);
}

} // namespace

// Copies only the base; a clone's own members start afresh and `PostInstantiate` binds them to the
// clone's scene object.
CrownXP::CrownXP(const CrownXP& other) : CloneableWrapper(other) {}
CrownXP::~CrownXP() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CrownXP::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common::Crown);
}

void CrownXP::PostInstantiate() {
    Physical::PostInstantiate();
    SetCanvasParentTo(false, false);
    // Remembered before `SetToLayout` moves the crown beside its slot, since `Enter` has to return
    // it to the canvas parent.
    _globalParent = SceneNode().Parent();
    _layout = std::make_unique<Client::Layouts::Screens::Common::Crown::CrownLayout>(SceneNode());
    if (auto* fill = _layout->FillImage.Get())
        fill->SetFillAmount(_xpFrom);
}

float CrownXP::FillAmount() const {
    auto* fill = _layout ? _layout->FillImage.Get() : nullptr;
    return fill ? fill->FillAmount() : 0.0f;
}

void CrownXP::SetFill(float from, float to, int32_t effectSize) {
    _effectSize = effectSize;
    _xpFrom = std::clamp(from, 0.0f, 1.0f);
    _xpTo = std::clamp(to, 0.0f, 1.0f);
}

float CrownXP::PlayState(const Client::Animation& state) {
    auto* animator = _layout ? _layout->Animator.Get() : nullptr;
    if (!animator)
        return 0;
    Client::AnimationUtility::Play(*animator, state, 0);
    return Client::AnimationUtility::GetAnimationLengthSeconds(*animator, state.Name);
}

std::string CrownXP::CurrentState() const {
    auto* animator = _layout ? _layout->Animator.Get() : nullptr;
    if (!animator || !animator->Controller())
        return {};
    for (const auto* state :
         {&CrownStates::Crown2Idle, &CrownStates::Crown2Enter, &CrownStates::Crown2Exit,
          &CrownStates::Crown2Fill1, &CrownStates::Crown2Fill2, &CrownStates::Crown2Fill3})
        if (Client::AnimationUtility::CurrentStateIs(*animator, *state, 0))
            return state->Name;
    return {};
}

Engine::Ref<Transient> CrownXP::Fill(bool animated) {
    auto* fill = _layout ? _layout->FillImage.Get() : nullptr;
    // The immediate form plays no sound or animation and returns null, so a caller that waits must
    // check for it.
    if (!animated) {
        if (fill)
            fill->SetFillAmount(_xpTo);
        return nullptr;
    }
    Engine::EnumKey sound = Client::FMOD::SoundKey(Crowns::LevelUp_OneCrown);
    const Client::Animation* state = &CrownStates::Crown2Fill1;
    if (_effectSize == 2) {
        sound = Client::FMOD::SoundKey(Crowns::LevelUp_TwoCrown);
        state = &CrownStates::Crown2Fill2;
    } else if (_effectSize >= 3) {
        sound = Client::FMOD::SoundKey(Crowns::LevelUp_ThreeCrown);
        state = &CrownStates::Crown2Fill3;
    }
    PlayOneShotSound(&GetScope(), sound);
    Engine::TweenOptions options;
    options.Time = PlayState(*state);
    options.Ease = Engine::EaseType::OutQuad;
    auto done = DoneWhenEnded(*this, "Crown fill", options);
    Engine::Weak<Engine::UI::Image> image(fill);
    float from = _xpFrom, to = _xpTo;
    Engine::Tweener::ValueTo(&SceneNode(), 0.0f, 1.0f, options, [image, from, to](float t) {
        if (auto* i = image.Get())
            i->SetFillAmount(from + (to - from) * t);
    });
    return done;
}

Engine::Ref<Transient> CrownXP::Enter() {
    if (auto* global = _globalParent.Get())
        SetParent(*global, true);
    Engine::TweenOptions options;
    options.Time = PlayState(CrownStates::Crown2Enter);
    options.Ease = Engine::EaseType::InOutSine;
    Engine::Weak<CrownXP> self(this);
    auto done = DoneWhenEnded(*this, "Crown enter", options, [self] {
        if (auto* crown = self.Get())
            crown->_isMounting = true;
    });
    // Taken after the change of parent, because the target above the head is set as a local
    // position under that same parent.
    glm::vec3 start = LocalPosition();
    Engine::Tweener::ValueTo(&SceneNode(), 0.0f, 1.0f, options, [self, start](float t) {
        auto* crown = self.Get();
        if (!crown)
            return;
        // The target is worked out anew on each tween step, so the crown follows an avatar that
        // walks; without an avatar it stays where it is.
        if (auto target = AboveHeadCanvasPoint())
            crown->SetLocalPosition(glm::mix(start, *target, std::clamp(t, 0.0f, 1.0f)));
    });
    PlayOneShotSound(&GetScope(), Client::FMOD::SoundKey(Crowns::LevelUp_CrownWhoosh));
    return done;
}

// Once `Enter` has ended, keeps the crown above the head until `Exit` clears `_isMounting`.
void CrownXP::Step() {
    Physical::Step();
    if (_isMounting && HasSceneNode())
        if (auto target = AboveHeadCanvasPoint())
            SetLocalPosition(*target);
}

Engine::Ref<Transient> CrownXP::Exit() {
    // Cleared first, or `Step` would pull the crown back to the head during the flight.
    _isMounting = false;
    auto* slot = _ui.Get();
    if (!slot)
        return nullptr;
    Engine::TweenOptions options;
    options.Time = PlayState(CrownStates::Crown2Exit);
    options.Ease = Engine::EaseType::Linear;
    Engine::Weak<CrownXP> self(this);
    Engine::Weak<Engine::SceneObject> weakSlot(slot);
    auto done = DoneWhenEnded(*this, "Crown exit", options, [self, weakSlot] {
        if (auto* crown = self.Get(); crown && weakSlot)
            crown->SetToLayout(*weakSlot.Get());
    });
    Engine::Tweener::MoveTo(SceneNode(), slot->GetTransform().Position(), options);
    PlayOneShotSound(&GetScope(), Client::FMOD::SoundKey(Crowns::LevelUp_CrownWhoosh));
    return done;
}

// The crown becomes a sibling of the slot, not its child, so `InstantiateCrowns` can hide the slot
// and keep it only as a mark of the position.
void CrownXP::SetToLayout(Engine::SceneObject& slot) {
    _ui = &slot;
    if (auto* parent = slot.Parent())
        SetParent(*parent, false);
    SetLocalPosition(slot.GetTransform().LocalPosition());
    SetLocalRotation(glm::quat(1, 0, 0, 0));
}

CommonUICrowns::CommonUICrowns(CommonUI& ui) : _ui(&ui) { _master = Engine::New<CrownXP>(ui.GetScope()); }

void CommonUICrowns::InstantiateCrowns(const CommonUI::Layout& layout) {
    const Engine::Weak<Engine::SceneObject> slots[] = {layout.Crown1, layout.Crown2, layout.Crown3};
    for (const auto& slot : slots) {
        if (!slot || static_cast<int32_t>(_crowns.size()) >= MaxCrown)
            continue;
        auto crown = _master->CloneInstantiate<CrownXP>();
        crown->SetToLayout(*slot.Get());
        _crowns.push_back(crown);
        slot->SetActive(false);
    }
}

void CommonUICrowns::UpdateCrowns(float unitProgression) {
    // Rounds to the nearest whole point; in the default rounding mode a half goes to the even
    // neighbour, so 24.5 gives 24 and 25.5 gives 26.
    auto points = static_cast<int32_t>(std::nearbyint(unitProgression));
    size_t next = 0;
    while (points >= CrownThreshold() && next < _crowns.size()) {
        _crowns[next]->SetFill(0, 1, 0);
        _crowns[next++]->Fill(false);
        points -= CrownThreshold();
    }
    if (points > 0 && next < _crowns.size()) {
        _crowns[next]->SetFill(0, std::min(float(points) / float(CrownThreshold()), 1.0f), 0);
        _crowns[next++]->Fill(false);
    }
    for (; next < _crowns.size(); ++next) {
        _crowns[next]->SetFill(0, 0, 0);
        _crowns[next]->Fill(false);
    }
}

// Not capped by the crowns on screen: 60 points give 2, and 102 give 4. `RunCrownSequence`
// compares the result with the size of `_crowns`.
int32_t CommonUICrowns::CrownsFull(int32_t points) {
    int32_t full = 0;
    while (points >= ThresholdOf(full))
        points -= ThresholdOf(full++);
    return full;
}

// For points of 0 or more the answer is at least 1, which lets `RunCrownSequence` make headway on
// every pass. With 20 points it is 5; with 25 the first crown is full and the answer is the second
// one's whole 25.
int32_t CommonUICrowns::PointsToFillCurrentCrown(int32_t points) {
    int32_t crown = 0;
    while (points >= ThresholdOf(crown))
        points -= ThresholdOf(crown++);
    return ThresholdOf(crown) - points;
}

// Both fractions belong to the crown that `initial` points have reached: 30 fills the first and
// leaves 5, so adding 10 gives 0.2 to 0.6.
std::pair<float, float> CommonUICrowns::CrownFill(int32_t initial, int32_t add) {
    int32_t crown = 0;
    while (initial >= ThresholdOf(crown))
        initial -= ThresholdOf(crown++);
    float t = float(ThresholdOf(crown));
    return {float(initial) / t, std::min(float(initial + add) / t, 1.0f)};
}

// Cuts the gain at crown borders, one pass per crown. From 20 with a gain of 40, 5 points fill the
// first crown from 0.8 to 1, 25 fill the second, and the last 10 take the third to 10/26, about
// 0.38. The index plus one picks the sound and the fill animation.
Tech::Flow::Routine CommonUICrowns::RunCrownSequence(int32_t initialProgression, int32_t deltaProgression,
                                                     std::function<void()> OnIncrease,
                                                     std::function<void()> OnIncreasePost) {
    int32_t left = deltaProgression, accumulated = initialProgression;
    while (left > 0) {
        int32_t add = std::min(left, PointsToFillCurrentCrown(accumulated));
        left -= add;
        if (OnIncrease)
            OnIncrease();
        int32_t index = CrownsFull(accumulated);
        if (index >= static_cast<int32_t>(_crowns.size()))
            co_return;
        auto crown = _crowns[size_t(index)];
        auto [from, to] = CrownFill(accumulated, add);
        crown->SetFill(from, to, index + 1);
        co_yield crown->Enter();
        // Looked up again after the wait, since the overlay may have been destroyed while the
        // crown was flying.
        CommonUI* ui = _ui.Get();
        if (!ui)
            co_return;
        auto fill = crown->Fill(true);
        auto hold = ui->NewTimer(HoldMilliseconds);
        if (fill)
            co_yield ui->NewBarrier(fill, hold);
        else
            co_yield hold;
        co_yield crown->Exit();
        accumulated += add;
        UpdateCrowns(float(accumulated));
        if (OnIncreasePost)
            OnIncreasePost();
    }
}

} // namespace Client::Screens::Common

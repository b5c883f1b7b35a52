#include "screens/overlay/CommonUICrowns.h"

#include "screens/effects/ScreenEffect.h"

#include "SoundKeys.h"
#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Timer.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Client::Screens::Common {

using Crowns = Client::FMOD::Banks::UI::bgm::Overrides;
using Tech::Flow::Transient;

namespace {
/// Seconds of the flights and of a fill; the crown's rank makes the fill longer and bouncier.
constexpr float FlightSeconds = 0.6f;
constexpr float FillSeconds[] = {0.6f, 0.9f, 1.2f};

int32_t ThresholdOf(int32_t crownIndex) { return crownIndex < 2 ? 25 : 26; }
} // namespace

CrownXP::CrownXP(const CrownXP& other) : CloneableWrapper(other) {}
CrownXP::~CrownXP() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CrownXP::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common::Crown);
}

void CrownXP::PostInstantiate() {
    Physical::PostInstantiate();
    SetCanvasParentTo(false, false);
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

Engine::Ref<Transient> CrownXP::Fill(bool animated) {
    auto* fill = _layout ? _layout->FillImage.Get() : nullptr;
    if (!animated) {
        if (fill)
            fill->SetFillAmount(_xpTo);
        return nullptr;
    }
    Engine::EnumKey sound = Client::FMOD::SoundKey(Crowns::LevelUp_OneCrown);
    int rank = 0;
    if (_effectSize == 2) {
        sound = Client::FMOD::SoundKey(Crowns::LevelUp_TwoCrown);
        rank = 1;
    } else if (_effectSize >= 3) {
        sound = Client::FMOD::SoundKey(Crowns::LevelUp_ThreeCrown);
        rank = 2;
    }
    PlayOneShotSound(&GetScope(), sound);
    Engine::TweenOptions punch;
    punch.Time = FillSeconds[rank];
    Engine::Tweener::PunchScale(SceneNode(), glm::vec3(0.15f * float(rank + 1)), punch);
    auto done = NewTransient("Crown fill");
    Engine::Weak<Engine::UI::Image> image(fill);
    Engine::Weak<Transient> weakDone(done.Get());
    Engine::TweenOptions options;
    options.Time = FillSeconds[rank];
    options.Ease = Engine::EaseType::OutQuad;
    options.OnComplete = [weakDone] {
        if (auto* d = weakDone.Get(); d && !d->IsDeleted())
            d->Delete();
    };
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
    PlayOneShotSound(&GetScope(), Client::FMOD::SoundKey(Crowns::LevelUp_CrownWhoosh));
    auto done = NewTransient("Crown enter");
    Engine::Weak<Transient> weakDone(done.Get());
    Engine::Weak<CrownXP> self(this);
    glm::vec3 start = LocalPosition();
    Engine::TweenOptions options;
    options.Time = FlightSeconds;
    options.Ease = Engine::EaseType::InOutSine;
    options.OnComplete = [weakDone, self] {
        if (auto* crown = self.Get())
            crown->_isMounting = true;
        if (auto* d = weakDone.Get(); d && !d->IsDeleted())
            d->Delete();
    };
    Engine::Tweener::ValueTo(&SceneNode(), 0.0f, 1.0f, options, [self, start](float t) {
        auto* crown = self.Get();
        if (!crown || !AboveHeadCanvasPoint)
            return;
        if (auto target = AboveHeadCanvasPoint())
            crown->SetLocalPosition(glm::mix(start, *target, std::clamp(t, 0.0f, 1.0f)));
    });
    Tech::Vexel::Utility::PhysicalTwinerUtility::ScaleTo(SceneNode(), glm::vec3(1.6f), FlightSeconds,
                                                         Engine::EaseType::OutBack);
    return done;
}

void CrownXP::Step() {
    Physical::Step();
    if (_isMounting && HasSceneNode() && AboveHeadCanvasPoint)
        if (auto target = AboveHeadCanvasPoint())
            SetLocalPosition(*target);
}

Engine::Ref<Transient> CrownXP::Exit() {
    _isMounting = false;
    PlayOneShotSound(&GetScope(), Client::FMOD::SoundKey(Crowns::LevelUp_CrownWhoosh));
    auto* slot = _ui.Get();
    if (!slot)
        return nullptr;
    auto done = NewTransient("Crown exit");
    Engine::Weak<Transient> weakDone(done.Get());
    Engine::Weak<CrownXP> self(this);
    Engine::Weak<Engine::SceneObject> weakSlot(slot);
    Engine::TweenOptions options;
    options.Time = FlightSeconds;
    options.Ease = Engine::EaseType::Linear;
    options.OnComplete = [weakDone, self, weakSlot] {
        if (auto* crown = self.Get(); crown && weakSlot)
            crown->SetToLayout(*weakSlot.Get());
        if (auto* d = weakDone.Get(); d && !d->IsDeleted())
            d->Delete();
    };
    Engine::Tweener::MoveTo(SceneNode(), slot->GetTransform().Position(), options);
    Tech::Vexel::Utility::PhysicalTwinerUtility::ScaleTo(SceneNode(), glm::vec3(1.0f), FlightSeconds,
                                                         Engine::EaseType::InOutSine);
    return done;
}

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

int32_t CommonUICrowns::CrownsFull(int32_t points) {
    int32_t full = 0;
    while (points >= ThresholdOf(full))
        points -= ThresholdOf(full++);
    return full;
}

int32_t CommonUICrowns::PointsToFillCurrentCrown(int32_t points) {
    int32_t crown = 0;
    while (points >= ThresholdOf(crown))
        points -= ThresholdOf(crown++);
    return ThresholdOf(crown) - points;
}

std::pair<float, float> CommonUICrowns::CrownFill(int32_t initial, int32_t add) {
    int32_t crown = 0;
    while (initial >= ThresholdOf(crown))
        initial -= ThresholdOf(crown++);
    float t = float(ThresholdOf(crown));
    return {float(initial) / t, std::min(float(initial + add) / t, 1.0f)};
}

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

/*
 * Runs the phase in which the child taps the differences between two pictures. PostLoad has to
 * come before Run: it finds the container, settles how many differences are to be spotted and
 * builds a Difference for each entry. A tap goes from a button to Selected, which raises Clicked;
 * DifferenceClicked then records a right answer in the loop, and Run keeps comparing the loop's
 * count with the target.
 */
#include "activities/findfive/Find5SpotTheDifference.h"

#include "activities/common/DifferenceContainer.h"
#include "activities/findfive/Find5Activity.h"
#include "activities/findfive/Find5ActivitySettings.h"
#include "activities/findfive/GenericNotificationStrip.h"

#include "audio/FMODEvent.h"
#include "layouts/DigitalMatchMasterToFindFive.h"

#include "framework/animation/Lerper.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Client::Activities::Activities2D::Find5 {

using Settings = Find5ActivitySettings;
using Tech::Flow::Routine;

namespace SpotTheDifference {

// Empties both circles and ties each button to Selected with its own side number. A side whose
// circle or button is missing is left without it.
Difference::Difference(Find5SpotTheDifference& spot, Engine::SceneObject& left, Engine::SceneObject& right)
    : _spotBeat(&spot), _spotPair{std::make_shared<Layout>(left), std::make_shared<Layout>(right)} {
    for (int side = 0; side < 2; ++side) {
        auto& layout = *_spotPair[size_t(side)];
        if (auto* circle = layout.CircleImage.Get())
            circle->SetFillAmount(0);
        if (auto* button = layout.Button.Get()) {
            button->SetInteractable(true);
            button->OnClick.Add(this, [this, side] { Selected(side); });
        }
    }
}

Difference::~Difference() = default;

void Difference::Selected(int side) {
    if (!_selectable || side < 0 || side > 1)
        return;
    Clicked.Raise(*this);
    _selectable = false;
    auto spot = _spotBeat.Lock();
    auto circle = _spotPair[size_t(side)]->CircleImage;
    // The lerp takes milliseconds: 1.0 s times 1000 gives 1000, over which the tapped side's fill
    // goes evenly from 0 to 1. The circle is looked up again at each step because it may be gone
    // before the lerp ends.
    Tech::Vexel::Lerps::Lerper::Lerp(
        spot.Get(), 0.0f, 1.0f, static_cast<int32_t>(Settings::SpotTheDifferenceCircleFillTime * 1000),
        Tech::Vexel::Easing::Easings::Functions::Linear, [circle](const float& value) {
            if (auto* image = circle.Get())
                image->SetFillAmount(value);
        });
}

// An unknown side or a missing circle reads as 0, the same as a circle that has not begun to fill.
float Difference::CircleFill(int side) const {
    auto* circle = side == 0 || side == 1 ? _spotPair[size_t(side)]->CircleImage.Get() : nullptr;
    return circle ? circle->FillAmount() : 0.0f;
}

Engine::SceneObject* Difference::Area(int side) const {
    auto* button = side == 0 || side == 1 ? _spotPair[size_t(side)]->Button.Get() : nullptr;
    return button ? &button->Owner() : nullptr;
}

} // namespace SpotTheDifference

Find5SpotTheDifference::Find5SpotTheDifference(Find5Activity& activity) : TypedActivityBeat(activity) {}
Find5SpotTheDifference::~Find5SpotTheDifference() = default;

void Find5SpotTheDifference::PostLoad(Engine::SceneObject& parent) {
    Parent = Engine::Weak<Engine::SceneObject>(&parent);
    Common::DifferenceContainer* container = nullptr;
    // The first container found is used and further ones are ignored.
    for (auto* found : parent.GetComponentsInChildren<Common::DifferenceContainer>(true)) {
        container = found;
        break;
    }
    if (!container)
        throw Engine::InvalidArgumentError(std::string(Find5Activity::LogPrefix) + MissingContainer);
    // SetData goes first, since GetItemSpots reads the container it stores.
    SetData(*container);
    GetItemSpots();
}

void Find5SpotTheDifference::SetData(Common::DifferenceContainer& container) {
    _data = Engine::Weak<Common::DifferenceContainer>(&container);
    // With 7 differences the target is 5, with 3 it is 3, and with none it is 0, so Run's wait
    // ends at once. GetItemSpots still makes all 7 tappable.
    _realDifferences = std::min<int32_t>(Settings::TargetNumberOfDifferences,
                                         static_cast<int32_t>(container.Differences.size()));
}

void Find5SpotTheDifference::GetItemSpots() {
    auto* data = _data.Get();
    if (!data)
        return;
    // Starting from an empty list keeps a repeated call from holding the same differences twice.
    _differences.clear();
    for (const auto& entry : data->Differences) {
        auto [left, right] = data->Resolve(entry);
        auto difference = Engine::New<SpotTheDifference::Difference>(*this, *left, *right);
        difference->Clicked.Add(this, [this](SpotTheDifference::Difference& d) { DifferenceClicked(d); });
        _differences.push_back(difference);
    }
}

void Find5SpotTheDifference::DifferenceClicked(SpotTheDifference::Difference&) {
    auto loop = TypedActivity.Lock();
    if (!loop)
        return;
    if (loop->EffectData->SuccessEvent)
        loop->EffectData->SuccessEvent->Play(false);
    // A difference counts once: it is no longer selectable once it was spotted.
    if (_asked)
        loop->RecordAnswer(true);
}

// Until Run has put the question, the loop's count does not belong to this phase, so 0 is
// returned.
int32_t Find5SpotTheDifference::Correct() const {
    auto* loop = TypedActivity.Get();
    return loop && _asked ? loop->RightInQuestion() : 0;
}

Routine Find5SpotTheDifference::Run() {
    Engine::Ref<Find5SpotTheDifference> keep(this);
    auto loop = TypedActivity.Lock();
    // The question is opened before _asked is set, so Correct does not read the loop's count too
    // early.
    loop->BeginQuestion();
    _asked = true;
    if (auto* parent = Parent.Get())
        parent->SetActive(true);
    co_yield loop->ShowStrip(Settings::SpotTheDifferenceIntroText());
    loop->TakeAnswers(true);
    // Each yield hands control back, and the count is read afresh on resuming.
    while (Correct() < _realDifferences)
        co_yield nullptr;
    if (loop->EffectData->CompleteEvent)
        loop->EffectData->CompleteEvent->Play(false);
}

} // namespace Client::Activities::Activities2D::Find5

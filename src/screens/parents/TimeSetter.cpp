/*
 * Keeps the play time in the device's preferences and lets a parent step through a fixed list of
 * minutes. TimeSetter starts from the stored value and works on an index into that list. It does
 * not save a new choice itself: Move reports it through Changed, and whoever listens must store
 * it.
 */
#include "screens/parents/TimeSetter.h"

#include "layouts/ParentDashboard.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "engine/core/Errors.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace Client::Screens::Parents {

const std::vector<int>& PlayTimeSetting::Choices() {
    static const std::vector<int> choices{5, 10, 15, 20, 30, 45, 60};
    return choices;
}

int PlayTimeSetting::Minutes() {
    int minutes = Engine::Preferences::GetInt(PreferenceKey, DefaultMinutes);
    // A stored value of zero or less is treated as unset and gives the default of 15.
    return minutes > 0 ? minutes : DefaultMinutes;
}

void PlayTimeSetting::SetMinutes(int minutes) {
    if (minutes <= 0)
        throw Engine::InvalidArgumentError("Play time must be at least one minute");
    Engine::Preferences::SetInt(PreferenceKey, minutes);
}

TimeSetter::TimeSetter(Engine::SceneObject& object) : _layout(std::make_unique<Layout>(object)) {
    _layout->PreviousButton->OnClick.Add([this] { Move(-1); });
    _layout->NextButton->OnClick.Add([this] { Move(1); });
    SetMinutes(PlayTimeSetting::Minutes());
}

// The click handlers capture this, so they must not outlive the setter. A button that is already
// gone is skipped.
TimeSetter::~TimeSetter() {
    if (auto* previous = _layout->PreviousButton.Get())
        previous->OnClick.Clear();
    if (auto* next = _layout->NextButton.Get())
        next->OnClick.Clear();
}

void TimeSetter::SetMinutes(int minutes) {
    const auto& choices = PlayTimeSetting::Choices();
    // Picks the first choice that is not below the given minutes, so the list must stay in
    // ascending order: 25 becomes 30, and 90, past the end, becomes 60. Changed is not called from
    // here.
    auto nearest = std::lower_bound(choices.begin(), choices.end(), minutes);
    _index = nearest == choices.end() ? choices.size() - 1 : size_t(nearest - choices.begin());
    Show();
}

void TimeSetter::Move(int by) {
    int count = static_cast<int>(PlayTimeSetting::Choices().size());
    int next = std::clamp(static_cast<int>(_index) + by, 0, count - 1);
    // At either end the step clamps to the same index, so there is no punch and no Changed call.
    if (next == static_cast<int>(_index))
        return;
    _index = size_t(next);
    Show();
    Engine::TweenOptions punch;
    punch.Time = 0.25f;
    Engine::Tweener::PunchScale(_layout->DurationText->Owner(), glm::vec3(0.2f), punch);
    if (Changed)
        Changed(Minutes());
}

void TimeSetter::Show() {
    _layout->DurationText->SetText(std::to_string(Minutes()) + " " +
                                   Client::Strings::Reports::ParentReport::Minutes());
    _layout->PreviousButton->SetInteractable(_index > 0);
    _layout->NextButton->SetInteractable(_index + 1 < PlayTimeSetting::Choices().size());
}

} // namespace Client::Screens::Parents

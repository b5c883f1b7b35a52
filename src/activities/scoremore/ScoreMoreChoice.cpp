/*
 * Wraps one picture button cloned from a master. Instantiating it binds the layout, after which
 * SetDetails fills in the picture, the sound and whether it is right; called earlier, SetDetails
 * would find no image or button to fill.
 */
#include "activities/scoremore/ScoreMoreChoice.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "audio/FMODEvent.h"

#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::Activities::DigitalActivities::ScoreMore::Physicals {

ScoreMoreChoice::ScoreMoreChoice(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Only the wrapper's part is copied. Layout, sound, correctness and OnClick handlers start empty,
// so each clone needs its own SetDetails.
ScoreMoreChoice::ScoreMoreChoice(const ScoreMoreChoice& other) : CloneableWrapper(other) {}
ScoreMoreChoice::~ScoreMoreChoice() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ScoreMoreChoice::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::ScoreMore_::Physicals::ScoreMoreChoice);
}

void ScoreMoreChoice::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
}

void ScoreMoreChoice::SetDetails(Engine::Ref<Engine::Sprite> sprite,
                                 Engine::Ref<Engine::Sound::AudioClip> sound, bool isCorrect) {
    if (_layout && _layout->Image)
        _layout->Image->SetSprite(std::move(sprite));
    _sound = std::move(sound);
    _isCorrect = isCorrect;
    if (_layout && _layout->Button)
        _layout->Button->OnClick.Add(this, [this] { ChoiceClicked(); });
}

void ScoreMoreChoice::ChoiceClicked() {
    OnClick.Raise(*this);
    // A handler of OnClick may delete this choice, so the check has to come after the raise.
    if (_sound && !IsDeleted())
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), _sound);
}

} // namespace Client::Activities::DigitalActivities::ScoreMore::Physicals

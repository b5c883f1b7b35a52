/*
 * Fills a card with a word, its grapheme and its picture, and plays the word's two sounds on a
 * tap. PostInstantiate binds the layout and hooks the button, SetAsElement stores the clips, and
 * Playback reads them on each tap. A playback is a transient made by the activity and kept in its
 * CurrentPlay, through which cards that know nothing of each other cut one another off. The card
 * refers to the activity and to its playback weakly, so either may be gone and is checked before
 * use.
 */
#include "activities/phonicsrevision/PhonicsRevisionCard.h"
#include "activities/phonicsrevision/PhonicsRevisionActivity.h"

#include "activities/AssetContainer.h"
#include "activities/PhonicsWordListAssetLoader.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/GraphemeEmphasis.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"
#include "learning/assets/MappingInstances.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::Activities2D::PhonicsRevision {

using Tech::Flow::Routine;

PhonicsRevisionCard::PhonicsRevisionCard(Tech::Vexel::Scope& scope, PhonicsRevisionActivity& activity)
    : CloneableWrapper(scope), _activity(&activity) {}
// Only the activity is carried over. The layout, clips and playback start empty, because a clone
// binds its own scene node in PostInstantiate and gets its word from SetAsElement.
PhonicsRevisionCard::PhonicsRevisionCard(const PhonicsRevisionCard& other)
    : CloneableWrapper(other), _activity(other._activity) {}
PhonicsRevisionCard::~PhonicsRevisionCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PhonicsRevisionCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::PhonicsRevision::PhonicsRevisionCard);
}

void PhonicsRevisionCard::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] { Tapped(); });
}

// The grapheme is looked for before anything on the card changes, so a refused card keeps its old
// name, clips and text; CreateCards deletes it. Missing parts of the word count as empty strings.
bool PhonicsRevisionCard::SetAsElement(const PhonicsWordListActivityData::WordWithPhonic& word,
                                       const AssetContainer& assets) {
    const std::string text = word && word->Word ? word->Word->Text().value_or(std::string()) : std::string();
    const auto grapheme =
        word && word->Phonic && word->Phonic->Grapheme ? word->Phonic->Grapheme->Symbol : std::string();
    bool found = false;
    const auto emphasised =
        DigitalActivities::Common::EmphasiseGrapheme(text, grapheme, GraphemeColour, &found);
    if (!found) {
        Tech::General::Log::Error(std::string(PhonicsRevisionActivity::LogPrefix) +
                                  " Cannot highlight the grapheme " + grapheme + " in the word " + text);
        return false;
    }
    SetSceneNodeName("PhonicsCheckCard_" + text);
    auto wordAssets = word->Word ? Detail::WordIn(assets, *word->Word) : nullptr;
    auto phoneme = word->Phonic ? Detail::PhonemeIn(assets, *word->Phonic) : nullptr;
    // A clip that is not found stays null, and Playback then passes over that sound.
    _wordClip = wordAssets ? wordAssets->AudioClip : nullptr;
    _phonemeClip = phoneme ? phoneme->AudioClip : nullptr;
    if (_layout) {
        if (auto* shown = _layout->Word.Get())
            shown->SetText(emphasised);
        if (auto* symbol = _layout->Grapheme.Get())
            symbol->SetText(grapheme);
        if (auto* image = _layout->Image.Get())
            image->SetSprite(PictureSprite(wordAssets));
    }
    return true;
}

// The old playback is deleted before the new one is made, whichever card it came from, so a second
// tap on the same card starts its word again from the beginning.
void PhonicsRevisionCard::Tapped() {
    auto* activity = _activity.Get();
    if (!activity || activity->IsDeleted() || IsDeleted())
        return;
    if (activity->CurrentPlay && !activity->CurrentPlay->IsDeleted())
        activity->CurrentPlay->Delete();
    // The playback belongs to the activity, so that a card deleted with its board stops too.
    auto play = activity->NewTransient("PhonicsRevisionCardPlay");
    // The routine gets a weak reference to its own transient, so it does not keep that transient
    // alive and can tell when it has been deleted.
    play->SetDependant(
        NewCoroutine(&PhonicsRevisionCard::Playback, this, Engine::Weak<Tech::Flow::Transient>(play)));
    _play = play.Get();
    activity->CurrentPlay = play;
}

bool PhonicsRevisionCard::Playing() const {
    auto* play = _play.Get();
    return play && !play->IsDeleted();
}

Routine PhonicsRevisionCard::Playback(Engine::Weak<Tech::Flow::Transient> play) {
    Engine::TweenOptions bounce;
    bounce.Time = BounceTime;
    // The bounce is not waited for, so the word starts while the card is still moving.
    Engine::Tweener::PunchScale(SceneNode(), glm::vec3(0.12f), bounce);
    auto scope = Engine::Ref<Tech::Vexel::Scope>(&GetScope());
    // Each sound stops when the playback is deleted, by another card's tap or the board's end.
    if (_wordClip && play.Get())
        co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClipFunc(scope, _wordClip, nullptr, play.Lock());
    // The pause is kept even if a clip is missing: with neither clip the playback still lasts 0.4
    // seconds.
    co_yield SoundGap;
    if (_phonemeClip && play.Get())
        co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClipFunc(scope, _phonemeClip, nullptr,
                                                                     play.Lock());
    // Ending its own transient is what makes Playing false after the last sound. If a later tap
    // has already deleted it, there is nothing left to do.
    if (auto* own = play.Get(); own && !own->IsDeleted())
        own->Delete();
}

std::string PhonicsRevisionCard::WordText() const {
    auto* text = _layout ? _layout->Word.Get() : nullptr;
    return text ? text->GetText() : std::string();
}

std::string PhonicsRevisionCard::GraphemeText() const {
    auto* text = _layout ? _layout->Grapheme.Get() : nullptr;
    return text ? text->GetText() : std::string();
}

} // namespace Client::Activities::Activities2D::PhonicsRevision

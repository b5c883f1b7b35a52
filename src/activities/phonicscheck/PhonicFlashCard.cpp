/*
 * Builds a card with a picture and a word whose first sound is marked, and speaks the word when
 * tapped. LoadInternal fetches a queue of sounds and pauses, PostInstantiate fills the layout and
 * gathers the texts that can swell, and a tap runs PlayPhonospell through the queue. The running
 * coroutine and its current sound are held weakly in a SoundingOut, which cards may share, so that
 * a tap on one stops another.
 */
#include "activities/phonicscheck/PhonicFlashCard.h"

#include "activities/common/SpokenClips.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "app/widgets/TeacherDashboardButton.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::DigitalActivities::PhonicsCheck {

using GameWorld::Learning::Assets::AudioQueueItem;
using GameWorld::Learning::Assets::PhonoSpellingQueueLoader;
using Orvane::Curriculum::Data::Objects::CurriculumPhonic;
using Orvane::Curriculum::Data::Objects::CurriculumWord;

namespace {

/// One item of the queue: a pause is waited out, a sound is heard to its end, and stopping the
/// sounding out stops the sound under way.
Tech::Flow::Routine PlayItem(AudioQueueItem item, Engine::Ref<Tech::Vexel::Scope> scope,
                             std::shared_ptr<SoundingOut> soundingOut) {
    // A sound without a clip is treated like a pause, so the rest of the queue keeps its timing.
    if (item.Type == AudioQueueItem::QueuedAudioType::Pause || !item.Clip) {
        co_yield item.Duration;
        co_return;
    }
    auto sound = Client::Activities::Common::PlayClipOnce(*scope, item.Clip);
    // Noted before the wait, so that Abort can reach the sound while it is still playing.
    soundingOut->Sound = Engine::Weak<Tech::Flow::Transient>(sound.Get());
    co_yield sound;
}

constexpr float PulseScale = 1.25f;
constexpr float PulseTime = 0.25f;

Engine::TweenOptions Linear(float time) {
    Engine::TweenOptions options;
    options.Time = time;
    options.Ease = Engine::EaseType::Linear;
    return options;
}

} // namespace

PhonicFlashCard::PhonicFlashCard(Tech::Vexel::Scope& scope, WordElement word,
                                 Engine::Ref<Engine::Texture> picture, int32_t emphasisIndex)
    : CloneableWrapper(scope), Word(std::move(word)), _elementImage(std::move(picture)),
      _emphasisIndex(emphasisIndex) {}
// The layout and the texts are left out because they belong to one card's own scene node;
// PostInstantiate makes them for the clone. The SoundingOut is shared with the original, so the
// two silence each other until ShareSoundingOut gives one of them another.
PhonicFlashCard::PhonicFlashCard(const PhonicFlashCard& other)
    : CloneableWrapper(other), Word(other.Word), _phonospellAudioQueue(other._phonospellAudioQueue),
      _elementImage(other._elementImage), _emphasisIndex(other._emphasisIndex),
      _soundingOut(other._soundingOut) {}
PhonicFlashCard::~PhonicFlashCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PhonicFlashCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::PhonicsCheck::UIs::PhonicFlashCard);
}

// The pointer is borrowed from Word and must not outlive it.
const CurriculumPhonic* PhonicFlashCard::FirstPhonic() const {
    const auto& phonics = Word.Target().Phonics();
    return phonics && !phonics->empty() ? phonics->front().Get() : nullptr;
}

std::string PhonicFlashCard::WordText() const { return Word.Target().Text().value_or(""); }

Tech::Flow::Routine PhonicFlashCard::LoadInternal() {
    co_yield Physical::LoadInternal();
    // A word without phonics has no first sound to stress: it is sounded out plainly.
    const int32_t emphasis = FirstPhonic() ? _emphasisIndex : -1;
    PhonoSpellingQueueLoader loader(&GetScope());
    auto queue = loader.LoadPhonicAudioQueue(Engine::Ref<CurriculumWord>(&Word.Target()), emphasis);
    co_yield queue;
    // If no queue arrives the card still loads and keeps the queue it had, which is empty for a
    // new card, so that a tap plays nothing.
    if (queue->Available())
        _phonospellAudioQueue = queue->Value();
}

void PhonicFlashCard::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    if (_layout->ElementImage)
        _layout->ElementImage->SetTexture(_elementImage);
    _layout->Button->OnClick.Add(this, [this] { HandleClick(); });
    _texts = CreateTexts();
    SetExampleText();
    const Engine::Color outline{199 / 255.0f, 199 / 255.0f, 199 / 255.0f, 1};
    for (auto* text : {_layout->ExampleText.Get(), _layout->GrapheneText.Get()})
        if (auto* effect = text ? text->Owner().GetComponent<Engine::UI::Outline>() : nullptr)
            effect->SetEffectColor(outline);
    // The whole word goes last. With a grapheme the list is grapheme, word, so text index 0 swells
    // the grapheme and 1 the word; without one the word is the only entry and takes every index.
    _texts.emplace_back(&_layout->ExampleText->Owner());
}

std::vector<Engine::Weak<Engine::SceneObject>> PhonicFlashCard::CreateTexts() {
    const auto* phonic = FirstPhonic();
    if (!phonic || !phonic->Grapheme)
        return {};
    _layout->GrapheneText->SetText(phonic->Grapheme->Symbol);
    return {Engine::Weak<Engine::SceneObject>(&_layout->GrapheneText->Owner())};
}

std::string PhonicFlashCard::MarkFirstSound(const std::string& word, const std::string& letters) {
    // Searching for an empty string would succeed at position 0 and wrap nothing in tags, so empty
    // letters count as not found. The match is by exact bytes: "sh" is found at 0 in "ship" and at
    // 2 in "fish", but not in "Ship", which comes back plain.
    const auto at = letters.empty() ? std::string::npos : word.find(letters);
    if (at == std::string::npos)
        return word;
    return word.substr(0, at) + "<b><#000000>" + letters + "</color></b>" + word.substr(at + letters.size());
}

void PhonicFlashCard::SetExampleText() {
    const auto* phonic = FirstPhonic();
    const std::string text = WordText();
    _layout->ExampleText->Owner().SetName(text);
    if (!phonic || !phonic->Grapheme) {
        // Without phonics there is no first sound to show: the plain word stands alone.
        _layout->GrapheneText->Owner().SetActive(false);
        _layout->ExampleText->SetText(text);
        return;
    }
    _layout->ExampleText->SetText(MarkFirstSound(text, phonic->Grapheme->Symbol));
}

float PhonicFlashCard::TextSize() const { return _layout ? _layout->ExampleText->FontSize() : 0.0f; }
void PhonicFlashCard::SetTextSize(float size) {
    if (_layout)
        _layout->ExampleText->SetFontSize(size);
}
void PhonicFlashCard::SetTextAutoSizeEnabled(bool enabled) {
    if (_layout)
        _layout->ExampleText->SetEnableAutoSizing(enabled);
}

// A weak reference can still lead to an object already marked deleted, so both are checked.
Tech::Flow::Transient* SoundingOut::Current() const {
    auto* play = Play.Get();
    return play && !play->IsDeleted() ? play : nullptr;
}

// The coroutine goes before its sound, so nothing is left waiting on the sound when that is
// deleted. Calling this when all is quiet does no harm.
void SoundingOut::Abort() {
    if (auto* play = Current())
        play->Delete();
    Play = {};
    if (auto* sound = Sound.Get(); sound && !sound->IsDeleted())
        sound->Delete();
    Sound = {};
}

void PhonicFlashCard::HandleClick() {
    // Comes before the new coroutine is noted, because Play has room for one and overwriting it
    // would leave the old one running out of reach.
    _soundingOut->Abort();
    // The coroutine holds a strong reference to the card, since it works on the card's members
    // between waits.
    auto play = GetScope().NewCoroutine(
        [self = Engine::Ref<PhonicFlashCard>(this)] { return self->PlayPhonospell(); });
    _soundingOut->Play = Engine::Weak<Tech::Flow::Transient>(play.Get());
    // A play stopped in the middle of a pulse would leave a text larger than it was, so the texts
    // that still exist go back to scale 1.
    play->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        for (auto& text : _texts)
            if (auto* object = text.Get())
                object->GetTransform().SetLocalScale(glm::vec3(1));
    });
}

Tech::Flow::Routine PhonicFlashCard::PlayPhonospell() {
    auto queue = _phonospellAudioQueue;
    Engine::Ref<Tech::Vexel::Scope> scope(&GetScope());
    for (auto& item : queue) {
        Engine::Weak<Engine::SceneObject> text;
        // An index of -1 means that no text goes with the sound. Others wrap round the list: with
        // 2 texts, index 3 picks the text at 1.
        if (item.Type != AudioQueueItem::QueuedAudioType::Pause && item.TextIndex != -1 && !_texts.empty())
            text = _texts[static_cast<size_t>(item.TextIndex) % _texts.size()];
        if (!text.Get()) {
            co_yield PlayItem(item, scope, _soundingOut);
            continue;
        }
        // The swelling is started but not waited for, so it runs alongside the sound. After the
        // sound come two waits of 0.25, one before the shrinking and one during it: a sound
        // lasting 0.5 holds up the queue for 1.0 in all.
        Engine::Tweener::ScaleTo(*text.Get(), glm::vec3(PulseScale), Linear(PulseTime));
        co_yield PlayItem(item, scope, _soundingOut);
        co_yield PulseTime;
        // Looked up again, because the text may have been destroyed during the waits.
        if (auto* still = text.Get())
            Engine::Tweener::ScaleTo(*still, glm::vec3(1), Linear(PulseTime));
        co_yield PulseTime;
    }
}

// With a shared SoundingOut this also stops a play begun by another card of the set.
void PhonicFlashCard::Destroy() {
    _soundingOut->Abort();
    Physical::Destroy();
}

} // namespace Client::Activities::DigitalActivities::PhonicsCheck

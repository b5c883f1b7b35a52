#pragma once

#include "activities/WordListActivityData.h"

#include "learning/assets/PhonoSpellingQueueLoader.h"

#include "framework/scene/Physical.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
class Texture;
} // namespace Engine
namespace Client::Layouts::Activities::DigitalActivities::PhonicsCheck::UIs::PhonicFlashCard {
class PhonicFlashCardLayout;
}

namespace Client::Activities::DigitalActivities::PhonicsCheck {

/// A word's card in the phonics checks: its picture, its letters and the word written under
/// them. A tap sounds the word out, each written part swelling while its sound plays; one card
/// speaks at a time across the whole check.
/// The sounding out of one set of cards: one at a time, a new one stopping the one before. The
/// cards of a check share theirs, and it goes with them.
struct SoundingOut {
    Engine::Weak<Tech::Flow::Transient> Play;
    Engine::Weak<Tech::Flow::Transient> Sound;

    /// The sounding out under way; none when quiet.
    Tech::Flow::Transient* Current() const;
    /// Stops the sounding out and the sound it is saying.
    void Abort();
};

class PhonicFlashCard : public Tech::Vexel::CloneableWrapper<PhonicFlashCard, Tech::Vexel::Physical> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::PhonicsCheck::UIs::PhonicFlashCard::PhonicFlashCardLayout;

    /// An emphasis index of 0 stresses the first sound, -1 none.
    PhonicFlashCard(Tech::Vexel::Scope& scope, WordElement word, Engine::Ref<Engine::Texture> picture,
                    int32_t emphasisIndex);
    PhonicFlashCard(const PhonicFlashCard& other);
    ~PhonicFlashCard() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    WordElement Word;
    const Layout& GetLayout() const { return *_layout; }
    const std::vector<Engine::Weak<Engine::SceneObject>>& Texts() const noexcept { return _texts; }
    float TextSize() const;
    void SetTextSize(float size);
    void SetTextAutoSizeEnabled(bool enabled);
    /// Sounds out with the other cards of its set, one at a time (alone, a card has its own).
    void ShareSoundingOut(std::shared_ptr<SoundingOut> shared) { _soundingOut = std::move(shared); }
    void HandleClick();
    /// The word with the first place its first sound's letters stand in bold black; the plain
    /// word when it has no such letters or does not hold them.
    static std::string MarkFirstSound(const std::string& word, const std::string& letters);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;
    void Destroy() override;
    virtual Tech::Flow::Routine PlayPhonospell();
    virtual std::vector<Engine::Weak<Engine::SceneObject>> CreateTexts();
    virtual void SetExampleText();
    /// The word's first phonic; none for a word without phonics.
    const Orvane::Curriculum::Data::Objects::CurriculumPhonic* FirstPhonic() const;
    std::string WordText() const;

    std::unique_ptr<Layout> _layout;

private:
    GameWorld::Learning::Assets::AudioQueue _phonospellAudioQueue;
    Engine::Ref<Engine::Texture> _elementImage;
    std::vector<Engine::Weak<Engine::SceneObject>> _texts;
    int32_t _emphasisIndex;
    std::shared_ptr<SoundingOut> _soundingOut = std::make_shared<SoundingOut>();
};

} // namespace Client::Activities::DigitalActivities::PhonicsCheck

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
    /// Stops the word being sounded out, whichever card says it.
    static void AbortCurrentPlay();
    /// The sounding out under way on any card; none when quiet.
    static Tech::Flow::Transient* CurrentPlay();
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
};

} // namespace Client::Activities::DigitalActivities::PhonicsCheck

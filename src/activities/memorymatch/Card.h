#pragma once

#include "activities/memorymatch/MemoryMatchGridCoordinates.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"
#include "engine/core/Guid.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Layouts::Activities::MemoryMatch::Card {
class CardLayout;
}

namespace Client::Activities::Activities2D::MemoryMatch {

class MemoryMatchActivity;

namespace Physicals {

/// One memory card: a back with a friend's face and a front with a picture or a word. A
/// completed press on a face-down card (down and up over it while the game has the focus)
/// asks the game to turn it; a press on a face-up card says its word.
class Card : public Tech::Vexel::CloneableWrapper<Card, Tech::Vexel::Physical2D> {
public:
    enum class CardState : int32_t { FaceDown = 0, FaceUp = 1, FaceDownPressedIn = 2 };

    explicit Card(Tech::Vexel::Scope& scope);
    Card(const Card& other);
    ~Card() override;

    int32_t PairID = 0;
    Engine::Event<Card&> OnFlipCardInteraction;
    GridCoordinates Coordinates{-1, -1};
    CardState CurrentState = CardState::FaceDown;
    bool IsPlayingAudio = false;
    Engine::Guid Guid;
    /// Deleted without the burst's sound: a card made only to measure a word.
    bool QuietDelete = false;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void InitializeCard(MemoryMatchActivity& activity, Engine::Ref<Engine::Sprite> cardBackIcon,
                        std::string name, int32_t pairID, Engine::Ref<Engine::Sound::AudioClip> audio,
                        Engine::Ref<Engine::Sprite> frontSprite, Engine::Ref<Engine::Sprite> cardBackBG,
                        float fontSize);
    /// Sizes the backs, the collider and the word's box for a cell, keeping the rounded edges.
    void PrepareScale(glm::vec2 multiplier);
    /// Leaves the face-down card's back undrawn, or draws it again: a card lying under another
    /// in the deck.
    void SetBackDrawn(bool drawn);
    Tech::Flow::Routine FlipCard();
    Tech::Flow::Routine UnFlipCard();
    Tech::Flow::Routine DisplayCard(bool show);
    Engine::Ref<Tech::Flow::Coroutine> StartDisplayCard(bool show);
    Tech::Flow::Routine GrowPlaySoundThenShrink(bool shouldPlaySound);
    /// Says the word once; what to wait on.
    Engine::Ref<Tech::Flow::Transient> PlaySound();
    /// The font size that fits the card's word, a little smaller.
    float GetAutoTextSize();
    const std::string& Name() const noexcept { return _cardName; }
    bool ShowsWord() const noexcept { return !_cardName.empty() && !_frontImage; }
    static bool IsPair(const Card& a, const Card& b) { return a.Guid != b.Guid && a.PairID == b.PairID; }
    std::string ToString() const override;

protected:
    /// The pointer's press and release over the card, as the 2D input and the autoplay send them.
    void OnMouseDown() override;
    void OnMouseUp() override;
    /// The end of a press on the card, wherever it was released.
    void OnMouseUpIgnoringRaycast() override;
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    bool InFocus() const;
    void SetOriginalScale();
    void SetNonStretchingScale(glm::vec2 multiplier);
    void InitializeVisuals();
    void StopAudioRoutineIfPlaying();
    void UndoPressIn();

    Engine::Ref<Tech::FMOD::FMODEvent> _flipSound, _destroySound, _shrinkSound;
    Engine::Weak<MemoryMatchActivity> _activity;
    Engine::Ref<Tech::Flow::Transient> _currentAudioRoutine;
    std::shared_ptr<Layouts::Activities::MemoryMatch::Card::CardLayout> _layout;
    Engine::Ref<Engine::Sprite> _frontImage, _cardBackBG, _cardBackIcon;
    glm::vec3 _originalCardScale{1};
    glm::vec2 _originalColliderScale{0}, _originalCardSize{0}, _originalTextSize{0};
    glm::vec3 _originalIconScale{1};
    float _originalFontScale = 1;
    Engine::Ref<Engine::Sound::AudioClip> _audioClip;
    std::string _cardName;
    float _cardFontSize = -1;
    Engine::Ref<Tech::Flow::Coroutine> _pressedDownRoutine;
};

} // namespace Physicals
} // namespace Client::Activities::Activities2D::MemoryMatch

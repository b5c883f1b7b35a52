#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Sprite;
}
namespace Engine::UI {
class RectTransform;
}
namespace GameWorld::Learning::Assets {
class WordAssets;
}
namespace Client::Layouts::Activities::DigitalActivities::VocabCheck::Physicals {
namespace Card {
class CardLayout;
}
namespace Socket {
class SocketLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::VocabCheck::Physicals

namespace Client::Activities::DigitalActivities::VocabCheck {

/// The tuning of the vocab check.
struct VocabCheckActivitySettings {
    static constexpr float GlobalFadeTime = 0.3f;
    static constexpr int32_t MaxRounds = 5;
    static constexpr int64_t TimeBetweenRounds = 750;
    static constexpr float CardSize = 150;
    static constexpr float CardRotationRange = 7.0f;
    static constexpr float CardReturnTime = 0.2f;
    static constexpr float MaxDistanceForAnswerSubmission = 0.7f;
    static constexpr float SmallDragAmount = 0.8f;
    static constexpr int32_t WordsPerRound = 4;
};

} // namespace Client::Activities::DigitalActivities::VocabCheck

namespace Client::Activities::DigitalActivities::VocabCheck::Physicals {

/// A picture the child drags onto the socket of its word. It stands tilted in its holder,
/// turns upright when picked up and is draggable until it sits in its socket.
class Card : public Tech::Vexel::CloneableWrapper<Card, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::DigitalActivities::VocabCheck::Physicals::Card::CardLayout;

    explicit Card(Tech::Vexel::Scope& scope);
    Card(const Card& other);
    ~Card() override;

    bool Draggable = true;
    /// The document ID of the card's word.
    std::string ID;
    Engine::Event<Card&> DragStarted;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetRotation(float degrees);
    float OriginalRotation() const noexcept { return _originalRotation; }
    void SetSprite(Engine::Ref<Engine::Sprite> sprite);
    void ApplyColour(Engine::Color colour);
    /// In its socket for good: no longer draggable.
    void AttachToSocket(Engine::UI::RectTransform& rect);
    /// Back to its holder, tilted as before; draggable again once there.
    Tech::Flow::Routine ResetPosition();
    Engine::UI::RectTransform* Rect() const;
    /// The pointer-down of a press, as the card's listener reports it.
    void PointerDown();

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
    float _originalRotation = 0;
};

/// The place of one word: pressed, it says its word; it takes the word's card once.
class Socket : public Tech::Vexel::CloneableWrapper<Socket, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::DigitalActivities::VocabCheck::Physicals::Socket::SocketLayout;

    explicit Socket(Tech::Vexel::Scope& scope);
    Socket(const Socket& other);
    ~Socket() override;

    bool CanReceiveAnswer = true;
    /// The word being said, or none.
    Engine::Ref<Tech::Flow::Transient> AudioCoro;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetData(Engine::Ref<GameWorld::Learning::Assets::WordAssets> data, Tech::Vexel::Scope& round);
    void PlayAudio();
    void RecievedCorrectAnswer();
    void ApplyColour(Engine::Color colour);
    std::string ID() const;
    Engine::UI::RectTransform* Rect() const;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
    Engine::Ref<GameWorld::Learning::Assets::WordAssets> _data;
    Engine::Weak<Tech::Vexel::Scope> _roundScope;
    Engine::Color _startingColour{1, 1, 1, 1};
};

} // namespace Client::Activities::DigitalActivities::VocabCheck::Physicals

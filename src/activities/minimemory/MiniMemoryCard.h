#pragma once

#include "activities/WordListActivityData.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <memory>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::DigitalActivities::MiniMemory::Physicals::MiniMemoryCard {
class MiniMemoryCardLayout;
}

namespace Client::Activities::DigitalActivities::MiniMemory::Physicals {

/// A picture card of mini memory: its face shows the word's picture, its back one of the
/// coloured backs. The "Card" child is what turns; a tap is reported through OnClick while the
/// card listens for collisions.
class MiniMemoryCard : public Tech::Vexel::CloneableWrapper<MiniMemoryCard, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::MiniMemory::Physicals::MiniMemoryCard::MiniMemoryCardLayout;

    /// Seconds of a turn.
    static constexpr float CardRotateTime = 0.65f;

    explicit MiniMemoryCard(Tech::Vexel::Scope& scope);
    MiniMemoryCard(const MiniMemoryCard& other);
    ~MiniMemoryCard() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    WordElement AssociatedLearningData;
    /// A tap; the round replaces its handlers as it goes on.
    Engine::Event<> OnClick;

    /// Every renderer of the card draws in the same order: the nearer face covers the other.
    void ResetSortingOrders();
    void SetCardBackImage(Engine::Ref<Engine::Sprite> sprite);
    void SetImage(Engine::Ref<Engine::Sprite> sprite);
    void SetLearningData(WordElement word) { AssociatedLearningData = std::move(word); }
    /// Shows or hides all of the card's renderers at once.
    void SetRenderersEnabled(bool enabled);
    /// Turns the card about the vertical axis with no tween: its face (0) or its back (180)
    /// towards the viewer.
    void FaceAt(float degrees);
    /// Turns the face towards the viewer over CardRotateTime; the transient ends with the turn.
    Engine::Ref<Tech::Flow::Transient> RotateCardToShow();
    Engine::Ref<Tech::Flow::Transient> RotateCardToHide();
    /// The card's turn about the vertical axis now, in degrees within 0 and 360.
    float FacingDegrees() const;
    const Layout* GetLayout() const noexcept { return _layout.get(); }

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    Engine::Ref<Tech::Flow::Transient> RotateTo(float degrees);

    std::shared_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::MiniMemory::Physicals

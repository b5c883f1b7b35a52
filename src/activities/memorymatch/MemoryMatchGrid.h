#pragma once

#include "activities/memorymatch/MemoryMatchGridCoordinates.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace Client::Activities::Activities2D::MemoryMatch {

namespace Physicals {
class Card;
}

/// The board of one deal: cells of equal size centred on the origin, a square as high as the
/// view, row 0 at the top. The cards are shuffled into it when it is made.
class MemoryMatchGrid {
public:
    using Card = Physicals::Card;

    /// Throws when the cards do not fill the board exactly.
    MemoryMatchGrid(int32_t xSize, int32_t ySize, std::vector<Engine::Ref<Card>> cards, float screenSize);

    int32_t XSize() const noexcept { return _xSize; }
    int32_t YSize() const noexcept { return _ySize; }
    int32_t RemainingCards() const noexcept { return _remainingCards; }
    bool HasCards() const noexcept { return _remainingCards > 0; }
    float TargetXScale() const noexcept { return _targetXScale; }
    float TargetYScale() const noexcept { return _targetYScale; }

    /// Every slot, column after column, top to bottom; empty slots too.
    std::vector<Engine::Ref<Card>> AllCards() const;
    /// Every card still there that is not deleted, in the order of AllCards.
    void ApplyToAll(const std::function<void(Card&)>& action) const;
    /// The cards still there, row after row from the top, each row from the left.
    std::vector<Engine::Ref<Card>> CardsByRow() const;
    glm::vec3 GetTargetPosition(GridCoordinates coordinates);
    Engine::Ref<Card> GetCard(GridCoordinates coordinates) const;
    Engine::Ref<Card> RemoveCard(Card& card);
    Engine::Ref<Card> RemoveCard(GridCoordinates coordinates);
    /// The other card of the pair; throws when it is not on the board.
    Engine::Ref<Card> GetPair(const Card& card) const;

private:
    int32_t _xSize;
    int32_t _ySize;
    int32_t _remainingCards;
    std::vector<std::vector<Engine::Ref<Card>>> _cardGrid;
    bool _didSetDefaultSizing = false;
    float _horizontalSpacing = 0, _verticalSpacing = 0, _leftSide = 0, _topSide = 0;
    float _targetXScale = 1, _targetYScale = 1;
    float _gridWidth, _gridHeight;
};

} // namespace Client::Activities::Activities2D::MemoryMatch

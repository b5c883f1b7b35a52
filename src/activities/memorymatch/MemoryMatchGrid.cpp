/*
 * Deals the cards at random into a grid of columns and answers where each slot lies and what is in
 * it. The constructor fixes the grid's shape; afterwards RemoveCard empties slots without closing
 * the gaps, so a card's Coordinates stay valid and lookups must expect null slots. The count of
 * remaining cards changes only through RemoveCard.
 */
#include "activities/memorymatch/MemoryMatchGrid.h"

#include "activities/memorymatch/Card.h"

#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace Client::Activities::Activities2D::MemoryMatch {

MemoryMatchGrid::MemoryMatchGrid(int32_t xSize, int32_t ySize, std::vector<Engine::Ref<Card>> cards,
                                 float screenSize)
    : _xSize(xSize), _ySize(ySize), _gridWidth(screenSize), _gridHeight(screenSize) {
    // The product is taken in size_t, so it cannot overflow 32 bits, and the sizes are checked
    // here before anything divides by them.
    if (static_cast<size_t>(xSize) * static_cast<size_t>(ySize) != cards.size() || xSize <= 0 || ySize <= 0)
        throw Engine::InvalidOperationError(
            Engine::Format("[Memory Match] Grid size ({0}) and number of cards ({1}) were different",
                           xSize * ySize, cards.size()));
    // This comes to screenSize / xSize, the same figure as the column spacing: with a size of 10
    // and 2 columns, (10 - 2) / 2 + 1 = 5.
    _targetXScale = (screenSize - xSize) / xSize + 1;
    _targetYScale = (screenSize - ySize) / ySize + 1;
    _remainingCards = static_cast<int32_t>(cards.size());
    _cardGrid.assign(xSize, std::vector<Engine::Ref<Card>>(ySize));
    for (int32_t y = 0; y < ySize; ++y)
        for (int32_t x = 0; x < xSize; ++x) {
            auto card = Tech::General::Rand::PopRandom(cards);
            card->PrepareScale({_targetXScale, _targetYScale});
            card->Coordinates = {x, y};
            _cardGrid[x][y] = card;
        }
    // A separate pass once every slot is filled, so the stacking follows the slots and not the
    // random deal.
    for (auto& column : _cardGrid)
        for (auto& card : column)
            Tech::Vexel::Physical2DExtensions::BringToFront(*card);
}

std::vector<Engine::Ref<Physicals::Card>> MemoryMatchGrid::AllCards() const {
    std::vector<Engine::Ref<Card>> all;
    for (const auto& column : _cardGrid)
        for (const auto& card : column)
            all.push_back(card);
    return all;
}

// Walks the copy made by AllCards, so the action may remove cards from the grid without upsetting
// the loop.
void MemoryMatchGrid::ApplyToAll(const std::function<void(Card&)>& action) const {
    for (const auto& card : AllCards())
        if (card && !card->IsDeleted())
            action(*card);
}

std::vector<Engine::Ref<Physicals::Card>> MemoryMatchGrid::CardsByRow() const {
    std::vector<Engine::Ref<Card>> cards;
    for (int32_t y = 0; y < _ySize; ++y)
        for (int32_t x = 0; x < _xSize; ++x)
            if (auto& card = _cardGrid[x][y]; card && !card->IsDeleted())
                cards.push_back(card);
    return cards;
}

// The sizes are worked out on the first call and kept. The half spacing moves from a cell's edge
// to its centre: with a width of 10 and 2 columns the spacing is 5, the left side -5, and the
// centres are -2.5 and 2.5.
glm::vec3 MemoryMatchGrid::GetTargetPosition(GridCoordinates at) {
    if (!_didSetDefaultSizing) {
        _horizontalSpacing = _gridWidth / _xSize;
        _verticalSpacing = _gridHeight / _ySize;
        _leftSide = -(_horizontalSpacing * _xSize * 0.5f);
        _topSide = _verticalSpacing * _ySize * 0.5f;
        _didSetDefaultSizing = true;
    }
    return {_leftSide + _horizontalSpacing * at.x + _horizontalSpacing * 0.5f,
            _topSide - _verticalSpacing * at.y - _verticalSpacing * 0.5f, 0};
}

// Coordinates off the board throw from at(); a slot already emptied gives null.
Engine::Ref<Physicals::Card> MemoryMatchGrid::GetCard(GridCoordinates at) const {
    return _cardGrid.at(at.x).at(at.y);
}

Engine::Ref<Physicals::Card> MemoryMatchGrid::RemoveCard(Card& card) { return RemoveCard(card.Coordinates); }

Engine::Ref<Physicals::Card> MemoryMatchGrid::RemoveCard(GridCoordinates at) {
    auto card = std::move(_cardGrid.at(at.x).at(at.y));
    _cardGrid[at.x][at.y] = nullptr;
    // Only a slot that held a card lowers the count, so removing the same slot twice returns null
    // and counts once.
    if (card)
        --_remainingCards;
    return card;
}

Engine::Ref<Physicals::Card> MemoryMatchGrid::GetPair(const Card& card) const {
    // The Guid test keeps the card from being found as its own partner, since both share the
    // PairID.
    for (const auto& other : AllCards())
        if (other && other->Guid != card.Guid && other->PairID == card.PairID)
            return other;
    throw Engine::InvalidOperationError("[Grid] Could not locate a pair");
}

} // namespace Client::Activities::Activities2D::MemoryMatch

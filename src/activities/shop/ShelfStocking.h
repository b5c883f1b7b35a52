#pragma once

#include "activities/shop/levelgen/GridPiece.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Client::Activities::OrvaneMart {

class ItemTracker;

/// One shelf piece as the stocking sees it: where it stands, how many items it holds, and the
/// word (an index into the play's words) it stocks, if any.
struct ShelfSpawning {
    Engine::Weak<GridPiece> Piece;
    glm::vec3 Position{0};
    int32_t ItemPositions = 0;
    std::optional<size_t> Word;
};

/// A word's first shelf and the shelves it grew onto, nearest first, until it has as many
/// item positions as it wants or no free shelf is left.
class WordRoot {
public:
    /// Gives the root shelf the word.
    WordRoot(size_t shelf, size_t word, int32_t desiredItems, std::vector<ShelfSpawning>& allSpawns);

    /// Takes at most one more shelf: the nearest one that no word has yet.
    void Grow(std::vector<ShelfSpawning>& allSpawns);
    /// Every item of the word standing on its shelves now wiggles once.
    void WiggleAllItems(const ItemTracker& items) const;

    size_t ShelfRoot;
    size_t Word;
    bool FinishedGrowing = false;
    /// The word's shelves, root first, then in the order taken.
    const std::vector<size_t>& Shelving() const noexcept { return _shelving; }
    /// Item positions still wanted; zero or less once enough are taken.
    int32_t ItemsToSpawn() const noexcept { return _itemsToSpawn; }

private:
    std::vector<size_t> _shelving;
    int32_t _itemsToSpawn;
    std::vector<size_t> _allShelvingByDistance;
};

/// Spreads the play's words over the store's shelving: one root shelf per word, kept apart
/// from the other roots (8 units, then 6, 4 and 2 for the words that found no place), then each
/// root grows onto its nearest free shelves, the roots taking turns.
namespace ShelfStocking {

constexpr int32_t MinItems = 3;
constexpr float RootSpacing = 8.0f;
constexpr float RootSpacingStep = 2.0f;

/// The shelves that can hold items, in a random order (each gets a random key; a stable sort
/// by key).
std::vector<ShelfSpawning> ShuffleShelves(const std::vector<Engine::Weak<GridPiece>>& shelving);

/// `wanted` holds, for each word in the order first met, how many of its items the play's
/// challenges ask for; every word wants at least `MinItems`. A word still without a root after
/// the closest pass gets no shelf: it is left out of the result.
std::vector<WordRoot> PlaceWords(std::vector<ShelfSpawning>& shelves, const std::vector<int32_t>& wanted);

} // namespace ShelfStocking

} // namespace Client::Activities::OrvaneMart

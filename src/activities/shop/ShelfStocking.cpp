/*
 * Decides which word each shelf stocks. ShuffleShelves makes the list of shelves, and PlaceWords
 * gives words a root shelf each and then lets the roots grow. Shelves are referred to by their
 * index in that list, so it must not be reordered or shortened while roots exist. A shelf's Word
 * marks it as taken, and all roots share that mark.
 */
#include "activities/shop/ShelfStocking.h"

#include "activities/shop/ItemTracker.h"

#include "framework/general/Rand.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <deque>

namespace Client::Activities::OrvaneMart {

namespace {
float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
} // namespace

void WordRoot::WiggleAllItems(const ItemTracker& items) const {
    for (auto* container : items.ItemsOf(*this))
        container->Wiggle();
}

WordRoot::WordRoot(size_t shelf, size_t word, int32_t desiredItems, std::vector<ShelfSpawning>& allSpawns)
    : ShelfRoot(shelf), Word(word), _shelving{shelf},
      _itemsToSpawn(desiredItems - allSpawns[shelf].ItemPositions) {
    // Nearest first; equal distances keep the shelves' order (sorting (distance, place) pairs).
    std::vector<std::pair<float, size_t>> keyed;
    for (size_t i = 0; i < allSpawns.size(); ++i)
        if (i != shelf)
            keyed.emplace_back(SquaredDistance(allSpawns[i].Position, allSpawns[shelf].Position), i);
    std::sort(keyed.begin(), keyed.end());
    for (const auto& key : keyed)
        _allShelvingByDistance.push_back(key.second);
    allSpawns[shelf].Word = word;
}

void WordRoot::Grow(std::vector<ShelfSpawning>& allSpawns) {
    if (_itemsToSpawn <= 0 || _allShelvingByDistance.empty()) {
        FinishedGrowing = true;
        return;
    }
    // The list is sorted by distance, so the first free shelf is the nearest. Shelves taken by
    // other words stay in it and are skipped.
    auto free = std::find_if(_allShelvingByDistance.begin(), _allShelvingByDistance.end(),
                             [&](size_t shelf) { return !allSpawns[shelf].Word; });
    if (free == _allShelvingByDistance.end()) {
        FinishedGrowing = true;
        return;
    }
    size_t shelf = *free;
    _allShelvingByDistance.erase(free);
    _shelving.push_back(shelf);
    _itemsToSpawn -= allSpawns[shelf].ItemPositions;
    allSpawns[shelf].Word = Word;
    FinishedGrowing = _itemsToSpawn < 1;
}

namespace ShelfStocking {

std::vector<ShelfSpawning> ShuffleShelves(const std::vector<Engine::Weak<GridPiece>>& shelving) {
    std::vector<ShelfSpawning> shelves;
    for (const auto& weak : shelving)
        if (GridPiece* piece = weak.Get())
            shelves.push_back({weak, piece->Owner().GetTransform().Position(),
                               static_cast<int32_t>(piece->ItemPositions.size()), std::nullopt});
    return Tech::General::Rand::ToRandomizedOrder(shelves);
}

std::vector<WordRoot> PlaceWords(std::vector<ShelfSpawning>& shelves, const std::vector<int32_t>& wanted) {
    std::vector<WordRoot> roots;
    std::vector<size_t> remaining(wanted.size());
    for (size_t i = 0; i < remaining.size(); ++i)
        remaining[i] = i;
    // The passes run at 8, 6, 4 and 2. Each starts again with the full list, since a shelf too
    // near before may now be far enough.
    for (float spacing = RootSpacing; spacing > 0 && !remaining.empty(); spacing -= RootSpacingStep) {
        std::deque<size_t> queue;
        for (size_t i = 0; i < shelves.size(); ++i)
            queue.push_back(i);
        std::vector<size_t> placed;
        for (size_t word : remaining) {
            std::optional<size_t> found;
            // A shelf turned down for one word is not kept for the next: roots are only added, so
            // it would still be too near in this pass.
            while (!queue.empty() && !found) {
                size_t shelf = queue.front();
                queue.pop_front();
                bool apart = std::all_of(roots.begin(), roots.end(), [&](const WordRoot& root) {
                    return root.ShelfRoot != shelf &&
                           SquaredDistance(shelves[shelf].Position, shelves[root.ShelfRoot].Position) >=
                               spacing * spacing;
                });
                if (apart)
                    found = shelf;
            }
            // The queue is used up, so the words after this one can't be placed in this pass
            // either.
            if (!found)
                break;
            roots.emplace_back(*found, word, std::max(MinItems, wanted[word]), shelves);
            placed.push_back(word);
        }
        std::erase_if(remaining, [&](size_t word) {
            return std::find(placed.begin(), placed.end(), word) != placed.end();
        });
    }
    // Growth waits until the roots are placed, so no word loses a root shelf to a neighbour's
    // growth. Each turn takes a shelf or finishes the root, so this ends. With 4 still wanted and
    // shelves of 3, two turns leave 1, then -2.
    while (
        !std::all_of(roots.begin(), roots.end(), [](const WordRoot& root) { return root.FinishedGrowing; }))
        for (auto& root : roots)
            root.Grow(shelves);
    return roots;
}

} // namespace ShelfStocking

} // namespace Client::Activities::OrvaneMart

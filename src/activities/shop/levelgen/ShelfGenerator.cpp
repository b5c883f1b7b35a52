/*
 * Turns shelf descriptions into placed shop pieces in two stages. The grouping stage joins
 * corners, then runs along rows, then runs up columns, and each step hands a shorter list to the
 * next. Merging writes the length into the Span of the description that stays and drops the
 * absorbed ones; the lists share these objects, so a Span set in one step is seen by later ones
 * and by the caller. The placing stage looks up a piece by type and Span, instantiates it under
 * the grid's origin and ties the description to it, which the later filters read.
 */
#include "activities/shop/levelgen/ShelfGenerator.h"

#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "framework/general/Rand.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <set>

namespace Client::Activities::OrvaneMart {

using Tech::General::Rand;

namespace {
bool Groupable(const ShelfData& shelf) {
    return std::find(std::begin(ShelfGrouper::GroupableShelves), std::end(ShelfGrouper::GroupableShelves),
                     shelf.Type) != std::end(ShelfGrouper::GroupableShelves);
}

bool FacesEastOrWest(const ShelfData& shelf) {
    return DirectionExtensions::IsHorizontal(shelf.FacingDirection);
}

void Remove(ShelfList& shelves, const Engine::Ref<ShelfData>& shelf) {
    if (auto it = std::find(shelves.begin(), shelves.end(), shelf); it != shelves.end())
        shelves.erase(it);
}
} // namespace

// The tileset decides how long a run may get: a length counts as possible when the resources
// return a piece for it.
bool ShelfGrouper::HasPiece(ShelfType type, int32_t length) const {
    return _resources.GetPiece(type, length) != nullptr;
}

ShelfList ShelfGrouper::GroupShelves(const ShelfList& descriptions) {
    return GroupVertically(GroupHorizontally(GroupCorners(descriptions)));
}

// Looks at the next list entry alone, which in row-major order is the right-hand neighbour if
// there is one. The caller's index is passed by reference because erasing the current entry shifts
// the list.
bool ShelfGrouper::PairHorizontally(ShelfList& shelves, int32_t& index) {
    if (index + 1 >= static_cast<int32_t>(shelves.size()))
        return false;
    auto d = shelves[static_cast<size_t>(index)];
    auto other = shelves[static_cast<size_t>(index) + 1];
    if (other->Type != ShelfType::Corner || other->Row != d->Row || other->Column != d->Column + 1)
        return false;
    // The facing decides which cell anchors the pair: facing West the left corner stays, otherwise
    // the right one does.
    if (d->FacingDirection == Direction::West) {
        d->Span = 2;
        shelves.erase(shelves.begin() + index + 1);
    } else {
        other->Span = 2;
        shelves.erase(shelves.begin() + index);
        // The surviving corner has slid into this slot, so stepping back cancels the caller's
        // increment. Without it the loop would skip an entry.
        --index;
    }
    return true;
}

bool ShelfGrouper::PairVertically(ShelfList& shelves, int32_t& index) {
    auto d = shelves[static_cast<size_t>(index)];
    // The corner one row up can be anywhere later in the list, so the whole list is searched.
    // Since it comes after the current entry in row-major order, erasing it leaves the index
    // valid.
    auto partner = std::find_if(shelves.begin(), shelves.end(), [&](const Engine::Ref<ShelfData>& shelf) {
        return shelf->Type == ShelfType::Corner && shelf->Column == d->Column && shelf->Row == d->Row + 1;
    });
    if (partner == shelves.end())
        return false;
    if (d->FacingDirection == Direction::South) {
        d->Span = 2;
        shelves.erase(partner);
    } else {
        (*partner)->Span = 2;
        shelves.erase(shelves.begin() + index);
        --index;
    }
    return true;
}

ShelfList ShelfGrouper::GroupCorners(const ShelfList& descriptions) {
    ShelfList shelves = descriptions;
    // The signed cast makes an empty list give -1, so the loop does not run. The last entry needs
    // no turn of its own, as partners are sought to the right or one row up, later in the list.
    for (int32_t i = 0; i < static_cast<int32_t>(shelves.size()) - 1; ++i) {
        const auto& d = shelves[static_cast<size_t>(i)];
        // A Span above 1 marks a corner that already took in a partner; pairing it again would
        // swallow a third.
        if (d->Type != ShelfType::Corner || (d->Span && *d->Span > 1))
            continue;
        // A corner with neighbours on both sides can pair either way, so the order of trying is
        // random and the first success ends the search.
        auto order = Rand::ToRandomizedOrder(std::vector<int32_t>{0, 1});
        for (int32_t pairing : order)
            if (pairing == 0 ? PairHorizontally(shelves, i) : PairVertically(shelves, i))
                break;
    }
    return shelves;
}

// Walks the input while erasing from a copy, so removals do not disturb the iteration. With edges
// at columns 4, 5 and 6 and pieces up to length 3, the first goes from Span 0 to 1, then takes in
// the others and ends at 3.
ShelfList ShelfGrouper::GroupHorizontally(const ShelfList& descriptions) {
    ShelfList result = descriptions;
    ClearCache();
    for (const auto& d : descriptions) {
        if (!Groupable(*d)) {
            ClearCache();
            continue;
        }
        if (!_startOfGroupData) {
            _startOfGroupData = d;
            d->Span = 0;
        }
        // Shelves facing sideways run up a column, so they end the row run here and get their Span
        // in GroupVertically.
        if (FacesEastOrWest(*d)) {
            ClearCache();
            continue;
        }
        auto& start = *_startOfGroupData;
        if (d->Type != start.Type || d->FacingDirection != start.FacingDirection)
            continue;
        // A run continues only into the next cell of the same row: the list also steps from the
        // end of one row to the start of the next, and a piece must not reach across the store.
        int32_t reach = start.Span.value_or(0);
        if (d.Get() != &start && (d->Row != start.Row || d->Column != start.Column + reach)) {
            _startOfGroupData = d;
            d->Span = 0;
        }
        // Fetched again because the check above may have made this shelf the start of a new run.
        auto& group = *_startOfGroupData;
        int32_t newSpan = group.Span.value_or(0) + 1;
        if (HasPiece(d->Type, newSpan)) {
            if (newSpan > 1)
                Remove(result, d);
            group.Span = newSpan;
        } else {
            ClearCache();
        }
    }
    ClearCache();
    return result;
}

ShelfList ShelfGrouper::GroupVertically(const ShelfList& descriptions) {
    ShelfList result = descriptions;
    std::set<const ShelfData*> handled;
    for (const auto& d : descriptions) {
        // A shelf already taken into a run below must not start one of its own.
        if (!Groupable(*d) || handled.contains(d.Get()) || !FacesEastOrWest(*d))
            continue;
        _startOfGroupData = d;
        d->Span = 1;
        handled.insert(d.Get());
        while (true) {
            // The next row wanted is the start row plus the length so far: a run from row 3 with
            // Span 2 looks for row 5.
            int32_t row = d->Row + *d->Span;
            auto found = std::find_if(
                descriptions.begin(), descriptions.end(), [&](const Engine::Ref<ShelfData>& shelf) {
                    return shelf->Column == d->Column && shelf->Row == row && shelf->Type == d->Type &&
                           shelf->FacingDirection == d->FacingDirection;
                });
            if (found == descriptions.end() || !HasPiece(d->Type, *d->Span + 1))
                break;
            Remove(result, *found);
            handled.insert(found->Get());
            d->Span = *d->Span + 1;
        }
        ClearCache();
    }
    return result;
}

namespace ShelfGenerator {

std::vector<GridPiece*> GenerateShelves(const LevelGenerationResources& resources, GridArea& grid,
                                        const ShelfList& descriptions) {
    std::vector<GridPiece*> pieces;
    for (const auto& description : descriptions)
        if (GridPiece* piece = CreateShelf(resources, grid, description))
            pieces.push_back(piece);
    return pieces;
}

// Returns null when the tileset has no matching piece, or when the placed object has no GridPiece;
// GenerateShelves leaves both out of its list.
GridPiece* CreateShelf(const LevelGenerationResources& resources, GridArea& grid,
                       const Engine::Ref<ShelfData>& description) {
    Engine::SceneObject* piece = resources.GetPiece(description->Type, description->Span);
    if (!piece) {
        Engine::Diagnostics::Report(Engine::Severity::Info, LogCategory,
                                    " No piece found for type " + std::string(ToString(description->Type)));
        return nullptr;
    }
    return InstantiatePiece(grid, description, *piece);
}

GridPiece* InstantiatePiece(GridArea& grid, const Engine::Ref<ShelfData>& description,
                            const Engine::SceneObject& piece) {
    glm::vec3 offset(0);
    int32_t span = description->Span.value_or(1);
    // Facing East or South, a long piece has its origin moved to the far end of its run: East with
    // Span 3 shifts by 2 along z. Corner pairs are exempt, since GroupCorners already chose the
    // cell that anchors them.
    if (span >= 2 && description->Type != ShelfType::Corner) {
        if (description->FacingDirection == Direction::East)
            offset = {0, 0, static_cast<float>(span - 1)};
        else if (description->FacingDirection == Direction::South)
            offset = {static_cast<float>(span - 1), 0, 0};
    }
    auto placed = Engine::SceneObject::Instantiate(
        piece, grid.GetCellPosition(description->Row, description->Column) + offset,
        DirectionExtensions::AsQuaternion(description->FacingDirection), grid.Origin());
    placed->SetName(description->ToString());
    auto* component = placed->GetComponent<GridPiece>();
    if (component)
        component->Data = description;
    return component;
}

// Needs item positions as well as a description, so a piece that was never given its Data is
// refused.
bool IsViableShelving(const GridPiece& piece) {
    if (piece.ItemPositions.empty() || !piece.Data)
        return false;
    switch (piece.Data->Type) {
    case ShelfType::End:
    case ShelfType::Corner:
    case ShelfType::Edge:
    case ShelfType::InvertedCorner:
    case ShelfType::SetPiece: return true;
    default: return false;
    }
}

std::vector<GridPiece*> FilterForViableShelving(const std::vector<GridPiece*>& pieces) {
    std::vector<GridPiece*> viable;
    for (GridPiece* piece : pieces)
        if (piece && IsViableShelving(*piece))
            viable.push_back(piece);
    return viable;
}

// Stricter than IsViableShelving: both corner kinds may hold items but offer no points of
// interest.
bool IsViableForPointsOfInterest(const GridPiece& piece) {
    if (piece.PointsOfInterest.empty() || !piece.Data)
        return false;
    auto type = piece.Data->Type;
    return type == ShelfType::End || type == ShelfType::Edge || type == ShelfType::SetPiece;
}

std::vector<Engine::SceneObject*> ExtractPointsOfInterest(const std::vector<GridPiece*>& pieces) {
    std::vector<Engine::SceneObject*> points;
    for (GridPiece* piece : pieces)
        if (piece && IsViableForPointsOfInterest(*piece))
            for (const auto& point : piece->PointsOfInterest)
                if (auto* object = point.Get())
                    points.push_back(object);
    return points;
}

} // namespace ShelfGenerator

} // namespace Client::Activities::OrvaneMart

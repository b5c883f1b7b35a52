/*
 * Builds one store by running the generators in a fixed order over a shared grid and gathers their
 * results in a LevelLayout. The stages work on one another through the cell types: reservations,
 * walkways and set pieces claim cells, then the shelving takes those that are still None, so
 * moving a stage changes what the later ones find free. Key points come from components inside the
 * static and essential pieces, and a missing one is logged without stopping the build. DumpGrid
 * turns the cell types into text.
 */
#include "activities/shop/levelgen/LevelLayout.h"

#include "activities/shop/levelgen/LevelGenerationResources.h"
#include "activities/shop/levelgen/SetPieceGenerator.h"
#include "activities/shop/levelgen/ShelfGenerator.h"

#include "framework/general/Rand.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart {

using Tech::General::Rand;

std::vector<std::string> LevelLayout::MissingKeyPoints() const {
    std::vector<std::string> missing;
    // The index doubles as the enum value, so the KeyPoint values must run from 0 without gaps and
    // stay within the array's length.
    for (size_t i = 0; i < KeyPoints.size(); ++i)
        if (!KeyPoints[i].Get())
            missing.emplace_back(ToString(static_cast<KeyPoint>(i)));
    return missing;
}

namespace LevelGeneration {

namespace {

constexpr std::string_view Category = "LevelGenerator";

// Called once before the walkways and once after them; the timing decides which of the two passes
// applies a reservation.
void Reserve(GridArea& grid, const LevelGenerationResources& resources, ReservationTiming timing) {
    for (const auto& reservation : resources.StaticReservations)
        if (reservation.Timing == timing)
            reservation.Reserve(grid, Direction::North);
}

// The placed pieces live as children of the origin, so the layout refers to them weakly and does
// not keep them alive.
template <class T>
std::vector<Engine::Weak<T>> Weakly(const std::vector<T*>& objects) {
    std::vector<Engine::Weak<T>> weak;
    for (T* object : objects)
        weak.emplace_back(object);
    return weak;
}

} // namespace

// NextInt leaves out its upper end, so the + 1 lets the bound itself come up: bounds of 20 and 22
// give 20, 21 or 22.
std::pair<int32_t, int32_t> DrawGridSize(const LevelGenerationResources& resources) {
    int32_t columns =
        Rand::NextInt(resources.HorizontalGridSizeLowerBound, resources.HorizontalGridSizeUpperBound + 1);
    int32_t rows =
        Rand::NextInt(resources.VerticalGridSizeLowerBound, resources.VerticalGridSizeUpperBound + 1);
    return {columns, rows};
}

// The 20 on x and z is split over two opposite sides, 10 each; the height stays that of the grid's
// bounds.
glm::vec3 NavigationBoxSize(const GridArea& grid) { return grid.AreaBounds().Size() + glm::vec3(20, 0, 20); }

void ProcessKeyPoints(LevelLayout& layout, const std::vector<Engine::SceneObject*>& staticPieces) {
    for (Engine::SceneObject* piece : staticPieces) {
        // Generate appends the essential pieces without checking them, so a null entry has to be
        // tolerated here.
        if (!piece)
            continue;
        // The object that carries the point is stored, not the piece around it, so a reader gets
        // the marker's own transform.
        for (KeyLevelPoint* point : piece->GetComponentsInChildren<KeyLevelPoint>(true))
            layout.KeyPoints[static_cast<size_t>(point->PointType())] =
                Engine::Weak<Engine::SceneObject>(&point->Owner());
    }
    static constexpr std::pair<KeyPoint, std::string_view> Messages[] = {
        {KeyPoint::Entrance, "is missing an Entrance Point"},
        {KeyPoint::Exit, "is missing an Exit Point"},
        {KeyPoint::Register, "is missing a Register Point"},
        {KeyPoint::PlayerSpawn, "is missing a Player Spawn"},
        {KeyPoint::WalkInsidePoint, "is missing a Walk Inside Point"},
    };
    for (const auto& [point, message] : Messages)
        if (!layout.KeyPointOf(point))
            Engine::Diagnostics::Report(Engine::Severity::Error, Category,
                                        "Orvane Mart Level Generator " + std::string(message) +
                                            ", make sure one is placed inside a static piece");
}

LevelLayout Generate(Engine::SceneObject& origin, int32_t columns, int32_t rows,
                     const LevelGenerationResources& resources, const StoreEssentialPieces& essentials) {
    LevelLayout layout;
    // The obstacle generator kept in the layout holds a reference to this grid. The layout owns
    // the grid through a Ref, so returning the layout by value does not move the grid itself.
    layout.Grid = Engine::New<GridArea>(&origin, columns, rows, 0);
    GridArea& grid = *layout.Grid;

    Reserve(grid, resources, ReservationTiming::BeforeWalkwayGeneration);
    std::vector<Engine::SceneObject*> staticPieces;
    for (const auto& placement : resources.StaticPlacements)
        if (Engine::SceneObject* placed = placement.Place(grid, Direction::North))
            staticPieces.push_back(placed);
    staticPieces.insert(staticPieces.end(), essentials.AllPieces.begin(), essentials.AllPieces.end());
    // Looking up a cell needs a grid that has cells, and calling an empty std::function would
    // throw. In either case the essentials stay where they are.
    if (grid.HasCells() && essentials.GetEssentialPiece)
        for (const auto& placement : resources.EssentialPlacements)
            if (Engine::SceneObject* piece = essentials.GetEssentialPiece(placement.ToPlace))
                piece->GetTransform().SetPosition(placement.Coordinate.GetCell(grid).Position);
    // The essentials follow the static placements in the list, so a key point in an essential
    // piece wins over one of the same kind in a static placement.
    ProcessKeyPoints(layout, staticPieces);

    layout.Walkways = std::make_unique<WalkwayGenerator>(grid, resources);
    layout.Walkways->GenerateWalkways();
    Reserve(grid, resources, ReservationTiming::AfterWalkwayGeneration);

    // Set pieces need the walkways first, because TryPlace asks for walkway or set piece cells
    // nearby. They must also precede the obstacle generator, which leaves no None cell for them.
    std::vector<GridPiece*> allPieces = SetPieceGenerator::GenerateSetPieces(resources, grid);
    WallAndFloorGenerator::PlaceWallsAndFloors(grid, resources);

    layout.Obstacles = std::make_unique<ObstacleGenerator>(grid);
    layout.Obstacles->Generate();
    auto shelves = ShelfGrouper(resources).GroupShelves(layout.Obstacles->GetShelves());
    auto placed = ShelfGenerator::GenerateShelves(resources, grid, shelves);
    allPieces.insert(allPieces.end(), placed.begin(), placed.end());
    layout.AllPieces = Weakly(allPieces);
    layout.ItemShelving = Weakly(ShelfGenerator::FilterForViableShelving(allPieces));
    layout.PointsOfInterest = Weakly(ShelfGenerator::ExtractPointsOfInterest(allPieces));

    layout.Hazards = HazardSpots::Generate(grid, resources, *layout.Walkways);
    return layout;
}

} // namespace LevelGeneration

std::string DumpGrid(const GridArea& grid, const std::vector<HazardSpot>& hazards) {
    std::string text;
    // Rows grow northwards, so counting down prints the north row first: three rows come out as 2,
    // 1, 0.
    for (int32_t row = grid.Rows() - 1; row >= 0; --row) {
        for (int32_t column = 0; column < grid.Columns(); ++column) {
            char mark = '?';
            switch (grid.GetCellType(row, column)) {
            case CellType::None: mark = '.'; break;
            case CellType::Walkable: mark = 'o'; break;
            case CellType::GeneratedObstacle: mark = '#'; break;
            case CellType::Blocked: mark = 'X'; break;
            case CellType::Walkway: mark = '-'; break;
            case CellType::WalkwayCore: mark = '='; break;
            case CellType::SetPiece: mark = 'S'; break;
            }
            // Done after the switch so that a hazard covers the mark of the cell it stands on.
            for (const auto& hazard : hazards)
                if (hazard.Cell && hazard.Cell->Row == row && hazard.Cell->Column == column)
                    mark = 'H';
            text += mark;
        }
        text += '\n';
    }
    return text;
}

} // namespace Client::Activities::OrvaneMart

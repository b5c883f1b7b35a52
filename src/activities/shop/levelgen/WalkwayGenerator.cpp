/*
 * Lays out the shop's walkways by placing nodes, joining them with straight or once-bent paths,
 * and repeating until the network is valid or the attempts run out. Each attempt puts down the
 * fixed nodes, scatters random ones, then links every node in turn to the candidates that cost
 * least. A path is built and priced first and is registered with its two nodes only if it wins, so
 * rejected trials leave no trace. The grid's cell types serve as shared scratch space during an
 * attempt, and the paths themselves are painted only after the last one.
 */
#include "activities/shop/levelgen/WalkwayGenerator.h"

#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "framework/general/Rand.h"

#include "engine/core/Diagnostics.h"

#include <algorithm>

namespace Client::Activities::OrvaneMart {

using Tech::General::Rand;
using Node = WalkwayGenerator::WalkwayNode;
using Path = WalkwayGenerator::Walkway;

namespace {
constexpr std::string_view Category = "WalkwayGenerator";
}

// A direction outside the four gives null, which AddWalkway and GetWalkway check for.
const std::vector<Path*>* Node::GetWalkways(Direction direction) const {
    switch (direction) {
    case Direction::North: return &_northWalkways;
    case Direction::South: return &_southWalkways;
    case Direction::East: return &_eastWalkways;
    case Direction::West: return &_westWalkways;
    }
    return nullptr;
}

void Node::AddWalkway(Path& walkway, Direction direction) {
    if (auto* list = const_cast<std::vector<Path*>*>(GetWalkways(direction)))
        list->push_back(&walkway);
}

// Counts sides in use, not walkways: two walkways to the north and one to the east give 2, while
// TotalWalkways gives 3. The connection limit and the validity check both rest on this number.
int32_t Node::CardinalDirectionsWithWalkways() const {
    return (_northWalkways.empty() ? 0 : 1) + (_southWalkways.empty() ? 0 : 1) +
           (_eastWalkways.empty() ? 0 : 1) + (_westWalkways.empty() ? 0 : 1);
}

int32_t Node::TotalWalkways() const {
    return static_cast<int32_t>(_northWalkways.size() + _southWalkways.size() + _eastWalkways.size() +
                                _westWalkways.size());
}

std::vector<Path*> Node::AllWalkways() const {
    std::vector<Path*> all;
    for (const auto* list : {&_northWalkways, &_southWalkways, &_eastWalkways, &_westWalkways})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

// A node joined by two walkways appears twice, so callers must cope with repeats.
std::vector<Node*> Node::NodesConnectedViaWalkways() const {
    std::vector<Node*> nodes;
    for (Path* walkway : AllWalkways())
        nodes.push_back(walkway->GetOtherEnd(*this));
    return nodes;
}

bool Node::HasWalkwayWith(const WalkwayNode& node) const {
    for (Direction direction : {Direction::North, Direction::South, Direction::East, Direction::West})
        if (GetWalkway(node, direction))
            return true;
    return false;
}

Path* Node::GetWalkway(const WalkwayNode& node, Direction direction) const {
    if (const auto* list = GetWalkways(direction))
        for (Path* walkway : *list)
            if (walkway->GetOtherEnd(*this) == &node)
                return walkway;
    return nullptr;
}

// Whether overlap is penalized is settled here, from the nodes' state before this path is
// registered. Overlap is tolerated only when both ends already have walkways on at least two
// sides; until then a node needs a path that opens a new side.
Path::Walkway(WalkwayNode& start, Direction startDirection, WalkwayNode& end, Direction endDirection)
    : StartNode(&start), EndNode(&end), StartNodeOutgoingDirection(startDirection),
      EndNodeIncomingDirection(endDirection),
      _penalizePathInfringements(end.CardinalDirectionsWithWalkways() <= 1 ||
                                 start.CardinalDirectionsWithWalkways() < 2) {}

void Path::ReportWalkwayPathInfringement() {
    if (_penalizePathInfringements)
        InfringementCost += 100;
}

// Must run once the path is complete, because its length is part of the price. The weight then
// makes a used side very dear or slightly attractive: 8 cells with one walkway already on the
// start side cost 8 + 9999 = 10007 when penalized, and 8 - 100 = -92 when not.
void Path::CalculateFinalCost() {
    InfringementCost += static_cast<int32_t>(CorePath.size());
    int32_t weight = _penalizePathInfringements ? 9999 : -100;
    InfringementCost +=
        weight *
        static_cast<int32_t>(
            EndNode->GetWalkways(DirectionExtensions::GetOpposite(EndNodeIncomingDirection))->size());
    InfringementCost +=
        weight * static_cast<int32_t>(StartNode->GetWalkways(StartNodeOutgoingDirection)->size());
}

// A path heading East enters the end node through its West side, hence the opposite direction. The
// nodes store the walkway's bare address, which stays valid when its owning pointer is moved into
// the list.
void Path::FinalizePath() {
    StartNode->AddWalkway(*this, StartNodeOutgoingDirection);
    EndNode->AddWalkway(*this, DirectionExtensions::GetOpposite(EndNodeIncomingDirection));
}

Node* Path::GetOtherEnd(const WalkwayNode& node) const {
    if (&node == StartNode)
        return EndNode;
    if (&node == EndNode)
        return StartNode;
    return nullptr;
}

WalkwayGenerator::WalkwayGenerator(GridArea& grid, const LevelGenerationResources& resources)
    : _grid(grid), _resources(resources) {}

CellArea WalkwayGenerator::ConstructWalkwayArea(const GridCell& cell) const {
    return CellArea::SquareAround(cell, _resources.WalkwaySpacing);
}

CellArea WalkwayGenerator::ConstructNodeArea(const GridCell& cell) const {
    return CellArea::SquareAround(cell, _resources.WalkwayNodeSpacing);
}

void WalkwayGenerator::GenerateWalkways() {
    _entireGrid = CellArea({0, 0}, {_grid.Columns(), _grid.Rows()}, GridAnchorType::Free);
    _attemptsMade = 0;
    _succeeded = false;
    while (_attemptsMade < MaxAttempts) {
        ++_attemptsMade;
        GenerateBaseWalkways();
        if (IsGenerationValid()) {
            _succeeded = true;
            break;
        }
    }
    // The last attempt is kept even if it is invalid, and the painting below goes ahead with it.
    if (!_succeeded)
        Engine::Diagnostics::Report(Engine::Severity::Error, Category,
                                    "Walkways failed to generate too many times in a row, and we've been "
                                    "left with a bung generation!");

    // Widens each path to its full width first; the core line is marked later, because the
    // punch-out test looks for squares that are Walkway throughout.
    for (const auto& walkway : _allWalkways)
        for (GridCell* cell : walkway->CorePath)
            ConstructWalkwayArea(*cell).SetAreaType(_grid, CellType::Walkway, Direction::North);

    std::vector<GridCell*> cleared;
    if (_resources.PunchOutShelfSpacing)
        for (int32_t k : _resources.PunchOutCheckSpacings) {
            _entireGrid.PerformOperationOnArea(
                _grid,
                [&](GridCell& cell) {
                    CellArea square = CellArea::SquareAround(cell, k);
                    if (square.IsAreaEntirelyWithinGrid(_grid, Direction::North) &&
                        square.IsAreaOfCellType(_grid, CellType::Walkway, Direction::North))
                        cleared.push_back(&cell);
                },
                Direction::North);
            for (GridCell* cell : cleared)
                cell->Type = CellType::None;
        }
    for (const auto& walkway : _allWalkways)
        for (GridCell* cell : walkway->CorePath)
            cell->Type = CellType::WalkwayCore;
    // The core pass may have drawn over punched-out cells, so they are cleared again and the holes
    // win.
    for (GridCell* cell : cleared)
        cell->Type = CellType::None;
}

// Nodes are held by pointer, so the returned reference stays valid as the list grows; walkways and
// the static node list depend on that.
Node& WalkwayGenerator::AddNode(GridCell& cell) {
    _walkwayNodes.push_back(std::make_unique<WalkwayNode>(cell));
    return *_walkwayNodes.back();
}

bool WalkwayGenerator::CellIsViableNodePosition(const GridCell& cell) {
    return ConstructWalkwayArea(cell).IsAreaEntirelyWithinGrid(_grid, Direction::North) &&
           ConstructNodeArea(cell).IsAreaOfCellType(_grid, CellType::None, Direction::North);
}

void WalkwayGenerator::GenerateBaseWalkways() {
    _allWalkways.clear();
    _walkwayNodes.clear();
    _staticNodes.clear();
    if (!_grid.HasCells())
        return;

    // Marks the surroundings of each fixed node as Walkway for now, so random nodes keep away.
    // Cells of other types, such as Blocked, are left as they are.
    for (const auto& coordinate : _resources.StaticWalkwayNodes) {
        Node& node = AddNode(coordinate.GetCell(_grid));
        _staticNodes.push_back(&node);
        ConstructNodeArea(*node.Cell)
            .PerformOperationOnArea(
                _grid,
                [](GridCell& cell) {
                    if (cell.Type == CellType::None)
                        cell.Type = CellType::Walkway;
                },
                Direction::North);
    }

    int32_t s = _resources.WalkwaySpacing;
    int32_t n = _resources.WalkwayNodeSpacing;
    std::vector<GridCell*> candidates;
    // Keeps the walkway spacing free at both edges: with 20 columns and a spacing of 2, columns 2
    // to 17 qualify.
    for (int32_t column = s; column <= _grid.Columns() - s - 1; ++column)
        for (int32_t row = s; row <= _grid.Rows() - s - 1; ++row)
            if (_grid.IsColumnWithinCellBounds(column) && _grid.IsRowWithinCellBounds(row) &&
                _grid.GetCellType(row, column) == CellType::None)
                candidates.push_back(&_grid.Cell(row, column));

    // The upper bound is exclusive, so the + 1 lets the maximum itself be drawn.
    int32_t randomNodes = Rand::NextInt(_resources.MinWalkwayNodes, _resources.MaxWalkwayNodes + 1);
    for (int32_t made = 0; made < randomNodes; ++made) {
        GridCell* chosen = nullptr;
        while (!candidates.empty()) {
            auto at = static_cast<size_t>(Rand::NextInt(0, static_cast<int32_t>(candidates.size())));
            GridCell* cell = candidates[at];
            // A drawn cell is dropped whether it fits or not. That is enough to end the search,
            // and no chance is lost, because this loop only fills cells and a refused one cannot
            // become free again.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
            if (CellIsViableNodePosition(*cell)) {
                chosen = cell;
                break;
            }
        }
        // With no candidates left the layout goes on with fewer nodes than drawn.
        if (!chosen)
            break;
        AddNode(*chosen);
        ConstructNodeArea(*chosen).SetAreaType(_grid, CellType::Walkway, Direction::North);
        // Removes whole bands, not just a square: a node at column 10, row 5 with a spacing of 3
        // rules out columns 7 to 13 and rows 2 to 8. Random nodes therefore end up more than the
        // spacing apart on both axes.
        std::erase_if(candidates, [&](const GridCell* cell) {
            return std::abs(cell->Column - chosen->Column) <= n || std::abs(cell->Row - chosen->Row) <= n;
        });
    }

    // Lifts the temporary node reservations. What is marked next is the narrower walkway square
    // around each node, which CellStep counts when it prices a path that passes close by.
    _entireGrid.PerformOperationOnArea(
        _grid,
        [](GridCell& cell) {
            if (cell.Type == CellType::Walkway)
                cell.Type = CellType::None;
        },
        Direction::North);
    for (const auto& node : _walkwayNodes)
        ConstructWalkwayArea(*node->Cell).SetAreaType(_grid, CellType::Walkway, Direction::North);

    _allWalkways.clear();
    for (size_t i = 0; i < _walkwayNodes.size(); ++i)
        ProcessWalkwayNode(*_walkwayNodes[i]);
}

// Earlier nodes may already have linked to this one, so it can arrive with its sides full and need
// nothing more.
void WalkwayGenerator::ProcessWalkwayNode(WalkwayNode& node) {
    int32_t maxConnections = _resources.MaxWalkwayNodeConnections;
    if (node.CardinalDirectionsWithWalkways() >= maxConnections)
        return;
    std::vector<Node*> candidates;
    for (const auto& other : _walkwayNodes)
        if (other.get() != &node && !node.HasWalkwayWith(*other) &&
            other->CardinalDirectionsWithWalkways() < maxConnections)
            candidates.push_back(other.get());
    // The squared distance sorts the same way as the true one and stays in whole numbers.
    auto squared = [&](const Node* other) {
        int32_t dc = other->Cell->Column - node.Cell->Column, dr = other->Cell->Row - node.Cell->Row;
        return dc * dc + dr * dr;
    };
    // Equal distances keep the node list's order: sorting (distance, place) pairs is stable.
    std::vector<std::pair<int32_t, size_t>> keyed;
    for (size_t i = 0; i < candidates.size(); ++i)
        keyed.emplace_back(squared(candidates[i]), i);
    std::sort(keyed.begin(), keyed.end());
    std::vector<Node*> sorted;
    for (const auto& key : keyed)
        sorted.push_back(candidates[key.second]);
    candidates = std::move(sorted);
    // Every candidate is priced below and a later one must be strictly cheaper to win, so list
    // order matters only for ties. Shuffling the two nearest lets chance settle a tie between
    // them.
    if (candidates.size() > 2) {
        auto firstTwo = Rand::ToRandomizedOrder(std::vector<Node*>{candidates[0], candidates[1]});
        candidates[0] = firstTwo[0];
        candidates[1] = firstTwo[1];
    }

    // Draws from 2 up to and including the desired number; a desired 3 gives 2 or 3.
    int32_t toMake = Rand::NextInt(2, _resources.DesiredWalkwayNodeConnections + 1);
    for (int32_t made = 0; made < toMake; ++made) {
        std::unique_ptr<Walkway> best;
        for (Node* candidate : candidates) {
            // Prices are worked out afresh each round, because the walkway just registered changes
            // the used sides and the shared cells.
            auto walkway = AttemptWalkway(node, *candidate);
            if (walkway && (!best || walkway->InfringementCost < best->InfringementCost))
                best = std::move(walkway);
        }
        // No path to any candidate can be built. A node left with fewer than two sides in use
        // makes IsGenerationValid reject the attempt.
        if (!best)
            return;
        best->FinalizePath();
        _allWalkways.push_back(std::move(best));
    }
}

// Tries the one or two directions that lead towards the end node, with rows growing to the north.
// Nodes in line give a single direction. The random order settles which bend wins when both cost
// the same.
std::unique_ptr<Path> WalkwayGenerator::AttemptWalkway(WalkwayNode& start, WalkwayNode& end) {
    std::vector<Direction> directions;
    if (start.Cell->Column < end.Cell->Column)
        directions.push_back(Direction::East);
    else if (start.Cell->Column > end.Cell->Column)
        directions.push_back(Direction::West);
    if (start.Cell->Row < end.Cell->Row)
        directions.push_back(Direction::North);
    else if (start.Cell->Row > end.Cell->Row)
        directions.push_back(Direction::South);
    directions = Rand::ToRandomizedOrder(directions);

    std::unique_ptr<Walkway> best;
    for (Direction direction : directions) {
        auto walkway = ConstructWalkway(start, end, direction);
        if (walkway && (!best || walkway->InfringementCost < best->InfringementCost))
            best = std::move(walkway);
    }
    return best;
}

// Builds an L-shaped path. From column 2, row 3 to column 7, row 9, starting East, the bend is at
// column 7, row 3 and the path arrives heading North. It has 12 cells: the start, columns 3 to 6,
// rows 3 to 8 and the end. Returns null if a leg is obstructed.
std::unique_ptr<Path> WalkwayGenerator::ConstructWalkway(WalkwayNode& start, WalkwayNode& end,
                                                         Direction direction) {
    bool vertical = DirectionExtensions::IsVertical(direction);
    const GridCell& from = *start.Cell;
    const GridCell& to = *end.Cell;
    Direction endDirection = direction;
    if (from.Row != to.Row && from.Column != to.Column) {
        if (vertical)
            endDirection = from.Column < to.Column ? Direction::East : Direction::West;
        else
            endDirection = from.Row < to.Row ? Direction::North : Direction::South;
    }
    auto walkway = std::make_unique<Walkway>(start, direction, end, endDirection);
    GridCell& bend = vertical ? _grid.Cell(to.Row, from.Column) : _grid.Cell(from.Row, to.Column);

    walkway->CorePath.push_back(start.Cell);
    bool ok = vertical ? WalkLeg(*walkway, from.Row, bend.Row, true, from.Column, true)
                       : WalkLeg(*walkway, from.Column, bend.Column, true, from.Row, false);
    // When the nodes are in line the bend is the end cell itself and one leg suffices. Otherwise
    // the second leg includes its first cell, as the first leg stopped just short of the bend.
    if (ok && &bend != end.Cell)
        ok = vertical ? WalkLeg(*walkway, bend.Column, to.Column, false, to.Row, false)
                      : WalkLeg(*walkway, bend.Row, to.Row, false, to.Column, true);
    if (!ok)
        return nullptr;
    walkway->CorePath.push_back(end.Cell);
    walkway->CalculateFinalCost();
    return walkway;
}

// Steps through one straight leg without its final cell, which the caller or the next leg adds:
// from 3 to 7 with the start excluded visits 4, 5 and 6. The fixed value is the column when moving
// along rows, and the row otherwise.
bool WalkwayGenerator::WalkLeg(Walkway& walkway, int32_t from, int32_t to, bool excludeFrom, int32_t fixed,
                               bool alongRows) {
    int32_t step = to > from ? 1 : -1;
    int32_t index = excludeFrom ? from + step : from;
    // Adjacent or equal ends leave nothing between them, which counts as success.
    if (index == to || from == to)
        return true;
    auto within = [&](int32_t i) {
        return alongRows ? _grid.IsRowWithinCellBounds(i) : _grid.IsColumnWithinCellBounds(i);
    };
    while (within(index)) {
        GridCell& cell = alongRows ? _grid.Cell(index, fixed) : _grid.Cell(fixed, index);
        if (!CellStep(walkway, cell))
            return false;
        index += step;
        if (index == to)
            return true;
    }
    return false;
}

// Refuses a cell if anything Blocked lies within the walkway's width around it. The cell is in the
// path by then, but the caller discards the whole walkway on failure.
bool WalkwayGenerator::CellStep(Walkway& walkway, GridCell& cell) {
    walkway.CorePath.push_back(&cell);
    CellArea square = ConstructWalkwayArea(cell);
    if (square.HowManyCellTypesInArea(_grid, CellType::Blocked, Direction::North) > 0)
        return false;
    walkway.ReportWalkwaySpacingInfringement(
        square.HowManyCellTypesInArea(_grid, CellType::Walkway, Direction::North));
    // Paths are not painted on the grid while linking goes on, so overlap is found by searching
    // their cells. A cell shared with two earlier walkways is reported twice, adding 200 where
    // overlap is penalized.
    for (const auto& other : _allWalkways)
        if (std::find(other->CorePath.begin(), other->CorePath.end(), &cell) != other->CorePath.end())
            walkway.ReportWalkwayPathInfringement();
    return true;
}

// Requires every node to use at least two sides, so two walkways on one side are not enough, and
// every node to be reachable from the first fixed one. Reachability is tested by comparing counts,
// which works because a node is recorded only once.
bool WalkwayGenerator::IsGenerationValid() {
    for (const auto& node : _walkwayNodes)
        if (node->CardinalDirectionsWithWalkways() < 2) {
            Engine::Diagnostics::Report(
                Engine::Severity::Info, Category,
                "Walkway failed due to a node only having 1 cardinal direction connected! "
                "Trying again...");
            return false;
        }
    if (_staticNodes.empty()) {
        Engine::Diagnostics::Report(
            Engine::Severity::Error, Category,
            "There are no static walkway nodes set in Orvane Mart's LevelGenerationResources "
            "scriptable object, cannot generate a grid!");
        return false;
    }
    std::vector<Node*> recorded;
    RecursiveNodeCheck(*_staticNodes.front(), recorded);
    if (recorded.size() == _walkwayNodes.size()) {
        Engine::Diagnostics::Report(Engine::Severity::Info, Category, "Walkways successfully generated!");
        return true;
    }
    Engine::Diagnostics::Report(Engine::Severity::Info, Category,
                                "Walkway failed due to disconnected nodes! Trying again...");
    return false;
}

// Records the node before going deeper, so loops in the network end. The list is searched anew for
// each neighbour because deeper calls may have added it meanwhile.
void WalkwayGenerator::RecursiveNodeCheck(WalkwayNode& node, std::vector<WalkwayNode*>& recorded) {
    recorded.push_back(&node);
    for (Node* next : node.NodesConnectedViaWalkways())
        if (next && std::find(recorded.begin(), recorded.end(), next) == recorded.end())
            RecursiveNodeCheck(*next, recorded);
}

} // namespace Client::Activities::OrvaneMart

#pragma once

#include "activities/shop/levelgen/GridArea.h"

#include <memory>
#include <vector>

namespace Client::Activities::OrvaneMart {

class LevelGenerationResources;

/// Lays out the store's aisles: fixed and random nodes joined by straight or L-shaped
/// walkways, tried again until every node is joined on two sides or more and all of them form
/// one network (at most `MaxAttempts` times). Then marks the band around each walkway, its
/// core path, and clears the middle of wide walkway areas for shelving.
class WalkwayGenerator {
public:
    static constexpr int32_t MaxAttempts = 25;

    class Walkway;

    class WalkwayNode {
    public:
        explicit WalkwayNode(GridCell& cell) : Cell(&cell) {}

        GridCell* Cell;

        /// Null for a value outside the four.
        const std::vector<Walkway*>* GetWalkways(Direction direction) const;
        void AddWalkway(Walkway& walkway, Direction direction);
        int32_t CardinalDirectionsWithWalkways() const;
        int32_t TotalWalkways() const;
        /// North, then South, East and West.
        std::vector<Walkway*> AllWalkways() const;
        std::vector<WalkwayNode*> NodesConnectedViaWalkways() const;
        bool HasWalkwayWith(const WalkwayNode& node) const;
        Walkway* GetWalkway(const WalkwayNode& node, Direction direction) const;

    private:
        std::vector<Walkway*> _northWalkways;
        std::vector<Walkway*> _southWalkways;
        std::vector<Walkway*> _eastWalkways;
        std::vector<Walkway*> _westWalkways;
    };

    class Walkway {
    public:
        Walkway(WalkwayNode& start, Direction startDirection, WalkwayNode& end, Direction endDirection);

        /// From the start node's cell to the end node's, both included.
        std::vector<GridCell*> CorePath;
        WalkwayNode* StartNode;
        WalkwayNode* EndNode;
        Direction StartNodeOutgoingDirection;
        Direction EndNodeIncomingDirection;
        int32_t InfringementCost = 0;

        bool PenalizesInfringements() const noexcept { return _penalizePathInfringements; }
        void ReportWalkwaySpacingInfringement(int32_t amount) { InfringementCost += amount; }
        void ReportWalkwayPathInfringement();
        void CalculateFinalCost();
        /// Registers the walkway on the sides of both nodes that it uses.
        void FinalizePath();
        WalkwayNode* GetOtherEnd(const WalkwayNode& node) const;

    private:
        bool _penalizePathInfringements;
    };

    WalkwayGenerator(GridArea& grid, const LevelGenerationResources& resources);

    void GenerateWalkways();
    /// One attempt: nodes and walkways, without the final marking.
    void GenerateBaseWalkways();
    bool IsGenerationValid();

    const std::vector<std::unique_ptr<Walkway>>& Walkways() const noexcept { return _allWalkways; }
    const std::vector<std::unique_ptr<WalkwayNode>>& Nodes() const noexcept { return _walkwayNodes; }
    /// How many attempts the last `GenerateWalkways` made.
    int32_t AttemptsMade() const noexcept { return _attemptsMade; }
    /// Whether the last `GenerateWalkways` ended on an attempt that was valid.
    bool Succeeded() const noexcept { return _succeeded; }

    CellArea ConstructWalkwayArea(const GridCell& cell) const;
    CellArea ConstructNodeArea(const GridCell& cell) const;

    void ProcessWalkwayNode(WalkwayNode& node);
    /// The cheapest walkway between two nodes, or null; not yet registered at the nodes.
    std::unique_ptr<Walkway> AttemptWalkway(WalkwayNode& start, WalkwayNode& end);
    std::unique_ptr<Walkway> ConstructWalkway(WalkwayNode& start, WalkwayNode& end, Direction direction);

private:
    bool CellIsViableNodePosition(const GridCell& cell);
    bool WalkLeg(Walkway& walkway, int32_t from, int32_t to, bool excludeFrom, int32_t fixed, bool alongRows);
    bool CellStep(Walkway& walkway, GridCell& cell);
    void RecursiveNodeCheck(WalkwayNode& node, std::vector<WalkwayNode*>& recorded);
    WalkwayNode& AddNode(GridCell& cell);

    GridArea& _grid;
    const LevelGenerationResources& _resources;
    std::vector<std::unique_ptr<WalkwayNode>> _walkwayNodes;
    std::vector<std::unique_ptr<Walkway>> _allWalkways;
    CellArea _entireGrid;
    std::vector<WalkwayNode*> _staticNodes;
    int32_t _attemptsMade = 0;
    bool _succeeded = false;
};

} // namespace Client::Activities::OrvaneMart

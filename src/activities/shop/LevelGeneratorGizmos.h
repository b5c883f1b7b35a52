#pragma once

#include "activities/shop/levelgen/GridArea.h"

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Client::Activities::OrvaneMart {

/// Draws the generator's grid for developers while debug drawing is on: one flat box a cell,
/// coloured by what the cell was marked as, its top just above the floor.
class LevelGeneratorGizmos : public Engine::Cloneable<LevelGeneratorGizmos, Engine::Component> {
public:
    static constexpr Engine::Color EmptyCellColour{0.5f, 0.5f, 0.5f, 1};
    static constexpr Engine::Color WalkableCellColour{0, 1, 0, 1};
    static constexpr Engine::Color ShelfCellColour{1, 0, 0, 1};
    static constexpr Engine::Color ReservedColour{0, 1, 1, 1};
    static constexpr Engine::Color WalkwayColour{1, 0, 1, 1};
    static constexpr Engine::Color SetPieceColour{0, 0, 1, 1};
    static constexpr Engine::Color WalkwayCoreColour{1, 0.92156863f, 0.015686275f, 1};
    static constexpr glm::vec3 GizmoCubeSize{1, 0.2f, 1};

    static Engine::Color ColourOf(CellType type);

    void SetGrid(Engine::Ref<GridArea> grid) { _grid = std::move(grid); }
    bool DrawGizmos() const noexcept { return _drawGizmos; }
    void SetDrawGizmos(bool draw) { _drawGizmos = draw; }

    /// Records this frame's boxes with the debug drawing.
    void DrawGrid() const;

protected:
    void LateUpdate() override { DrawGrid(); }

private:
    bool _drawGizmos = true;
    Engine::Ref<GridArea> _grid;
};

} // namespace Client::Activities::OrvaneMart

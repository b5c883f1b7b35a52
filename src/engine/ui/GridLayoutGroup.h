/*
 * Declares the grid layout's settings and routes both layout passes into one private method that
 * takes the axis, 0 for horizontal and 1 for vertical.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

#include <boost/describe/enum.hpp>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

/// Children in a grid of equal cells.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    // The order matters: the layout code takes the value modulo 2 as the right-hand flag and the
    // value divided by 2 as the bottom flag.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    BOOST_DESCRIBE_NESTED_ENUM(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
    BOOST_DESCRIBE_NESTED_ENUM(StartAxis, Horizontal, Vertical)
    BOOST_DESCRIBE_NESTED_ENUM(Constraint, Flexible, FixedColumnCount, FixedRowCount)

    Corner StartCorner = Corner::UpperLeft;
    StartAxis Start = StartAxis::Horizontal;
    glm::vec2 CellSize{100, 100};
    glm::vec2 Spacing{0, 0};
    Constraint ConstraintMode = Constraint::Flexible;
    // Columns or rows, depending on ConstraintMode; not read when that is Flexible. It is used as
    // a divisor, so it must be at least 1.
    int ConstraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    void Read(TemplateReader& reader) override;

private:
    void SetCellsAlongAxis(int axis);
};

} // namespace Engine::UI

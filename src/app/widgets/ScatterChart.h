#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace Engine::UI {
class UIText;
}

namespace Client::UiExtensions {

/// A chart of point series over its rectangle: a frame, a middle line, each series' points as
/// small squares and, where asked, lines between them. A child "Title" text shows the title and
/// a child "Legend" text the series' names in their colours.
class ScatterChart : public Engine::Cloneable<ScatterChart, Engine::UI::Graphic> {
public:
    struct Series {
        std::string Name;
        std::vector<glm::vec2> Points;
        Engine::Color PointColour{1, 1, 1, 1};
        bool ShowLines = false;
    };

    float PointSize = 8;
    float LineWidth = 3;
    Engine::Color AxisColour{1, 1, 1, 0.5f};
    /// A board drawn first, the rectangle grown by the padding (left, bottom, right, top) so the
    /// title and the legend stand on it; clear by default.
    Engine::Color Background{0, 0, 0, 0};
    glm::vec4 BackgroundPadding{0};

    void SetYRange(float min, float max);
    void SetXMax(float max);
    glm::vec2 YRange() const noexcept { return {_yMin, _yMax}; }
    float XMax() const noexcept { return _xMax; }
    /// Takes out the first series; nothing when there is none.
    void DeleteSeries();
    void AddSeries(Series series);
    void SetShowLegend(bool show);
    void SetTitle(const std::string& title);
    /// Where a point of the chart's axes falls in the rectangle (local units).
    glm::vec2 ToLocal(glm::vec2 point) const;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void OnPopulateMesh(Engine::UI::UIVertexList& triangles) override;

private:
    Engine::UI::UIText* Child(const char* name) const;
    void RefreshTexts();

    std::vector<Series> _series;
    float _yMin = -1, _yMax = 1, _xMax = 1;
    bool _showLegend = false;
    std::string _title;
};

} // namespace Client::UiExtensions

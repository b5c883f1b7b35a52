#pragma once

#include "framework/scene/Physical.h"

#include <glm/vec2.hpp>

namespace Engine::UI {
class RectTransform;
class UIText;
} // namespace Engine::UI

namespace Client::Physicals {

/// A bar that fills towards a maximum, with the value shown as "7/10"; filled at once or
/// counted up over a time. Its template holds "FillMask/Fill" and "Text".
class ProgressBar : public Tech::Vexel::CloneableWrapper<ProgressBar, Tech::Vexel::Physical> {
public:
    ProgressBar(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey, bool displayText,
                bool vertical);
    /// Wraps a bar already in a scene; the object stays when the bar is deleted.
    ProgressBar(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool displayText, bool vertical);

    bool Display() const;
    void SetDisplay(bool show);
    void SetMaxFill(float max) { _maxFill = max; }
    float MaxFill() const noexcept { return _maxFill; }
    int CurrentFill() const noexcept { return _currentFill; }
    /// The fill's share of its full length, 0 to 1.
    float FillPercentage() const;
    const std::string& Label() const noexcept { return _label; }

    void UpdateFillImmediate(int fill);
    void UpdateFillImmediatePercentage(float percentage);
    void UpdateFillImmediate(int fill, float max);
    Tech::Flow::Routine UpdateFillAnimatedAsync(int fill, int durationMs);
    void UpdateFillAnimated(int fill, int durationMs);
    void UpdateFillAnimated(int fill, float max, int durationMs);
    void OverwriteText(std::string text);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }

    /// Whether the template had what a bar needs; an unusable bar only logs.
    bool IsUsable() const noexcept { return _fill.IsAlive() && _text.IsAlive(); }

protected:
    void PostInstantiate() override;

private:
    void Initialise();
    void SetLabel(std::string text);
    static std::string FormatMax(float max);

    Engine::Weak<Engine::UI::RectTransform> _fill;
    Engine::Weak<Engine::UI::UIText> _text;
    float _maxFill = 0;
    int _currentFill = 0;
    glm::vec2 _barFillSize{0.0f};
    bool _isVertical = false;
    std::optional<Tech::Vexel::Assets::AssetKey> _mouldKey;
    bool _displayText = false;
    std::string _label;
};

} // namespace Client::Physicals

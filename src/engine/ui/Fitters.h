/*
 * Sizes a component's own rectangle during layout, either to its content or to a ratio of width to
 * height. Both classes start watching when enabled and stop when disabled, and supply the
 * rectangle to watch and a signature of their layout inputs. Their setters ask for a new layout.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutWatcher.h"

#include <boost/describe/enum.hpp>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class RectTransform;

/// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter : public Cloneable<ContentSizeFitter, Component>,
                          public ILayoutSelfController,
                          public LayoutWatcher {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    // Boost.Describe reports only the names listed here, so they must match the enum above.
    BOOST_DESCRIBE_NESTED_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

    FitMode HorizontalFit() const noexcept { return _fit[0]; }
    FitMode VerticalFit() const noexcept { return _fit[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    // Constant, since no rectangle value feeds into it; a change of mode asks for a rebuild in its
    // setter instead.
    uint64_t LayoutInputSignature() const override { return 1; }
    RectTransform* WatchedRect() const override;

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override { Watch(); }
    void OnDisable() override { Unwatch(); }

private:
    void Fit(int axis);
    // Indexed by axis: 0 is horizontal and 1 vertical, the same numbers that are passed to Fit.
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

/// Keeps its rectangle at an aspect ratio, driven by its width, its height or its parent.
class AspectRatioFitter : public Cloneable<AspectRatioFitter, Component>,
                          public ILayoutSelfController,
                          public LayoutWatcher {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    BOOST_DESCRIBE_NESTED_ENUM(AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent,
                               EnvelopeParent)

    AspectMode Mode() const noexcept { return _mode; }
    void SetMode(AspectMode mode);
    /// Width divided by height.
    float AspectRatio() const noexcept { return _ratio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override { UpdateRect(); }
    // Nothing is left for the vertical step: UpdateRect has already set whichever sides the mode
    // drives.
    void SetLayoutVertical() override {}
    uint64_t LayoutInputSignature() const override;
    RectTransform* WatchedRect() const override;

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override { Watch(); }
    void OnDisable() override { Unwatch(); }

private:
    void UpdateRect();
    AspectMode _mode = AspectMode::None;
    // Must stay above zero, since UpdateRect divides by it.
    float _ratio = 1;
};

} // namespace Engine::UI

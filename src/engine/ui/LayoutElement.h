/*
 * Declares a component that offers fixed sizes to the layout and can ask to be left out of it.
 * Values go in through setters that request a rebuild on change, and come out through the
 * ILayoutElement and ILayoutIgnorer overrides.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

/// Sizes set by hand for the layout group above, overriding what the graphics offer.
class LayoutElement : public Cloneable<LayoutElement, Component>,
                      public ILayoutElement,
                      public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float MinWidth() const override { return _min[0]; }
    float MinHeight() const override { return _min[1]; }
    float PreferredWidth() const override { return _preferred[0]; }
    float PreferredHeight() const override { return _preferred[1]; }
    float FlexibleWidth() const override { return _flexible[0]; }
    float FlexibleHeight() const override { return _flexible[1]; }
    int LayoutPriority() const override { return _priority; }
    void SetMinWidth(float v) { Set(_min[0], v); }
    void SetMinHeight(float v) { Set(_min[1], v); }
    void SetPreferredWidth(float v) { Set(_preferred[0], v); }
    void SetPreferredHeight(float v) { Set(_preferred[1], v); }
    void SetFlexibleWidth(float v) { Set(_flexible[0], v); }
    void SetFlexibleHeight(float v) { Set(_flexible[1], v); }
    void SetLayoutPriority(int priority);

protected:
    void Read(TemplateReader& reader) override;
    // Disabled components are skipped when sizes are gathered, so switching this one on or off
    // changes the result and needs a new layout.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Set(float& field, float value);
    void SetDirty();

    bool _ignoreLayout = false;
    // Index 0 is horizontal and 1 vertical. A value of -1 leaves that size to the object's other
    // elements.
    float _min[2] = {-1, -1};
    float _preferred[2] = {-1, -1};
    float _flexible[2] = {-1, -1};
    // One above the interface's default of 0, which is how these values override those of ordinary
    // elements.
    int _priority = 1;
};

} // namespace Engine::UI

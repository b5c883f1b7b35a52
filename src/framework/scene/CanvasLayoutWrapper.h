#pragma once

#include "framework/scene/Physical.h"

#include <memory>

namespace Tech::Vexel {

/// A wrapper of one canvas template whose view is its layout class, bound on the instance once
/// it stands. The layout class may be only declared where the wrapper is: define the wrapper's
/// constructors and destructor where the layout is complete.
template <class Derived, class TLayout>
class CanvasLayoutWrapper : public CloneableWrapper<Derived, Physical> {
public:
    using Layout = TLayout;

    explicit CanvasLayoutWrapper(Scope& scope) : CloneableWrapper<Derived, Physical>(scope) {}
    /// A copy binds a view of its own when it is instantiated.
    CanvasLayoutWrapper(const CanvasLayoutWrapper& other) : CloneableWrapper<Derived, Physical>(other) {}

    bool CanvasObject() const override { return true; }
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override {
        Physical::PostInstantiate();
        _layout = std::make_unique<Layout>(this->SceneNode());
    }

    std::unique_ptr<Layout> _layout;
};

} // namespace Tech::Vexel

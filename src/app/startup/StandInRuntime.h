#pragma once

#include "app/startup/LogoPhysical.h"
#include "app/startup/StartupHooks.h"

#include "framework/scene/Screen.h"

namespace Client::App {

/// The edition's runtime until the world and the teacher's screens plug theirs in: the logo on
/// the sky, alive, over which the later screens open.
class StandInRuntime : public Tech::Vexel::ScreenKind<StandInRuntime, Tech::Vexel::Screen>,
                       public IApplicationRuntime {
public:
    void InstantiatePhysicals() override;
    Tech::Flow::Routine Destroy(bool logout) override;
    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(IApplicationRuntime)) || ScreenKind::IsKindOf(type);
    }

protected:
    void CreatePhysicals() override;
    /// It is built and loaded before it joins the stack.
    bool ManagerCheck() const override { return false; }

private:
    Engine::Ref<LogoPhysical> _logo;
};

} // namespace Client::App

#pragma once

#include "app/startup/StartupHooks.h"

#include "framework/scene/Screen.h"

namespace Client::App {
class LogoPhysical;
}

namespace Client::Screens::Runtime {

/// The classroom edition's root screen: the services the teacher's screens need, loaded before
/// the first of them shows. Until the teacher's main screen exists it shows the logo.
class ClassroomRuntime : public Tech::Vexel::ScreenKind<ClassroomRuntime, Tech::Vexel::Screen>,
                         public Client::App::IApplicationRuntime {
public:
    ClassroomRuntime();

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(Client::App::IApplicationRuntime)) ||
               ScreenKind::IsKindOf(type);
    }
    void InstantiatePhysicals() override;
    /// The classroom's world goes with the screen's deletion that follows.
    Tech::Flow::Routine Destroy(bool logout) override;
    Engine::Ref<Tech::Flow::Transient> LoadingTransient() const { return Loading; }

    /// Installed by the teacher's screens: their main screen, made and loaded as the runtime's
    /// dependant. Without one the runtime's loading ends after the learning model.
    static inline std::function<Engine::Ref<Tech::Vexel::Scope>()> TeacherPlatform;

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    bool ManagerCheck() const override { return false; }
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;

private:
    Tech::Flow::Routine BaseLoading() { return Screen::LoadAllContent(); }
    Engine::Ref<Client::App::LogoPhysical> _logo;
};

} // namespace Client::Screens::Runtime

#pragma once

#include "app/startup/StartupHooks.h"

#include "framework/general/Seam.h"
#include "framework/scene/Screen.h"

namespace Client::App {
class LogoPhysical;
}

namespace Client::Screens::Runtime {

/// The teacher's main screen, made and loaded as the classroom runtime's dependant; the
/// screens' registration installs it. The null form has none: the runtime shows the logo, and
/// its loading ends after the learning model.
class TeacherMainScreen : public Tech::General::Seam<TeacherMainScreen> {
public:
    virtual bool Exists() { return false; }
    virtual Engine::Ref<Tech::Vexel::Scope> Create() { return {}; }
};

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

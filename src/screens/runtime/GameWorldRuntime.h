#pragma once

#include "app/startup/StartupHooks.h"

#include "framework/scene/Screen.h"

namespace Client::Physicals {
class Player;
}
namespace Tech::Speech {
class SphinxRecognizer;
}

namespace Client::Screens::Runtime {

/// The home edition's root screen: it loads the world with the child's avatar before the first
/// interactive screen shows, and stays at the bottom of the stack until the next restart.
class GameWorldRuntime : public Tech::Vexel::ScreenKind<GameWorldRuntime, Tech::Vexel::Screen>,
                         public Client::App::IApplicationRuntime {
public:
    GameWorldRuntime();

    /// The child's avatar; kept after a restart until the next runtime makes a new one.
    static Physicals::Player* Player();

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(Client::App::IApplicationRuntime)) ||
               ScreenKind::IsKindOf(type);
    }
    void HandleInput() override;
    void InstantiatePhysicals() override;
    Tech::Flow::Routine Destroy(bool logout) override;
    Engine::Ref<Tech::Flow::Transient> LoadingTransient() const { return Loading; }

    /// The progression of the world's courses over the account's learning record; without an
    /// account store, over a store in memory that ends with the runtime.
    Tech::Flow::Routine InitialiseGameWorldProgression();

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    bool ManagerCheck() const override { return false; }
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;

private:
    Tech::Flow::Routine BaseLoading() { return Screen::LoadAllContent(); }

    Engine::Ref<Tech::Speech::SphinxRecognizer> _recognizer;
};

} // namespace Client::Screens::Runtime

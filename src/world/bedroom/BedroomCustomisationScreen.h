#pragma once

#include "world/areas/BedroomMaterialCollection.h"

#include "framework/scene/Screen.h"

#include <array>
#include <memory>
#include <vector>

namespace Client::Layouts::Screens::BedroomCustomisation::BedroomCustomisationUI {
class BedroomCustomisationUILayout;
}

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::CharacterCustomization {

/// The panel of the bedroom customisation: for the floor, the walls and the blankets a row of
/// looks. A tap on a look shows it in the room at once; the tick keeps the choice.
class BedroomCustomisationPanel
    : public Tech::Vexel::CloneableWrapper<BedroomCustomisationPanel, Tech::Vexel::Physical> {
public:
    using Type = Areas::BedroomMaterialCollectionType;
    explicit BedroomCustomisationPanel(Tech::Vexel::Scope& scope);
    ~BedroomCustomisationPanel() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Shows one look of a surface in the room and marks it chosen.
    void Choose(Type type, int32_t index);
    /// Keeps the choice in the account and closes.
    void Done();
    const Areas::BedroomCustomisationData& Choice() const noexcept { return _data; }

protected:
    void PostInstantiate() override;

private:
    struct Row {
        Type type;
        std::vector<Engine::Ref<Engine::Material>> looks;
        std::vector<Engine::Weak<Engine::SceneObject>> marks;
    };
    void BindRow(Row& row, Engine::SceneObject* node);
    void MarkChosen(const Row& row);

    std::shared_ptr<
        Layouts::Screens::BedroomCustomisation::BedroomCustomisationUI::BedroomCustomisationUILayout>
        _layout;
    std::array<Row, 3> _rows;
    Areas::BedroomCustomisationData _data;
    Engine::Ref<Cinecameras::Cinecamera> _camera;
};

/// The bedroom customisation on the screen stack; the wardrobe stays shut while it is there.
using BedroomCustomisationScreen = Tech::Vexel::GenericScreen<BedroomCustomisationPanel>;

} // namespace Client::CharacterCustomization

/*
 * Builds three rows of looks and carries a tap on one of them from the button to the room.
 * PostInstantiate creates the layout and camera, and BindRow fills each row with materials, marks
 * and button handlers. A tap reaches Choose, which records the choice in the panel's _data,
 * repaints the current bedroom and moves the mark. Only Done saves _data, so a look can be showing
 * in the room before it is kept.
 */
#include "world/bedroom/BedroomCustomisationScreen.h"

#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "AreaTables.h"
#include "layouts/CustomisationAndAccounts.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::CharacterCustomization {

namespace {

// Null when there is no manager, no current area, or an area of another kind, so callers must test
// the result.
Areas::Bedroom* CurrentBedroom() {
    auto* manager = Areas::AreaManager::Instance();
    auto* area = manager ? manager->Current() : nullptr;
    return dynamic_cast<Areas::Bedroom*>(area);
}

} // namespace

BedroomCustomisationPanel::BedroomCustomisationPanel(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _data(Areas::BedroomCustomisationData::Instance()) {
    // The order here must match the BindRow calls in PostInstantiate, which pair row 0 with the
    // floor node, row 1 with the walls and row 2 with the blankets.
    _rows[0].type = Type::Floor;
    _rows[1].type = Type::Walls;
    _rows[2].type = Type::Bed_Blankets;
}

BedroomCustomisationPanel::~BedroomCustomisationPanel() = default;

std::optional<Tech::Vexel::Assets::AssetKey> BedroomCustomisationPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        "assets/internalassets/screens/bedroomcustomisation/bedroomcustomisationui.mould");
}

void BedroomCustomisationPanel::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<
        Layouts::Screens::BedroomCustomisation::BedroomCustomisationUI::BedroomCustomisationUILayout>(
        SceneNode());
    BindRow(_rows[0], _layout->FloorRow.Get());
    BindRow(_rows[1], _layout->WallsRow.Get());
    BindRow(_rows[2], _layout->BlanketsRow.Get());
    if (auto* done = _layout->DoneButtonButton.Get())
        done->OnClick.Add(this, [this] { Done(); });
    // The room is seen from its corner while the child chooses.
    const auto& camera = Areas::Generated::BedroomAreaData::BedroomCustomisation::Get().Camera;
    _camera = Engine::New<Cinecameras::Cinecamera>(GetScope(), "Bedroom Customisation Camera", *camera,
                                                   Enums::LerpMode::Smooth);
    // The room stays still while the child chooses: a tap beside the panel neither walks the
    // avatar nor opens the bookshelf, whose game would start above the panel.
    if (auto* player = Physicals::Player::Current())
        if (auto* controller = player->GetPlayerController())
            controller->InteractBlockers.push_back(Engine::Ref<Tech::Flow::Transient>(this));
}

void BedroomCustomisationPanel::BindRow(Row& row, Engine::SceneObject* node) {
    if (!node)
        return;
    // Each pass adds one entry to both looks and marks, even when the node or the material is
    // missing, so a position in either vector is always the choice index. If look 1 fails to load,
    // looks[1] is null and look 2 still sits at 2.
    for (int32_t i = 0; i < Areas::BedroomMaterialCollection::ChoiceCount; ++i) {
        // The row node's own name is the prefix: under a node called Row, choice 2 is searched for
        // as RowLook2.
        auto* look = node->Find(std::string(node->Name()) + "Look" + std::to_string(i));
        Engine::Ref<Engine::Material> material;
        try {
            material = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::Material>(
                Tech::Vexel::Assets::AssetKey(Areas::BedroomMaterialCollection::MaterialAddress(row.type, i)),
                &GetScope());
        } catch (const std::exception& error) {
            // One failed look costs only itself: its material stays null, its button is made
            // unresponsive below, and the loop goes on.
            Tech::General::Log::Warning(std::string("#Bedroom#[Bedroom] A look cannot be loaded: ") +
                                        error.what());
        }
        row.looks.push_back(material);
        row.marks.emplace_back(look ? look->Find("Chosen") : nullptr);
        if (!look)
            continue;
        if (auto* colour = look->Find("Colour"))
            if (auto* image = colour->GetComponent<Engine::UI::Image>(); image && material)
                image->SetColor(material->MainColor());
        if (auto* button = look->GetComponent<Engine::UI::Button>()) {
            // Copied so that the handler captures the value and not the row reference.
            Type type = row.type;
            button->SetInteractable(material != nullptr);
            button->OnClick.Add(this, [this, type, i] { Choose(type, i); });
        }
    }
    MarkChosen(row);
}

void BedroomCustomisationPanel::MarkChosen(const Row& row) {
    // A stored choice outside the row's range matches no index and leaves every mark off.
    int32_t chosen = _data.Choice(row.type);
    for (size_t i = 0; i < row.marks.size(); ++i)
        if (auto mark = row.marks[i].Lock())
            mark->SetActive(static_cast<int32_t>(i) == chosen);
}

void BedroomCustomisationPanel::Choose(Type type, int32_t index) {
    for (auto& row : _rows) {
        // Refuses an index outside the row and a look whose material did not load, so neither can
        // enter _data.
        if (row.type != type || index < 0 || index >= static_cast<int32_t>(row.looks.size()) ||
            !row.looks[size_t(index)])
            continue;
        // Stored before MarkChosen, which reads the choice back from _data. Without a current
        // bedroom the choice is still recorded and marked.
        _data.SetChoice(type, index);
        if (auto* bedroom = CurrentBedroom())
            bedroom->ApplyBedroomMaterial(type, row.looks[size_t(index)]);
        MarkChosen(row);
    }
}

void BedroomCustomisationPanel::Done() {
    _data.Save();
    Delete();
}

} // namespace Client::CharacterCustomization

/*
 * Passes the offset between two bones to a material each frame, and reads a list of shader names
 * for a separate component.
 */
#include "app/widgets/LiquidController.h"

#include "engine/render/JsonFields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

namespace Client::UiExtensions {

void LiquidController::Start() {
    // Fetched once, so a material given to the renderer later is not picked up.
    if (auto* renderer = _rend.Get())
        _material = renderer->GetMaterial();
}

void LiquidController::Update() {
    auto* root = _rootBone.Get();
    auto* central = _centralBone.Get();
    if (!_material || root == nullptr || central == nullptr)
        return;
    // A root at height 2 and a centre at 1.5 give (0, 0.5, 0, 0) when they differ only in height.
    _material->SetVector("_PivotOffset", glm::vec4(root->Position() - central->Position(), 0));
}

void LiquidController::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(_rend);
    remap(_rootBone);
    remap(_centralBone);
}

void LiquidController::Read(Engine::TemplateReader& reader) {
    reader.Reference("renderer", _rend);
    reader.Reference("root-bone", _rootBone);
    reader.Reference("central-bone", _centralBone);
}

void ShaderRefs::Read(Engine::TemplateReader& reader) {
    // Reading again replaces the list instead of adding to it. Each entry must be a JSON string,
    // or get throws.
    Shaders.clear();
    if (Engine::JsonFields::Has(reader, "shaders"))
        for (const auto& name : reader.Json()["shaders"])
            Shaders.push_back(name.get<std::string>());
}

} // namespace Client::UiExtensions

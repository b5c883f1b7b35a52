/*
 * Dresses a student's model by loading garments onto its skeleton and tinting materials by name.
 * The garment setters all go through Wear, which keeps one object and one key per slot; the colour
 * setters go through Recolour. Hair colour is also remembered, so hair colour and hair model can
 * be set in either order.
 */
#include "world/students/KidDresser.h"

#include "world/students/Student.h"

#include "framework/assets/Asset.h"
#include "layouts/WorldPhysicals.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Client::Physicals {

using Orvane::Wrenfold::Shared::Gender;
using Orvane::Wrenfold::Shared::HairColor;

namespace {

// Unpacks 0xRRGGBB into channels from 0 to 1 with full alpha: 0xffdcc2 gives about 1.0, 0.863,
// 0.761.
Engine::Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

void Show(const Engine::Weak<Engine::SceneObject>& object, bool shown) {
    if (auto* node = object.Get())
        node->SetActive(shown);
}

} // namespace

KidDresser::KidDresser(Student& student) : _student(&student) {}

KidDresser::~KidDresser() {
    // Garments are held weakly and may already be gone, so each is checked before being destroyed.
    for (auto& [slot, worn] : _worn)
        if (auto* object = worn.Get(); object && !object->IsDestroyed())
            Engine::SceneObject::Destroy(*object);
}

Engine::Color KidDresser::HairColorOf(HairColor color) {
    switch (color) {
    case HairColor::Blonde: return {0.988f, 0.827f, 0.482f, 1};
    case HairColor::Brown: return {0.737f, 0.451f, 0.22f, 1};
    case HairColor::Orange: return {0.98f, 0.537f, 0.204f, 1};
    case HairColor::DarkBrown: return {0.439f, 0.263f, 0.157f, 1};
    case HairColor::Black: return {0.227f, 0.196f, 0.133f, 1};
    case HairColor::Red: return {0.812f, 0.224f, 0.165f, 1};
    }
    // A value outside the listed colours gets the same tone as Brown, which is also the initial
    // _hairColor.
    return {0.737f, 0.451f, 0.22f, 1};
}

Engine::Color KidDresser::SkinColorOf(float value) {
    static const std::array<Engine::Color, 6> tones{Hex(0xffdcc2), Hex(0xf3c29b), Hex(0xd9a077),
                                                    Hex(0xb27a52), Hex(0x8a5a3b), Hex(0x5e3b27)};
    // Six tones make five steps: 0.5 becomes 2.5, halfway between the third and fourth tones.
    // Capping low at 4 keeps low + 1 inside the array, so 1.0 gives t = 1 and exactly the last
    // tone.
    float at = std::clamp(value, 0.0f, 1.0f) * (tones.size() - 1);
    size_t low = std::min(tones.size() - 2, static_cast<size_t>(std::floor(at)));
    float t = at - static_cast<float>(low);
    const auto& a = tones[low];
    const auto& b = tones[low + 1];
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Engine::SceneObject* KidDresser::Worn(const std::string& slot) const {
    auto found = _worn.find(slot);
    return found == _worn.end() ? nullptr : found->second.Get();
}

void KidDresser::Recolour(Engine::SceneObject& root, const std::string& slot, const Engine::Color& color) {
    for (auto* renderer : root.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
        auto materials = renderer->SharedMaterials();
        bool changed = false;
        for (auto& material : materials)
            if (material && (material->Name() == slot || material->Name() == slot + " (recoloured)")) {
                // The first tint replaces the shared material with a clone, so other users of the
                // original keep their colour. The new name marks the clone, and later calls tint
                // it in place instead of cloning again.
                if (material->Name() == slot) {
                    material = Engine::Clone(*material);
                    material->SetName(slot + " (recoloured)");
                }
                material->SetMainColor(color);
                changed = true;
            }
        if (changed)
            renderer->SetSharedMaterials(std::move(materials));
    }
}

void KidDresser::Wear(const std::string& slot, const Engine::EnumKey& key) {
    auto* student = _student.Get();
    if (!student || !student->HasSceneNode())
        return;
    std::string wanted = key.Empty() ? std::string() : key.ToString();
    // An unchanged key is skipped only while its garment still exists; if the object has gone, it
    // is built again. A slot never used starts with an empty key, so asking for nothing there
    // returns at once.
    if (_wornKeys[slot] == wanted && (wanted.empty() || Worn(slot)))
        return;
    if (auto* old = Worn(slot); old && !old->IsDestroyed())
        Engine::SceneObject::Destroy(*old);
    // The old garment is forgotten before loading. If loading throws, the slot has a key but no
    // object, so the same request tries again next time.
    _worn.erase(slot);
    _wornKeys[slot] = wanted;
    if (wanted.empty())
        return;
    std::string address = Tech::Vexel::Assets::Asset::GetMapping<Engine::Object>(key, true);
    auto model = Engine::Model::Load(address);
    auto built = model->Instantiate(&student->SceneNode());
    built->SetName("Outfit_" + slot);
    // The garment comes on a rig of its own; its meshes move onto the student's bones.
    auto meshes = built->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
    // The rig stays null when no direct child has that name, and is passed on as such.
    Engine::SceneObject* rig = nullptr;
    for (const auto& child : built->Children())
        if (child->Name() == "RIG_GROUP")
            rig = child.Get();
    student->RemapBonesOntoStudent(meshes, rig);
    // The garment takes the student's layer, on its root and on each mesh's own object.
    built->SetLayer(student->SceneNode().Layer());
    for (auto* mesh : meshes)
        mesh->Owner().SetLayer(student->SceneNode().Layer());
    // Hair loaded after SetHairColor must pick up the remembered colour here, since the new model
    // arrives with its own.
    if (slot == "Hair")
        Recolour(*built, "Hair", _hairColor);
    _worn[slot] = Engine::Weak<Engine::SceneObject>(built.Get());
}

void KidDresser::SetBody(Gender gender) {
    auto* student = _student.Get();
    auto* layout = student ? student->Layout() : nullptr;
    if (!layout)
        return;
    // The common body is shown for everyone; any gender other than Boy gets the girl's body.
    Show(layout->CommonBody, true);
    Show(layout->BoyBody, gender == Gender::Boy);
    Show(layout->GirlBody, gender != Gender::Boy);
}

void KidDresser::SetHair(const Engine::EnumKey& hair) { Wear("Hair", hair); }

void KidDresser::SetHat(const Engine::EnumKey& hat, std::function<void()> worn) {
    Wear("Hat", hat);
    // The callback runs before SetHat returns, even when Wear had nothing to change or no student
    // to dress.
    if (worn)
        worn();
}

void KidDresser::SetTop(const Engine::EnumKey& top) { Wear("Top", top); }
void KidDresser::SetBottom(const Engine::EnumKey& bottom) { Wear("Bottom", bottom); }
void KidDresser::SetShoes(const Engine::EnumKey& shoes) { Wear("Shoes", shoes); }
void KidDresser::SetExtras(const Engine::EnumKey& extras) { Wear("Extras", extras); }

void KidDresser::SetSkinColor(float value) {
    if (auto* student = _student.Get(); student && student->HasSceneNode())
        if (auto* layout = student->Layout())
            if (auto mesh = layout->MeshGroupParent.Lock())
                Recolour(*mesh, "Skin", SkinColorOf(value));
}

void KidDresser::SetEyeColor(float value) {
    static const std::array<Engine::Color, 4> eyes{Hex(0x5a3a22), Hex(0x3d7fd1), Hex(0x4c9a4a),
                                                   Hex(0x8a6a2e)};
    // Eye colours are picked, not blended: each quarter of the range selects one, so 0.3 becomes
    // 1.2 and takes index 1. The cap is for 1.0, which would otherwise give index 4.
    size_t pick = std::min(eyes.size() - 1, static_cast<size_t>(std::clamp(value, 0.0f, 1.0f) * eyes.size()));
    if (auto* student = _student.Get(); student && student->HasSceneNode())
        if (auto* layout = student->Layout())
            if (auto mesh = layout->MeshGroupParent.Lock())
                Recolour(*mesh, "Eyes", eyes[pick]);
}

void KidDresser::SetHairColor(HairColor color) {
    // Storing comes first so that the colour is kept even when no hair or layout exists yet.
    _hairColor = HairColorOf(color);
    if (auto* hair = Worn("Hair"))
        Recolour(*hair, "Hair", _hairColor);
    // The student's own meshes can carry a "Hair" material as well, so they are tinted along with
    // the worn hair model.
    if (auto* student = _student.Get(); student && student->Layout())
        if (auto mesh = student->Layout()->MeshGroupParent.Lock())
            Recolour(*mesh, "Hair", _hairColor);
}

} // namespace Client::Physicals

#pragma once

#include "avatar/StudentCustomizer.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Renderer;
class SceneObject;
class SkinnedMeshRenderer;
class Sprite;
class Transform;
} // namespace Engine
namespace Tech::Flow {
class Barrier;
}
namespace Tech::Vexel {
class Scope;
}
namespace Client::Layouts::World::Physicals::Actors::Kid {
class KidLayout;
}
namespace Client::Physicals {
class StudentData;
class StudentHat;
} // namespace Client::Physicals

namespace Client::Character {

/// Dresses one child model, the avatar's or any student's. The model carries the boy's and the
/// girl's body and one group of garment meshes per family; a garment is grafted into its family
/// the first time it is asked for (its model comes on the child's rig and its meshes move onto
/// the child's joints), and from then on dressing only shows the one mesh of each family that
/// the look names. Skin, hair and eyebrows get materials of this model's own, so recolouring
/// one child never touches another; the hat is an object of its own on the head joint.
class StudentCustomizer : public Physicals::StudentCustomizer {
public:
    using KidLayout = Layouts::World::Physicals::Actors::Kid::KidLayout;

    /// `scope` loads hats and owns them; without one, the scope of the model's wrapper.
    explicit StudentCustomizer(Engine::SceneObject& model, std::string lookName = "Student",
                               std::string actorName = "Student", Tech::Vexel::Scope* scope = nullptr);
    ~StudentCustomizer() override;
    StudentCustomizer(const StudentCustomizer&) = delete;
    StudentCustomizer& operator=(const StudentCustomizer&) = delete;

    /// Loads the skin and eye colour ramps into the scope; colours set before the barrier ends
    /// fall back to the palette's tones.
    static Engine::Ref<Tech::Flow::Barrier> Initialize(Tech::Vexel::Scope& scope);

    void SetBody(Orvane::Wrenfold::Shared::Gender gender) override;
    void SetHair(const Engine::EnumKey& hair) override { ShowHair(hair); }
    void SetHat(const Engine::EnumKey& hat, std::function<void()> worn) override {
        Wear(hat, std::move(worn));
    }
    void SetTop(const Engine::EnumKey& top) override;
    void SetBottom(const Engine::EnumKey& bottom) override;
    void SetShoes(const Engine::EnumKey& shoes) override;
    void SetExtras(const Engine::EnumKey& extras) override { ShowExtras(extras); }
    void SetSkinColor(float value) override;
    void SetEyeColor(float value) override;
    void SetHairColor(Orvane::Wrenfold::Shared::HairColor color) override;

    /// False when no hair is given or none of that name can be shown; nothing changes then.
    bool ShowHair(const Engine::EnumKey& hair);
    /// Glasses hide every accessory and the other way round; false for a key that is neither.
    bool ShowExtras(const Engine::EnumKey& extras);
    /// Whether the hat changed. A hat of the key already worn stays on.
    bool Wear(const Engine::EnumKey& hat, std::function<void()> worn);
    /// Puts that hat object on at once, replacing the one worn.
    bool Wear(Engine::Ref<Physicals::StudentHat> hat, std::function<void()> worn);

    /// The garment shown in a slot (hair 0, hat 1, top 2, bottom 3, shoes 4, extras 5), or null.
    Engine::SceneObject* Worn(int slot) const;
    Physicals::StudentHat* Hat() const { return _hat.Get(); }
    Tech::Vexel::Scope* Scope() const;
    KidLayout* Layout() const { return _layout.get(); }
    Engine::SkinnedMeshRenderer* EyeRenderer() const;
    /// True for the skin, hair and eyebrow materials made for this model.
    bool MaterialIsUniqueToThisInstance(const Engine::Material& material) const;
    const Engine::Ref<Engine::Material>& SkinMaterial() const { return _skinMaterial; }

    /// Binds skinned meshes brought in from another model (a shop's uniform, say) to the
    /// skeleton of the model the layout binds, bone by bone name (of two namesakes the later in
    /// hierarchy order; a bone without one stays empty), and destroys the other model's bones
    /// under `oldBonesParent`. Throws when the layout has no skeleton.
    static void RemapBonesOnto(const KidLayout& layout,
                               const std::vector<Engine::SkinnedMeshRenderer*>& meshes,
                               Engine::SceneObject& oldBonesParent, const std::string& owner);

    static Engine::Color HairColorOf(Orvane::Wrenfold::Shared::HairColor color);
    /// The colour of the ramp at `value` (0..1): the column width × value, row 1.
    static Engine::Color RampColor(const Engine::Sprite* ramp, float value, bool skin);
    /// The shader property every recolour sets.
    static constexpr const char* RecolorProperty = "_ColorRecolor";

private:
    using Group = Engine::Transform*;
    bool IsGirl() const;
    /// Shows the mesh of the value in its family (hiding the others of both groups).
    bool SetOutfit(const Engine::EnumKey& value, Group boys, Group girls, bool hideWhenMissing);
    /// The direct child of the group that is the value's mesh, grafting its garment first.
    Engine::SceneObject* FindMesh(const Engine::EnumKey& value, Group group);
    void Graft(const Engine::EnumKey& value);
    /// Hides every garment mesh of the groups.
    static void DeactivateOutfits(Group boys, Group girls = nullptr);
    void SetArmsVisibility(const Engine::EnumKey* top);
    void SetLegsVisibility(const Engine::EnumKey* bottom);
    /// Puts the worn hat on the head joint, then runs `worn`.
    void InstantiateHat(std::function<void()> worn);
    void Recolour(Engine::Material* material, const Engine::Color& color) const;
    void ApplyHairColour();

    std::unique_ptr<KidLayout> _layout;
    Engine::Weak<Engine::SceneObject> _model;
    Engine::Weak<Tech::Vexel::Scope> _scope;
    std::string _lookName;
    std::string _actorName;
    Engine::Ref<Physicals::StudentHat> _hat;
    Engine::EnumKey _hatKey;
    std::string _top, _bottom;
    bool _girl = false;
    std::array<Engine::Weak<Engine::SceneObject>, 6> _shown;
    Engine::Ref<Engine::Material> _skinMaterial, _hairMaterial, _eyeBrowMaterial;
    Engine::Color _hairColor{0.988f, 0.827f, 0.482f, 1};
    /// Read by a hat still loading, which must not reach a customiser that is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Client::Character

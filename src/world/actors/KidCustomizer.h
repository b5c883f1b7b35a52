#pragma once

#include "avatar/StudentCustomizer.h"

#include "engine/core/Ref.h"

#include <array>

namespace Engine {
class SceneObject;
}

namespace Client::Character {

/// Dresses one child model: each garment of the look is its own model on the child's rig,
/// loaded by its outfit key, hung under the model and bound to the child's joints, so it moves
/// with the child's animation. Changing a slot takes the old garment off.
class StudentCustomizer : public Physicals::StudentCustomizer {
public:
    explicit StudentCustomizer(Engine::SceneObject& model);
    ~StudentCustomizer() override;
    StudentCustomizer(const StudentCustomizer&) = delete;
    StudentCustomizer& operator=(const StudentCustomizer&) = delete;

    void SetBody(Orvane::Wrenfold::Shared::Gender) override {}
    void SetHair(const Engine::EnumKey& hair) override { Wear(0, hair); }
    void SetHat(const Engine::EnumKey& hat, std::function<void()> worn) override;
    void SetTop(const Engine::EnumKey& top) override { Wear(2, top); }
    void SetBottom(const Engine::EnumKey& bottom) override { Wear(3, bottom); }
    void SetShoes(const Engine::EnumKey& shoes) override { Wear(4, shoes); }
    void SetExtras(const Engine::EnumKey& extras) override { Wear(5, extras); }
    /// The baked garments carry their own colours; skin, eyes and hair keep the model's.
    void SetSkinColor(float) override {}
    void SetEyeColor(float) override {}
    void SetHairColor(Orvane::Wrenfold::Shared::HairColor) override {}

    /// The garment worn in a slot (hair 0, hat 1, top 2, bottom 3, shoes 4, extras 5), or null.
    Engine::SceneObject* Worn(int slot) const { return _worn[size_t(slot)].Get(); }

private:
    void Wear(int slot, const Engine::EnumKey& key);

    Engine::Weak<Engine::SceneObject> _model;
    std::array<Engine::Weak<Engine::SceneObject>, 6> _worn;
};

} // namespace Client::Character

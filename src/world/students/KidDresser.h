#pragma once

#include "avatar/StudentCustomizer.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <map>

namespace Engine {
class SceneObject;
}

namespace Client::Physicals {

class Student;

/// Dresses one student's kid model from its look: the boy's or the girl's body, one model of
/// each garment slot bound to the student's own skeleton, and the skin, eye and hair colours.
class KidDresser : public StudentCustomizer {
public:
    explicit KidDresser(Student& student);
    ~KidDresser() override;

    void SetBody(Orvane::Wrenfold::Shared::Gender gender) override;
    void SetHair(const Engine::EnumKey& hair) override;
    void SetHat(const Engine::EnumKey& hat, std::function<void()> worn) override;
    void SetTop(const Engine::EnumKey& top) override;
    void SetBottom(const Engine::EnumKey& bottom) override;
    void SetShoes(const Engine::EnumKey& shoes) override;
    void SetExtras(const Engine::EnumKey& extras) override;
    void SetSkinColor(float value) override;
    void SetEyeColor(float value) override;
    void SetHairColor(Orvane::Wrenfold::Shared::HairColor color) override;

    /// The garment worn in a slot ("Hair", "Top"...), or null.
    Engine::SceneObject* Worn(const std::string& slot) const;
    static Engine::Color HairColorOf(Orvane::Wrenfold::Shared::HairColor color);
    /// Along the palette's six skin tones, 0 the lightest.
    static Engine::Color SkinColorOf(float value);

private:
    void Wear(const std::string& slot, const Engine::EnumKey& key);
    /// Gives every material of that slot under the object its own copy in the colour.
    static void Recolour(Engine::SceneObject& root, const std::string& slot, const Engine::Color& color);

    Engine::Weak<Student> _student;
    std::map<std::string, Engine::Weak<Engine::SceneObject>> _worn;
    std::map<std::string, std::string> _wornKeys;
    Engine::Color _hairColor{0.737f, 0.451f, 0.22f, 1};
};

} // namespace Client::Physicals

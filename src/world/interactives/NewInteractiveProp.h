#pragma once

#include "framework/scene/Physical.h"

#include <string>

namespace Client::InteractiveWorld {

/// A thing the child holds while using a world object (a ball, a watering can, a coin). It
/// is loaded as a template with its object's area and copied into the avatar's hand, on the
/// bone it names below the avatar's rig, at each use.
class NewInteractiveProp : public Tech::Vexel::CloneableWrapper<NewInteractiveProp, Tech::Vexel::Physical> {
public:
    static constexpr const char* DefaultBone = "skin_joint_group/skin_prop_1_jnt";

    NewInteractiveProp(std::string mouldKey, std::string bone, Tech::Vexel::Scope& scope);
    NewInteractiveProp(std::string mouldKey, Tech::Vexel::Scope& scope);
    NewInteractiveProp(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    const std::string& Bone() const noexcept { return _bone; }
    const std::string& Key() const noexcept { return _mouldKey; }

protected:
    void PostInstantiate() override;

private:
    std::string _mouldKey;
    std::string _bone = DefaultBone;
};

} // namespace Client::InteractiveWorld

#pragma once

#include "world/students/Student.h"

#include <boost/describe/enum.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AnimatorController;
class TemplateAsset;
} // namespace Engine

namespace Client::Physicals {

class StudentHat;

/// The authored description of a posed child: how its look is chosen, the animator it runs, the
/// state it plays, and the things it holds on which bones (each with a state of its own).
struct StudentCustomSO {
    enum class SelectMode { Default = 0, Random = 1, JsonFile = 2, AssetMapper = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(SelectMode, Default, Random, JsonFile, AssetMapper)

    SelectMode Select = SelectMode::Default;
    /// Addresses of custom-outfit files, for JsonFile.
    std::vector<std::string> StudentOutfitJsons;
    /// A member of the custom-outfit assets, for AssetMapper.
    std::string CustomOutfitName;
    /// A member of the kid's animator controllers.
    std::string AnimatorController = "StudentAnimController";
    /// Empty or "None" plays nothing.
    std::string AnimationName;
    bool BeginWithDefaultAnimation = false;
    /// Template addresses of the things to hold, their bones' paths below the child's root and
    /// the states their own animators play, lined up by index.
    std::vector<std::string> Props;
    std::vector<std::string> PropBones;
    std::vector<std::string> PropSyncAnims;

    /// Reads a description document; throws InvalidOperationError on a malformed one.
    static StudentCustomSO FromJson(std::string_view json);
};

/// A child posed from an authored description, as activities place them (one per picture).
class StudentCustom : public Tech::Vexel::CloneableWrapper<StudentCustom, StudentBot> {
public:
    StudentCustom(Tech::Vexel::Scope& scope, StudentCustomSO description);

    const StudentCustomSO& Description() const noexcept { return _description; }
    const std::vector<Engine::Ref<Tech::Vexel::Physical>>& HeldProps() const noexcept { return _props; }

    /// Plays the described state (and the props' states); nothing for none.
    void PlayAnimation(float crossfade);
    /// The same, ending when the state does; already ended for none.
    Engine::Ref<Tech::Flow::Transient> NewAnimation(float crossfade);
    using Actor::NewAnimation;
    using Actor::PlayAnimation;

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    bool PlaysNothing() const;
    /// The shared handle for "Default", so that playing it only asks the animator to return.
    const Animation& Described() const;
    Tech::Flow::Routine PrepareOutfit();
    Tech::Flow::Routine PrepareHat();
    Tech::Flow::Routine LoadRuntimeAnimatorController();
    void InstantiateProps();
    void PlayPropSyncAnimation(float crossfade);

    StudentCustomSO _description;
    Animation _animation;
    Engine::Ref<StudentHat> _hat;
    std::vector<Engine::Ref<Tech::Vexel::Physical>> _props;
    std::vector<Engine::Ref<Engine::TemplateAsset>> _propTemplates;
    Engine::Ref<Engine::AnimatorController> _runtimeAnimatorController;
};

} // namespace Client::Physicals

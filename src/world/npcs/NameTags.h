#pragma once

#include "framework/scene/Physical.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Animator;
class Sprite;
} // namespace Engine
namespace Client::Layouts::World::Physicals::Actors::NameTag {
class NameTagLayout;
}
namespace Client::Layouts::World::Physicals::Actors::NameTagNPC {
class NameTagNPCLayout;
}
namespace Client::Layouts::World::Physicals::Environment::Interactables::UI::ItemTag {
class ItemTagLayout;
}

namespace Client::Physicals {

class Actor;

/// A label that floats over a character (or beside a world object) and faces the camera. It
/// shows and hides with a short animation, and vanishes while anything but the world's own
/// camera is looking or an activity runs.
class BaseNameTag : public Tech::Vexel::Physical {
public:
    /// The one switch for every character's tag.
    static inline bool EnableNameTags = true;

    explicit BaseNameTag(Tech::Vexel::Scope& scope);

    void Initialise(Actor* actor);
    void ShowNameTag();
    void HideNameTag();

    bool IsHidden() const noexcept { return _isHidden; }
    bool IsShown() const noexcept { return _isShown; }
    bool IsShowing() const noexcept { return _isShowing; }
    bool IsHiding() const noexcept { return _isHiding; }

protected:
    virtual Engine::Ref<Tech::Flow::Transient> ShowAnimationTransient() = 0;
    virtual Engine::Ref<Tech::Flow::Transient> HideAnimationTransient() = 0;
    virtual bool DefaultOn() const = 0;
    virtual bool UpdateVisibility() const = 0;
    virtual void CreateLayout() {}
    void PostInstantiate() override;
    /// Pops the object in or out by scale over the given seconds, for tags whose animator has
    /// no clips of its own.
    Engine::Ref<Tech::Flow::Transient> Pop(Engine::SceneObject* object, bool in, float seconds);
    /// Plays the animator's state and lasts the given seconds; pops the animator's object in or
    /// out instead where the state cannot play.
    Engine::Ref<Tech::Flow::Transient> PlayOrPop(Engine::Animator* animator, const char* state, bool in,
                                                 float seconds);

    Engine::Weak<Actor> _actor;

private:
    void UpdateTag();
    float ActorHeight(Actor& actor);
    void OnShowFinished(Engine::Ref<Tech::Flow::Transient> animation);
    void OnHideFinished(Engine::Ref<Tech::Flow::Transient> animation);

    bool _isHidden = false;
    bool _isShown = false;
    bool _isHiding = false;
    bool _isShowing = false;
    Engine::Ref<Tech::Flow::Transient> _activeAnimationTransient;
    float _actorHeight = 0;
};

/// The tag of a classmate: the English name over the Chinese one.
class ClassMateNameTag : public Tech::Vexel::CloneableWrapper<ClassMateNameTag, BaseNameTag> {
public:
    static constexpr float NameTagEnterAnimTime = 0.583f;
    static constexpr float NameTagExitAnimTime = 0.533f;

    explicit ClassMateNameTag(Tech::Vexel::Scope& scope);
    ClassMateNameTag(const ClassMateNameTag& other);
    ~ClassMateNameTag() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void Initialise(Actor& student, const std::string& englishName, const std::string& chineseName);

protected:
    Engine::Ref<Tech::Flow::Transient> ShowAnimationTransient() override;
    Engine::Ref<Tech::Flow::Transient> HideAnimationTransient() override;
    bool DefaultOn() const override { return true; }
    bool UpdateVisibility() const override { return true; }
    void CreateLayout() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::NameTag::NameTagLayout> _layout;
};

/// The tag of an animal character: its first name and its icon.
class NPCNameTag : public Tech::Vexel::CloneableWrapper<NPCNameTag, BaseNameTag> {
public:
    static constexpr float NameTagEnterAnimTime = 0.667f;
    static constexpr float NameTagExitAnimTime = 0.533f;

    explicit NPCNameTag(Tech::Vexel::Scope& scope);
    NPCNameTag(const NPCNameTag& other);
    ~NPCNameTag() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void Initialise(Actor& actor, const std::string& name, Engine::Ref<Engine::Sprite> icon);

protected:
    Engine::Ref<Tech::Flow::Transient> ShowAnimationTransient() override;
    Engine::Ref<Tech::Flow::Transient> HideAnimationTransient() override;
    bool DefaultOn() const override { return true; }
    bool UpdateVisibility() const override { return true; }
    void CreateLayout() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::NameTagNPC::NameTagNPCLayout> _layout;
};

/// The word of an interactive world object, shown only while the child is near it.
class InteractiveObjectNameTag : public Tech::Vexel::CloneableWrapper<InteractiveObjectNameTag, BaseNameTag> {
public:
    static constexpr float NameTagEnterAnimTime = 0.333f;
    static constexpr float NameTagExitAnimTime = 0.333f;
    static constexpr float VisibleDistance = 2.5f;
    static constexpr const char* ItemTagMould =
        "Assets/InternalAssets/World/Physicals/Environment/Interactables/UI/ItemTag.mould";

    explicit InteractiveObjectNameTag(Tech::Vexel::Scope& scope);
    InteractiveObjectNameTag(const InteractiveObjectNameTag& other);
    ~InteractiveObjectNameTag() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void Initialise(const std::string& word);
    /// Off stops distance updates and hides the tag; on lets them in again without showing it.
    void SetNameTagEnabled(bool enabled);
    void SetVisibleByDistanceAndBlockers(float distance, bool blocked);

protected:
    Engine::Ref<Tech::Flow::Transient> ShowAnimationTransient() override;
    Engine::Ref<Tech::Flow::Transient> HideAnimationTransient() override;
    bool DefaultOn() const override { return false; }
    bool UpdateVisibility() const override { return false; }
    void CreateLayout() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Environment::Interactables::UI::ItemTag::ItemTagLayout>
        _layout;
    bool _nameTagHidden = false;
    bool _setVisibleByDistanceEnabled = true;
};

} // namespace Client::Physicals

#pragma once

#include "activities/songs/legacy/HelloShowConst.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Physical.h"

#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Animator;
class AnimatorController;
class SceneObject;
} // namespace Engine

namespace Client::Physicals {
class StudentNamed;
}

namespace Client::Layouts::Activities::Songs::Hello::Physicals::Building::Buildings {
class BuildingsLayout;
}

namespace Client::Stories {
enum class ActorNames : int32_t;
}

namespace Client::Activities::Songs::Legacy {

using HelloKid = Physicals::StudentNamed;

/// The name sign the main kid holds up when it says its name.
class NameProp : public Tech::Vexel::CloneableWrapper<NameProp, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetName(const std::string& text);
};

class WindowKid;
class MainKid;

/// The street of the hello song: four doors, six windows on each side and the place before it
/// where one kid at a time answers. It owns the kids, who wave from its windows, and what its
/// windows and its stage hold for this show.
class Buildings : public Tech::Vexel::CloneableWrapper<Buildings, Tech::Vexel::Physical> {
public:
    static constexpr int KidMin = 4;
    static constexpr int KidMax = 6;

    /// At most `KidMax` kids, in the order of the names; a name that is no character is an error.
    Buildings(Tech::Vexel::Scope& scope, const std::vector<std::string>& names);
    ~Buildings() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void SetSelectedKids(std::vector<Stories::ActorNames> kids) { _selectedKids = std::move(kids); }
    void KeepNextMainKidHidden(int nextIndex);
    /// The kids nobody chose leave their windows, as long as at least `KidMin` stay.
    Tech::Flow::Routine RemoveUnselectedKids();
    void StopShowingWindowKidsAndEnterMainKid(Stories::ActorNames actorName, int currentIndex);
    void StartShowingWindowKidsAndExitMainKid(int nextIndex);

    const std::vector<Engine::Ref<HelloKid>>& Kids() const { return _kids; }
    /// The kids at the street's windows.
    WindowKid& Windows() const { return *_windows; }
    /// The kid before the street.
    MainKid& Main() const { return *_main; }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Engine::Animator* Door(int index) const;

    std::vector<Engine::Ref<HelloKid>> _kids;
    Engine::Ref<WindowKid> _windows;
    Engine::Ref<MainKid> _main;
    std::shared_ptr<Layouts::Activities::Songs::Hello::Physicals::Building::Buildings::BuildingsLayout>
        _layout;
    std::vector<Stories::ActorNames> _selectedKids;
    Engine::Ref<Engine::AnimatorController> _studentHelloSongAnimController;
};

/// Which kid shows in which window of one street: their random waving, and their appearances
/// while the main kid answers.
class WindowKid : public Engine::Object {
public:
    using Side = HelloShowConst::BuildingSide;

    WindowKid();
    ~WindowKid() override;

    void Prepare(std::map<Side, std::vector<Engine::Weak<Engine::SceneObject>>> windows);
    void Clear();
    /// The windows with no kid, side A first; only the forced side's while one is forced.
    std::vector<Engine::SceneObject*> FreeWindows();
    /// The names of the kids now at windows.
    std::vector<std::string> Names() const;
    void StartShowingUp(HelloKid& kid);
    void StopShowingUp(HelloKid& kid);
    void StopShowingUpAll(bool delayed);
    void Add(HelloKid& kid, HelloShowConst::ParameterType paramType, bool remain);
    void Remove(HelloKid& kid);
    void ForceGoto(Side side);
    void StopForceGoto();
    /// The next kid of the queue appears, to show the answer of the parameter.
    void ShowUp(HelloShowConst::ParameterType paramType);
    void AllAsk();

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// The kid on the stage: it comes out of a door, turns between the two sides of the street,
/// answers with an animation and a prop, and goes back. One for each street.
class MainKid : public Engine::Object {
public:
    using Side = HelloShowConst::BuildingSide;
    /// Where a prop is put: the hand, the other hand, the kid itself or its head; for an
    /// answer's own prop also where its answer puts it (Custom) or where it was made (Stay).
    enum class PropPoint { Hand, Second, Kid, Head, Custom, Stay };
    /// One prop of an answer: its master (empty: the answer's own), where it goes, and whether
    /// its scale is reset to one there.
    struct PropSpec {
        std::string_view Name;
        PropPoint At;
        bool ScaleOne = false;
    };
    /// The props of the answers of one parameter; no answers stands for any other.
    struct PropRow {
        std::string_view Param;
        std::vector<std::string_view> Answers;
        std::vector<PropSpec> Props;
    };
    static constexpr std::string_view AnimationNamePrefix = "Hello_Main_Response_";

    MainKid();
    ~MainKid() override;

    void Prepare(Engine::SceneObject& container, Engine::Animator* animator);
    /// Lets go of the stage, the kid and the props, and of the props' masters.
    void Cleanup();
    void PrepareProps(Tech::Vexel::Scope& scope);
    Side CurrentSide() const;
    Side ExitSide() const { return CurrentSide(); }
    HelloShowConst::ParameterType CurrentParamType() const;
    HelloKid* Kid() const;
    void Enter(HelloKid& kid, int doorIndex);
    void Exit(std::function<void(HelloKid&)> onExited);
    void SetFlip(bool flip);
    void CreatePropAndPerform();
    void RemoveProp();
    void Turn();
    void LookAtMe();
    void ClearAnswers();
    /// Records the answer of the parameter: `value` is its item's place from 1 in the song's list.
    void AddAnswer(const std::string& song, const std::string& param, int value);
    const std::vector<std::pair<std::string, std::string>>& Answers() const;
    /// The props the kid holds now, first to third; null where there is none.
    Tech::Vexel::Physical* Prop(int index) const;

    /// The props the kid answers with for the parameter's answer; null for none.
    static const PropRow* PropsOf(const std::string& param, const std::string& answer);

private:
    Engine::SceneObject* PointOf(PropPoint at) const;
    void AdjustPropTransform(Tech::Vexel::Physical& prop, PropPoint at) const;
    void AdjustCustomPropTransform(const std::string& name) const;

    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Client::Activities::Songs::Legacy

#pragma once

#include "activities/songs/legacy/SongsDocument.h"
#include "activities/songs/legacy/SongsShow.h"

#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AnimatorController;
}

namespace Tech::Vexel {
class Physical;
}

namespace Client::Activities::Songs::Legacy {

class SongsTimeline;

/// A scripted show played from its document: the document's scene objects, and its groups of
/// actions fired by the timeline as the music passes its markers. The show ends a second
/// after an action has closed the curtains and they report themselves closed.
class SongsSequence : public SongsShow {
public:
    using Action = std::function<void()>;

    SongsSequence(ActivityMainLoop& activity, LegacySongSerializableChunk chunk);
    ~SongsSequence() override;

    /// Raised as each node's action runs: the group's time, the physical's name, the action
    /// and its parameters as text.
    Engine::Event<float, const std::string&, ActionNodeType, const std::string&> OnSequence;

    std::optional<Engine::EnumKey> MusicAsset() const override;
    std::optional<Engine::EnumKey> CameraController() const override;
    std::optional<Engine::EnumKey> EventController() const override { return std::nullopt; }

    Tech::Flow::Routine LoadContent() override;
    Tech::Flow::Routine Run() override;
    Tech::Flow::Routine WaitForAnimationEventKey(std::string) override { co_return; }

    /// Checks the node against the document and gives the action that tells `OnSequence` and
    /// carries it out; a node the document cannot carry is an error.
    Action CreateEvent(const SequenceNode& node);
    /// The object mapped to the name; null for a name unmapped or mapped to nothing.
    Tech::Vexel::Physical* GetPhysical(const std::string& name) const;
    void InstantiatePhysical(const PhysicalNode& node);
    /// Sets every parameter of the chunk whose item list holds `sing` to its place from 1.
    void FMODSing(const std::string& sing);

    const VariableTable& Variables() const { return *_variables; }
    const std::vector<int>& ContentSelectedIndexes() const { return _contentSelectedIndexes; }
    SongsTimeline* Timeline() const { return _timeline.Get(); }

protected:
    void OnConstructed() override;

private:
    void Perform(const PhysicalNode& physical, const ActionNode& action);
    void OnBoardSelected();
    Tech::Vexel::Physical* Mapped(const std::string& name) const;
    /// Runs `apply` once the physical stands in the scene.
    void WhenInstantiated(const std::string& name, std::function<void(Tech::Vexel::Physical&)> apply);

    /// The show's own copy of its document, so that a reload of the documents changes nothing.
    SongsDocument _document;
    std::shared_ptr<VariableTable> _variables = std::make_shared<VariableTable>();
    std::map<std::string, Engine::Ref<Tech::Vexel::Physical>> _physicals;
    std::map<std::string, Engine::Ref<Engine::AnimatorController>> _runtimeAnimatorControllers;
    Engine::Ref<SongsTimeline> _timeline;
    std::vector<std::string> _contentItems;
    std::vector<int> _contentSelectedIndexes;
};

} // namespace Client::Activities::Songs::Legacy

#pragma once

#include "activities/TutorialSequence.h"
#include "activities/tutorial/MonkeyScriptData.h"

#include "app/services/Overlay.h"

namespace Client::Physicals {
class Actor;
}
namespace Engine {
class Transform;
}

namespace Client::Activities::Tutorial {

/// A tutorial sequence in which the world's own monkey character speaks the lines where it
/// stands (the bedroom's instructions). The subclass places it and walks it in and out.
class TutorialPhysicalMonkeySequence : public TutorialSequence {
public:
    TutorialPhysicalMonkeySequence(UITutorial& tutorial, Tech::Vexel::Scope& scope);

    Engine::Ref<Client::Physicals::Actor> PhysicalMonkey;

    Tech::Flow::Routine Await() override { co_return; }
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override { co_return; }
    void Cleanup() override;

    virtual const Engine::Transform& MonkeyInitialPosition() const = 0;
    virtual Tech::Flow::Routine MonkeyEnters() = 0;
    virtual Tech::Flow::Routine MonkeyExits() = 0;

    /// `fadeBackground` has no effect: the world stays as it is around the monkey.
    Tech::Flow::Routine PlayMonkeyTutorials(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                            std::vector<int32_t> ids, bool fadeBackground, bool monkeyExits);
    Tech::Flow::Routine MonkeySpeaks(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                     std::vector<int32_t> ids);
    Tech::Flow::Routine Play(MonkeyScriptData line);

    /// The resting state the monkey goes back to after each line.
    static constexpr const char* RestingState = "Idle";

private:
    OverlayMode _savedDisplayMode = OverlayMode::Main;
    MonkeyScriptData::VoiceOverTable _voiceOver;
};

} // namespace Client::Activities::Tutorial

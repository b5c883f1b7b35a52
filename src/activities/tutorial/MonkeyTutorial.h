#pragma once

#include "activities/tutorial/MonkeyScriptData.h"

#include "framework/scene/Physical.h"

#include <boost/describe/enum.hpp>

namespace Engine {
class Animator;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Layouts::Activities::Common::UITutorial::MonkeyTutorial {
class MonkeyTutorialLayout;
}

namespace Client::Activities::Tutorial {

enum class MonkeyPos : int32_t { Left = 0, Bottom = 1 };
BOOST_DESCRIBE_ENUM(MonkeyPos, Left, Bottom)

/// The presenter monkey on the canvas: at the left edge or peeking up from the bottom, with
/// the boy's or the girl's look, coming in, speaking its voice lines and going.
class MonkeyTutorial : public Tech::Vexel::Physical {
public:
    explicit MonkeyTutorial(Tech::Vexel::Scope& scope);
    ~MonkeyTutorial() override;

    /// The voice line being played, or none.
    Engine::Ref<Tech::FMOD::FMODEvent> CurrentFMODEvent;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void SetMonkeyPos(MonkeyPos pos);
    /// The bottom place for an animation whose name holds "Bottom", else the left.
    void SetMonkeyPos(const std::string& animation);
    MonkeyPos CurrentPos() const noexcept { return _pos; }
    /// Whether the boy's look shows; set when the monkey appears.
    bool IsBoy() const noexcept { return _isBoy; }
    Engine::Animator* MonkeyAnimator() const;

    Tech::Flow::Routine Enter();
    Tech::Flow::Routine Play(MonkeyScriptData line);
    Tech::Flow::Routine Exit();

    /// Sets one voice-line parameter from where its value comes from.
    static void SetFMODEventParam(Tech::FMOD::FMODEvent& event,
                                  const MonkeyScriptData::ParameterPair& parameter);

    static constexpr float CrossFadeDuration = 0.2f;
    static constexpr int ExitMilliseconds = 542;
    /// How long a voiced line lasts when it cannot be heard.
    static constexpr int SilentLineMilliseconds = 1800;

    /// The monkey of the place it is in now, on screen or not.
    Engine::SceneObject* PlacedMonkey() const;

protected:
    void PostInstantiate() override;

private:
    int CurrentClipMilliseconds() const;

    std::unique_ptr<Layouts::Activities::Common::UITutorial::MonkeyTutorial::MonkeyTutorialLayout> _layout;
    MonkeyScriptData::VoiceOverTable _voiceOver;
    glm::vec3 _leftRest{0.0f};
    glm::vec3 _bottomRest{0.0f};
    MonkeyPos _pos = MonkeyPos::Left;
    bool _isBoy = true;
    bool _onStage = false;
};

} // namespace Client::Activities::Tutorial

#pragma once

#include "activities/common/MicrophonePrompt.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

namespace Client::Activities::Tutorial {

/// A monkey sequence of a speaking game that can ask, aloud, the question that the microphone
/// prompt puts to a grown-up: did the child say it well? The game is frozen while it asks.
class MonkeyAsks : public TutorialMonkeySequence {
public:
    MonkeyAsks(UITutorial& tutorial, ActivityMainLoop& mainLoop,
               Common::UI::MicrophonePrompt* microphonePrompt);

    /// Makes the monkey ask the question now, beside the sequence's own routine.
    void KickOffMonkeyAsksDidYouDoWell(Common::UI::MicrophonePrompt& microphonePrompt);
    Tech::Flow::Routine MonkeyAsksDidYouDoWell();
    Common::UI::MicrophonePrompt* Prompt() const { return _prompt.Get(); }
    /// The prompt goes on while the monkey holds the game: its question waits for the grown-up.
    std::vector<Engine::Ref<Tech::Flow::Service>> ServicesToKeepRunning() const override;

    /// The robot script's line of the question.
    static constexpr int32_t DidYouDoWellLine = 7;

private:
    Engine::Weak<Common::UI::MicrophonePrompt> _prompt;
};

/// Asks the grown-up's question when none of the game's own monkey sequences is on screen:
/// queued on the game's tutorial, it shows the monkey for as long as the decision takes, and
/// tells the tutorial when it begins (`UITutorialSpots::OverridePromptBegan`).
class MonkeyOverridePrompt : public MonkeyAsks {
public:
    using MonkeyAsks::MonkeyAsks;

    /// The sequence that will ask: a running one of the listed kinds, else a new prompt.
    static Engine::Ref<MonkeyAsks> TryStart(ActivityMainLoop& activity,
                                            Common::UI::MicrophonePrompt& micPrompt,
                                            const std::vector<std::type_index>& tutorialsWithMonkeyTypes);

    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    /// A prompt ended early (with its activity, say) leaves the activity running again.
    void Cleanup() override { ResumeActivity(); }
};

} // namespace Client::Activities::Tutorial

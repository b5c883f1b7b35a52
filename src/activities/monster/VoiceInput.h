#pragma once

#include "activities/common/MicrophonePrompt.h"
#include "activities/monster/Inputs.h"
#include "activities/tutorial/MonkeyAsks.h"

#include "audio/speech/ISpeechRecognizer.h"

#include "framework/flow/Barrier.h"

#include <string>
#include <vector>

namespace Client::Activities::Monster {

/// A spell made of the child's voice: it shows the word only when the word was said well.
class VoiceAnswer : public Tech::Vexel::CloneableWrapper<VoiceAnswer, Answer> {
public:
    explicit VoiceAnswer(MonsterActivity& activity);
    VoiceAnswer(const VoiceAnswer& other) = default;

    /// Decided before the spell is thrown.
    bool IsCorrect = false;

    /// Appears in the child's hand and flies at the monster.
    Engine::Ref<Tech::Flow::Coroutine> Launch(MonsterEncounter& encounter, bool isCorrect,
                                              std::string displayedWord, std::function<void()> preLaunch,
                                              OnCollide onCollide);

private:
    Tech::Flow::Routine LaunchRoutine(Engine::Weak<MonsterEncounter> encounter, std::string displayedWord,
                                      std::function<void()> preLaunch, OnCollide onCollide);
};

/// The child answers each stop by saying the word: the microphone opens with the word as its
/// target, and the spell thrown is right when the word was heard well enough, or when the
/// grown-up says the child did well. Each stop gets a fresh input and prompt.
class VoiceInput : public Tech::Vexel::CloneableWrapper<VoiceInput, IInput> {
public:
    explicit VoiceInput(MonsterActivity& activity);
    VoiceInput(const VoiceInput& other) = default;

    Engine::Ref<Common::UI::MicrophonePrompt> MicrophonePrompt;

    Engine::Ref<Tech::Flow::Transient> Present(int32_t monsterStopPoint) override;
    Engine::Ref<Tech::Flow::Transient> Cleanup() override;
    const std::string& TargetWord() const noexcept { return _targetWord; }

    /// Seconds the microphone listens for a target: the short time for fewer than two parts
    /// split at single spaces (an empty part counts), the long time otherwise.
    static float RecordingDuration(const std::string& target);
    /// One result for each space-separated word of the target: what a did-well claim stands for.
    static std::vector<Tech::Speech::RecognitionResult> ClaimedResults(const std::string& target);

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine PresentRoutine();
    void OpenMicrophone();
    Tech::Flow::Routine Retry();
    Tech::Flow::Routine HandleRecording(std::vector<Tech::Speech::RecognitionResult> results, bool didWell);
    void Impact(Answer& answer, glm::vec3 point, glm::vec3 normal, bool correct);
    void GiveBackTheMenu();

    Engine::Ref<Common::UI::MicrophonePrompt> _promptMaster;
    Engine::Ref<VoiceAnswer> _answerMaster;
    std::string _targetWord;
    std::vector<Tech::Speech::RecognitionResult> _results;
    Engine::Ref<Tech::Flow::Transient> _waiting;
    bool _didWell = false;
    bool _tryAgain = false;
    bool _menuHeld = false;
    Engine::Ref<Tutorial::MonkeyAsks> _monkey;
    Engine::Ref<Tech::Flow::Barrier> _hitBarrier;
};

} // namespace Client::Activities::Monster

#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "framework/scene/Physical2D.h"

#include "curriculum/DocumentID.h"

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Sprite;
namespace Sound {
class AudioClip;
}
} // namespace Engine
namespace Client::Layouts::Activities::FindIt {
namespace FindItScene {
class FindItSceneLayout;
}
namespace Door {
class DoorLayout;
}
} // namespace Client::Layouts::Activities::FindIt

namespace Client::Activities::Activities2D::FindIt {

using Orvane::Curriculum::Data::DocumentID;

/// What is asked: its text and the identity its right answer carries.
struct Question {
    std::string QuestionString;
    DocumentID QuestionID;
    bool IsCorrect(const struct Answer& answer) const;
};

/// What stands behind a door: a picture, a text and its spoken line, a clip already loaded or
/// a voice-over to load.
struct Answer {
    DocumentID ID;
    std::optional<Tech::Vexel::Assets::AssetKey> AudioKey;
    Engine::Ref<Engine::Sound::AudioClip> Audio;
    std::string Text;
    Engine::Ref<Engine::Sprite> Sprite;
};

/// The question text, the three doors' places and the topic picture and text.
class FindItActivityScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::FindIt::FindItScene::FindItSceneLayout;

    FindItActivityScene();
    ~FindItActivityScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

/// A door with an answer behind it. A tap opens it, says the answer and raises OnOpened.
class Door : public Tech::Vexel::CloneableWrapper<Door, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::FindIt::Door::DoorLayout;

    explicit Door(Tech::Vexel::Scope& scope);
    Door(const Door& other);
    ~Door() override;

    Answer DoorAnswer;
    Engine::Event<const Answer&> OnOpened;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// The answer's picture and text behind the door, and its line, loaded when it is a key.
    void SetAnswer(Answer answer);
    Tech::Flow::Routine Reveal();
    Tech::Flow::Routine Close();
    Tech::Flow::Routine RevealWhileTransientAlive(Engine::Ref<Tech::Flow::Transient> holder);
    /// The door swings open (its anchor's width to 0) or shut over `seconds`.
    Tech::Flow::Routine LerpDoorOpen(bool open, float seconds);
    /// The picture behind grows to `sizeMultiple` times its size over `seconds`.
    Tech::Flow::Routine GrowSpriteInside(float sizeMultiple, float seconds);
    /// Says the answer once; ends at once without a clip.
    Engine::Ref<Tech::Flow::Transient> PlayAudio();
    /// How far the door stands open, 0 shut to 1 open.
    float Openness() const;

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    Tech::Flow::Routine OnClickRoutine();
    Tech::Flow::Routine LoadAudio(Tech::Vexel::Assets::AssetKey key);

    std::shared_ptr<Layout> _layout;
    Engine::Ref<Engine::Sound::AudioClip> _audioClip;
    glm::vec3 _originalAnchorScale{1.0f};
    Engine::Ref<Tech::Flow::Transient> _click;
};

/// Find it: for each question three doors stand side by side with an answer behind each. They
/// open briefly and close, the question shows and the child taps doors: a wrong one opens,
/// says its answer and closes; the right one opens and says it, every door opens and its
/// picture grows. Each door opened is an answer to the question. No launcher offers it and it
/// registers no result; its questions are the
/// word list's words, each asked with two others.
class FindItActivity
    : public ActivityMainLoop2D<FindItActivityScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    using QuestionAndAnswers = std::pair<Question, std::vector<Answer>>;

    FindItActivity(Engine::Ref<WordListActivityData> activityData,
                   Client::Activities::ActivitySequence& sequence);
    ~FindItActivity() override;

    const std::vector<QuestionAndAnswers>& PossibleQuestions() const noexcept { return _possibleQuestions; }
    const std::vector<Engine::Ref<Door>>& CurrentDoors() const noexcept { return _currentDoors; }
    /// The question being asked, from 0; -1 before the first.
    int32_t QuestionIndex() const noexcept { return _questionIndex; }
    bool Choosing() const noexcept { return _allowInput && _round && !_round->IsDeleted(); }
    bool Ended() const noexcept { return HasEnded(); }

    /// Each word asked in turn, with two of the other words behind the other doors; none
    /// without three words.
    static std::vector<QuestionAndAnswers> QuestionsFromAnswers(const std::vector<Answer>& words,
                                                                const std::string& questionFormat);
    void SetQuestion(const std::string& question, const std::string& answerText);
    Door* GetCorrectDoor(const Question& question) const;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    void InstantiateDoorsAndSetAnswers(std::vector<Answer> answers);
    void SubscribeToDoors(Engine::Ref<Tech::Flow::Transient> round, const Question& question);
    Tech::Flow::Routine RevealAllDoors(float seconds);
    void RemoveDoors();

    std::vector<QuestionAndAnswers> _possibleQuestions;
    std::vector<Engine::Ref<Door>> _currentDoors;
    Engine::Ref<Door> _doorMaster;
    Engine::Ref<Tech::Flow::Transient> _round;
    int32_t _questionIndex = -1;
};

} // namespace Client::Activities::Activities2D::FindIt

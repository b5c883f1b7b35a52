#pragma once

#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/countingsheep/CountingSheepAssetLoader.h"
#include "activities/countingsheep/CountingSheepPhysicals.h"
#include "activities/countingsheep/CountingSheepScene.h"
#include "activities/countingsheep/CountingSheepSettings.h"

#include <map>
#include <memory>
#include <vector>

namespace Client::Activities::Activities2D::CountingSheep {

/// Counting sheep: animals run onto the field, the header asks how many of one kind there are,
/// and the child taps the cloud with that number. A wrong cloud shakes away while the animals
/// asked about hop; the right one sends them off and says the number. Three rounds make a run,
/// with more kinds mixed in each round. In the classroom the class plays again from the
/// play-again button, with sheep every time; at home two runs are played and the rounds right
/// at the first tap become the result.
class CountingSheepActivity
    : public ActivityMainLoop2D<CountingSheepScene, CountingSheepAssetLoader, WordListActivityData> {
public:
    static constexpr int32_t Rounds = 3;
    static constexpr const char* LogPrefix = "#CountingSheep#";

    explicit CountingSheepActivity(const ActivityBlueprint& blueprint);
    ~CountingSheepActivity() override;

    bool ShouldShowLoadingIcon() const override { return true; }

    const Sequences::CountingClassroomSettings& Settings() const { return *_settings; }
    Client::Activities::CountingSheep::CountingSheepUI* UI() const { return _ui.Get(); }
    const std::map<int32_t, Engine::Ref<Physicals::Button>>& Buttons() const noexcept { return _buttons; }
    const std::vector<Engine::Ref<Physicals::Animal>>& Animals() const noexcept { return _animals; }
    Physicals::AnimalType MainAnimal() const noexcept { return _mainAnimal; }
    Physicals::AnimalType SecondaryAnimal() const noexcept { return _secondaryAnimal; }
    Physicals::AnimalType TertiaryAnimal() const noexcept { return _tertiaryAnimal; }
    int32_t MainAnimalCount() const noexcept { return _mainAnimalCount; }
    int32_t Round() const noexcept { return _round; }
    /// Runs of three rounds begun in this activity, the first one being 1.
    int32_t RunNumber() const noexcept { return _run; }
    /// The coins the answers earned beyond the one every finished run gets.
    int32_t ExtraCoins() const;
    /// The clouds take taps now.
    bool AcceptingAnswers() const;
    /// The win is shown: the header is gone and the wow moment is up.
    bool ShowingWin() const noexcept { return _showingWin; }

    /// The title of the header after a right answer.
    static std::string SuccessTitle(Physicals::AnimalType type, int32_t count);
    static std::string QuestionTitle(Physicals::AnimalType type);

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    void StartRun();
    void ClearRound();
    Tech::Flow::Routine AddButtons(int32_t answer);
    void AddAnimals(int32_t round, int32_t count);
    void AddAnimal(Physicals::AnimalType type);
    Tech::Flow::Routine ShowAnimals();
    void EnableButtons(bool enable);
    void OnSuccess(Physicals::Button& button);
    void OnFailure(Physicals::Button& button);
    Tech::Flow::Routine SuccessAnimation(Engine::Ref<Physicals::Button> button);
    Tech::Flow::Routine FailureFeedback(Engine::Ref<Physicals::Button> button);
    Tech::Flow::Routine ShowWin(bool allowReplay);

    std::unique_ptr<Sequences::CountingClassroomSettings> _settings;
    Engine::Ref<Client::Activities::CountingSheep::CountingSheepUI> _ui;
    Engine::Ref<Physicals::Animal> _animalMaster;
    Engine::Ref<Tech::Flow::Future<bool>> _completed;
    Engine::Ref<Tech::Flow::Transient> _playAgain;
    std::map<int32_t, Engine::Ref<Physicals::Button>> _buttons;
    Physicals::AnimalType _mainAnimal = Physicals::AnimalType::Sheep;
    Physicals::AnimalType _secondaryAnimal = Physicals::AnimalType::Cow;
    Physicals::AnimalType _tertiaryAnimal = Physicals::AnimalType::Goat;
    std::vector<Engine::Ref<Physicals::Animal>> _animals;
    std::vector<glm::vec3> _possiblePositions;
    int32_t _maxAnimals = 10;
    int32_t _minAnimals = 5;
    Sequences::FarmArea _farm;
    glm::vec3 _leftButtonPosition{-1.5f, 0.8f, 0};
    Engine::Ref<Tech::Flow::Coroutine> _successAnimation;
    Engine::Ref<Engine::Sprite> _mainAnimalSprite;
    int32_t _mainAnimalCount = 0;
    int32_t _round = 0;
    int32_t _run = 0;
    bool _feedbackRunning = false;
    bool _showingWin = false;
};

} // namespace Client::Activities::Activities2D::CountingSheep

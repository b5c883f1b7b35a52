/*
 * Runs a counting game: animals come onto a field and the child presses the cloud with the right
 * number, in sets of rounds repeated until the settings call it finished. RunActivityInternal is
 * the loop; for each round it makes the future _completed, builds clouds and animals, and waits on
 * that future. OnSuccess fulfils it and starts the animation the loop waits for next, while
 * OnFailure leaves it pending and plays a hint. ClearRound empties _buttons and _animals, so
 * routines that loop over animals across waits work on a copy of the list.
 */
#include "activities/countingsheep/CountingSheepActivity.h"

#include "activities/ActivityHost.h"

#include "SoundKeys.h"
#include "localisation/Strings.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::Activities2D::CountingSheep {

using Physicals::Animal;
using Physicals::AnimalType;
using Physicals::AnimalTypeExtensions;
using Physicals::Button;
using Tech::Flow::Routine;
using Tech::General::Rand;
using Tech::Vexel::Physical2DExtensions;
using Sounds = Client::FMOD::Banks::CountingSheep::sfx::Activities::CountingSheep;

namespace {

/// How far beyond its place an animal starts, to the side of the field it stands on.
constexpr float OffScreenDistance = 5.0f;
// The three clouds stand 0, 1.5 and 3 units to the right of _leftButtonPosition.
constexpr float CloudSpacing = 1.5f;
constexpr int64_t AnimalEntryGapMS = 150;
constexpr int64_t AnimalLeaveGapMS = 100;
constexpr int64_t BounceGapMS = 100;
constexpr int64_t WinHoldMS = 10000;

void PlaySound(Tech::Vexel::Scope& scope, Sounds sound) {
    Tech::FMOD::FMODEvent::PlayOneShot(&scope, Client::FMOD::SoundKey(sound));
}

} // namespace

// The classroom mode is read once, here; the limits taken from the chosen settings then stay the
// same for every run.
CountingSheepActivity::CountingSheepActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(blueprint) {
    if (ActivityHost::IsClassroomMode())
        _settings = std::make_unique<Sequences::CountingClassroomSettings>(ActivityData);
    else
        _settings = std::make_unique<Sequences::CountingGameWorldSettings>(ActivityData);
    _minAnimals = _settings->MinAnimals();
    _maxAnimals = _settings->MaxAnimals();
}

CountingSheepActivity::~CountingSheepActivity() = default;

std::string CountingSheepActivity::QuestionTitle(AnimalType type) {
    return "How many " + AnimalTypeExtensions::GetAnimalNamePlural(type) + " are there?";
}

// A count of 1 with Cow gives "Right! There is 1 cow!", and 3 gives "Right! There are 3 cows!".
std::string CountingSheepActivity::SuccessTitle(AnimalType type, int32_t count) {
    const bool one = count == 1;
    return "Right! There " + std::string(one ? "is" : "are") + " " + std::to_string(count) + " " +
           (one ? AnimalTypeExtensions::GetAnimalName(type)
                : AnimalTypeExtensions::GetAnimalNamePlural(type)) +
           "!";
}

void CountingSheepActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    _ui = Engine::New<Client::Activities::CountingSheep::CountingSheepUI>(*this);
    // This one is the pattern that AddAnimal clones for every animal on the field.
    _animalMaster = Engine::New<Animal>(*this);
}

Routine CountingSheepActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    // The scene can be gone or unready after the wait above, and the interface must not be
    // instantiated then.
    if (!ActivityScene || ActivityScene->IsDeleted() || !ActivityScene->IsSceneReady())
        co_return;
    co_yield AssetLoader->Load();
    _ui->Instantiate();
    ActivityScene->SetTheme(AssetLoader->Theme, GetParentSceneNode());
    _ui->SetTheme(AssetLoader->Theme);
    _ui->EnableHeader(false);
}

void CountingSheepActivity::PostLoad() {
    ActivityMainLoop2D::PostLoad();
    // Deleting the transient is the signal itself: ShowWin waits on _playAgain, and its end lets
    // the next run begin.
    _ui->PlayAgainClicked.Add(this, [this] {
        if (_playAgain && !_playAgain->IsDeleted())
            _playAgain->Delete();
    });
}

// True only while a round waits for its answer and no hint is running. Hidden clouds are passed
// over; one visible cloud with clicks disabled is enough to refuse.
bool CountingSheepActivity::AcceptingAnswers() const {
    if (_buttons.empty() || _feedbackRunning || !_completed || _completed->Available())
        return false;
    return std::all_of(_buttons.begin(), _buttons.end(), [](const auto& entry) {
        return entry.second->IsHidden || entry.second->ClicksEnabled();
    });
}

void CountingSheepActivity::StartRun() {
    _ui->ShowPlayAgain(false);
    // A click deletes the transient of the run before, so each run needs a new one for ShowWin to
    // wait on.
    _playAgain = Engine::New<Tech::Flow::Transient>("transient");
    _playAgain->DependsOn(this);
    const auto selection = _settings->GetAnimals();
    _mainAnimal = selection.MainAnimal.value_or(AnimalType::Sheep);
    _secondaryAnimal = selection.SecondaryAnimal;
    _tertiaryAnimal = selection.TiertaryAnimal;
    _round = 0;
    ++_run;
    Tech::General::Log::Info(std::string(LogPrefix) + " Run " + std::to_string(_run) + ": " +
                             Engine::EnumName(_mainAnimal) + " among " + Engine::EnumName(_secondaryAnimal) +
                             " and " + Engine::EnumName(_tertiaryAnimal));
}

int32_t CountingSheepActivity::ExtraCoins() const {
    // A coin for each round answered right while no wrong button was pressed since its set of
    // rounds began.
    int32_t coins = 0;
    // No set has this number, so the first answer opens one. Right, wrong, right, right within one
    // set earns 1 coin: the wrong press bars the later answers of that set, and the next set
    // starts afresh.
    int32_t set = -1;
    bool wrongInSet = false;
    for (const auto& answer : Answers()) {
        if (answer.Question / Rounds != set) {
            set = answer.Question / Rounds;
            wrongInSet = false;
        }
        if (!answer.Correct)
            wrongInSet = true;
        else if (!wrongInSet)
            ++coins;
    }
    return coins;
}

Routine CountingSheepActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    StartRun();
    while (true) {
        for (_round = 0; _round < Rounds; ++_round) {
            _ui->EnableHeader(true);
            _ui->SetUIStateAndTitle(QuestionTitle(_mainAnimal), false);
            _mainAnimalCount = Rand::NextInt(_minAnimals, _maxAnimals);
            // The future must be new and pending before the clouds exist, since the press handlers
            // record an answer only while it is pending.
            _completed = Engine::New<Tech::Flow::Future<bool>>();
            _completed->DependsOn(this);
            // Each round asks how many there are: the buttons pressed answer it.
            BeginQuestion();
            ClearRound();
            co_yield AddButtons(_mainAnimalCount);
            AddAnimals(_round, _mainAnimalCount);
            co_yield ShowAnimals();
            EnableButtons(true);
            co_yield _completed;
            EnableButtons(false);
            // The next round deletes clouds and animals, so the loop first lets the leaving
            // animals and the pressed cloud finish.
            if (_successAnimation)
                co_yield _successAnimation;
        }
        _settings->MarkRoundComplete();
        // A set ends in one of three ways: with replay, the win screen and a new run once the
        // child asks for it; when finished, the win screen and the end of the activity; otherwise
        // a new run at once, with no win screen.
        if (_settings->AllowReplay()) {
            co_yield ShowWin(true);
            StartRun();
        } else if (_settings->IsFinished()) {
            co_yield ShowWin(false);
            Complete();
            co_return;
        } else {
            StartRun();
        }
    }
}

void CountingSheepActivity::ClearRound() {
    for (auto& [count, button] : _buttons)
        if (button && !button->IsDeleted())
            button->Delete();
    _buttons.clear();
    for (auto& animal : _animals)
        if (animal && !animal->IsDeleted())
            animal->Delete();
    _animals.clear();
}

// Builds one cloud with the answer and two with wrong counts, then shows them in random order,
// each entering after the one before has finished.
Routine CountingSheepActivity::AddButtons(int32_t answer) {
    auto* parent = &GetParentSceneNode();
    std::vector<Engine::Ref<Button>> clouds;
    std::vector<int32_t> counts{answer};
    for (int32_t i = 0; i < 3; ++i) {
        auto object = Engine::SceneObject::Instantiate(AssetLoader->Theme.Button->Root(), parent);
        object->GetTransform().SetLocalScale(glm::vec3(1));
        auto button = Engine::New<Button>(*object, *this);
        if (i == 0) {
            button->SetAnimalCount(answer);
            button->ButtonClicked.Add(this, [this](Button& tapped) { OnSuccess(tapped); });
        } else {
            int32_t count = answer;
            // Starting from the answer, which is already taken, forces at least one draw. The
            // range must offer two numbers besides the answer, or the loop does not end.
            while (std::find(counts.begin(), counts.end(), count) != counts.end())
                count = Rand::NextInt(1, _maxAnimals);
            counts.push_back(count);
            button->SetAnimalCount(count);
            button->ButtonClicked.Add(this, [this](Button& tapped) { OnFailure(tapped); });
        }
        // The count is the key, so the counts must differ or one cloud would replace another here
        // and escape ClearRound.
        _buttons[button->AnimalCount] = button;
        object->SetActive(false);
        clouds.push_back(button);
    }
    Rand::RandomizeOrder(clouds);
    for (size_t i = 0; i < clouds.size(); ++i) {
        auto& cloud = clouds[i];
        // The activity may be torn down while the cloud before was entering.
        if (cloud->IsDeleted())
            co_return;
        cloud->SceneNode().SetActive(true);
        cloud->SetPosition(_leftButtonPosition + glm::vec3(CloudSpacing * static_cast<float>(i), 0, 0));
        Physical2DExtensions::BringToFront(*cloud);
        co_yield cloud->PlayEnterAnimation();
    }
}

void CountingSheepActivity::AddAnimal(AnimalType type) {
    auto animal = _animalMaster->CloneInstantiate<Animal>();
    auto sprite = AssetLoader->GetSprite(type);
    animal->SetAnimal(type, sprite);
    if (type == _mainAnimal)
        _mainAnimalSprite = sprite;
    // Each animal uses up one position, so AddAnimals must have laid out at least as many as it
    // adds; back() on an empty vector is undefined.
    const glm::vec3 destination = _possiblePositions.back();
    _possiblePositions.pop_back();
    // Animals come from the nearer side: a place at x = 2 is entered from 7, one at x = -2 from
    // -7.
    const float side = destination.x >= 0 ? OffScreenDistance : -OffScreenDistance;
    animal->SetPositions(destination + glm::vec3(side, 0, 0), destination);
    _animals.push_back(animal);
}

// Round 0 shows the main animal alone, round 1 adds two of the secondary kind, and from round 2 on
// there are three secondary and two tertiary ones. DistractorCount has to agree with these 0, 2
// and 5, as it sets how many positions are laid out.
void CountingSheepActivity::AddAnimals(int32_t round, int32_t count) {
    const int32_t total = count + Sequences::CountingSheepLayouts::DistractorCount(round);
    _possiblePositions = total < Sequences::CountingSheepLayouts::SpacedFrom
                             ? Sequences::CountingSheepLayouts::RandomLayout(total, _farm)
                             : Sequences::CountingSheepLayouts::SpacedLayout(total, _farm);
    for (int32_t i = 0; i < count; ++i)
        AddAnimal(_mainAnimal);
    if (round >= 1)
        for (int32_t i = 0; i < 2; ++i)
            AddAnimal(_secondaryAnimal);
    if (round >= 2) {
        for (int32_t i = 0; i < 2; ++i)
            AddAnimal(_tertiaryAnimal);
        AddAnimal(_secondaryAnimal);
    }
}

Routine CountingSheepActivity::ShowAnimals() {
    auto animals = _animals;
    // Higher animals come first, so the lower ones, brought to the front after them, are drawn
    // over them.
    std::sort(animals.begin(), animals.end(), [](const auto& a, const auto& b) {
        return a->DestinationPosition.y > b->DestinationPosition.y;
    });
    const float top = _farm.Y + _farm.Height;
    for (auto& animal : animals) {
        if (animal->IsDeleted())
            continue;
        const float y = animal->LocalPosition().y;
        // The scale grows down the field to give depth: 0.5 at the top edge, 1 halfway down and
        // 1.5 at the bottom edge.
        animal->SetCustomScale(glm::vec3(std::abs((y - top) / _farm.Height) + 0.5f));
        Physical2DExtensions::BringToFront(*animal);
        // The movement is started and not waited for, so the animals overlap, setting off 150 ms
        // apart.
        NewCoroutine(&Animal::MoveOnScreen, animal.Get());
        co_yield AnimalEntryGapMS;
    }
}

void CountingSheepActivity::EnableButtons(bool enable) {
    for (auto& [count, button] : _buttons)
        if (button && !button->IsDeleted())
            button->SetEnableButton(enable);
}

void CountingSheepActivity::OnSuccess(Button& button) {
    for (auto& [count, other] : _buttons)
        if (other.Get() != &button && !other->IsHidden && !other->IsDeleted())
            NewCoroutine(&Button::PlayDisappearAnimation, other.Get());
    _ui->SetUIStateAndTitle(SuccessTitle(_mainAnimal, _mainAnimalCount), false);
    PlaySound(*this, Sounds::SelectionSuccess);
    // A further press after the round is decided neither records an answer nor sets the future
    // twice. The answer is recorded first, because setting the value lets the loop go on.
    if (_completed && !_completed->Available()) {
        RecordAnswer(true);
        _completed->SetValue(true);
    }
    _successAnimation =
        NewCoroutine(&CountingSheepActivity::SuccessAnimation, this, Engine::Ref<Button>(&button));
}

Routine CountingSheepActivity::SuccessAnimation(Engine::Ref<Button> button) {
    auto animals = _animals;
    for (auto& animal : animals) {
        // A quit takes the field down between two leaving animals.
        if (animal->IsDeleted() || !animal->HasSceneNode())
            continue;
        // The departures overlap, 100 ms apart; the routine's end is tied to the pressed cloud's
        // animation and not to the last animal leaving the field.
        animal->MoveOffScreen();
        co_yield AnimalLeaveGapMS;
    }
    if (auto clip = AssetLoader->GetNumberAudio(_mainAnimalCount))
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, clip);
    if (!button->IsDeleted())
        co_yield button->PlayCorrectAnimation();
}

// The future stays pending, so the child can try again in the same round, and each wrong press is
// recorded as an answer to the same question.
void CountingSheepActivity::OnFailure(Button& button) {
    PlaySound(*this, Sounds::SelectionFailure);
    if (_completed && !_completed->Available())
        RecordAnswer(false);
    NewCoroutine(&CountingSheepActivity::FailureFeedback, this, Engine::Ref<Button>(&button));
}

Routine CountingSheepActivity::FailureFeedback(Engine::Ref<Button> button) {
    // AcceptingAnswers refuses while this is set, which covers the whole hint, including the
    // bounces.
    _feedbackRunning = true;
    EnableButtons(false);
    co_yield button->PlayIncorrectAnimation();
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Counting sheep hints"));
    barrier->DependsOn(this);
    auto animals = _animals;
    for (auto& animal : animals) {
        // Only the animals to be counted bounce, which points them out among the others.
        if (animal->IsDeleted() || animal->Kind != _mainAnimal)
            continue;
        barrier->Add(NewCoroutine(&Animal::PlayBounceAnimation, animal.Get()));
        co_yield BounceGapMS;
    }
    // The bounces start 100 ms apart and overlap; the barrier holds the clouds disabled until the
    // ones added to it have ended.
    co_yield barrier;
    _feedbackRunning = false;
    EnableButtons(true);
}

Routine CountingSheepActivity::ShowWin(bool allowReplay) {
    ClearRound();
    // AddAnimal kept this picture when it placed the main animal, so it is still at hand after the
    // field has been cleared.
    _ui->SetAnimalImageInWoWMoment(_mainAnimalSprite);
    _ui->SetUIStateAndTitle(Client::Strings::Activity::CountingSheep::WellDone(), true);
    _showingWin = true;
    PlaySound(*this, Sounds::Win);
    // The screen stands for 10 seconds in either case; without replay the routine then ends, and
    // with it the button appears and the wait lasts until it is clicked.
    co_yield WinHoldMS;
    if (allowReplay) {
        _ui->ShowPlayAgain(true);
        co_yield _playAgain;
        co_yield _ui->FadePlayAgainButton();
    }
    _showingWin = false;
}

} // namespace Client::Activities::Activities2D::CountingSheep

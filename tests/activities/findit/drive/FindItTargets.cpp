/*
 * Lets drive scripts start and play find it. The findit command builds a configuration and word
 * data, starts a sequence on them and waits until its main loop is the running game. Target names
 * and wait conditions then look that game up afresh through CurrentGame on each call and read its
 * question and doors, so no pointer to a game is kept here between calls.
 */
#include "support/drive/Driver.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/FittingContent.h"
#include "activities/RequirementCollection.h"
#include "activities/SimpleWordListActivityConfiguration.h"
#include "activities/findit/FindItActivity.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Drive {

namespace {

using namespace Client::Activities;
using Client::Activities::Activities2D::FindIt::Door;
using Client::Activities::Activities2D::FindIt::FindItActivity;
using Client::Entities::ActivityLauncher::ActivityBlueprint;

/// No launcher or lesson offers find it: this makes its run as the game is built, from a word
/// list of the learning model and the sequence.
class FindItConfiguration : public Client::Entities::ActivityLauncher::TypedActivityConfiguration<
                                Orvane::Curriculum::Data::Objects::CurriculumWord> {
public:
    Orvane::Curriculum::Data::VexelActivityType Type() const override {
        return Orvane::Curriculum::Data::VexelActivityType::FindIt;
    }
    std::type_index ActivityDataType() const override { return typeid(WordListActivityData); }
    Engine::Ref<Client::Entities::ActivityLauncher::RequirementCollection> GetRequirements() const override {
        return Client::Entities::ActivityLauncher::WordGameRequirements(3);
    }
    // Relies on the blueprint carrying the data type that CreateTypedActivityData makes and
    // ActivityDataType names, so the three must change together. The sequence is dereferenced here
    // and must be set.
    Engine::Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint& blueprint) const override {
        return Engine::New<FindItActivity>(Engine::Cast<WordListActivityData>(blueprint.ActivityData),
                                           *blueprint.ActivitySequence);
    }

protected:
    Engine::Ref<ActivityData> CreateTypedActivityData(const ElementList& elements) const override {
        return Engine::New<WordListActivityData>(std::vector<WordElement>(elements.begin(), elements.end()),
                                                 "Find It");
    }
};

// Null before the manager is initialised, when no current sequence is left, or when its main loop
// is another game; callers treat all three as no game running.
FindItActivity* CurrentGame() {
    if (!ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<FindItActivity*>(sequence->MainLoop.Get()) : nullptr;
}

/// The door of the question's answer, or one of another answer.
Door* DoorOf(const FindItActivity& game, bool right) {
    // Without a current question there is no door to look for: an index of 3 with three questions
    // would read past the end below.
    if (game.QuestionIndex() < 0 || size_t(game.QuestionIndex()) >= game.PossibleQuestions().size())
        return nullptr;
    const auto& question = game.PossibleQuestions()[size_t(game.QuestionIndex())].first;
    // Takes the first match in door order. Deleted doors are passed over, so the result can be
    // null even while a question is current.
    for (const auto& door : game.CurrentDoors())
        if (question.IsCorrect(door->DoorAnswer) == right && !door->IsDeleted())
            return door.Get();
    return nullptr;
}

// Gives no point both for names that are not find it's and for a door, scene or camera that is not
// there yet.
std::optional<glm::vec2> Target(std::string_view name) {
    if (name != "fi-right" && name != "fi-wrong")
        return std::nullopt;
    auto* game = CurrentGame();
    auto* door = game ? DoorOf(*game, name == "fi-right") : nullptr;
    auto* camera = game && game->ActivityScene ? game->ActivityScene->ViewCamera() : nullptr;
    if (!door || !camera)
        return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(door->Position());
    return glm::vec2(screen.x, screen.y);
}

} // namespace

/// Find it, made by construction: `findit [N]` starts it on N words of the learning model (three
/// when not given); `tap fi-right`, `tap fi-wrong`; `wait-for findit question N|choosing|
/// wrong-open|wrong-shut|doors N|ended`.
void RegisterFindItTargets() {
    Commands::AddResolver(&Target);
    Commands::Register("findit", [](Context& c, const std::vector<std::string>& a) {
        EnsureCurriculumAndModel();
        if (!ActivityManager::IsInitialised())
            ActivityManager::Initialize();
        auto configuration = Engine::New<FindItConfiguration>();
        const int32_t words = a.empty() ? 3 : std::stoi(a[0]);
        auto data =
            Engine::Cast<WordListActivityData>(FittingData(*configuration, std::nullopt, false, words));
        if (!data)
            throw Failure("no words fit find it");
        // A copy of the list, so trimming it leaves data as it was. With N at 3 and five words the
        // last two go; a shorter list stays whole.
        auto kept = data->Words();
        if (kept.size() > size_t(words))
            kept.resize(size_t(words));
        auto sequence = Engine::New<ActivitySequence>(configuration, data->WithWords(std::move(kept)));
        sequence->StartWhenReady();
        if (sequence->IsTeacherPlatformActivity())
            sequence->SetReady();
        // Returns only once the game is the running main loop, so a tap or wait-for that follows
        // has a game to read.
        c.WaitUntil([] { return CurrentGame() != nullptr; }, 20, "find it");
    });
    Commands::RegisterCondition("findit", [](Context&, const std::vector<std::string>& a) {
        const char* usage = "usage: wait-for findit question N|choosing|wrong-open|wrong-shut|doors N|ended";
        if (a.empty())
            throw Failure(usage);
        auto* game = CurrentGame();
        // Tested before the null check below, because a game that is already gone also counts as
        // ended, while the other states are false without one.
        if (a[0] == "ended")
            return !game || game->Ended();
        if (!game)
            return false;
        // N counts from 0 here, as QuestionIndex does: the first question is question 0.
        if (a[0] == "question" && a.size() == 2)
            return game->QuestionIndex() == std::stoi(a[1]);
        if (a[0] == "choosing")
            return game->Choosing();
        if (a[0] == "doors" && a.size() == 2)
            return int(game->CurrentDoors().size()) == std::stoi(a[1]);
        // Looks at the first wrong door that is not deleted. One at 0.5 is neither open nor shut,
        // and with no such door both conditions are false.
        if (a[0] == "wrong-open" || a[0] == "wrong-shut") {
            auto* door = DoorOf(*game, false);
            return door && (a[0] == "wrong-open" ? door->Openness() > 0.99f : door->Openness() < 0.01f);
        }
        throw Failure(usage);
    });
}

// The value is never read; initialising it is what makes the call to AddGameTargets.
[[maybe_unused]] const bool Registered = AddGameTargets("findit", &RegisterFindItTargets);

} // namespace Drive

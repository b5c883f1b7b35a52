#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/countingsheep/CountingSheepActivity.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Drive {

namespace {

using Client::Activities::Activities2D::CountingSheep::CountingSheepActivity;

CountingSheepActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<CountingSheepActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(const CountingSheepActivity& game, const Tech::Vexel::Physical& physical) {
    auto* camera = game.ActivityScene ? game.ActivityScene->ViewCamera() : nullptr;
    if (!camera || !physical.HasSceneNode() || physical.IsDeleted())
        return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(physical.Position());
    return glm::vec2(screen.x, screen.y);
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (name != "cs-right" && name != "cs-wrong" && name != "cs-animal" && name != "cs-play-again")
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "cs-play-again") {
        auto* button = game->UI() ? game->UI()->PlayAgainObject() : nullptr;
        auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
        if (!button || !camera || !button->ActiveInHierarchy())
            return std::nullopt;
        glm::vec3 point = camera->WorldToScreenPoint(button->GetTransform().Position());
        return glm::vec2(point.x, point.y);
    }
    if (name == "cs-animal") {
        for (const auto& animal : game->Animals())
            if (animal->IsStanding())
                return OnScreen(*game, *animal);
        return std::nullopt;
    }
    for (const auto& [count, button] : game->Buttons()) {
        const bool right = count == game->MainAnimalCount();
        if (right == (name == "cs-right") && !button->IsHidden)
            return OnScreen(*game, *button);
    }
    return std::nullopt;
}

} // namespace

/// Tap targets and conditions of counting sheep: `tap cs-right` (the cloud with the count asked
/// for), `tap cs-wrong` (a cloud still up with another count), `tap cs-animal` (an animal
/// standing on the field), `tap cs-play-again`; `wait-for countingsheep ...`.
void RegisterCountingSheepTargets() {
    Commands::AddResolver(&Target);
    // `countingsheep answering RUN ROUND`: the clouds of that round (from 0) of that run (from 1)
    // take taps; `countingsheep animals N`: N animals stand on the field; `countingsheep main
    // KIND`; `countingsheep distinct-kinds`: the run's three kinds differ; `countingsheep win`:
    // the wow moment shows; `countingsheep play-again`: its button is up; `countingsheep result C T`;
    // `countingsheep coins N`.
    Commands::RegisterCondition("countingsheep", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for countingsheep answering RUN ROUND|animals N|main KIND|win|"
                          "play-again|result C T|coins N|distinct-kinds");
        auto* game = CurrentGame();
        if (!game)
            return false;
        if (a[0] == "answering" && a.size() == 3)
            return game->RunNumber() == std::stoi(a[1]) && game->Round() == std::stoi(a[2]) &&
                   game->AcceptingAnswers();
        if (a[0] == "animals" && a.size() == 2) {
            int standing = 0;
            for (const auto& animal : game->Animals())
                standing += animal->IsStanding() ? 1 : 0;
            return standing == std::stoi(a[1]) && static_cast<int>(game->Animals().size()) == standing;
        }
        // `countingsheep standing`: every animal of the round has reached its place.
        if (a[0] == "standing")
            return !game->Animals().empty() &&
                   std::all_of(game->Animals().begin(), game->Animals().end(),
                               [](const auto& animal) { return animal->IsStanding(); });
        if (a[0] == "main" && a.size() == 2)
            return Engine::EnumName(game->MainAnimal()) == a[1];
        if (a[0] == "distinct-kinds")
            return game->MainAnimal() != game->SecondaryAnimal() &&
                   game->MainAnimal() != game->TertiaryAnimal() &&
                   game->SecondaryAnimal() != game->TertiaryAnimal();
        if (a[0] == "win")
            return game->ShowingWin() && game->UI() && game->UI()->WowShown() && !game->UI()->HeaderShown();
        if (a[0] == "play-again")
            return game->UI() && game->UI()->PlayAgainShown();
        if (a[0] == "result" && a.size() == 3)
            return game->Result && game->Result->CorrectAnswers == std::stoi(a[1]) &&
                   game->Result->TotalQuestions == std::stoi(a[2]);
        if (a[0] == "coins" && a.size() == 2)
            return game->ExtraCoins() == std::stoi(a[1]);
        throw Failure("usage: wait-for countingsheep answering RUN ROUND|animals N|main KIND|win|play-again|"
                      "result C T|coins N|distinct-kinds");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("countingsheep", &RegisterCountingSheepTargets);

} // namespace Drive

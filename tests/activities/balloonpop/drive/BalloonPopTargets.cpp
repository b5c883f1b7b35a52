#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/balloonpop/BalloonPopActivity.h"
#include "activities/balloonpop/BalloonPopPhysicals.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <array>

namespace Drive {

namespace {

using namespace Client::Activities::Activities2D::BalloonPop;

BalloonPopActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<BalloonPopActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> ToScreen(const BalloonPopActivity& game, glm::vec3 world) {
    auto* camera = game.ViewCamera();
    if (!camera)
        return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

/// Where a balloon's body is now: it rises by its own animation below the balloon's root.
std::optional<glm::vec3> BodyOf(Physicals::BalloonPhysical& balloon) {
    if (balloon.IsDeleted() || !balloon.HasSceneNode())
        return std::nullopt;
    auto* body = balloon.SceneNode().Find("BalloonAnimationContainer/BalloonBody");
    return body ? std::optional<glm::vec3>(body->GetTransform().Position()) : std::nullopt;
}

/// A balloon well inside the view, popped or not as asked; the highest first, since it rose
/// furthest from the others.
Physicals::BalloonPhysical* Balloon(const BalloonPopActivity& game, bool popped) {
    Physicals::BalloonPhysical* best = nullptr;
    float bestY = -1e9f;
    for (const auto& balloon : game.Balloons()) {
        auto body = BodyOf(*balloon);
        if (!body || balloon->Popped() != popped || body->y < -3.2f || body->y > 3.2f)
            continue;
        if (body->y > bestY) {
            best = balloon.Get();
            bestY = body->y;
        }
    }
    return best;
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("bp-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "bp-ready") {
        auto* ready = game->ReadyPrompt();
        if (!ready || ready->IsDeleted() || !ready->HasSceneNode())
            return std::nullopt;
        auto* button = ready->SceneNode().Find("Modal/Button");
        return button ? CanvasObjectOnScreen(*button) : std::nullopt;
    }
    if (name == "bp-balloon" || name == "bp-popped") {
        auto* balloon = Balloon(*game, name == "bp-popped");
        auto body = balloon ? BodyOf(*balloon) : std::nullopt;
        return body ? ToScreen(*game, *body) : std::nullopt;
    }
    // Open sky: a point of the view's left half with no balloon near it.
    if (name == "bp-sky") {
        static constexpr std::array<glm::vec3, 4> Spots{glm::vec3(-5, 1.5f, 0), glm::vec3(5, 1.5f, 0),
                                                        glm::vec3(-5, -2, 0), glm::vec3(5, -2, 0)};
        for (const auto& spot : Spots) {
            bool clear = true;
            for (const auto& balloon : game->Balloons())
                if (auto body = BodyOf(*balloon);
                    body && glm::distance(glm::vec2(*body), glm::vec2(spot)) < 2.5f)
                    clear = false;
            if (clear)
                return ToScreen(*game, spot);
        }
        return std::nullopt;
    }
    if (name == "bp-again") {
        auto* popup = Engine::SceneManager::FindObject("DebriefPopup(Clone)");
        auto* button = popup ? popup->Find("Modal/Button") : nullptr;
        return button ? CanvasObjectOnScreen(*button) : std::nullopt;
    }
    return std::nullopt;
}

int Flying(const BalloonPopActivity& game) {
    int count = 0;
    for (const auto& balloon : game.Balloons())
        count += !balloon->IsDeleted() ? 1 : 0;
    return count;
}

} // namespace

/// Tap targets and conditions of balloon pop: `tap bp-ready`, `tap bp-balloon` (a balloon in
/// the view), `tap bp-popped` (one bursting), `tap bp-sky`, `tap bp-again`; `wait-for bp score
/// N|hearts N|balloons N|made N|same-colours`; its phase and clock are the round game's (`round`).
void RegisterBalloonPopTargets() {
    Commands::AddResolver(&Target);
    Commands::RegisterCondition("bp", [](Context&, const std::vector<std::string>& a) {
        const char* usage = "usage: wait-for bp score N|hearts N|balloons N|made N|same-colours";
        if (a.empty())
            throw Failure(usage);
        auto* game = CurrentGame();
        if (!game)
            return false;
        if (a[0] == "score" && a.size() == 2)
            return game->Score() == std::stoi(a[1]);
        if (a[0] == "hearts" && a.size() == 2)
            return game->TopBar() && game->TopBar()->RoundCount() == std::stoi(a[1]);
        // Balloons still flying or bursting, and balloons made since the sky was last cleared.
        if (a[0] == "balloons" && a.size() == 2)
            return Flying(*game) == std::stoi(a[1]);
        if (a[0] == "made" && a.size() == 2)
            return int(game->Balloons().size()) == std::stoi(a[1]);
        // Every balloon of one word has the colour of that word.
        if (a[0] == "same-colours" && a.size() == 1) {
            std::map<const void*, Engine::Color> seen;
            for (const auto& balloon : game->Balloons()) {
                auto picture = balloon->Picture();
                if (!picture)
                    continue;
                const void* word = picture->Audio.Get();
                auto [at, fresh] = seen.emplace(word, balloon->Colour());
                if (!fresh && !(at->second == balloon->Colour()))
                    return false;
            }
            return seen.size() > 1;
        }
        throw Failure(usage);
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("balloonpop", &RegisterBalloonPopTargets);

} // namespace Drive

#include "support/drive/Driver.h"

#include "activities/digital/drive/ReadyScreenTarget.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/letscount/LetsCountMainLoop.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::LetsCount;

LetsCountMainLoop* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<LetsCountMainLoop*>(sequence->MainLoop.Get()) : nullptr;
}

std::string Joined(const std::vector<int32_t>& values) {
    std::string text;
    for (int32_t value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

/// `lc-ready` (the ready screen's button) and `lc-button-N` (the Nth number button, from 1).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("lc-"))
        return std::nullopt;
    auto* game = Game();
    if (!game)
        return std::nullopt;
    if (name == "lc-ready")
        return ReadyButtonOnScreen(game->ReadyPrompt());
    if (name.starts_with("lc-button-")) {
        const int index = std::stoi(std::string(name.substr(10)));
        auto* camera = game->ActivityScene ? game->ActivityScene->ViewCamera() : nullptr;
        if (!camera || !game->ButtonsShown() || index < 1 || index > static_cast<int>(game->Buttons().size()))
            return std::nullopt;
        glm::vec3 point =
            camera->WorldToScreenPoint(game->Buttons()[static_cast<size_t>(index - 1)]->Position());
        return glm::vec2(point.x, point.y);
    }
    return std::nullopt;
}

} // namespace

/// Targets and conditions of let's count.
void RegisterLetsCountTargets() {
    Commands::AddResolver(&Target);
    // `letscount ready`; `buttons N`: N buttons take presses; `starting N`: N shapes stand counted
    // at the start; `counter TEXT`: the counter shows TEXT; `elements 5,5`: the icons of each
    // group of the counter row; `shows N TEXT`: the Nth button shows TEXT (`-` for nothing yet);
    // `finished`: every button is revealed and the count has ended; `mode Numbers|RandomWords`:
    // plain shapes are counted, or the pictures of a word.
    Commands::RegisterCondition("letscount", [](Context&, const std::vector<std::string>& a) {
        const std::string usage = "usage: wait-for letscount ready|buttons N|starting N|counter "
                                  "TEXT|elements LIST|shows N TEXT|finished|mode Numbers|RandomWords";
        if (a.empty())
            throw Failure(usage);
        auto* game = Game();
        if (!game)
            return false;
        if (a[0] == "ready" && a.size() == 1)
            return game->ReadyPrompt() && !game->ReadyPrompt()->IsDeleted() &&
                   game->ReadyPrompt()->IsInstatiated();
        if (a[0] == "buttons" && a.size() == 2)
            return game->ButtonsShown() && static_cast<int>(game->Buttons().size()) == std::stoi(a[1]);
        if (a[0] == "starting" && a.size() == 2)
            return game->StartingTileCount() == std::stoi(a[1]);
        if (a[0] == "counter" && a.size() == 2)
            return game->CounterText() == a[1];
        if (a[0] == "elements" && a.size() == 2)
            return Joined(game->CounterElements()) == a[1];
        if (a[0] == "shows" && a.size() == 3) {
            const int index = std::stoi(a[1]);
            if (index < 1 || index > static_cast<int>(game->Buttons().size()))
                return false;
            const std::string shown = game->Buttons()[static_cast<size_t>(index - 1)]->ShownNumber();
            return shown == (a[2] == "-" ? std::string() : a[2]);
        }
        if (a[0] == "finished" && a.size() == 1)
            return game->Finished();
        if (a[0] == "mode" && a.size() == 2 && (a[1] == "Numbers" || a[1] == "RandomWords"))
            return game->Mode() == (a[1] == "Numbers" ? LetsCountMode::Numbers : LetsCountMode::RandomWords);
        throw Failure(usage);
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("letscount", &RegisterLetsCountTargets);
} // namespace

} // namespace Drive

#include "support/drive/Driver.h"

#include "activities/digital/drive/ReadyScreenTarget.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/vocabcheck/VocabCheckActivity.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::VocabCheck;

VocabCheckActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<VocabCheckActivity*>(sequence->MainLoop.Get()) : nullptr;
}

Round* Playing() {
    auto* game = Game();
    auto* round = game ? game->CurrentRound() : nullptr;
    return round && !round->IsDeleted() && round->Playing() ? round : nullptr;
}

Engine::Camera* SceneCamera() {
    auto* game = Game();
    return game && game->ActivityScene ? game->ActivityScene->ViewCamera() : nullptr;
}

std::optional<glm::vec2> WorldOnScreen(glm::vec3 world) {
    auto* camera = SceneCamera();
    if (!camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(world);
    return glm::vec2(point.x, point.y);
}

/// The card of the Nth socket's word (from 1) in the round being played.
Physicals::Card* CardOf(Round& round, int socket) {
    if (socket < 1 || socket > static_cast<int>(round.Sockets().size()))
        return nullptr;
    const std::string id = round.Sockets()[static_cast<size_t>(socket - 1)]->ID();
    for (auto& card : round.Cards())
        if (card->ID == id)
            return card.Get();
    return nullptr;
}

/// `vc-socket-N` (the Nth socket from the left, from 1), `vc-card-N` (the card of that socket's
/// word) and `vc-ready` (the ready screen's button).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("vc-"))
        return std::nullopt;
    if (name == "vc-ready") {
        auto* game = Game();
        return ReadyButtonOnScreen(game ? game->ReadyPrompt() : nullptr);
    }
    auto* round = Playing();
    if (!round)
        return std::nullopt;
    if (name.starts_with("vc-socket-")) {
        const int index = std::stoi(std::string(name.substr(10)));
        if (index < 1 || index > static_cast<int>(round->Sockets().size()))
            return std::nullopt;
        return WorldOnScreen(round->Sockets()[static_cast<size_t>(index - 1)]->Position());
    }
    if (name.starts_with("vc-card-")) {
        auto* card = CardOf(*round, std::stoi(std::string(name.substr(8))));
        return card ? WorldOnScreen(card->Position()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Targets, commands and conditions of the vocab check.
void RegisterVocabCheckTargets() {
    Commands::AddResolver(&Target);
    // `vc-drop N DX [DY] [WRONG]`: drags the card of the Nth socket's word to DX, DY world units
    // from the centre of that socket (or, with a last word "wrong", of the next socket).
    Commands::Register("vc-drop", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() < 2)
            throw Failure("usage: vc-drop N DX [DY] [wrong]");
        auto* round = Playing();
        if (!round)
            throw Failure("no vocab check round is being played");
        const int socket = std::stoi(a[0]);
        auto* card = CardOf(*round, socket);
        if (!card)
            throw Failure("the round has no socket " + a[0]);
        int onto = socket;
        if (a.back() == "wrong")
            onto = socket % static_cast<int>(round->Sockets().size()) + 1;
        const float dx = std::stof(a[1]);
        const float dy = a.size() > 2 && a[2] != "wrong" ? std::stof(a[2]) : 0.0f;
        auto from = WorldOnScreen(card->Position());
        auto to =
            WorldOnScreen(round->Sockets()[static_cast<size_t>(onto - 1)]->Position() + glm::vec3(dx, dy, 0));
        if (!from || !to)
            throw Failure("the vocab check is not on screen");
        c.Drag(*from, *to, 0.4);
    });
    // `vocabcheck rounds 4,4,2`: the words of each round; `vocabcheck playing N`: a round of N
    // sockets takes cards; `vocabcheck placed N`: N cards sit in their sockets; `vocabcheck home
    // N`: the card of the Nth socket's word stands upright or tilted in its holder and can be
    // picked up; `vocabcheck ticked N`: the top bar ticks N rounds; `vocabcheck ready`: the ready
    // screen is up; `vocabcheck completed`: the check has marked itself completed.
    Commands::RegisterCondition("vocabcheck", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for vocabcheck rounds LIST|playing N|placed N|home N|ticked N|"
                          "swapped|ready|completed");
        auto* game = Game();
        if (!game)
            return false;
        if (a[0] == "rounds" && a.size() == 2) {
            std::string sizes;
            for (const auto& round : game->Data())
                sizes += (sizes.empty() ? "" : ",") + std::to_string(round.size());
            return sizes == a[1];
        }
        if (a[0] == "playing" && a.size() == 2) {
            auto* round = Playing();
            return round && static_cast<int>(round->Sockets().size()) == std::stoi(a[1]);
        }
        if (a[0] == "placed" && a.size() == 2) {
            auto* round = Playing();
            return round && round->NumberOfCorrect() == std::stoi(a[1]);
        }
        if (a[0] == "home" && a.size() == 2) {
            auto* round = Playing();
            auto* card = round ? CardOf(*round, std::stoi(a[1])) : nullptr;
            return card && card->Draggable && glm::length(card->LocalPosition()) < 0.01f;
        }
        // `vocabcheck swapped`: no card stands under the socket of its own word.
        if (a[0] == "swapped" && a.size() == 1) {
            auto* round = Playing();
            if (!round || round->Cards().size() != round->Sockets().size())
                return false;
            for (size_t i = 0; i < round->Cards().size(); ++i)
                if (round->Cards()[i]->ID == round->Sockets()[i]->ID())
                    return false;
            return true;
        }
        if (a[0] == "ticked" && a.size() == 2)
            return game->TopBar() && game->TopBar()->RoundCount() == std::stoi(a[1]);
        if (a[0] == "ready" && a.size() == 1)
            return game->ReadyPrompt() && !game->ReadyPrompt()->IsDeleted() &&
                   game->ReadyPrompt()->IsInstatiated();
        if (a[0] == "completed" && a.size() == 1)
            return game->Completed;
        throw Failure(
            "usage: wait-for vocabcheck rounds LIST|playing N|placed N|home N|ticked N|ready|completed");
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("vocabcheck", &RegisterVocabCheckTargets);
} // namespace

} // namespace Drive

#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/TopUI.h"
#include "activities/soundsort/SoundSortActivity.h"

#include "framework/scene/GameCanvas.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::SoundSort;
using Tile = SoundSortActivity::Tile;
using Slot = SoundSortActivity::Slot;

SoundSortActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<SoundSortActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(glm::vec3 world) {
    auto* game = Game();
    auto* camera = game && game->ActivityScene ? game->ActivityScene->ViewCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(world);
    return glm::vec2(point.x, point.y);
}

/// The first tile still to sort: of row `row` (from 1), or a distraction for 0.
Tile* LooseTile(int row) {
    auto* game = Game();
    if (!game || !game->Playing())
        return nullptr;
    for (auto& tile : game->Tiles())
        if (!tile->IsDeleted() && tile->Draggable && game->RowOf(*tile) == row - 1)
            return tile.Get();
    return nullptr;
}

/// The first free answer slot of row `row` (from 1), or its letter slot for "letter".
Slot* RowSlot(int row, bool letter) {
    auto* game = Game();
    if (!game)
        return nullptr;
    const auto& slots = game->Slots();
    for (size_t i = static_cast<size_t>(row - 1) * 4; i < slots.size() && i < static_cast<size_t>(row) * 4;
         ++i) {
        auto& slot = slots[i];
        if (letter ? !slot->IsAnswer() : slot->Waiting())
            return slot.Get();
    }
    return nullptr;
}

/// Where a held picture was left by `ss-hold`.
glm::vec2 HeldAt{0};

/// `ss-play` (the start page's button) and `ss-letter-R` (the letter slot of row R, from 1).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("ss-"))
        return std::nullopt;
    auto* game = Game();
    if (!game)
        return std::nullopt;
    if (name == "ss-play") {
        auto* splash = game->Splash();
        auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
        if (!splash || splash->IsDeleted() || !splash->IsInstatiated() || !camera)
            return std::nullopt;
        auto* button = splash->SceneNode().Find("Modal/Button");
        if (!button)
            return std::nullopt;
        glm::vec3 point = camera->WorldToScreenPoint(button->GetTransform().Position());
        return glm::vec2(point.x, point.y);
    }
    if (name.starts_with("ss-letter-")) {
        auto* slot = RowSlot(std::stoi(std::string(name.substr(10))), true);
        return slot ? OnScreen(slot->Position()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Targets, commands and conditions of sound sort.
void RegisterSoundSortTargets() {
    Commands::AddResolver(&Target);
    // `ss-drop FROM ONTO [DX]`: drags the first loose picture of row FROM (0 for a distraction)
    // onto the first free slot of row ONTO, DX world units to its right; ONTO "letter:R" aims at
    // row R's letter and "away" at the table below the rows.
    Commands::Register("ss-drop", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() < 2)
            throw Failure("usage: ss-drop FROM ONTO|letter:R|away [DX]");
        auto* tile = LooseTile(std::stoi(a[0]));
        if (!tile)
            throw Failure("row " + a[0] + " has no picture left to sort");
        glm::vec3 to;
        if (a[1] == "away") {
            to = tile->Position() + glm::vec3(0, -1.6f, 0);
        } else {
            const bool letter = a[1].starts_with("letter:");
            auto* slot = RowSlot(std::stoi(letter ? a[1].substr(7) : a[1]), letter);
            if (!slot)
                throw Failure("row " + a[1] + " has no such slot");
            to = slot->Position();
        }
        if (a.size() > 2)
            to.x += std::stof(a[2]);
        auto from = OnScreen(tile->Position());
        auto onto = OnScreen(to);
        if (!from || !onto)
            throw Failure("the sound sort is not on screen");
        c.Drag(*from, *onto, 0.4);
    });
    // `ss-hold FROM`: picks up the first loose picture of row FROM and carries it a little way,
    // still held; `ss-release` lets go wherever the pointer is.
    Commands::Register("ss-hold", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: ss-hold FROM");
        auto* tile = LooseTile(std::stoi(a[0]));
        auto from = tile ? OnScreen(tile->Position()) : std::nullopt;
        if (!from)
            throw Failure("row " + a[0] + " has no picture left to sort");
        Engine::Input::QueueMouseMove(*from);
        Engine::Input::QueueMouseButton(0, true, *from);
        c.Frame();
        for (int step = 1; step <= 10; ++step) {
            Engine::Input::QueueMouseMove(*from + glm::vec2(0, -4.0f * static_cast<float>(step)));
            c.Frame();
        }
        HeldAt = *from + glm::vec2(0, -40);
    });
    Commands::Register("ss-release", [](Context& c, const std::vector<std::string>&) {
        Engine::Input::QueueMouseButton(0, false, HeldAt);
        c.Frame();
    });
    // `soundsort-held`: a picture has left its place with the pointer.
    Commands::RegisterCondition("soundsort-held", [](Context&, const std::vector<std::string>&) {
        auto* game = Game();
        if (!game)
            return false;
        for (auto& tile : game->Tiles())
            if (!tile->IsDeleted() && tile->Draggable &&
                glm::length(glm::vec2(tile->Position() - tile->OriginalPosition)) > 0.1f)
                return true;
        return false;
    });
    // `soundsort splash`: the start page is up; `soundsort playing`: a round takes drags;
    // `soundsort rounds LIST`: the rounds played so far by their rows' letters ("s+a,t+p");
    // `soundsort tiles N`: the round has N pictures; `soundsort slots N`: it has N answer slots;
    // `soundsort placed N`: N of them hold their picture; `soundsort ticked N`: the top bar ticks
    // N rounds; `soundsort home`: every loose picture lies where it was spread; `soundsort
    // saying`: a letter slot says its sound; `soundsort ended`.
    Commands::RegisterCondition("soundsort", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for soundsort splash|playing|rounds LIST|tiles N|slots N|placed N|"
                          "ticked N|home|saying|ended");
        auto* game = Game();
        if (!game)
            return false;
        auto count = [&](auto pick) {
            int n = 0;
            for (auto& slot : game->Slots())
                if (!slot->IsDeleted() && pick(*slot))
                    ++n;
            return n;
        };
        if (a[0] == "splash" && a.size() == 1)
            return game->Splash() && !game->Splash()->IsDeleted() && game->Splash()->IsInstatiated();
        if (a[0] == "playing" && a.size() == 1)
            return game->Playing();
        if (a[0] == "rounds" && a.size() == 2) {
            std::string rounds;
            for (const auto& round : game->PlayedRounds())
                rounds += (rounds.empty() ? "" : ",") + round;
            return rounds == a[1];
        }
        if (a[0] == "tiles" && a.size() == 2)
            return game->Playing() && static_cast<int>(game->Tiles().size()) == std::stoi(a[1]);
        if (a[0] == "slots" && a.size() == 2)
            return game->Playing() &&
                   count([](const Slot& slot) { return slot.IsAnswer(); }) == std::stoi(a[1]);
        if (a[0] == "placed" && a.size() == 2)
            return count([](const Slot& slot) { return slot.IsAnswer() && !slot.Waiting(); }) ==
                   std::stoi(a[1]);
        if (a[0] == "ticked" && a.size() == 2)
            return game->TopBar() && game->TopBar()->RoundCount() == std::stoi(a[1]);
        if (a[0] == "home" && a.size() == 1) {
            for (auto& tile : game->Tiles())
                if (!tile->IsDeleted() && tile->Draggable &&
                    glm::length(glm::vec2(tile->Position() - tile->OriginalPosition)) > 0.01f)
                    return false;
            return game->Playing();
        }
        if (a[0] == "saying" && a.size() == 1)
            return count([](const Slot& slot) { return slot.Saying(); }) > 0;
        // `ended`: play and its end are over, the offer of another go may stand.
        if (a[0] == "ended" && a.size() == 1)
            return game->Phase() == Client::Activities::RoundPhase::Debrief ||
                   game->Phase() == Client::Activities::RoundPhase::Ended;
        throw Failure(
            "usage: wait-for soundsort splash|playing|rounds LIST|tiles N|slots N|placed N|ticked N|"
            "home|saying|ended");
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("soundsort", &RegisterSoundSortTargets);
} // namespace

} // namespace Drive

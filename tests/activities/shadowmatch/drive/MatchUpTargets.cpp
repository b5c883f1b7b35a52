#include "support/drive/Driver.h"

#include "activities/digital/drive/ReadyScreenTarget.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/VocabPhysicals.h"
#include "activities/shadowmatch/MatchUpBoard.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <string>

namespace Drive {

namespace {

using Client::Activities::DigitalActivities::Common::Physicals::VocabPhysical;
using Client::Activities::DigitalActivities::ShadowMatchUp::MatchUpBoard;

Client::Activities::ActivityMainLoop* Loop() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? sequence->MainLoop.Get() : nullptr;
}

MatchUpBoard* Board() { return dynamic_cast<MatchUpBoard*>(Loop()); }

std::optional<glm::vec2> OnScreen(glm::vec3 world) {
    auto* board = Board();
    auto* camera = board ? board->BoardCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(world);
    return glm::vec2(point.x, point.y);
}

VocabPhysical* Piece() {
    auto* board = Board();
    auto* piece = board ? board->CurrentPiece() : nullptr;
    return piece && !piece->IsDeleted() && piece->Draggable && piece->SceneNode().ActiveInHierarchy()
               ? piece
               : nullptr;
}

/// `mu-ready` (the ready screen's button) and `mu-piece` (the piece in play).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("mu-"))
        return std::nullopt;
    auto* board = Board();
    if (!board)
        return std::nullopt;
    if (name == "mu-ready")
        return ReadyButtonOnScreen(board->Ready());
    if (name == "mu-piece") {
        auto* piece = Piece();
        return piece ? OnScreen(piece->Position()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Targets, commands and conditions of the match-up games.
void RegisterMatchUpTargets() {
    Commands::AddResolver(&Target);
    // `mu-drop [right|wrong|away|home]`: drags the piece in play onto its target (or onto the
    // first other target of the grid, a spot between the grid and the start, or back where it
    // was picked up).
    Commands::Register("mu-drop", [](Context& c, const std::vector<std::string>& a) {
        const std::string usage = "usage: mu-drop [right|wrong|away|home]";
        auto* board = Board();
        auto* piece = Piece();
        if (!board || !piece)
            throw Failure("no piece is in play");
        const std::string how = a.empty() ? "right" : a[0];
        glm::vec3 to = piece->Position();
        if (how == "right") {
            auto* target = piece->MatchingVocabPhysical.Get();
            if (!target)
                throw Failure("the piece has no target");
            to = target->Position();
        } else if (how == "wrong") {
            bool found = false;
            for (auto* target : board->GridTargets())
                if (target != piece->MatchingVocabPhysical.Get()) {
                    to = target->Position();
                    found = true;
                    break;
                }
            if (!found)
                throw Failure("the grid has no other target");
        } else if (how == "away") {
            to = glm::vec3(1.05f, -2.4f, piece->Position().z);
        } else if (how != "home") {
            throw Failure(usage);
        }
        auto from = OnScreen(piece->Position());
        auto onto = OnScreen(to);
        if (!from || !onto)
            throw Failure("the board is not on screen");
        c.Drag(*from, *onto, 0.4);
    });
    // `matchup ready`; `piece`: a piece waits to be dragged; `home`: it stands at the start
    // spot; `targets N`: the grid holds N targets; `completed` and `uncompleted`: the run has
    // set Completed, or not. The pairs are the rounds (`round rounds N`), the drops the answers
    // (`answers RIGHT WRONG`), the thumbs-up the end (`round phase Ending`).
    Commands::RegisterCondition("matchup", [](Context&, const std::vector<std::string>& a) {
        const std::string usage = "usage: wait-for matchup ready|piece|home|targets N|completed|uncompleted";
        if (a.empty())
            throw Failure(usage);
        auto* board = Board();
        if (!board)
            return false;
        if (a[0] == "ready" && a.size() == 1)
            return board->Ready() && !board->Ready()->IsDeleted() && board->Ready()->IsInstatiated();
        if (a[0] == "piece" && a.size() == 1)
            return Piece() != nullptr;
        if (a[0] == "home" && a.size() == 1) {
            auto* piece = Piece();
            return piece && glm::length(piece->Position() - piece->OriginalPosition()) < 0.01f;
        }
        if (a[0] == "targets" && a.size() == 2)
            return static_cast<int>(board->GridTargets().size()) == std::stoi(a[1]);
        if (a[0] == "completed" && a.size() == 1)
            return Loop() && Loop()->Completed;
        if (a[0] == "uncompleted" && a.size() == 1)
            return Loop() && !Loop()->Completed;
        throw Failure(usage);
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("matchup", &RegisterMatchUpTargets);
} // namespace

} // namespace Drive

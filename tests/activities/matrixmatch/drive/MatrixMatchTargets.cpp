#include "support/drive/Driver.h"

#include "activities/digital/drive/ReadyScreenTarget.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/matrixmatch/MatrixMatchActivity.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Drive {

namespace {

using Client::Activities::DigitalActivities::MatrixMatch::MatrixMatchActivity;
using Client::Activities::DigitalActivities::MatrixMatch::Physicals::MatrixElement;

MatrixMatchActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<MatrixMatchActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(glm::vec3 world) {
    auto* game = Game();
    auto* camera = game ? game->BoardCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(world);
    return glm::vec2(point.x, point.y);
}

MatrixElement* Piece() {
    auto* game = Game();
    auto* piece = game ? game->CurrentPiece() : nullptr;
    return piece && !piece->IsDeleted() && piece->Draggable && piece->SceneNode().ActiveInHierarchy()
               ? piece
               : nullptr;
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (name == "mx-ready") {
        auto* game = Game();
        return game ? ReadyButtonOnScreen(game->ReadyPrompt()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Targets, commands and conditions of matrix match.
void RegisterMatrixMatchTargets() {
    Commands::AddResolver(&Target);
    // `mx-drop [right|wrong|away]`: drags the piece in play into its cell, into the cell beside
    // it (or below it in a single column) or to the empty space below the spawn point.
    Commands::Register("mx-drop", [](Context& c, const std::vector<std::string>& a) {
        auto* game = Game();
        auto* piece = Piece();
        if (!game || !piece)
            throw Failure("no piece is in play");
        const std::string how = a.empty() ? "right" : a[0];
        auto* cell = game->SlotAt(piece->Row, piece->Column);
        if (!cell)
            throw Failure("the piece has no cell");
        glm::vec3 to = cell->Position();
        if (how == "wrong") {
            auto* other = game->SlotAt(piece->Row, piece->Column == 0 ? 1 : piece->Column - 1);
            if (!other || other->Column == game->Plan().Columns() - 1)
                other = game->SlotAt(piece->Row == 1 ? 2 : piece->Row - 1, piece->Column);
            if (!other || other->Row == 0)
                throw Failure("the grid has no other cell to fill");
            to = other->Position();
        } else if (how == "away") {
            to = piece->Position() + glm::vec3(0, -3.2f, 0);
        } else if (how != "right") {
            throw Failure("usage: mx-drop [right|wrong|away]");
        }
        auto from = OnScreen(piece->Position());
        auto onto = OnScreen(to);
        if (!from || !onto)
            throw Failure("the board is not on screen");
        c.Drag(*from, *onto, 0.4);
    });
    // `matrix ready`; `piece`: a piece waits at the spawn point; `placed N`: N pieces are in
    // their cells; `grid R C`: the grid has R rows and C columns; `pieces N`: the run has N
    // pieces; `finished`: the thumbs-up shows, or the matrix was refused.
    Commands::RegisterCondition("matrix", [](Context&, const std::vector<std::string>& a) {
        const std::string usage = "usage: wait-for matrix ready|piece|placed N|grid R C|pieces N|finished";
        if (a.empty())
            throw Failure(usage);
        auto* game = Game();
        if (!game)
            return false;
        if (a[0] == "ready" && a.size() == 1)
            return game->ReadyPrompt() && !game->ReadyPrompt()->IsDeleted() &&
                   game->ReadyPrompt()->IsInstatiated();
        if (a[0] == "piece" && a.size() == 1)
            return Piece() != nullptr;
        if (a[0] == "placed" && a.size() == 2)
            return game->PlacedPieces() == std::stoi(a[1]);
        if (a[0] == "grid" && a.size() == 3)
            return game->Plan().Rows() == std::stoi(a[1]) && game->Plan().Columns() == std::stoi(a[2]) &&
                   game->SlotAt(std::stoi(a[1]) - 1, std::stoi(a[2]) - 1) != nullptr;
        if (a[0] == "pieces" && a.size() == 2)
            return static_cast<int>(game->Plan().Pieces.size()) == std::stoi(a[1]);
        if (a[0] == "finished" && a.size() == 1)
            return game->Finished();
        throw Failure(usage);
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("matrixmatch", &RegisterMatrixMatchTargets);
} // namespace

} // namespace Drive

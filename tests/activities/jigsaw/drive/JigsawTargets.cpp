/*
 * Lets a drive script start a jigsaw, move its pieces and wait for its state. The start command
 * builds a sequence from a local configuration and waits until the activity manager's current main
 * loop is a jigsaw; the other commands find the game through that same lookup. Moves are worked
 * out in world space from the board's grid and the pieces' positions, then turned into screen
 * points for a drag. A drop needs a started game whose board has been made.
 */
#include "support/drive/Driver.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/jigsaw/JigsawActivity.h"

#include "app/services/Layers.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Drive {

namespace {

using namespace Client::Activities;
using Client::Activities::Activities2D::Jigsaw::JigsawActivity;
using Client::Entities::ActivityLauncher::ActivityBlueprint;

/// No launcher or lesson offers the jigsaw: this makes its run as the game is built, from plain
/// data and the sequence.
class JigsawConfiguration : public Client::Entities::ActivityLauncher::ActivityConfiguration {
public:
    Orvane::Curriculum::Data::VexelActivityType Type() const override {
        return Orvane::Curriculum::Data::VexelActivityType::Jigsaw;
    }
    // The sequence is dereferenced here, so the blueprint must carry one.
    Engine::Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint& blueprint) const override {
        return Engine::New<JigsawActivity>(blueprint.ActivityData, *blueprint.ActivitySequence);
    }
};

// Null when the manager is not initialised, when no sequence is current, or when the current main
// loop is another kind of activity. The result is a plain pointer, so fetch it again after
// anything that lets the game run on.
JigsawActivity* CurrentGame() {
    if (!ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<JigsawActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> ToScreen(const JigsawActivity& game, glm::vec3 world) {
    auto* camera = game.ActivityScene ? game.ActivityScene->ViewCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

// Cells count from zero at the bottom left, and the half step moves from a cell's edge to its
// middle. With Left at -1.5 and pieces 1 wide, x = 1 gives -1.5 + 1.5 = 0. The coordinates are not
// checked against the grid's size.
glm::vec3 CellCentre(const JigsawActivity& game, int x, int y) {
    const auto& grid = *game.Board();
    return {grid.Left() + grid.PieceWidth() * (float(x) + 0.5f),
            grid.Bottom() + grid.PieceHeight() * (float(y) + 0.5f), 0};
}

/// A point of the piece where a press takes that piece and no other lying over it.
std::optional<glm::vec3> FreePoint(const Client::Activities::Activities2D::Jigsaw::Jigsaw& piece,
                                   glm::vec2 size) {
    // The layer's number becomes a single bit, so colliders on other layers cannot answer the
    // query.
    const uint32_t mask = 1u << static_cast<uint32_t>(Client::Layers::N2DActivities);
    // The offsets are fractions of the piece's size, tried from its position outwards. They stay
    // below one half, so for a piece 1 wide the furthest try is 0.42 to the side.
    for (float fy : {0.0f, 0.3f, -0.3f, 0.42f, -0.42f})
        for (float fx : {0.0f, 0.3f, -0.3f, 0.42f, -0.42f}) {
            const glm::vec3 point = piece.Position() + glm::vec3(fx * size.x, fy * size.y, 0);
            auto* hit = Engine::Physics2D::OverlapPoint(glm::vec2(point), mask);
            if (hit && &hit->Owner() == &piece.SceneNode())
                return point;
        }
    return std::nullopt;
}

/// Drags piece N (1-based, in the order they were made) to a cell, to a border or off the board.
void DragPiece(Context& c, size_t n, glm::vec3 to) {
    auto* game = CurrentGame();
    // N is unsigned, so zero must be refused before n - 1 wraps round to a huge index.
    if (!game || n < 1 || n > game->Pieces().size())
        throw Failure("the jigsaw has no piece " + std::to_string(n));
    const auto& piece = game->Pieces()[n - 1];
    auto start = FreePoint(*piece, {game->Board()->PieceWidth(), game->Board()->PieceHeight()});
    if (!start)
        throw Failure("piece " + std::to_string(n) + " of the jigsaw lies under others");
    // The piece may be gripped away from its position, so the end of the drag moves by the same
    // offset. Gripped 0.3 to the right, it is released 0.3 to the right of the target, which puts
    // the piece itself on the target.
    to += *start - piece->Position();
    auto from = ToScreen(*game, *start);
    auto end = ToScreen(*game, to);
    if (!from || !end)
        throw Failure("the jigsaw has no camera");
    c.Drag(*from, *end, 0.3);
    c.Wait(0.3);
}

} // namespace

/// The jigsaw, made by construction: `jigsaw` starts it; `jigsaw-drop N X Y` drags piece N onto
/// cell (X, Y), `jigsaw-drop N off` beside the board, `jigsaw-drop N border` onto the corner of
/// four cells at (1, 1); `jigsaw-solve` drops every piece on its own cell; `wait-for jigsaw
/// pieces N|placed N|at N X Y|solved|ended`.
void RegisterJigsawTargets() {
    Commands::Register("jigsaw", [](Context& c, const std::vector<std::string>&) {
        if (!ActivityManager::IsInitialised())
            ActivityManager::Initialize();
        auto sequence =
            Engine::New<ActivitySequence>(Engine::New<JigsawConfiguration>(), Engine::New<ActivityData>());
        sequence->StartWhenReady();
        if (sequence->IsTeacherPlatformActivity())
            sequence->SetReady();
        // The game may not be there at once after the start, so the command returns only when the
        // lookup finds it; commands that follow can then rely on it.
        c.WaitUntil([] { return CurrentGame() != nullptr; }, 20, "the jigsaw");
    });
    Commands::Register("jigsaw-drop", [](Context& c, const std::vector<std::string>& a) {
        auto* game = CurrentGame();
        if (!game || !game->Board() || a.size() < 2)
            throw Failure("usage: jigsaw-drop N X Y|off|border, once the board is made");
        const size_t n = std::stoul(a[0]);
        // `off` is a fixed world point. `border` lies one piece width and height from the board's
        // bottom left, where cells (0, 0), (1, 0), (0, 1) and (1, 1) meet, equally far from all
        // four centres.
        if (a[1] == "off")
            DragPiece(c, n, {2.4f, -0.6f, 0});
        else if (a[1] == "border")
            DragPiece(c, n,
                      {game->Board()->Left() + game->Board()->PieceWidth(),
                       game->Board()->Bottom() + game->Board()->PieceHeight(), 0});
        else if (a.size() == 3)
            DragPiece(c, n, CellCentre(*game, std::stoi(a[1]), std::stoi(a[2])));
        else
            throw Failure("usage: jigsaw-drop N X Y|off|border");
    });
    // `jigsaw-solve`: each piece out of place that nothing lies over, onto its own cell.
    Commands::Register("jigsaw-solve", [](Context& c, const std::vector<std::string>&) {
        // Each attempt drags at most one piece and then reads the whole board again, because a
        // drop can uncover one piece or cover another. The limit ends the command when drops keep
        // failing to place their pieces.
        for (int attempt = 0; attempt < 40; ++attempt) {
            auto* game = CurrentGame();
            if (!game || !game->Board())
                throw Failure("no jigsaw is being played");
            bool moved = false, left = false;
            const glm::vec2 size{game->Board()->PieceWidth(), game->Board()->PieceHeight()};
            for (size_t n = 1; n <= game->Pieces().size() && !moved; ++n) {
                const auto& piece = game->Pieces()[n - 1];
                if (piece->InPosition())
                    continue;
                left = true;
                // A covered piece is passed over and gets its turn in a later attempt, once
                // something above it has moved.
                if (FreePoint(*piece, size)) {
                    DragPiece(c, n, CellCentre(*game, piece->TargetCoordinate.X, piece->TargetCoordinate.Y));
                    moved = true;
                }
            }
            if (!left && !moved)
                return;
            // Pieces remain but none can be gripped, and as nothing moved, another attempt would
            // find the same board.
            if (!moved)
                throw Failure("every piece out of place lies under others");
            // The game is looked up again because the drag let it run on since the pointer above
            // was taken.
            if (CurrentGame() && CurrentGame()->Solved())
                return;
        }
        throw Failure("the jigsaw could not be solved");
    });
    Commands::RegisterCondition("jigsaw", [](Context&, const std::vector<std::string>& a) {
        const char* usage = "usage: wait-for jigsaw pieces N|placed N|at N X Y|solved|ended";
        if (a.empty())
            throw Failure(usage);
        auto* game = CurrentGame();
        // Answered before the null check, so a game that is already gone counts as ended; so does
        // one that was never started.
        if (a[0] == "ended")
            return !game || game->Ended();
        if (!game)
            return false;
        if (a[0] == "solved")
            return game->Solved();
        if (a[0] == "pieces" && a.size() == 2)
            return int(game->Pieces().size()) == std::stoi(a[1]);
        if (a[0] == "placed" && a.size() == 2) {
            int placed = 0;
            for (const auto& piece : game->Pieces())
                placed += piece->InPosition() ? 1 : 0;
            return placed == std::stoi(a[1]);
        }
        if (a[0] == "at" && a.size() == 4) {
            const size_t n = std::stoul(a[1]);
            // The piece number is checked before it is used as an index. Pieces count from 1 here,
            // while X and Y are compared as they are given.
            return n >= 1 && n <= game->Pieces().size() &&
                   game->Pieces()[n - 1]->CurrentCoordinate ==
                       Client::Activities::Activities2D::Jigsaw::PuzzleCoordinate{std::stoi(a[2]),
                                                                                  std::stoi(a[3])};
        }
        throw Failure(usage);
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("jigsaw", &RegisterJigsawTargets);

} // namespace Drive

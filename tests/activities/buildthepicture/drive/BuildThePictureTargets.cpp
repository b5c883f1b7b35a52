#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/buildthepicture/BuildThePictureActivity.h"
#include "activities/buildthepicture/BuildThePictureColouring.h"
#include "activities/buildthepicture/BuildThePictureJigsaw.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Drive {

namespace {

using namespace Client::Activities::Activities2D::BuildThePicture;

BuildThePictureActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<BuildThePictureActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> ToScreen(const BuildThePictureActivity& game, glm::vec3 world) {
    auto* camera = game.ViewCamera();
    if (!camera)
        return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

/// A tile still waiting, in the order they were made.
PuzzleTile* Waiting(const BuildThePictureActivity& game) {
    auto* jigsaw = game.Jigsaw();
    if (!jigsaw)
        return nullptr;
    for (const auto& tile : jigsaw->Tiles())
        if (!tile->IsPlaced && tile->HasSceneNode() && tile->SceneNode().ActiveInHierarchy())
            return tile.Get();
    return nullptr;
}

/// The centre of a cell of the grid, in the world.
glm::vec3 CellCentre(const BuildThePictureActivity& game,
                     Client::Activities::Activities2D::Jigsaw::PuzzleCoordinate cell) {
    const auto& grid = game.Jigsaw()->PuzzleGrid();
    const auto& parent = game.Jigsaw()->Tiles().front()->SceneNode().GetTransform().Parent();
    glm::vec3 local(grid->Left() + grid->PieceWidth() * (float(cell.X) + 0.5f),
                    grid->Bottom() + grid->PieceHeight() * (float(cell.Y) + 0.5f), 0);
    return parent ? parent->TransformPoint(local) : local;
}

/// The things of the picture that take a tap, in the order they are named; the one being named
/// is the first still grey.
std::vector<Engine::Ref<Client::Activities::Common::SceneItem>> Items(const BuildThePictureActivity& game) {
    std::vector<Engine::Ref<Client::Activities::Common::SceneItem>> items;
    if (auto* colouring = game.Colouring())
        for (const auto& item : colouring->SceneItems())
            if (item->HasButton())
                items.push_back(item);
    return items;
}

int Coloured(const BuildThePictureActivity& game) {
    int found = 0;
    for (const auto& item : Items(game))
        found += item->Grayscale() < 0.01f ? 1 : 0;
    return found;
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("btp-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "btp-tile") {
        auto* tile = Waiting(*game);
        return tile ? ToScreen(*game, tile->Position()) : std::nullopt;
    }
    // `btp-item`: the thing being named; `btp-other-item`: another thing still grey.
    if (name == "btp-item" || name == "btp-other-item") {
        auto* colouring = game->Colouring();
        const auto named = colouring ? colouring->NamedItem() : nullptr;
        if (!named)
            return std::nullopt;
        for (const auto& item : Items(*game))
            if ((item == named) == (name == "btp-item") && item->Grayscale() >= 0.01f)
                if (auto* image = item->Image.Get())
                    return CanvasObjectOnScreen(image->Owner());
        return std::nullopt;
    }
    // The button of the practise-again popup.
    if (name == "btp-again") {
        auto* popup = Engine::SceneManager::FindObject("DebriefPopup(Clone)");
        auto* button = popup ? popup->Find("Modal/Button") : nullptr;
        return button ? CanvasObjectOnScreen(*button) : std::nullopt;
    }
    return std::nullopt;
}

/// Drags the first waiting tile onto its own cell, or onto the cell after it, or off the board.
void DragTile(Context& c, const std::string& where) {
    auto* game = CurrentGame();
    auto* tile = game ? Waiting(*game) : nullptr;
    if (!tile || !game->Jigsaw()->PuzzleGrid())
        throw Failure("no tile of the picture is waiting");
    auto cell = tile->Destination;
    const auto& grid = *game->Jigsaw()->PuzzleGrid();
    glm::vec3 to;
    if (where == "right") {
        to = CellCentre(*game, cell);
    } else if (where == "wrong") {
        cell.X = (cell.X + 1) % grid.Columns();
        to = CellCentre(*game, cell);
    } else if (where == "off") {
        to = tile->Position() + glm::vec3(0, 0.6f, 0);
    } else {
        throw Failure("usage: btp-drag right|wrong|off");
    }
    auto from = ToScreen(*game, tile->Position());
    auto end = ToScreen(*game, to);
    if (!from || !end)
        throw Failure("build the picture has no camera");
    c.Drag(*from, *end, 0.4);
}

} // namespace

/// Tap targets, drags and conditions of build the picture: `tap btp-tile`, `tap btp-item` (the
/// thing being named), `tap btp-other-item`, `tap btp-again`; `btp-drag right|wrong|off` drags
/// the first waiting tile onto its cell, the next cell or a little way up; `btp-place-all`;
/// `wait-for btp ...`.
void RegisterBuildThePictureTargets() {
    Commands::AddResolver(&Target);
    Commands::Register("btp-drag", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: btp-drag right|wrong|off");
        DragTile(c, a[0]);
    });
    // `btp-hold`: presses on the first waiting tile and carries it a little way, not letting
    // go; `btp-release` lets go where the pointer is.
    Commands::Register("btp-hold", [](Context& c, const std::vector<std::string>&) {
        auto* game = CurrentGame();
        auto* tile = game ? Waiting(*game) : nullptr;
        auto from = tile ? ToScreen(*game, tile->Position()) : std::nullopt;
        if (!from)
            throw Failure("no tile of the picture is waiting");
        Engine::Input::QueueMouseMove(*from);
        Engine::Input::QueueMouseButton(0, true, *from);
        c.Frame();
        for (int i = 1; i <= 6; ++i) {
            Engine::Input::QueueMouseMove(*from + glm::vec2(8.0f * float(i), 4.0f * float(i)));
            c.Frame();
        }
    });
    Commands::Register("btp-release", [](Context& c, const std::vector<std::string>&) {
        Engine::Input::QueueMouseButton(0, false, Engine::Input::MousePosition());
        c.Frame();
    });
    // `btp-colour-all`: taps each thing as it is named until the whole picture is coloured.
    Commands::Register("btp-colour-all", [](Context& c, const std::vector<std::string>&) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            auto* game = CurrentGame();
            // The colouring is the second round.
            if (!game || game->RoundIndex() != 1)
                return;
            if (auto point = Target("btp-item")) {
                const int before = Coloured(*game);
                c.Tap(*point);
                c.WaitUntil([&] { return !CurrentGame() || Coloured(*CurrentGame()) > before; }, 5,
                            "the named thing to colour in");
            } else {
                c.Wait(0.2);
            }
        }
        throw Failure("the picture could not be coloured in");
    });
    Commands::Register("btp-place-all", [](Context& c, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: btp-place-all");
        for (int attempt = 0; attempt < 20; ++attempt) {
            auto* game = CurrentGame();
            if (!game || !Waiting(*game))
                return;
            DragTile(c, "right");
            for (int frame = 0; frame < 10; ++frame)
                c.Frame();
        }
        throw Failure("the tiles could not all be placed");
    });
    // `btp tiles N` (made and waiting or placed), `btp placed N`, `btp coloured N` (things
    // found and coloured in), `btp items N`. Its phase is the round game's (`round`): the jigsaw
    // is round 0, the colouring round 1, the celebration `Ending`.
    Commands::RegisterCondition("btp", [](Context&, const std::vector<std::string>& a) {
        const char* usage = "usage: wait-for btp tiles N|placed N|coloured N|items N|naming 0|1";
        if (a.size() != 2)
            throw Failure(usage);
        auto* game = CurrentGame();
        if (!game)
            return false;
        const int n = std::stoi(a[1]);
        auto* jigsaw = game->Jigsaw();
        if (a[0] == "tiles")
            return jigsaw && int(jigsaw->Tiles().size()) == n;
        if (a[0] == "placed")
            return jigsaw && jigsaw->PlacedCount() == n && !jigsaw->Dragging();
        if (a[0] == "coloured")
            return Coloured(*game) == n;
        if (a[0] == "items")
            return int(Items(*game).size()) == n;
        // `btp naming 1`: a thing is being named and waits for its tap.
        if (a[0] == "naming")
            return (game->Colouring() && game->Colouring()->NamedItem()) == (n != 0);
        throw Failure(usage);
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("buildthepicture", &RegisterBuildThePictureTargets);

} // namespace Drive

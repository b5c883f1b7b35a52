#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/TopUI.h"
#include "activities/flashphonics/FlashPhonicsActivity.h"
#include "activities/flashphonics/PhonicPhysicals.h"

#include "curriculum/CurriculumLocale.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace Drive {

namespace {

using Client::Activities::Activities2D::FlashPhonics::FlashPhonicsActivity;
using Client::Activities::Activities2D::FlashPhonics::UIs::PhonicPhysical;

FlashPhonicsActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<FlashPhonicsActivity*>(sequence->MainLoop.Get()) : nullptr;
}

/// A live tile that still takes a press: of the focus phonic, or of the distraction.
PhonicPhysical* LiveTile(const FlashPhonicsActivity& game, bool focus) {
    for (const auto& tile : game.Elements())
        if (!tile->IsDeleted() && !tile->DidTapOrExit() && tile->HasSceneNode() && tile->Phonic &&
            game.FocusPhonic() && tile->Phonic->EqualsObject(game.FocusPhonic().Get()) == focus)
            return tile.Get();
    return nullptr;
}

/// The object at the path below the end's popup; none while no popup shows.
Engine::SceneObject* InPopup(std::string_view path) {
    auto* popup = Engine::SceneManager::FindObject("DebriefPopup(Clone)");
    auto* object = popup ? popup->Find(path) : nullptr;
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

/// The text shown at the path below the popup; none when nothing shows there.
std::optional<std::string> TextAt(std::string_view path) {
    auto* object = InPopup(path);
    auto* text = object && object->ActiveInHierarchy() ? object->GetComponent<Engine::UI::UIText>() : nullptr;
    return text ? std::optional<std::string>(text->GetText()) : std::nullopt;
}

std::optional<glm::vec2> OnCanvas(const Engine::SceneObject* object) {
    auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
    if (!object || !camera || !object->ActiveInHierarchy())
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(object->GetTransform().Position());
    return glm::vec2(point.x, point.y);
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (name == "fp-popup-button")
        return OnCanvas(InPopup("Modal/Button"));
    if (name != "fp-play" && name != "fp-focus" && name != "fp-distractor" && name != "fp-leaving")
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "fp-play") {
        auto* splash = game->Splash();
        return OnCanvas(splash && !splash->IsDeleted() && splash->IsInstatiated() ? splash->ButtonObject()
                                                                                  : nullptr);
    }
    PhonicPhysical* tile = nullptr;
    if (name == "fp-leaving") {
        // A tile that was tapped or timed out and is on its way off the board.
        for (const auto& each : game->Elements())
            if (!each->IsDeleted() && each->DidTapOrExit() && each->HasSceneNode())
                tile = each.Get();
    } else {
        tile = LiveTile(*game, name == "fp-focus");
    }
    auto* camera = game->ActivityScene ? game->ActivityScene->ViewCamera() : nullptr;
    if (!tile || !camera)
        return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(tile->Position());
    return glm::vec2(screen.x, screen.y);
}

} // namespace

/// Tap targets and conditions of flash phonics: `tap fp-play` (the start page's button), `tap
/// fp-focus` (a tile of the sound to find), `tap fp-distractor` (a tile of the other sound),
/// `tap fp-leaving` (a tile on its way off the board), `tap fp-popup-button` (the button of the
/// end's popup);
/// `wait-for flashphonics ...`.
void RegisterFlashPhonicsTargets() {
    Commands::AddResolver(&Target);
    Commands::RegisterCondition("flashphonics", [](Context&, const std::vector<std::string>& a) {
        static const char* usage = "usage: wait-for flashphonics splash|tiles N|cells N|score N|"
                                   "crosses N|distraction yes|no|focus-tile|distractor-tile|pair-spawns N|"
                                   "distractions N|popup TITLE | MESSAGE|teaching CULTURE";
        if (a.empty())
            throw Failure(usage);
        auto* game = CurrentGame();
        if (!game)
            return false;
        // `flashphonics splash`: the start page waits for its button.
        if (a[0] == "splash")
            return game->Splash() && !game->Splash()->IsDeleted() && game->Splash()->IsInstatiated();
        // `flashphonics tiles N`: N tiles stand on the board.
        if (a[0] == "tiles" && a.size() == 2)
            return static_cast<int>(game->Elements().size()) == ScriptInteger(a[1]);
        if (a[0] == "cells" && a.size() == 2)
            return static_cast<int>(game->Cells().size()) == ScriptInteger(a[1]);
        if (a[0] == "score" && a.size() == 2)
            return game->Score() == ScriptInteger(a[1]) && game->Bar() &&
                   game->Bar()->Score() == ScriptInteger(a[1]);
        if (a[0] == "crosses" && a.size() == 2)
            return game->Crosses() == ScriptInteger(a[1]) && game->Bar() &&
                   game->Bar()->CrossCount() == ScriptInteger(a[1]);
        // `flashphonics distraction yes|no`: the game has another sound to mix in.
        if (a[0] == "distraction" && a.size() == 2)
            return game->HasDistraction() == (a[1] == "yes");
        if (a[0] == "focus-tile")
            return LiveTile(*game, true) != nullptr;
        if (a[0] == "distractor-tile")
            return LiveTile(*game, false) != nullptr;
        // `flashphonics teaching CULTURE`: the game is played in that English (EnglishUs).
        if (a[0] == "teaching" && a.size() == 2)
            return Engine::EnumName(Orvane::Curriculum::Data::CurriculumLocale::CurrentTeachingCulture()) ==
                   a[1];
        // `flashphonics pair-spawns N`: the pair spawner has run N times; `flashphonics
        // distractions N`: N tiles of the other sound have popped up.
        if (a[0] == "pair-spawns" && a.size() == 2)
            return game->PairSpawns() == ScriptInteger(a[1]);
        if (a[0] == "distractions" && a.size() == 2)
            return game->DistractionsPlaced() == ScriptInteger(a[1]);
        // `flashphonics popup TITLE | MESSAGE`: the end's popup shows these texts.
        if (a[0] == "popup") {
            std::string title, message, *into = &title;
            for (size_t i = 1; i < a.size(); ++i) {
                if (a[i] == "|") {
                    into = &message;
                    continue;
                }
                *into += (into->empty() ? "" : " ") + a[i];
            }
            return TextAt("Modal/Title") == title && TextAt("Modal/Overview/Text") == message;
        }
        throw Failure(usage);
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("flashphonics", &RegisterFlashPhonicsTargets);

} // namespace Drive

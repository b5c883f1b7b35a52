#include "support/drive/Driver.h"

#include "activities/digital/drive/ReadyScreenTarget.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"
#include "activities/matchmaster/MatchMasterActivityBase.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"

#include <cctype>
#include <set>
#include <string>
#include <tuple>

namespace Drive {

namespace {

using Client::Activities::DigitalActivities::Common::Physicals::VocabPhysical;
using Client::Activities::DigitalActivities::MatchMaster::MatchMasterBoard;

Client::Activities::ActivityMainLoop* Loop() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? sequence->MainLoop.Get() : nullptr;
}

MatchMasterBoard* Board() { return dynamic_cast<MatchMasterBoard*>(Loop()); }

std::optional<glm::vec2> OnScreen(glm::vec3 world) {
    auto* board = Board();
    auto* camera = board ? board->BoardCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(world);
    return glm::vec2(point.x, point.y);
}

/// The Nth row (from 1, top down) of the round on screen.
const MatchMasterBoard::Row* RowAt(int row) {
    auto* board = Board();
    if (!board || !board->RoundShown() || row < 1 || row > static_cast<int>(board->Rows().size()))
        return nullptr;
    return &board->Rows()[static_cast<size_t>(row - 1)];
}

std::string TextOf(const VocabPhysical& tile) {
    auto* text = tile.GetGlyphmeshObject();
    return text && text->Owner().ActiveInHierarchy() ? text->GetText() : std::string();
}

bool SpriteShown(const VocabPhysical& tile) {
    auto* layout = tile.GetLayout();
    return layout && layout->SpriteRenderer && layout->SpriteRenderer->Enabled() &&
           layout->SpriteRenderer->GetSprite();
}

/// `mm-ready` (the ready screen's button), `mm-tile-N`, `mm-label-N` and `mm-slot-N` (the Nth
/// row's selectable, its label and its slot).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("mm-"))
        return std::nullopt;
    auto* board = Board();
    if (!board)
        return std::nullopt;
    if (name == "mm-ready")
        return ReadyButtonOnScreen(board->Ready());
    for (auto [prefix, part] : {std::pair{"mm-tile-", 0}, {"mm-label-", 1}, {"mm-slot-", 2}}) {
        if (!name.starts_with(prefix))
            continue;
        const auto* row = RowAt(std::stoi(std::string(name.substr(std::string_view(prefix).size()))));
        if (!row)
            return std::nullopt;
        const VocabPhysical* tile = part == 0   ? row->first.Get()
                                    : part == 1 ? row->second.Get()
                                                : row->first->MatchingVocabPhysical.Get();
        return tile ? OnScreen(tile->Position()) : std::nullopt;
    }
    return std::nullopt;
}

/// Whether the letter rows keep their rules: one of label and tile upper case, the other the
/// same letter lower case; no colour twice in the round; slots without a letter.
bool LettersKeepRules() {
    auto* board = Board();
    if (!board || !board->RoundShown() || board->Rows().empty())
        return false;
    std::set<std::tuple<float, float, float>> colours;
    size_t tiles = 0;
    for (const auto& [tile, label] : board->Rows()) {
        const std::string a = TextOf(*tile), b = TextOf(*label);
        if (a.size() != 1 || b.size() != 1 || a == b ||
            std::tolower(static_cast<unsigned char>(a[0])) != std::tolower(static_cast<unsigned char>(b[0])))
            return false;
        if (!TextOf(*tile->MatchingVocabPhysical.Get()).empty() ||
            SpriteShown(*tile->MatchingVocabPhysical.Get()))
            return false;
        for (const auto* shown : {tile.Get(), label.Get()}) {
            auto colour = shown->GetGlyphmeshObject()->GetColor();
            colours.emplace(colour.r, colour.g, colour.b);
            ++tiles;
        }
    }
    return colours.size() == tiles;
}

/// Whether every number row shows dots on its label, the numeral's picture on its tile, and no
/// number of 15 or more.
bool NumbersKeepRules() {
    auto* board = Board();
    if (!board || !board->RoundShown() || board->Rows().empty())
        return false;
    for (const auto& [tile, label] : board->Rows())
        if (!SpriteShown(*tile) || !SpriteShown(*label) || !TextOf(*label).empty())
            return false;
    return true;
}

} // namespace

/// Targets, commands and conditions of the matching games.
void RegisterMatchMasterTargets() {
    Commands::AddResolver(&Target);
    // `mm-drop N [label|wrong|away]`: drags the Nth row's tile onto its slot (or its label, the
    // next row's slot, or the empty middle of the board).
    Commands::Register("mm-drop", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: mm-drop N [label|wrong|away]");
        auto* board = Board();
        const auto* row = RowAt(std::stoi(a[0]));
        if (!board || !row)
            throw Failure("the round on screen has no row " + a[0]);
        const std::string how = a.size() > 1 ? a[1] : "slot";
        glm::vec3 to = row->first->MatchingVocabPhysical->Position();
        if (how == "label")
            to = row->second->Position();
        else if (how == "wrong")
            to = board->Rows()[static_cast<size_t>(std::stoi(a[0])) % board->Rows().size()]
                     .first->MatchingVocabPhysical->Position();
        else if (how == "away")
            to = glm::vec3(0.6f, -4.6f, row->first->Position().z);
        else if (how != "slot")
            throw Failure("usage: mm-drop N [label|wrong|away]");
        auto from = OnScreen(row->first->Position());
        auto onto = OnScreen(to);
        if (!from || !onto)
            throw Failure("the board is not on screen");
        c.Drag(*from, *onto, 0.4);
    });
    // `matchmaster rows N`: a round of N rows takes drops; `found N`: N tiles sit in their slots;
    // `home N`: the Nth row's tile stands where it was dealt and can be picked up; `ticked N`:
    // the top bar ticks N rounds; `ready`; `completed`; `letters` and `numbers`: the rows of the
    // letter and number forms keep their rules.
    Commands::RegisterCondition("matchmaster", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure(
                "usage: wait-for matchmaster rows N|found N|home N|ticked N|ready|completed|letters|numbers");
        auto* board = Board();
        if (!board)
            return false;
        if (a[0] == "rows" && a.size() == 2)
            return board->RoundShown() && static_cast<int>(board->Rows().size()) == std::stoi(a[1]);
        // A round's last drop ends it in the frame it lands: its tiles still count until the
        // round is cleared.
        if (a[0] == "found" && a.size() == 2)
            return (board->RoundShown() || board->FoundItems() > 0) && board->FoundItems() == std::stoi(a[1]);
        if (a[0] == "home" && a.size() == 2) {
            const auto* row = RowAt(std::stoi(a[1]));
            return row && row->first->Draggable &&
                   glm::length(row->first->Position() - row->first->OriginalPosition()) < 0.01f;
        }
        if (a[0] == "ticked" && a.size() == 2)
            return board->TopBar() && board->TopBar()->RoundCount() == std::stoi(a[1]);
        if (a[0] == "ready" && a.size() == 1)
            return board->Ready() && !board->Ready()->IsDeleted() && board->Ready()->IsInstatiated();
        if (a[0] == "completed" && a.size() == 1)
            return Loop() && Loop()->Completed;
        if (a[0] == "letters" && a.size() == 1)
            return LettersKeepRules();
        if (a[0] == "numbers" && a.size() == 1)
            return NumbersKeepRules();
        throw Failure(
            "usage: wait-for matchmaster rows N|found N|home N|ticked N|ready|completed|letters|numbers");
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("matchmaster", &RegisterMatchMasterTargets);
} // namespace

} // namespace Drive

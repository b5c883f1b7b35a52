#include "support/drive/Driver.h"

#include "activities/digital/drive/ReadyScreenTarget.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"
#include "activities/finishpattern/FinishThePattern.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Drive {

namespace {

using Client::Activities::DigitalActivities::Common::Physicals::VocabPhysical;
using Client::Activities::DigitalActivities::FinishThePattern::FinishThePattern;

FinishThePattern* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<FinishThePattern*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(glm::vec3 world) {
    auto* game = Game();
    auto* camera = game ? game->BoardCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(world);
    return glm::vec2(point.x, point.y);
}

/// The first picture of the round that can still be dragged and whose word is (or, with
/// `other`, is not) `word`.
VocabPhysical* PictureOf(const std::string& word, bool other) {
    auto* game = Game();
    if (!game || !game->RoundShown())
        return nullptr;
    for (size_t i = 0; i < game->AnswerPictures().size(); ++i) {
        auto* picture = game->AnswerPictures()[i].Get();
        if (picture && !picture->IsDeleted() && picture->Draggable &&
            picture->SceneNode().ActiveInHierarchy() && (game->AnswerPictureWords()[i] == word) != other)
            return picture;
    }
    return nullptr;
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (name == "fp-ready") {
        auto* game = Game();
        return game ? ReadyButtonOnScreen(game->ReadyPrompt()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Targets, commands and conditions of finish the pattern.
void RegisterFinishThePatternTargets() {
    Commands::AddResolver(&Target);
    // `fp-drop N [right|wrong|away]`: drags the picture that belongs in the Nth hidden place
    // (from 1) onto it, or a picture that does not belong there, or the right one to the empty
    // middle of the board.
    Commands::Register("fp-drop", [](Context& c, const std::vector<std::string>& a) {
        const std::string usage = "usage: fp-drop N [right|wrong|away]";
        auto* game = Game();
        if (a.empty() || !game || !game->RoundShown())
            throw Failure(a.empty() ? usage : "no round of the pattern is on screen");
        const size_t place = std::stoul(a[0]);
        const std::string how = a.size() > 1 ? a[1] : "right";
        if (place < 1 || place > game->TargetTiles().size())
            throw Failure("the pattern has no hidden place " + a[0]);
        const std::string& word = game->HiddenWords()[place - 1];
        auto* picture = PictureOf(word, how == "wrong");
        if (!picture)
            throw Failure("no picture to drag for " + how);
        glm::vec3 to = game->TargetTiles()[place - 1]->Position();
        if (how == "away")
            to = glm::vec3(0, -1.2f, to.z);
        else if (how != "right" && how != "wrong")
            throw Failure(usage);
        auto from = OnScreen(picture->Position());
        auto onto = OnScreen(to);
        if (!from || !onto)
            throw Failure("the board is not on screen");
        c.Drag(*from, *onto, 0.4);
    });
    // `pattern ready`; `round N`: the Nth round (from 1) takes drops; `placed N`: N hidden places
    // are filled; `left N`: N pictures of the round can still be dragged; `ticked N`: the top
    // bar ticks N rounds; `finished`; `refused`: the data was refused; `completed`.
    Commands::RegisterCondition("pattern", [](Context&, const std::vector<std::string>& a) {
        const std::string usage =
            "usage: wait-for pattern ready|round N|placed N|left N|ticked N|finished|refused|completed";
        if (a.empty())
            throw Failure(usage);
        auto* game = Game();
        if (!game)
            return false;
        if (a[0] == "ready" && a.size() == 1)
            return game->ReadyPrompt() && !game->ReadyPrompt()->IsDeleted() &&
                   game->ReadyPrompt()->IsInstatiated();
        if (a[0] == "round" && a.size() == 2)
            return game->RoundShown() && game->TopBar() &&
                   game->TopBar()->RoundCount() + 1 == std::stoi(a[1]);
        if (a[0] == "placed" && a.size() == 2)
            return game->RoundShown() && game->CorrectAnswers() == std::stoi(a[1]);
        if (a[0] == "left" && a.size() == 2) {
            int left = 0;
            for (const auto& picture : game->AnswerPictures())
                left += picture && !picture->IsDeleted() && picture->Draggable &&
                        picture->SceneNode().ActiveInHierarchy();
            return game->RoundShown() && left == std::stoi(a[1]);
        }
        if (a[0] == "ticked" && a.size() == 2)
            return game->TopBar() && game->TopBar()->RoundCount() == std::stoi(a[1]);
        // Play is over once the round game ends it; a refused run ends at once.
        using Client::Activities::RoundPhase;
        const auto phase = game->Phase();
        if (a[0] == "finished" && a.size() == 1)
            return phase == RoundPhase::Ending || phase == RoundPhase::Debrief || phase == RoundPhase::Ended;
        if (a[0] == "refused" && a.size() == 1)
            return phase == RoundPhase::Ended && !game->Refusal().empty();
        if (a[0] == "completed" && a.size() == 1)
            return game->Completed;
        throw Failure(usage);
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("finishpattern", &RegisterFinishThePatternTargets);
} // namespace

} // namespace Drive

/*
 * Lets a drive script play and check the motion match game through named tap targets, commands and
 * wait conditions. The commands and conditions look the running game up afresh through the
 * activity manager, so no pointer to it is kept between calls. Taps go through the drive context
 * at positions worked out from live scene objects, and a frame is run after each so that the
 * game's selection can be read back. Commands report trouble by throwing Failure, while the wait
 * condition returns false as long as there is no game to ask.
 */
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/TopUI.h"
#include "activities/motionmatch/MotionMatchActivity.h"

#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "framework/flow/Transient.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <map>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::MotionMatch;
using Physicals::MotionElement;

// Null when the manager is not initialised, no sequence is current, or the main loop is some other
// activity, which the dynamic_cast turns into null. Callers must check before use. The pointer is
// borrowed from the sequence.
MotionMatchActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<MotionMatchActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(Engine::SceneObject* object) {
    return object ? CanvasObjectOnScreen(*object) : std::nullopt;
}

// A picture without a word gives an empty string, which the `pairs` condition relies on to reject
// it.
std::string WordOf(const MotionElement& element) {
    return element.Word ? element.Word.Element()->ElementID().ToString() : std::string();
}

/// Well inside the frame, so a tap lands on it before it glides out.
bool WellInside(const MotionElement& element, float frameWidth) {
    // The whole width is added to the distance from the centre, and 40 units more are kept free at
    // the edge. With a frame 1000 wide and a picture 200 wide, x must lie strictly between -260
    // and 260.
    return std::abs(element.LocalPosition().x) + element.Width() < frameWidth / 2 - 40;
}

// Without a scene or a frame the width is 0, which makes the limit in WellInside -40, so no
// picture passes and Pair comes back empty.
float FrameWidth(MotionMatchActivity& game) {
    auto* frame =
        game.ActivityScene ? game.ActivityScene->SceneLayout().MotionFrameRectTransform.Get() : nullptr;
    return frame ? frame->SizeDelta().x : 0;
}

/// Two pictures in the frame: of one word when `same`, else of two words.
std::pair<MotionElement*, MotionElement*> Pair(MotionMatchActivity& game, bool same) {
    const auto* rows = game.Rows();
    if (!rows)
        return {};
    const float width = FrameWidth(game);
    std::vector<MotionElement*> shown;
    for (const auto& [index, row] : *rows)
        for (const auto& element : row)
            if (element->Word && WellInside(*element, width))
                shown.push_back(element.Get());
    // The first fitting pair in row order wins, and `a != b` stops a picture from pairing with
    // itself. For cat, dog, cat, `same` gives the first and third, otherwise the first and second.
    // Both pointers are null when nothing fits.
    for (auto* a : shown)
        for (auto* b : shown)
            if (a != b && (WordOf(*a) == WordOf(*b)) == same)
                return {a, b};
    return {};
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (name != "mm-ready")
        return std::nullopt;
    auto* game = CurrentGame();
    auto* splash = game ? game->ReadyPrompt() : nullptr;
    // The prompt can outlive its scene node or be deleted already, so both are checked before
    // SceneNode() is used.
    if (!splash || splash->IsDeleted() || !splash->HasSceneNode())
        return std::nullopt;
    return OnScreen(splash->SceneNode().Find("Modal/Button"));
}

} // namespace

/// Motion match: `tap mm-ready`; `mm-pair same|different` taps two pictures in the frame, of
/// one word or of two (`one` only the first of them); `mm-tap-selected` taps the chosen picture again;
/// `mm-speed SECONDS` fails unless every row's head moved 110 units a second over that time, alternate rows
/// the other way; `wait-for motionmatch pictures N|pairs|score N|crosses N|selected N|completed
/// yes|no|thumbs`; its phase is the round game's (`round`).
void RegisterMotionMatchTargets() {
    Commands::AddResolver(&Target);
    Commands::Register("mm-pair", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "same" && a[0] != "different" && a[0] != "one"))
            throw Failure("usage: mm-pair same|different|one");
        auto* game = CurrentGame();
        if (!game)
            throw Failure("no motion match is being played");
        // `one` is not "same", so it also looks for two pictures of different words and needs both
        // in the frame, though it taps only the first.
        auto [first, second] = Pair(*game, a[0] == "same");
        if (!first)
            throw Failure("no two pictures of " + std::string(a[0] == "same" ? "one word" : "two words") +
                          " show in the frame");
        // Frames run between the two taps, and the second picture may leave its row meanwhile. The
        // reference keeps the object valid, and its scene node is checked again before its
        // position is read.
        Engine::Ref<MotionElement> keep(second);
        auto from = OnScreen(&first->SceneNode());
        if (!from)
            throw Failure("the first picture is not on the screen");
        const size_t before = game->Selected().size();
        c.Tap(*from);
        c.Frame();
        if (game->Selected().size() != before + 1)
            throw Failure("the first picture did not take the tap");
        if (a[0] == "one")
            return;
        auto to = keep->HasSceneNode() ? OnScreen(&keep->SceneNode()) : std::nullopt;
        if (!to)
            throw Failure("the second picture is not on the screen");
        c.Tap(*to);
        c.Frame();
        // An empty selection shows only that the second tap was taken; it does not tell a match
        // from a mismatch.
        if (!game->Selected().empty())
            throw Failure("the second picture did not take the tap");
    });
    Commands::Register("mm-tap-selected", [](Context& c, const std::vector<std::string>&) {
        auto* game = CurrentGame();
        if (!game || game->Selected().empty())
            throw Failure("no picture is chosen");
        auto at = OnScreen(&game->Selected().front()->SceneNode());
        if (!at)
            throw Failure("the chosen picture is not on the screen");
        c.Tap(*at);
        c.Frame();
    });
    Commands::Register("mm-speed", [](Context& c, const std::vector<std::string>& a) {
        auto* game = CurrentGame();
        if (!game || !game->Rows() || a.size() != 1)
            throw Failure("usage: mm-speed SECONDS, while motion match plays");
        // Holds each head itself with its starting x, so the same picture is measured after the
        // wait even if another has become the front of its row.
        std::map<int32_t, std::pair<Engine::Ref<MotionElement>, float>> heads;
        for (const auto& [index, row] : *game->Rows())
            heads[index] = {row.front(), row.front()->LocalPosition().x};
        const double seconds = std::stod(a[0]);
        c.Wait(seconds);
        bool previousLeft = false;
        for (const auto& [index, head] : heads) {
            const float moved = head.first->LocalPosition().x - head.second;
            // Left is negative. Over 0.5 seconds a row moving left is expected at -55, so -54
            // passes and -52 fails the tolerance of 2 units.
            const float expected =
                static_cast<float>(110.0 * seconds) * (head.first->MovesLeft() ? -1.0f : 1.0f);
            if (std::abs(moved - expected) > 2.0f)
                throw Failure("row " + std::to_string(index) + " moved " + std::to_string(moved) +
                              " instead of " + std::to_string(expected));
            // The map runs in rising index order, so previousLeft comes from the row visited just
            // before. Row 0 has none before it and is not compared.
            if (index > 0 && head.first->MovesLeft() == previousLeft)
                throw Failure("rows " + std::to_string(index - 1) + " and " + std::to_string(index) +
                              " move the same way");
            previousLeft = head.first->MovesLeft();
        }
    });
    Commands::RegisterCondition("motionmatch", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure(
                "usage: wait-for motionmatch pictures|pairs|score|crosses|selected|completed|thumbs ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        // A missing number throws instead of counting as a condition not yet met.
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("motionmatch " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        if (a[0] == "score")
            return game->Score() == number(1);
        if (a[0] == "crosses")
            return game->TopBar() && game->TopBar()->CrossCount() == number(1);
        if (a[0] == "selected")
            return static_cast<int>(game->Selected().size()) == number(1);
        // Any word other than `yes` waits for the game not to be completed.
        if (a[0] == "completed" && a.size() == 2)
            return game->Completed == (a[1] == "yes");
        // The thumbs up of the end shows.
        if (a[0] == "thumbs") {
            // The scene layout is reached only once SceneReady() holds; until then the condition
            // is simply false.
            auto* layout = game->SceneReady() ? &game->ActivityScene->SceneLayout() : nullptr;
            auto* thumb = layout ? layout->ThumpUpSceneNode.Get() : nullptr;
            return thumb && thumb->ActiveInHierarchy();
        }
        const auto* rows = game->Rows();
        if (!rows)
            return false;
        if (a[0] == "pictures") {
            // Takes two numbers, all pictures and then rows: `pictures 12 3` holds when the row
            // sizes add up to 12 over 3 rows.
            size_t count = 0;
            for (const auto& [index, row] : *rows)
                count += row.size();
            return static_cast<int>(count) == number(1) && static_cast<int>(rows->size()) == number(2);
        }
        // `pairs`: every word shows on an even number of pictures, as dealt.
        if (a[0] == "pairs") {
            // Counts run across all rows together, so the two pictures of a word may lie in
            // different rows. Cat, cat, dog fails because dog is counted once.
            std::map<std::string, int> counts;
            for (const auto& [index, row] : *rows)
                for (const auto& element : row)
                    counts[WordOf(*element)] += 1;
            for (const auto& [word, count] : counts)
                if (word.empty() || count % 2 != 0)
                    return false;
            return true;
        }
        throw Failure("unknown motionmatch condition \"" + a[0] + "\"");
    });
}

// Nothing reads this value; its initialiser is there to hand the registration function to
// AddGameTargets under the game's name.
[[maybe_unused]] const bool Registered = AddGameTargets("motionmatch", &RegisterMotionMatchTargets);

} // namespace Drive

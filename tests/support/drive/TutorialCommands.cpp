/*
 * Puts the tutorial monkey and the tutorial hand on screen for a drive script, and checks whether
 * a child could see them. One stage and one tutorial, held in function statics, are shared by the
 * commands and made again if something has deleted them. Showing a monkey queues a sequence on
 * that tutorial, and the conditions then watch that sequence or a lesson the game itself is
 * running. A single gesture is remembered so that the next `hand` can remove it.
 */
#include "support/drive/TutorialCommands.h"

#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/TutorialHand.h"
#include "activities/UITutorialSpots.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

#include "assets/Common.h"

#include "framework/scene/Scope.h"

#include "engine/core/BoundingBox.h"
#include "engine/core/Enum.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace Drive {

namespace {

using Client::Activities::Tutorial::MonkeyScriptData;

/// Holds what the commands show for as long as the run lasts.
class TutorialStage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

/// Loads the named script, then the monkey comes in, says the lines and goes.
class PresentLines : public Client::Activities::Tutorial::TutorialMonkeySequence {
public:
    PresentLines(Client::Activities::UITutorial& tutorial, Tech::Vexel::Scope& scope, Engine::EnumKey script,
                 std::vector<int32_t> ids)
        : TutorialMonkeySequence(tutorial, scope), _script(script), _ids(std::move(ids)) {}
    // Each step is waited for before the next: the base sequence's own start, then the loading,
    // then the lines. LoadJSON gives back the loading together with the lines, so the lines must
    // not be played before the loading has been yielded.
    Tech::Flow::Routine Begin() override {
        co_yield TutorialMonkeySequence::Begin();
        auto [loading, lines] = MonkeyScriptData::LoadJSON(_script, *SequenceScope());
        co_yield loading;
        co_yield PlayMonkeyTutorials(lines, _ids, true, true);
    }

private:
    Engine::EnumKey _script;
    std::vector<int32_t> _ids;
};

// Made empty on the first call. The reference lets callers put a new stage in the same place, so
// test it for null and for deletion before use.
Engine::Ref<TutorialStage>& Stage() {
    static Engine::Ref<TutorialStage> stage;
    return stage;
}
Engine::Ref<Client::Activities::UITutorialSpots>& Tutorial() {
    static Engine::Ref<Client::Activities::UITutorialSpots> tutorial;
    return tutorial;
}
Engine::Ref<Tech::Flow::Timer>& Gesture() {
    static Engine::Ref<Tech::Flow::Timer> gesture;
    return gesture;
}

/// The shown tutorial, made and loaded on first use.
Client::Activities::UITutorialSpots& ShownTutorial(Context& c) {
    EnsureAssetKeys();
    // The stage comes first because the tutorial below is constructed on it.
    if (!Stage() || Stage()->IsDeleted())
        Stage() = Engine::New<TutorialStage>();
    if (!Tutorial() || Tutorial()->IsDeleted()) {
        Tutorial() = Engine::New<Client::Activities::UITutorialSpots>(*Stage());
        auto loading = Tutorial()->StartLoading();
        // Instantiate has to follow the wait, since the tutorial is not ready until its loading is
        // done.
        c.WaitUntil([&] { return Tutorial()->IsReady(); }, 10.0, "the tutorial to load");
        Tutorial()->Instantiate();
    }
    return *Tutorial();
}

} // namespace

void RegisterTutorialCommands() {
    Commands::Register("monkey", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() < 2)
            throw Failure("usage: monkey SCRIPT ID...");
        auto* type = Engine::EnumRegistry::Find("Client.Assets.Common.Data");
        auto value = type ? type->ValueOf(a[0] + "MonkeyScript") : std::nullopt;
        if (!value)
            throw Failure("no monkey script " + a[0]);
        std::vector<int32_t> ids;
        for (size_t i = 1; i < a.size(); ++i)
            ids.push_back(std::stoi(a[i]));
        auto& tutorial = ShownTutorial(c);
        tutorial.AddSequence(
            Engine::New<PresentLines>(tutorial, *Stage(), Engine::EnumKey(*type, *value), ids));
        tutorial.NextSequence();
    });
    Commands::RegisterCondition("monkey", [](Context&, const std::vector<std::string>&) {
        return Tutorial() && !Tutorial()->IsDeleted() && !Tutorial()->SequenceIsFree();
    });
    // `monkey-in-sight`: the monkey of the lesson on screen (the driver's own or a game's)
    // draws with its middle inside the screen's canvas, where a child sees it.
    Commands::RegisterCondition("monkey-in-sight", [](Context&, const std::vector<std::string>&) {
        // A lesson reported by RunningTutorialSequence goes first; the driver's own tutorial is
        // asked only when there is none.
        Client::Activities::TutorialSequence* lesson = RunningTutorialSequence();
        if (!lesson && Tutorial() && !Tutorial()->IsDeleted() && Tutorial()->IsSequenceRunning())
            lesson = Tutorial()->SequenceCurrent.Get();
        // The cast gives null both for no lesson and for a lesson of another kind, so either case
        // ends as false below.
        auto* presenter = dynamic_cast<Client::Activities::Tutorial::TutorialMonkeySequence*>(lesson);
        auto* monkey =
            presenter && presenter->MonkeyTutorial ? presenter->MonkeyTutorial->PlacedMonkey() : nullptr;
        if (!monkey || !monkey->ActiveInHierarchy())
            return false;
        auto* canvas = monkey->GetComponentInParent<Engine::UI::Canvas>();
        auto* screen = canvas ? canvas->RootCanvas().GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!screen)
            throw Failure("the monkey is on no canvas");
        // Stays empty until the first enabled renderer is met, then grows to hold the others. If
        // nothing draws, it is still empty at the end and the condition is false.
        std::optional<Engine::BoundingBox> drawn;
        for (auto* renderer : monkey->GetComponentsInChildren<Engine::Renderer>(false))
            if (renderer->IsActiveAndEnabled()) {
                if (drawn)
                    drawn->Encapsulate(renderer->Bounds());
                else
                    drawn = renderer->Bounds();
            }
        // Corner 0 is the lower left and corner 2 the upper right. Only the middle of the monkey
        // is compared, so one that is partly over the edge still counts as in sight.
        const auto corners = screen->GetWorldCorners();
        return drawn && drawn->center.x >= corners[0].x && drawn->center.x <= corners[2].x &&
               drawn->center.y >= corners[0].y && drawn->center.y <= corners[2].y;
    });
    // `hand-uncovered`: the running lesson's hand shows a gesture, and nothing the canvas draws
    // after the hand overlaps it (a game's panel drawn over the hand hides it from the child).
    Commands::RegisterCondition("hand-uncovered", [](Context&, const std::vector<std::string>&) {
        auto* lesson = RunningTutorialSequence();
        auto* tutorial = lesson ? lesson->Tutorial() : nullptr;
        auto* hand = tutorial && tutorial->Hand ? tutorial->Hand.Get() : nullptr;
        // A hand that is absent or hidden makes the condition false, whereas a shown hand without
        // a canvas is a failure, as there is then no draw order to judge by.
        if (!hand || !hand->HasSceneNode() || !hand->SceneNode().ActiveInHierarchy())
            return false;
        auto* canvas = hand->SceneNode().GetComponentInParent<Engine::UI::Canvas>();
        if (!canvas)
            throw Failure("the tutorial's hand is on no canvas");
        auto& root = canvas->RootCanvas();
        auto rectOf = [](Engine::UI::Graphic& graphic) {
            const auto corners = graphic.Rect().GetWorldCorners();
            return std::pair{glm::vec2(corners[0]), glm::vec2(corners[2])};
        };
        bool afterHand = false, handDrawn = false;
        // Starts inside out so that the first graphic of the hand replaces both corners: min(1e9,
        // 100) is 100 and max(-1e9, 160) is 160.
        std::pair<glm::vec2, glm::vec2> drawn{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const auto& entry : root.DrawOrder()) {
            auto* graphic = entry.Graphic.Get();
            // Graphics that are disabled or all but transparent neither cover the hand nor count
            // as part of it.
            if (!graphic || !graphic->IsActiveAndEnabled() || graphic->GetColor().a <= 0.01f)
                continue;
            const bool ofHand = graphic->Owner().IsChildOf(hand->SceneNode());
            if (ofHand) {
                const auto [low, high] = rectOf(*graphic);
                // The box holds the hand graphics met so far. A later graphic can cover just those
                // drawn before it, so the walk must keep to draw order.
                drawn = {glm::min(drawn.first, low), glm::max(drawn.second, high)};
                handDrawn = afterHand = true;
                continue;
            }
            if (!afterHand)
                continue;
            const auto [low, high] = rectOf(*graphic);
            // The comparisons are strict, so touching is not covering: a panel starting at x 160
            // beside a hand ending at x 160 leaves the hand uncovered.
            if (low.x < drawn.second.x && high.x > drawn.first.x && low.y < drawn.second.y &&
                high.y > drawn.first.y)
                return false;
        }
        // False when no visible graphic of the hand was met, even though nothing covered it.
        return handDrawn;
    });
    // The exact opposite of `monkey`, so it also holds before a tutorial has been made.
    Commands::RegisterCondition("monkey-gone", [](Context&, const std::vector<std::string>&) {
        return !Tutorial() || Tutorial()->IsDeleted() || Tutorial()->SequenceIsFree();
    });
    // `tutorials on|off|normal`: every lesson always shown, never shown, or as each decides.
    Commands::Register("tutorials", [](Context&, const std::vector<std::string>& a) {
        using Client::Activities::TutorialForceSetting;
        // With the word checked here, the last branch of the choice below can only mean `normal`.
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off" && a[0] != "normal"))
            throw Failure("usage: tutorials on|off|normal");
        Client::Activities::TutorialSequence::SetForceSetting(a[0] == "on" ? TutorialForceSetting::AlwaysOn
                                                              : a[0] == "off"
                                                                  ? TutorialForceSetting::AlwaysOff
                                                                  : TutorialForceSetting::Disabled);
    });
    Commands::Register("hand", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: hand GESTURE [X Y]");
        Client::Activities::GestureType gesture{};
        if (auto parsed = Engine::TryParseEnum<Client::Activities::GestureType>(a[0], true))
            gesture = *parsed;
        else
            throw Failure("no gesture " + a[0]);
        auto& tutorial = ShownTutorial(c);
        // The earlier gesture goes before a new one is made, so at most one is remembered. This
        // also runs for `none`, which then has nothing more to do and needs no point.
        if (Gesture() && !Gesture()->IsDeleted())
            Gesture()->Delete();
        Gesture() = {};
        if (gesture == Client::Activities::GestureType::None)
            return;
        if (a.size() != 3)
            throw Failure("usage: hand GESTURE X Y");
        // The gesture itself is made at zero; it is the hand that is moved to X Y.
        Gesture() = tutorial.Hand->Gesture(gesture, glm::vec3(0));
        tutorial.Hand->SetLocalPosition(glm::vec3(std::stof(a[1]), std::stof(a[2]), 0));
    });
}

} // namespace Drive

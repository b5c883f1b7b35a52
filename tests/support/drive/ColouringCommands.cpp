/*
 * Plays the colouring beat as an activity of its own and lets a script follow its progress. The
 * `colouring` command wraps a ColouringConfiguration in a sequence, keeps a weak reference to the
 * sequence's main loop as a ColouringRun, starts it and waits for Ready. The run's routine
 * prepares the grey picture, plays the beat and completes, while `coloured` reads the run's state
 * through that reference.
 */
#include "support/drive/ColouringCommands.h"

#include "support/drive/Driver.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/common/ColouringBeat.h"
#include "assets/AssetKeys.h"
#include "framework/scene/GameCanvas.h"

#include "engine/ui/Canvas.h"

namespace Drive {

namespace {

using namespace Client::Activities;
using Client::Entities::ActivityLauncher::ActivityBlueprint;

/// A run that is only the colouring finale: the picture in grey, each item found in turn, the
/// picture coloured in.
class ColouringRun : public TypedActivityMainLoop<ActivityData> {
public:
    explicit ColouringRun(const ActivityBlueprint& blueprint)
        : TypedActivityMainLoop(blueprint.ActivityData, *blueprint.ActivitySequence,
                                blueprint.LearningElementRegistrar) {}

    Engine::Ref<Common::ColouringBeat<ColouringRun>> Beat;
    bool Ready = false;
    bool Coloured = false;

protected:
    void CreatePhysicals() override {}
    Tech::Flow::Routine RunActivityInternal() override {
        co_yield ActivityMainLoop::RunActivityInternal();
        // Scripts address the items by a path that begins with this name, so renaming the node
        // breaks their targets.
        auto& holder = NewSceneNode("Colouring");
        auto& rect = holder.AddComponent<Engine::UI::RectTransform>();
        Tech::Vexel::GameCanvas::ParentToCanvas(holder.GetTransform(), true, false);
        rect.Stretch();
        // Stays empty when there is no canvas, and is handed to the beat even so.
        Engine::Weak<Engine::UI::CanvasScaler> scaler;
        if (auto* canvas = Tech::Vexel::GameCanvas::Canvas())
            scaler = Engine::Weak<Engine::UI::CanvasScaler>(
                canvas->Owner().GetComponent<Engine::UI::CanvasScaler>());
        Beat = Engine::New<Common::ColouringBeat<ColouringRun>>(*this);
        co_yield Beat->Initialise(
            Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Content::ColouringScenes::Farm),
            Engine::Weak<Engine::UI::RectTransform>(&rect), scaler, nullptr);
        // Grey comes before active, so that the picture does not first appear in colour.
        Beat->SetGrayscaleOnScene(true);
        Beat->SetActive(true);
        // Set before the colouring, which needs the script's taps: set after it, `colouring` would
        // still be waiting when the taps are due.
        Ready = true;
        co_yield Beat->RunColoring();
        co_yield 0.6f;
        Coloured = true;
        // Leaves a while in which `coloured` can be seen true before the run completes.
        co_yield 0.5f;
        Complete();
    }
};

class ColouringConfiguration : public Client::Entities::ActivityLauncher::ActivityConfiguration {
public:
    Orvane::Curriculum::Data::VexelActivityType Type() const override {
        return Orvane::Curriculum::Data::VexelActivityType::Find5;
    }
    Engine::Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint& blueprint) const override {
        return Engine::New<ColouringRun>(blueprint);
    }
};

// Weak, so it does not keep a finished run alive; readers must check Get() each time.
Engine::Weak<ColouringRun>& Run() {
    static Engine::Weak<ColouringRun> run;
    return run;
}

} // namespace

void RegisterColouringCommands() {
    Commands::Register("colouring", [](Context& c, const std::vector<std::string>&) {
        if (!ActivityManager::IsInitialised())
            ActivityManager::Initialize();
        auto sequence =
            Engine::New<ActivitySequence>(Engine::New<ColouringConfiguration>(), Engine::New<ActivityData>());
        Run() = Engine::Weak<ColouringRun>(Engine::Cast<ColouringRun>(sequence->MainLoop).Get());
        sequence->StartWhenReady();
        if (sequence->IsTeacherPlatformActivity())
            sequence->SetReady();
        c.WaitUntil([] { return Run().Get() && Run().Get()->Ready; }, 20, "the colouring picture");
    });
    // How many items of the picture have coloured in, or that the whole picture has.
    Commands::RegisterCondition("coloured", [](Context&, const std::vector<std::string>& a) {
        auto* run = Run().Get();
        if (!run || !run->Beat)
            return false;
        if (a.empty())
            return run->Coloured;
        int found = 0;
        // Items without a button are not counted, and an item counts only when its fade is nearly
        // over: a grayscale of 0.009 does, 0.02 does not.
        for (const auto& item : run->Beat->SceneItems())
            if (item->HasButton() && item->Grayscale() < 0.01f)
                ++found;
        // The match is exact: `coloured 2` is false again once a third item has its colour.
        return found == std::stoi(a[0]);
    });
}

} // namespace Drive

/*
 * Lets drive scripts tap and question the storybook activity that is running. Targets named
 * "pagebook:..." resolve to the screen centre of a control, and the "pagebook-..." conditions and
 * commands read the book's state or act on it. They all find the book afresh through CurrentBook
 * and keep no pointer between calls. That lookup also subscribes to the activity manager, and the
 * handler stores how the last book run ended in LastCompleted, which pagebook-ended reads.
 * Registration happens during static initialisation, through the constant at the end.
 */
#include "support/drive/Driver.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/common/RecordButton.h"
#include "activities/storybook/StorybookActivity.h"
#include "activities/storybook/StorybookBeats.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"
#include "world/launchers/ActivityLauncherPhysical.h"
#include "world/students/Student.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Drive {

namespace {

using Client::Activities::Storybook::StorybookActivity;

// Holds three states: empty while no finished run has been heard of, true after a completed run,
// false after one that was left early. The function-local static is built on first use, so callers
// do not depend on initialisation order between source files.
std::optional<bool>& LastCompleted() {
    static std::optional<bool> last;
    return last;
}

// Returns the running book, or null when there is no manager, no current sequence, or a sequence
// whose main loop is another activity. As a side effect it hooks up the listener behind
// LastCompleted, so a run's ending is heard only if this was called before the run finished.
StorybookActivity* CurrentBook() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto& manager = Client::Activities::ActivityManager::Instance();
    static const Client::Activities::ActivityManager* watched = nullptr;
    // Subscribes once per manager. Without the comparison each lookup would add another handler,
    // and conditions may be asked many times in one script.
    if (watched != &manager) {
        watched = &manager;
        manager.ActivityFinished.Add([](Client::Activities::ActivitySequence& sequence) {
            // The cast gives null for other activities, so their endings leave the stored result
            // of the last book untouched.
            if (dynamic_cast<StorybookActivity*>(sequence.MainLoop.Get()))
                LastCompleted() = sequence.Completed();
        });
    }
    auto sequence = manager.Current.Lock();
    return sequence ? dynamic_cast<StorybookActivity*>(sequence->MainLoop.Get()) : nullptr;
}

// Gives the centre of a control only if it can be seen: a null control, one switched off itself or
// through a parent, or one without a RectTransform yields no point.
std::optional<glm::vec2> Shown(Engine::Component* control) {
    if (!control || !control->Owner().ActiveInHierarchy())
        return std::nullopt;
    auto* rect = control->Owner().GetComponent<Engine::UI::RectTransform>();
    return rect ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
}

/// The first picture button of the current page that is (or is not) the right one.
Client::Activities::Storybook::Button* PictureButton(StorybookActivity& book, bool right) {
    auto* page = book.CurrentPage();
    if (!page)
        return nullptr;
    // Entries that are empty, deleted or without a scene node are passed over. With live buttons
    // in the order wrong, right, wrong, asking for a wrong one returns the first entry.
    for (const auto& button : page->Buttons())
        if (button && !button->IsDeleted() && button->HasSceneNode() && button->IsCorrectButton() == right)
            return button.Get();
    return nullptr;
}

// Turns "pagebook:right", "left", "right-answer", "wrong-answer" or "record" into a screen point.
// An unknown name, a missing book and a hidden control all give the same empty result, so a caller
// cannot tell them apart.
std::optional<glm::vec2> PageBookTarget(std::string_view name) {
    if (!name.starts_with("pagebook:"))
        return std::nullopt;
    auto* book = CurrentBook();
    if (!book || !book->Buttons())
        return std::nullopt;
    // The prefix is nine characters long, so "pagebook:left" leaves "left". Changing the prefix
    // means changing this number too.
    const std::string what(name.substr(9));
    if (what == "right")
        return Shown(book->Buttons()->RightButton.Get());
    if (what == "left")
        return Shown(book->Buttons()->LeftButton.Get());
    if (what == "right-answer" || what == "wrong-answer") {
        // The comparison doubles as the flag: "wrong-answer" makes it false, which asks for a
        // button that is not the right one.
        auto* button = PictureButton(*book, what == "right-answer");
        return button ? Shown(button->UIButton()) : std::nullopt;
    }
    if (what == "record") {
        auto* page = book->CurrentPage();
        auto record = page ? page->CurrentRecordButton() : nullptr;
        return record && !record->IsDeleted() ? Shown(record->Button()) : std::nullopt;
    }
    return std::nullopt;
}

// Conditions that take a value throw Failure on wrong usage, but a book, page or control that is
// not there only makes the answer false. The two exceptions that can hold without a book are
// "pagebook-hint off" and pagebook-ended.
void RegisterPageBookTargets() {
    Commands::AddResolver(&PageBookTarget);
    // `pagebook-page N`: page N of a running book is on display (-1 the title page), no turn
    // under way.
    Commands::RegisterCondition("pagebook-page", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: pagebook-page N");
        auto* book = CurrentBook();
        // The turn check keeps the condition from holding while a page is still moving, even if
        // the page number already matches.
        return book && book->IsRunning && !book->IsTurning() && book->CurrentPage() &&
               book->CurrentPage()->PageNumber == ScriptInteger(a[0]);
    });
    // `pagebook-waiting`: the current page is done and the book waits for the turn arrow.
    Commands::RegisterCondition("pagebook-waiting", [](Context&, const std::vector<std::string>&) {
        auto* book = CurrentBook();
        return book && book->WaitingForTurn();
    });
    // `pagebook-asking N`: the current page shows N picture buttons and waits for one.
    Commands::RegisterCondition("pagebook-asking", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: pagebook-asking N");
        auto* book = CurrentBook();
        auto* page = book ? book->CurrentPage() : nullptr;
        // A page that has finished does not match, even if it still lists its N buttons.
        return page && page->IsPlaying() && static_cast<int>(page->Buttons().size()) == ScriptInteger(a[0]);
    });
    // `pagebook-listening N`: the current page shows its record button and waits for a spoken
    // answer, N tries made.
    Commands::RegisterCondition("pagebook-listening", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: pagebook-listening N");
        auto* book = CurrentBook();
        auto* page = book ? book->CurrentPage() : nullptr;
        const auto record = page ? page->CurrentRecordButton() : nullptr;
        // The button must be active in the hierarchy, the same test that Shown makes, so a script
        // that waits for this can then resolve "pagebook:record".
        return page && page->IsPlaying() && record && !record->IsDeleted() && record->HasSceneNode() &&
               record->SceneNode().ActiveInHierarchy() && page->SpokenTries() == ScriptInteger(a[0]);
    });
    // `pagebook-hold-record SECONDS`: the child holds the current page's record button that
    // long, speaking what `say` gave the microphone, and lets go.
    Commands::Register("pagebook-hold-record", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: pagebook-hold-record SECONDS");
        // Goes through the resolver, so the press lands exactly where a tap on "pagebook:record"
        // would, and a hidden button counts as none.
        const auto point = PageBookTarget("pagebook:record");
        if (!point)
            throw Failure("the page shows no record button");
        double seconds = 0;
        try {
            // stod throws for text that is no number and for one out of range; both become a
            // Failure that quotes the argument.
            seconds = std::stod(a[0]);
        } catch (const std::exception&) {
            throw Failure("\"" + a[0] + "\" is no number of seconds");
        }
        // Start and end are the same point, so the drag is a press that stays in place for the
        // given time.
        c.Drag(*point, *point, seconds);
    });
    // `pagebook-ticked`: the right picture of the current page shows its tick.
    Commands::RegisterCondition("pagebook-ticked", [](Context&, const std::vector<std::string>&) {
        auto* book = CurrentBook();
        auto* button = book ? PictureButton(*book, true) : nullptr;
        return button && button->TickShown();
    });
    // `pagebook-playing`: the current page is still playing.
    Commands::RegisterCondition("pagebook-playing", [](Context&, const std::vector<std::string>&) {
        auto* book = CurrentBook();
        return book && book->CurrentPage() && book->CurrentPage()->IsPlaying();
    });
    // `pagebook-hint on|off`: whether the hint hand shows.
    Commands::RegisterCondition("pagebook-hint", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw Failure("usage: pagebook-hint on|off");
        auto* book = CurrentBook();
        // Without a book or a tutorial this is false, so "off" holds then and "on" does not.
        const bool shown = book && book->Tutorial() && book->Tutorial()->IsShowing();
        return shown == (a[0] == "on");
    });
    // `pagebook-text "TEXT"`: what the current page's text reads.
    Commands::RegisterCondition("pagebook-text", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: pagebook-text \"TEXT\"");
        auto* book = CurrentBook();
        auto* text = book && book->CurrentPage() ? book->CurrentPage()->PageText() : nullptr;
        // The whole string must match, capitals and punctuation included; part of the text is not
        // enough.
        return text && text->GetText() == a[0];
    });
    // `pagebook-background on|off`: whether the background stands behind the book.
    Commands::RegisterCondition("pagebook-background", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw Failure("usage: pagebook-background on|off");
        auto* book = CurrentBook();
        // Unlike the hint, "off" needs a book with a HUD: with no book running neither "on" nor
        // "off" holds.
        return book && book->Hud() && book->Hud()->BackgroundShown() == (a[0] == "on");
    });
    // `pagebook-camera zoomed|reading|moving`: the activity camera has settled on the book's
    // zoomed placement or on its reading placement, or is on its way to one.
    Commands::RegisterCondition("pagebook-camera", [](Context&, const std::vector<std::string>& a) {
        using namespace Client::Activities::Storybook;
        if (a.size() != 1 || (a[0] != "zoomed" && a[0] != "reading" && a[0] != "moving"))
            throw Failure("usage: pagebook-camera zoomed|reading|moving");
        auto* book = CurrentBook();
        auto* prop = book ? book->Book() : nullptr;
        auto* beat = book ? book->PlatformBeat() : nullptr;
        auto* camera = book ? book->ActivityCamera.Get() : nullptr;
        // "moving" needs only a live camera, so it is answered before the checks on prop and beat
        // that the two settled placements depend on.
        if (a[0] == "moving")
            return camera && !camera->IsDeleted() && camera->IsMoving();
        if (!prop || prop->IsDeleted() || !prop->HasSceneNode() || !beat || !camera || camera->IsDeleted() ||
            camera->IsMoving())
            return false;
        // The expected placement is worked out from where the book prop stands now, so the check
        // holds wherever the book was launched.
        const auto& at = prop->GetTransform();
        Engine::Ref<StorybookPlatformBeat::CameraData> wanted;
        // The reading placement comes from the beat itself. The zoomed one is a static function of
        // each beat class, so the beat's type picks it, and a beat that is not the gameworld one
        // is measured against the classroom's.
        if (a[0] == "reading")
            wanted = beat->GetStorybookCamera(at, StorybookActivity::CamPosOffsetFromBook,
                                              ReadingCameraRotationOffset());
        else if (dynamic_cast<StorybookGameworldBeat*>(beat))
            wanted = StorybookGameworldBeat::GetZoomedStorybookCamera(at);
        else
            wanted = StorybookClassroomBeat::GetZoomedStorybookCamera(at);
        // Rotations are compared by the direction they look in, the turned z axis. A dot product
        // above 0.9999 allows about 0.8 degrees between the two; position and field of view may
        // each differ by less than 0.01.
        const glm::vec3 looking = camera->Rotation() * glm::vec3(0, 0, 1);
        const glm::vec3 wantedLooking = wanted->Rotation() * glm::vec3(0, 0, 1);
        return glm::distance(camera->Position(), wanted->Position()) < 0.01f &&
               glm::dot(looking, wantedLooking) > 0.9999f &&
               std::abs(camera->FieldOfView() - wanted->Fov) < 0.01f;
    });
    // `pagebook-ended completed|quit`: the last page-turning book run is over.
    Commands::RegisterCondition("pagebook-ended", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "completed" && a[0] != "quit"))
            throw Failure("usage: pagebook-ended completed|quit");
        // CurrentBook comes first, so the condition cannot hold while a new run is under way. With
        // nothing stored neither word matches; with true stored, "completed" holds and "quit" does
        // not.
        return !CurrentBook() && LastCompleted() && *LastCompleted() == (a[0] == "completed");
    });
    // `pagebook-in-world`: the page-turning book read from the storybook object standing in the
    // current area (the kitchen's), as a launcher of the world starts it.
    Commands::Register("pagebook-in-world", [](Context&, const std::vector<std::string>&) {
        auto* manager = Client::Areas::AreaManager::Instance();
        auto* area = manager ? manager->Current() : nullptr;
        Engine::SceneObject* book = nullptr;
        // Without a current area the loop runs over an empty list and ends in the same Failure as
        // an area without a book. Only a launcher whose node has the child path
        // "Book/storybook_anim" counts, and if several do, the last one is taken.
        for (const auto& physical :
             area ? area->Physicals() : std::vector<Engine::Ref<Tech::Vexel::Physical>>{})
            if (dynamic_cast<Client::Physicals::ActivityLauncherPhysical*>(physical.Get()) &&
                physical->HasSceneNode() && physical->SceneNode().GetTransform().Find("Book/storybook_anim"))
                book = &physical->SceneNode();
        if (!book)
            throw Failure("no storybook object stands in this area");
        using Client::Entities::ActivityLauncher::ActivityConfigurations;
        // Checked before GetInstance, so a script that comes too early gets a readable Failure.
        if (!ActivityConfigurations::IsInitialised())
            throw Failure("the activities are not registered yet");
        auto configuration = ActivityConfigurations::GetInstance().TryGet(
            Orvane::Curriculum::Data::VexelActivityType::Storybook);
        if (!configuration)
            throw Failure("no page-turning storybook is registered");
        // The factory captures the configuration by reference, so it may only be called while this
        // command is still running.
        auto sequence = Client::Physicals::ActivityLauncherPhysical::LaunchFrom(*book, [&] {
            return Engine::New<Client::Activities::ActivitySequence>(
                configuration, Engine::New<Client::Activities::TopicStorybookActivityData>(
                                   Client::Activities::TopicStorybookActivityData::DefaultTopic));
        });
        sequence->StartWhenReady();
    });
    // `pagebook-classmates N`: N classmates read along, each seated or still coming.
    Commands::RegisterCondition("pagebook-classmates", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: pagebook-classmates N");
        auto* book = CurrentBook();
        // Only the gameworld beat has students to count. In a book with another beat the condition
        // is false even for N = 0.
        auto* beat =
            book ? dynamic_cast<Client::Activities::Storybook::StorybookGameworldBeat*>(book->PlatformBeat())
                 : nullptr;
        if (!beat)
            return false;
        int shown = 0;
        // Each student adds 1 or 0: of three students, one deleted and one inactive, the count is
        // 1.
        for (const auto& student : beat->Students())
            shown += student && !student->IsDeleted() && student->HasSceneNode() &&
                     student->SceneNode().ActiveInHierarchy();
        return shown == ScriptInteger(a[0]);
    });
    // `pagebook-reset`: forgets how the last run ended, and from now on hears how each ends.
    Commands::Register("pagebook-reset", [](Context&, const std::vector<std::string>&) {
        (void)CurrentBook();
        // The lookup before this is made only for its subscription. With the result emptied,
        // pagebook-ended stays false for both words until another run finishes, so an earlier run
        // cannot answer for the next.
        LastCompleted().reset();
    });
}

// Exists for the side effect of its initialiser, which hands the registration function over under
// the name "storybook"; nothing reads the value.
[[maybe_unused]] const bool Registered = AddGameTargets("storybook", &RegisterPageBookTargets);

} // namespace

} // namespace Drive

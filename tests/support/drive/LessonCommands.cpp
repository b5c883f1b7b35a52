#include "support/drive/LessonCommands.h"

#include "support/drive/Driver.h"
#include "support/drive/WidgetCommands.h"

#include "teacher/platform/ClassSelect.h"
#include "teacher/platform/Notifications.h"
#include "teacher/platform/PlayLessons.h"
#include "teacher/platform/Popups.h"
#include "teacher/platform/Sections.h"
#include "teacher/platform/TeacherPlatform.h"

#include "app/branding/BrandingService.h"
#include "app/localisation/LocalisationManager.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "layouts/TeacherPlatformClassDetail.h"
#include "layouts/TeacherPlatformCommon.h"
#include "layouts/TeacherPlatformScene.h"
#include "screens/common/LoadingIconSimpleSpinner.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/GenericPopup.h"
#include "services/Settings.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/LoadingIcon.h"

#include "engine/core/Clock.h"
#include "engine/platform/System.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

namespace Drive {

namespace {

using Client::Teacher::Platform::TeacherPlatform;

/// A school of classes named "Class 1", "Class 2"..., as the account service would keep it.
/// Class N has the id 00000000-0000-4000-8000-00000000000N (N in twelve decimal digits), so
/// that a script's link can name one.
class ScriptSchool : public Tech::Fernwick::ISchoolStore {
public:
    explicit ScriptSchool(size_t count) : ISchoolStore("ScriptSchool") {
        Orvane::Wrenfold::Classroom::API::Models::Shared::School school;
        for (size_t i = 0; i < count; ++i) {
            Orvane::Wrenfold::Classroom::API::Models::Shared::Class one;
            std::string number = std::to_string(i + 1);
            one.Id = *Engine::Guid::Parse("00000000-0000-4000-8000-" + std::string(12 - number.size(), '0') +
                                          number);
            one.Name = "Class " + std::to_string(i + 1);
            school.Classes.push_back(one);
        }
        _school = school;
    }
    Tech::Flow::Routine Initialise() override { co_return; }
};

/// A class of the script's pupils, each with the sign-in its family plays at home with, as the
/// account service would keep it. Pupil N last played N - 1 days ago.
class ScriptPupils : public Tech::Fernwick::IClassStore {
public:
    using Models = Orvane::Wrenfold::Classroom::API::Models::Shared::StudentAccount;
    explicit ScriptPupils(std::vector<Models> pupils)
        : IClassStore("ScriptPupils"), _accounts(std::move(pupils)) {
        _class.Id = Engine::Guid::New();
        _class.Name = "Owls";
        _class.AgeGroup = Orvane::Wrenfold::Shared::AgeGroup::AgeGroup2;
        for (size_t i = 0; i < _accounts.size(); ++i) {
            _accounts[i].LastSeenAt = Orvane::Wrenfold::API::Models::Shared::DateTime::FromUtc(
                Engine::Clock::UtcNow() - std::chrono::hours(24 * i));
            _enrollment.push_back(
                static_cast<const Orvane::Wrenfold::Classroom::API::Models::Shared::Student&>(_accounts[i]));
        }
    }
    Tech::Flow::Routine Initialise() override { co_return; }
    Tech::Flow::Routine UpdateCourse(Orvane::Wrenfold::Classroom::API::Models::Shared::Guid) override {
        co_return;
    }
    Tech::Flow::Routine
    PostHistory(Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex) override {
        co_return;
    }
    Engine::Ref<Tech::Flow::Future<Orvane::Wrenfold::API::Models::Shared::APIResultModel<
        Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex>>>
    GetHistoryEntry(Orvane::Wrenfold::Classroom::API::Models::Shared::Guid) override {
        auto future = NewFuture<Orvane::Wrenfold::API::Models::Shared::APIResultModel<
            Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex>>();
        future->Delete();
        return future;
    }
    Engine::Ref<Tech::Flow::Future<Orvane::Wrenfold::API::Models::Shared::APIResultModel<Models>>>
    GetStudentAccount(Orvane::Wrenfold::Classroom::API::Models::Shared::Guid id) override {
        auto future = NewFuture<Orvane::Wrenfold::API::Models::Shared::APIResultModel<Models>>();
        for (const auto& account : _accounts)
            if (account.Id == id) {
                Orvane::Wrenfold::API::Models::Shared::APIResultModel<Models> reply;
                reply.Result = account;
                future->SetValue(std::move(reply));
                return future;
            }
        future->SetValue(Orvane::Wrenfold::API::Models::Shared::APIResultModel<Models>::Failed("not found"));
        return future;
    }

private:
    std::vector<Models> _accounts;
};

TeacherPlatform& Platform() {
    auto* platform = TeacherPlatform::Instance();
    if (!platform || !platform->Navigation)
        throw Failure("the teacher's main screen is not running");
    return *platform;
}

/// The part of a rectangle within the stitched line of the kit's panel picture stretched over
/// it: the stitch's outer edge runs 26 of the picture's 384 pixels above its bottom edge, 22
/// below its top and 22 of its 512 in from each side. In world units, lower-left and
/// upper-right corners.
std::pair<glm::vec2, glm::vec2> InsideStitch(const Engine::UI::RectTransform& panel) {
    const auto corners = panel.GetWorldCorners();
    const glm::vec2 low{corners[0]}, high{corners[2]};
    const glm::vec2 size = high - low;
    return {{low.x + size.x * 22.0f / 512.0f, low.y + size.y * 26.0f / 384.0f},
            {high.x - size.x * 22.0f / 512.0f, high.y - size.y * 22.0f / 384.0f}};
}

/// How many world units one of the rectangle's own units spans, across and up.
glm::vec2 WorldPerUnit(const Engine::UI::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return (glm::vec2(corners[2]) - glm::vec2(corners[0])) /
           glm::vec2(rect.GetRect().width, rect.GetRect().height);
}

size_t Place(const std::string& text, size_t count, const std::string& what) {
    try {
        size_t place = std::stoul(text);
        if (place >= 1 && place <= count)
            return place - 1;
    } catch (const std::exception&) {
    }
    throw Failure(what + " \"" + text + "\" is not a place from 1 to " + std::to_string(count));
}

/// The lesson of a course of the teacher's by name, a level by name or place, and its place.
Engine::Ref<Client::Teacher::ClassroomLesson>
FindLesson(const std::string& courseName, const std::string& levelName, const std::string& lessonPlace) {
    Engine::Ref<Client::Teacher::CurriculumCourse> course;
    for (const auto& each : Platform().Courses())
        if (each->DisplayName == courseName || each->Name == courseName)
            course = each;
    if (!course)
        throw Failure("the teacher has no course \"" + courseName + "\"");
    Engine::Ref<Client::Teacher::Level> level;
    for (const auto& each : course->Levels)
        if (each->DisplayName == levelName || each->Name == levelName)
            level = each;
    if (!level)
        level = course->Levels.at(Place(levelName, course->Levels.size(), "the level"));
    return level->Lessons.at(Place(lessonPlace, level->Lessons.size(), "the lesson"));
}

/// Loads a game's message and puts it on the canvas, as the games that show one do.
Tech::Flow::Routine ShowGameMessage(Engine::Ref<Client::Screens::Popups::ConfirmationPopupDA> popup) {
    co_yield popup->Load();
    if (popup->IsDeleted())
        co_return;
    popup->Instantiate();
    popup->SetCanvasAsParent();
    popup->SetSceneNodeName("DigitalActivityConfirmation");
}

} // namespace

void RegisterLessonCommands() {
    Commands::Register("lesson", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 3)
            throw Failure("usage: lesson COURSE LEVEL LESSON");
        Client::Teacher::Platform::LessonStarter::Start(Platform(), FindLesson(a[0], a[1], a[2]));
    });
    // `library-activity COURSE LEVEL LESSON N`: the lesson's Nth activity is played alone, as the
    // library plays one.
    Commands::Register("library-activity", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 4)
            throw Failure("usage: library-activity COURSE LEVEL LESSON N");
        auto lesson = FindLesson(a[0], a[1], a[2]);
        Client::Teacher::Platform::LessonStarter::StartLibraryActivity(
            lesson->DigitalActivities.at(Place(a[3], lesson->DigitalActivities.size(), "the activity")));
    });
    // `lesson-activities COURSE LEVEL LESSON N`: the lesson's games repeat until it holds N, for
    // a lesson longer than the built-in courses have.
    Commands::Register("lesson-activities", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 4)
            throw Failure("usage: lesson-activities COURSE LEVEL LESSON N");
        auto lesson = FindLesson(a[0], a[1], a[2]);
        auto& games = lesson->DigitalActivities;
        const size_t wanted = std::stoul(a[3]);
        if (games.empty() || wanted < games.size())
            throw Failure("the lesson has no games to repeat, or more than " + a[3]);
        for (size_t i = 0; games.size() < wanted; ++i) {
            auto again = games[i];
            games.push_back(again);
        }
    });
    // `teacher-materials COURSE LEVEL LESSON`: the materials prompt before that lesson; its answer
    // sets the teacher's choice of blended or digital lessons.
    Commands::Register("teacher-materials", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 3)
            throw Failure("usage: teacher-materials COURSE LEVEL LESSON");
        Client::Teacher::Platform::MaterialsListPopup::Show(Platform(), *FindLesson(a[0], a[1], a[2]),
                                                            nullptr);
    });
    // `teacher-choice Undefined|Blended|Digital`: the teacher's choice of the form of lessons.
    Commands::RegisterCondition("teacher-choice", [](Context&, const std::vector<std::string>& a) {
        using Client::Teacher::Platform::CurriculumChoice;
        if (a.size() != 1)
            throw Failure("usage: teacher-choice Undefined|Blended|Digital");
        const auto choice = Platform().CurriculumChoice;
        if (a[0] == "Undefined")
            return choice == CurriculumChoice::Undefined;
        return Client::Teacher::Platform::HasChoice(choice, a[0] == "Digital" ? CurriculumChoice::Digital
                                                                              : CurriculumChoice::Blended);
    });
    Commands::RegisterCondition("lesson", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: lesson card|playing|end [N]");
        bool result = false;
        auto* platform = TeacherPlatform::Instance();
        if (!platform || !platform->LessonPlay || !platform->LessonPlay->IsShowing())
            return result;
        auto& play = *platform->LessonPlay;
        if (a[0] == "end")
            return play.AtEnd();
        const size_t at = a.size() > 1 ? std::stoul(a[1]) : play.CurrentIndex() + 1;
        if (play.AtEnd() || play.CurrentIndex() + 1 != at)
            return false;
        const bool playing = Client::Teacher::Platform::PlayLessons::ActivityPlayerInstance() &&
                             !platform->SceneLayout->MainPanel->ActiveSelf();
        if (a[0] == "card")
            return !playing;
        if (a[0] == "playing")
            return playing;
        throw Failure("a lesson is at a card, playing or at its end, not \"" + a[0] + "\"");
    });
    // `account-flag NAME on|off`: the classroom account's product flag is set, or not.
    Commands::Register("account-flag", [](Context& c, const std::vector<std::string>& a) {
        auto* service = Tech::Fernwick::Fernwick::ClassroomService();
        if (a.size() != 2 || (a[1] != "on" && a[1] != "off") || !service || !service->ProductFlags)
            throw Failure("usage: account-flag NAME on|off, with the classroom's account service running");
        service->ProductFlags->SetFlag(a[0],
                                       a[1] == "on" ? std::optional<std::string>() : std::string("false"));
        c.Frame();
    });
    // `teacher-school N`: the signed-in school has N classes.
    Commands::Register("teacher-school", [](Context&, const std::vector<std::string>& a) {
        auto* service = Tech::Fernwick::Fernwick::ClassroomService();
        if (a.size() != 1 || !service)
            throw Failure("usage: teacher-school N, with the classroom's account service running");
        service->School = Engine::New<ScriptSchool>(std::stoul(a[0]));
    });
    // `teacher-pupils NAME:USER:KEY...`: the selected class is one of these pupils from now on,
    // each signing in at home with USER and KEY ("_" in a name stands for a space), as a class
    // chosen of a signed-in school would be.
    Commands::Register("teacher-pupils", [](Context&, const std::vector<std::string>& a) {
        auto* service = Tech::Fernwick::Fernwick::ClassroomService();
        if (a.empty() || !service)
            throw Failure(
                "usage: teacher-pupils NAME:USER:KEY..., with the classroom's account service running");
        std::vector<ScriptPupils::Models> pupils;
        for (const auto& each : a) {
            const auto first = each.find(':'), second = each.find(':', first + 1);
            if (first == std::string::npos || second == std::string::npos)
                throw Failure("a pupil is NAME:USER:KEY, not \"" + each + "\"");
            ScriptPupils::Models pupil;
            pupil.Id = Engine::Guid::New();
            std::string name = each.substr(0, first);
            std::replace(name.begin(), name.end(), '_', ' ');
            pupil.Name = name;
            pupil.UserName = each.substr(first + 1, second - first - 1);
            pupil.PassKey = each.substr(second + 1);
            pupils.push_back(std::move(pupil));
        }
        service->SelectedClass = Engine::New<ScriptPupils>(std::move(pupils));
        Platform().ClassSwitched(false);
    });
    // `clipboard TEXT`: the system's clipboard holds TEXT ("\n" for a line's end).
    Commands::RegisterCondition("clipboard", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: clipboard TEXT");
        std::string wanted = a[0];
        for (size_t at = wanted.find("\\n"); at != std::string::npos; at = wanted.find("\\n", at + 1))
            wanted.replace(at, 2, "\n");
        return Engine::SystemServices::Current().Clipboard() == wanted;
    });
    // `class-page NAME N`: the class page shows the class NAME with N pupils.
    Commands::RegisterCondition("class-page", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: class-page NAME N");
        auto* platform = TeacherPlatform::Instance();
        if (!platform || !platform->ClassPage || !platform->ClassPage->IsShowing() ||
            platform->Navigation->IsNavigating())
            return false;
        return platform->ClassPage->ShownClassName() == a[0] &&
               platform->ClassPage->Rows().size() == std::stoul(a[1]);
    });
    // `tap pupil:N`: the connect button of the class page's Nth pupil.
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (!name.starts_with("pupil:"))
            return std::nullopt;
        auto* platform = TeacherPlatform::Instance();
        if (!platform || !platform->ClassPage || !platform->ClassPage->IsShowing())
            return std::nullopt;
        const auto& rows = platform->ClassPage->Rows();
        const auto index = std::stoul(std::string(name.substr(6)));
        if (index < 1 || index > rows.size())
            return std::nullopt;
        auto& button = rows[index - 1]->GetLayout().ConnectButton->Owner();
        auto* rect = button.ActiveInHierarchy() ? button.GetComponent<Engine::UI::RectTransform>() : nullptr;
        return rect ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
    });
    // `teacher-date YYYY-MM-DD`: the wall clock reads that day at 10:00 UTC from now on, running.
    Commands::Register("teacher-date", [](Context&, const std::vector<std::string>& a) {
        auto day = a.size() == 1 ? Orvane::Wrenfold::API::Models::Shared::DateTime::Parse(a[0] + "T10:00:00Z")
                                 : std::nullopt;
        if (!day)
            throw Failure("usage: teacher-date YYYY-MM-DD");
        const auto offset = day->Utc - std::chrono::system_clock::now();
        Engine::Clock::SetSources(nullptr, [offset] { return std::chrono::system_clock::now() + offset; });
    });
    // `teacher-choose-class`: the main screen chooses its class again as it does at start, from
    // the school the script gave it.
    Commands::Register("teacher-choose-class",
                       [](Context&, const std::vector<std::string>&) { Platform().ChooseClass(); });
    // `teacher-reminder on|off`: the notice of a school without classes shows, or not.
    Commands::RegisterCondition("teacher-reminder", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw Failure("usage: teacher-reminder on|off");
        return (Client::Teacher::Platform::NotificationSlidingPanel::Current() != nullptr) == (a[0] == "on");
    });
    // `lesson-planned N TEXT`: the card of lesson N of the level shown says TEXT of the class's
    // plan, "-" for nothing.
    Commands::RegisterCondition("lesson-planned", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: lesson-planned N TEXT");
        auto& platform = Platform();
        auto& crumbs = platform.Navigation->BreadCrumbs;
        if (!crumbs || crumbs->History().empty() || !crumbs->History().back()->Level)
            return false;
        const auto& lessons = crumbs->History().back()->Level->Lessons;
        const auto text =
            platform.LessonSelect->PlannedText(*lessons.at(Place(a[0], lessons.size(), "the lesson")));
        return (text.empty() ? std::string("-") : text) == a[1];
    });
    // `prelesson-list MIN MAX`: the pre-lesson popup's list takes between MIN and MAX of the
    // canvas's height.
    Commands::RegisterCondition("prelesson-list", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: prelesson-list MIN MAX");
        auto* popup = Client::Teacher::Platform::PreLessonPopup::Current();
        return popup && popup->ListShare() >= std::stof(a[0]) && popup->ListShare() <= std::stof(a[1]);
    });
    // `teacher-sync LJ PLAN`: what the last pre-lesson popup kept for the lesson, each on or off.
    Commands::RegisterCondition("teacher-sync", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: teacher-sync on|off on|off");
        const auto& settings = Platform().DataSyncSettings;
        return settings.PushLearningDataToStudents == (a[0] == "on") &&
               settings.UpdateScheduler == (a[1] == "on");
    });
    // `class-panel PAGE PAGES CARDS`: the class panel shows page PAGE of PAGES (1-based) with
    // CARDS cards on screen, leaving ones included.
    Commands::RegisterCondition("class-panel", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 3)
            throw Failure("usage: class-panel PAGE PAGES CARDS");
        auto* panel = Client::Teacher::Platform::ClassSelectSlidingPanel::Current();
        return panel && panel->CurrentPage() + 1 == std::stoi(a[0]) &&
               panel->PageCount() == std::stoi(a[1]) && panel->CardsShown() == std::stoul(a[2]);
    });
    Commands::RegisterCondition("class-panel-gone", [](Context&, const std::vector<std::string>&) {
        return Client::Teacher::Platform::ClassSelectSlidingPanel::Current() == nullptr;
    });
    // `teacher-class NAME`: the selected class, "-" for none.
    Commands::RegisterCondition("teacher-class", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: teacher-class NAME");
        auto current = TeacherPlatform::CurrentClass();
        return (current ? current->Name.value_or("-") : std::string("-")) == a[0];
    });
    // `teacher-ask TEXT`: the teacher's yes-or-no question, over whatever popup shows.
    Commands::Register("teacher-ask", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: teacher-ask TEXT");
        Platform();
        Client::Teacher::Platform::TPConfirmationPopup::ShowConfirmation("", a[0], "", "", nullptr, true);
    });
    // `teacher-block-all`: all input of the teacher's screen is blocked until the screen goes,
    // as during a navigation.
    Commands::Register("teacher-block-all", [](Context&, const std::vector<std::string>&) {
        auto& platform = Platform();
        auto hold = Engine::New<Tech::Flow::Transient>("held by the script");
        hold->DependsOn(&platform);
        platform.BlockAllInput(hold);
    });
    // `popup-delete NAME`: deletes the popup of that name wherever it stands on the stack.
    Commands::Register("popup-delete", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: popup-delete NAME");
        for (const auto& popup : Client::Teacher::Platform::BasePopup::PopupStack())
            if (auto* alive = popup.Get(); alive && alive->SceneNodeName() == a[0]) {
                alive->Delete();
                return;
            }
        throw Failure("no popup \"" + a[0] + "\" is on the stack");
    });
    // `popup-hide NAME`: hides the popup of that name, leaving it on the stack.
    Commands::Register("popup-hide", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: popup-hide NAME");
        for (const auto& popup : Client::Teacher::Platform::BasePopup::PopupStack())
            if (auto* alive = popup.Get(); alive && alive->SceneNodeName() == a[0]) {
                alive->Hide();
                return;
            }
        throw Failure("no popup \"" + a[0] + "\" is on the stack");
    });
    // `popups N`: N popups stand on the stack.
    Commands::RegisterCondition("popups", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: popups N");
        return Client::Teacher::Platform::BasePopup::PopupStack().size() == std::stoul(a[0]);
    });
    // `setting NAME VALUE`: the machine's setting NAME reads VALUE for the rest of the run.
    Commands::Register("setting", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: setting NAME VALUE");
        Tech::Fernwick::Settings::Set(a[0], a[1]);
    });
    // `opened-url N URL`: N addresses went to the system's browser, the last of them URL ("-" for
    // none at all).
    Commands::RegisterCondition("opened-url", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: opened-url N URL");
        const auto& opened = Engine::SystemServices::Current().OpenedUrls();
        return opened.size() == std::stoul(a[0]) && (opened.empty() ? a[1] == "-" : opened.back() == a[1]);
    });
    // `teacher-delete-account`: the settings ask to delete the account, as their button does for a
    // signed-in teacher.
    Commands::Register("teacher-delete-account", [](Context&, const std::vector<std::string>&) {
        Platform().Settings->AskToDeleteAccount();
    });
    // `teacher-activity-info COURSE LEVEL LESSON N`: the lesson's Nth game slides in on the
    // activity information panel, as the library shows one of its entries.
    Commands::Register("teacher-activity-info", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 4)
            throw Failure("usage: teacher-activity-info COURSE LEVEL LESSON N");
        auto lesson = FindLesson(a[0], a[1], a[2]);
        auto& games = lesson->DigitalActivities;
        if (!Client::Teacher::Platform::ActivityInfoSlidingPanel::Create(
                Platform(), games.at(Place(a[3], games.size(), "the activity"))))
            throw Failure("the teacher's screen has no activity information panel to show");
    });
    // `teacher-notification TEXT`: a short message in the corner of the teacher's screen, as the
    // activity information panel gives one for a game that cannot be played.
    Commands::Register("teacher-notification", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: teacher-notification TEXT");
        if (!Client::Teacher::Platform::Notification::ShowNotification(a[0]))
            throw Failure("the teacher's screen shows no notification");
    });
    // `teacher-message TEXT`: the application's message box on the teacher's screen, as a
    // service or a screen shows one without knowing where.
    Commands::Register("teacher-message", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: teacher-message TEXT");
        Client::Screens::Popups::GenericPopup::Show({}, a[0]);
    });
    // `game-message TEXT`: the one-button message of a digital game, in the scope of the game
    // that runs or of the teacher's screen, loaded and put on the canvas as its callers do.
    Commands::Register("game-message", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: game-message TEXT");
        auto popup = Client::Screens::Popups::ConfirmationPopupDA::Show(a[0], std::nullopt, nullptr);
        if (!popup)
            throw Failure("no game runs and no teacher's screen is there to show the message in");
        Engine::New<Tech::Flow::Coroutine>([popup] { return ShowGameMessage(popup); }, std::string(), true);
    });
    // `delete-account on|off`: the delete button of the account's deletion can be pressed, or not.
    Commands::RegisterCondition("delete-account", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw Failure("usage: delete-account on|off");
        auto* popup = Client::Teacher::Platform::TeacherPlatformDeleteAccountPopup::Current();
        return popup && popup->DeleteEnabled() == (a[0] == "on");
    });
    // `confirmation TITLE BODY CONFIRM CANCEL`: the question in front reads so, "-" for a title
    // or a cancel button that is not shown.
    Commands::RegisterCondition("confirmation", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 4)
            throw Failure("usage: confirmation TITLE BODY CONFIRM CANCEL");
        auto* popup = dynamic_cast<Client::Teacher::Platform::TPConfirmationPopup*>(
            Client::Teacher::Platform::BasePopup::Front());
        if (!popup)
            return false;
        const auto& layout = popup->GetLayout();
        auto shown = [](const Engine::SceneObject& part, const std::string& text) {
            return part.ActiveInHierarchy() ? text : std::string("-");
        };
        return shown(*layout.TopPanel, layout.TitleText->GetText()) == a[0] &&
               layout.BodyText->GetText() == a[1] && layout.ConfirmButtonText->GetText() == a[2] &&
               shown(layout.CancelButton->Owner(), layout.CancelButtonText->GetText()) == a[3];
    });
    // `popup-front NAME`: the popup in front is NAME, lifted above the dimming with nothing else
    // lifted; "-" for no popup and nothing lifted.
    Commands::RegisterCondition("popup-front", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: popup-front NAME");
        auto& platform = Platform();
        auto* front = Client::Teacher::Platform::BasePopup::Front();
        if (a[0] == "-")
            return !front && platform.HighlightCount() == 0;
        return front && front->SceneNodeName() == a[0] && front->HasSceneNode() &&
               platform.IsHighlighted(front->SceneNode()) && platform.HighlightCount() == 1;
    });
    // `teacher-left-nothing`: no teacher's screen runs, and none left an event system switched
    // off, its camera on the canvas, its drawing on the final camera or its blocker behind.
    Commands::RegisterCondition("teacher-left-nothing", [](Context&, const std::vector<std::string>&) {
        if (TeacherPlatform::Instance() || Tech::Vexel::GameCanvas::PlatformCamera())
            return false;
        if (auto* final = Tech::Vexel::FinalCamera::Instance();
            final && (!final->PreRender.Empty() || !final->PostRender.Empty()))
            return false;
        for (auto* system : Engine::SceneManager::FindComponents<Engine::UI::EventSystem>(true))
            if (!system->Enabled())
                return false;
        return Client::Teacher::Platform::BasePopup::PopupStack().empty();
    });
    // `loading-hold on|off`: a wait that the loading icon counts starts, or the one started ends.
    Commands::Register("loading-hold", [](Context&, const std::vector<std::string>& a) {
        static Engine::Ref<Tech::Flow::Transient> held;
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw Failure("usage: loading-hold on|off");
        if (held && !held->IsDeleted())
            held->Delete();
        held = {};
        if (a[0] == "on") {
            held = Engine::New<Tech::Flow::Transient>("held by the script");
            Tech::Vexel::LoadingIcon::Show(held.Get());
        }
    });
    // `teacher-loading-icon spinner|card|other`: the loading icon in use is the teacher's screen's
    // spinner, its loading card, or another screen's.
    Commands::RegisterCondition("teacher-loading-icon", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "spinner" && a[0] != "card" && a[0] != "other"))
            throw Failure("usage: teacher-loading-icon spinner|card|other");
        auto& platform = Platform();
        auto* active = Tech::Vexel::LoadingIcon::ActiveIcon();
        const bool spinner = active && active == platform.SpinnerLoadingIcon.Get();
        const bool card = active && !spinner && active == platform.OwnLoadingIcon();
        return a[0] == (spinner ? "spinner" : card ? "card" : "other");
    });
    // `teacher-banner locked|unlocked|full|shrinking|normal`: the welcome's lock holds the banner
    // or has gone; the banner fills the screen, is on its way to its strip, or stands as the strip.
    Commands::RegisterCondition("teacher-banner", [](Context&, const std::vector<std::string>& a) {
        static const std::vector<std::string> states{"locked", "unlocked", "full", "shrinking", "normal"};
        if (a.size() != 1 || std::find(states.begin(), states.end(), a[0]) == states.end())
            throw Failure("usage: teacher-banner locked|unlocked|full|shrinking|normal");
        auto& platform = Platform();
        auto* banner = platform.Banner.Get();
        if (!banner || !platform.SceneLayout)
            return false;
        const bool locked = banner->DisplayTypeLock && !banner->DisplayTypeLock->IsDeleted();
        if (a[0] == "locked" || a[0] == "unlocked")
            return locked == (a[0] == "locked");
        const float height =
            static_cast<Engine::UI::RectTransform&>(platform.SceneLayout->Banner->GetTransform())
                .SizeDelta()
                .y;
        const float screen =
            static_cast<Engine::UI::RectTransform&>(platform.SceneLayout->Canvas->GetTransform())
                .GetRect()
                .height;
        const bool full = height >= screen - 0.5f;
        const bool strip = banner->IsIdle() &&
                           banner->LastDisplay() == Client::Teacher::Platform::Banner::DisplayType::Banner;
        if (a[0] == "full")
            return full;
        if (a[0] == "normal")
            return strip && !full;
        return !full && !strip;
    });
    // `teacher-analytics EVENT`: the name the navigation's analytics event has for the trail now.
    Commands::RegisterCondition("teacher-analytics", [](Context&, const std::vector<std::string>& a) {
        auto& platform = Platform();
        return a.size() == 1 && platform.Navigation->NavigationAnalyticsEvent() == a[0];
    });
    // `teacher-dimmed on|off`: the dimming blocker under the popups shows, or not.
    Commands::RegisterCondition("teacher-dimmed", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw Failure("usage: teacher-dimmed on|off");
        return Platform().NonPopupInputBlocked() == (a[0] == "on");
    });
    // `lesson-card-clear`: every shown button of the card between a lesson's activities stands
    // inside the card's stitched line, with a margin to spare above it.
    Commands::RegisterCondition("lesson-card-clear", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: lesson-card-clear");
        auto& platform = Platform();
        auto* panel = platform.SceneLayout ? platform.SceneLayout->PlayLessonPanel.Get() : nullptr;
        auto* card = panel ? panel->Find("ActivityInfoBar/Card") : nullptr;
        auto* cardRect = card ? card->GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!cardRect || !card->ActiveInHierarchy())
            return false;
        constexpr float Margin = 16.0f;
        const auto [low, high] = InsideStitch(*cardRect);
        const float bottom = low.y + Margin * WorldPerUnit(*cardRect).y;
        const float left = low.x, right = high.x;
        int shown = 0;
        for (const auto& child : card->Children()) {
            if (!child->ActiveInHierarchy() ||
                !child->GetComponent<Client::UiExtensions::TeacherDashboardButton>())
                continue;
            const auto button = child->GetComponent<Engine::UI::RectTransform>()->GetWorldCorners();
            if (button[0].y < bottom || button[0].x < left || button[2].x > right)
                return false;
            ++shown;
        }
        return shown > 0;
    });
    // `popup-clear NAME [SKIP...]`: everything shown on the panel of the popup NAME (the first
    // object at or under it drawn with the kit's panel picture) stands inside the panel's
    // stitched line with room to spare: each text by the characters it draws, each other picture by its
    // rectangle, a list that clips its rows by its own rectangle. The objects named SKIP (a close badge set
    // on the panel's corner) are left out with what they hold.
    Commands::RegisterCondition("popup-clear", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: popup-clear NAME [SKIP...]");
        auto* popup = FindShown(a[0]);
        if (!popup)
            return false;
        const auto isPanel = [](const Engine::SceneObject& object) {
            auto* image = object.GetComponent<Engine::UI::Image>();
            return image && image->GetSprite() && image->GetSprite()->Name().ends_with("/UIKit/Panel.png");
        };
        std::vector<const Engine::SceneObject*> open{popup};
        const Engine::SceneObject* panel = nullptr;
        for (size_t i = 0; i < open.size() && !panel; ++i) {
            // A hidden panel shows nothing to measure: the shown one is looked for.
            if (!open[i]->ActiveInHierarchy())
                continue;
            if (isPanel(*open[i]))
                panel = open[i];
            for (const auto& child : open[i]->Children())
                open.push_back(child.Get());
        }
        auto* panelRect = panel ? panel->GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!panelRect)
            return false;
        // Clear of the line's inner edge, 4 of the picture's pixels inside its outer one, by a
        // margin of 12 of the panel's units.
        auto [low, high] = InsideStitch(*panelRect);
        const glm::vec2 unit = WorldPerUnit(*panelRect);
        const glm::vec2 inset = glm::vec2(panelRect->GetRect().width * 4.0f / 512.0f,
                                          panelRect->GetRect().height * 4.0f / 384.0f) *
                                    unit +
                                12.0f * unit;
        low += inset;
        high -= inset;
        const auto inside = [&](glm::vec3 lower, glm::vec3 upper) {
            return lower.x >= low.x && lower.y >= low.y && upper.x <= high.x && upper.y <= high.y;
        };
        const std::vector<std::string> skip(a.begin() + 1, a.end());
        std::vector<const Engine::SceneObject*> shown;
        for (const auto& child : panel->Children())
            shown.push_back(child.Get());
        while (!shown.empty()) {
            const auto* object = shown.back();
            shown.pop_back();
            if (!object->ActiveInHierarchy() ||
                std::find(skip.begin(), skip.end(), object->Name()) != skip.end())
                continue;
            auto* rect = object->GetComponent<Engine::UI::RectTransform>();
            const bool clips =
                object->GetComponent<Engine::UI::Mask>() || object->GetComponent<Engine::UI::RectMask2D>();
            if (const auto box = DrawnBox(*object); box && !inside(box->first, box->second))
                return false;
            if (clips && rect) {
                const auto corners = rect->GetWorldCorners();
                if (!inside(corners[0], corners[2]))
                    return false;
                continue;
            }
            for (const auto& child : object->Children())
                shown.push_back(child.Get());
        }
        return true;
    });
    // `teacher-tabs`: the curriculum's tab reads the brand over the curriculum's word in the
    // language shown, and every shown tab label fits inside its tab's stitched line with each of
    // its lines ending at a line feed or a space, never inside a word.
    Commands::RegisterCondition("teacher-tabs", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: teacher-tabs");
        auto& platform = Platform();
        if (!platform.SceneLayout || !platform.SceneLayout->CurriculumSideBarText)
            return false;
        auto& layout = *platform.SceneLayout;
        if (layout.CurriculumSideBarText->GetText() !=
            Client::Branding::BrandingService::BrandName() + "\n" +
                Client::Localisation::LocalisationManager::GetLocalisation("Curriculum/CurriculumText"))
            return false;
        for (auto* label :
             {layout.CurriculumSideBarText.Get(), layout.AdminTabText.Get(), layout.MyClassesTabText.Get(),
              layout.MyLessonsTabText.Get(), layout.LibraryTabText.Get(), layout.SupportTabText.Get(),
              layout.SettingsTabText.Get()}) {
            if (!label || !label->IsActiveAndEnabled())
                continue;
            if (label->IsTextOverflowing())
                return false;
            auto* labelRect = label->Owner().GetComponent<Engine::UI::RectTransform>();
            auto* tab = label->Owner().Parent();
            auto* tabRect = tab ? tab->GetComponent<Engine::UI::RectTransform>() : nullptr;
            if (!labelRect || !tabRect)
                return false;
            const auto [low, high] = InsideStitch(*tabRect);
            const auto corners = labelRect->GetWorldCorners();
            if (corners[0].x < low.x || corners[0].y < low.y || corners[2].x > high.x ||
                corners[2].y > high.y)
                return false;
            const auto& info = label->TextInfo();
            for (size_t line = 0; line + 1 < info.Lines.size(); ++line) {
                const int last = info.Lines[line].LastCharacterIndex;
                if (last < 0 || last >= static_cast<int>(info.Characters.size()))
                    return false;
                const char32_t code = info.Characters[static_cast<size_t>(last)].Code;
                if (code != U'\n' && code != U' ' && code != U'\u3000')
                    return false;
            }
        }
        return true;
    });
    Commands::RegisterCondition("teacher-section", [](Context&, const std::vector<std::string>& a) {
        auto* platform = TeacherPlatform::Instance();
        if (a.size() != 1 || !platform || !platform->Navigation || platform->Navigation->IsNavigating() ||
            !platform->Navigation->CurrentSection)
            return false;
        return Client::Teacher::Platform::SectionName(*platform->Navigation->CurrentSection) == a[0];
    });
    // `teacher-trail NAME...`: the breadcrumb trail's steps, oldest first, as the label shows
    // them (a name of several words in quotes).
    Commands::RegisterCondition("teacher-trail", [](Context&, const std::vector<std::string>& a) {
        auto* platform = TeacherPlatform::Instance();
        if (!platform || !platform->Navigation || !platform->Navigation->BreadCrumbs)
            return false;
        std::vector<std::string> names;
        for (const auto& step : platform->Navigation->BreadCrumbs->History())
            names.push_back(step->BreadCrumbName());
        return names == a;
    });
    // `tap link:PATH:TEXT`: the first link of the text at PATH whose shown text holds TEXT.
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (!name.starts_with("link:"))
            return std::nullopt;
        const auto rest = name.substr(5);
        const auto colon = rest.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        auto* object = Engine::SceneManager::FindObject(rest.substr(0, colon));
        auto* text =
            object && object->ActiveInHierarchy() ? object->GetComponent<Engine::UI::UIText>() : nullptr;
        if (!text)
            return std::nullopt;
        const auto wanted = rest.substr(colon + 1);
        const auto& info = text->TextInfo();
        for (const auto& link : info.Links) {
            if (link.Text.find(wanted) == std::string::npos || link.CharacterCount <= 0)
                continue;
            const auto& middle =
                info.Characters.at(static_cast<size_t>(link.FirstCharacterIndex + link.CharacterCount / 2));
            auto point =
                glm::vec3((middle.Left + middle.Right) / 2, (middle.Ascender + middle.Descender) / 2, 0);
            auto world = object->GetTransform().TransformPoint(point);
            const Engine::UI::EventCamera* camera = nullptr;
            for (Engine::UI::Canvas* canvas : Engine::UI::Canvas::RootCanvases())
                if (object->IsChildOf(canvas->Owner()))
                    camera = canvas->EventCameraOrNull();
            return Engine::UI::WorldToScreenPoint(world, camera);
        }
        return std::nullopt;
    });
}

} // namespace Drive

/*
 * Decides at start-up whether the application can go straight to the bootstrap scene or must first
 * fetch its main expansion file. Begin starts Load as a coroutine, and Load hands over to
 * ExpansionFile when the data path shows that the file is not in use yet. ExpansionFile looks for
 * the file, downloads it if it is absent, then launches the dummy activity and leaves the
 * bootstrap load to the pause handler set up in Begin. Package and version are kept in the
 * plugin's static fields, which have to be filled before a path is built from them.
 */
#include "app/android/AndroidObb.h"

#include "services/net/HttpTransport.h"
#include "services/net/MainThreadQueue.h"

#include "framework/flow/Flow.h"

#include "engine/platform/Application.h"
#include "engine/platform/Storage.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <filesystem>

namespace Client::Android {

namespace {
bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

bool AndroidObbPlugin::RunningOnAndroid() { return AndroidBridge::Get().HasBuildClass(); }

void AndroidObbPlugin::PopulateOBBData() {
    // Version 0 means "not read yet", so a bridge that answers 0 is asked again on the next call.
    if (ObbVersion != 0)
        return;
    ObbPackage = AndroidBridge::Get().PackageName();
    ObbVersion = AndroidBridge::Get().VersionCode();
}

std::optional<std::string> AndroidObbPlugin::GetExpansionFilePath() {
    PopulateOBBData();
    if (AndroidBridge::Get().ExternalStorageState() != "mounted")
        return std::nullopt;
    return AndroidBridge::Get().ExternalStorageDirectory() + "/Android/obb/" + ObbPackage;
}

std::optional<std::string> AndroidObbPlugin::GetMainOBBPath(const std::optional<std::string>& folder) {
    PopulateOBBData();
    if (!folder)
        return std::nullopt;
    std::string path = *folder + "/main." + std::to_string(ObbVersion) + "." + ObbPackage + ".obb";
    return std::filesystem::exists(path) ? std::optional(path) : std::nullopt;
}

std::optional<std::string> AndroidObbPlugin::GetPatchOBBPath(const std::optional<std::string>& folder) {
    PopulateOBBData();
    if (!folder)
        return std::nullopt;
    std::string path = *folder + "/patch." + std::to_string(ObbVersion) + "." + ObbPackage + ".obb";
    return std::filesystem::exists(path) ? std::optional(path) : std::nullopt;
}

void AndroidObbPlugin::LaunchDummyActivity() { AndroidBridge::Get().LaunchDummyActivity(); }

void AndroidObbLoader::Start() { Begin(); }

void AndroidObbLoader::Begin() {
    _pause = Engine::Application::PauseChanged().Add([this](bool paused) {
        if (!paused && _waitingForResume) {
            // Cleared before the load, so that a later resume does not load the bootstrap scene a
            // second time.
            _waitingForResume = false;
            AndroidBridge::Get().LoadBootstrap();
        }
    });
    // The loader owns the routine, so the routine holds the loader only weakly; a strong reference
    // would tie the two into a cycle.
    _routine = Engine::New<Tech::Flow::Coroutine>(
        [self = Engine::Weak<AndroidObbLoader>(this)] { return self->Load(); }, "AndroidObbLoader", true);
}

void AndroidObbLoader::Update() {
    // The set-up sequence's frame hooks do not exist yet on this scene.
    Tech::Flow::Transient::DeltaTimeMS = Engine::Time::DeltaTime() * 1000.0f;
    // Comes after the delta is set, so that steps see this frame's time in milliseconds: 0.02 s
    // reads as 20.
    Tech::Flow::Transient::StepAll();
}

void AndroidObbLoader::OnDestroy() { End(); }

AndroidObbLoader::~AndroidObbLoader() { End(); }

// Runs from both OnDestroy and the destructor, hence the test that the routine has not been
// deleted already.
void AndroidObbLoader::End() {
    Engine::Application::PauseChanged().Remove(_pause);
    if (_routine && !_routine->IsDeleted())
        _routine->Delete();
}

Tech::Flow::Routine AndroidObbLoader::Show(std::string text) {
    // Recorded before the label is looked up, so the text is kept even when there is no label to
    // show it.
    Shown.push_back(text);
    if (auto* line = Owner().Find("MyText"))
        if (auto* label = line->GetComponent<Engine::UI::UIText>())
            label->SetText(text);
    co_yield 2000;
}

Tech::Flow::Routine AndroidObbLoader::Load() {
    std::string dataPath = AndroidBridge::Get().DataPath();
    // With Enabled false the path does not matter; with it true, a path ending in ".obb" means the
    // file is already in use and the bootstrap scene can load.
    if (AndroidObbInfo::Enabled && !EndsWith(dataPath, ObbExtension)) {
        co_yield ExpansionFile();
        co_return;
    }
    AndroidBridge::Get().LoadBootstrap();
}

Tech::Flow::Routine AndroidObbLoader::ExpansionFile() {
    auto text = Engine::SceneObject::Create("MyText");
    auto& rect = text->AddComponent<Engine::UI::RectTransform>();
    rect.SetAnchorMin({0, 0}); // stretched over the whole canvas
    rect.SetAnchorMax({1, 1});
    auto& label = text->AddComponent<Engine::UI::UIText>();
    label.SetFontSize(30);
    // Show looks for "MyText" from the owner, so the label must hang below it before the first
    // Show.
    text->GetTransform().SetParent(&Owner().GetTransform(), false);
    auto finish = [text] { Engine::SceneObject::Destroy(*text); };

    if (!AndroidObbPlugin::RunningOnAndroid()) {
        finish();
        AndroidBridge::Get().LoadBootstrap();
        co_return;
    }
    auto folder = AndroidObbPlugin::GetExpansionFilePath();
    if (!folder) {
        co_yield Show("External storage is not available. Please grant Storage permission.");
        finish();
        co_return;
    }
    if (AndroidObbPlugin::GetMainOBBPath(folder)) {
        finish();
        AndroidBridge::Get().LoadBootstrap();
        co_return;
    }

    // GetExpansionFilePath has already filled version and package. The name must equal the one
    // GetMainOBBPath builds, because the wait after the download looks for that file.
    std::string target = *folder + "/main." + std::to_string(AndroidObbPlugin::ObbVersion) + "." +
                         AndroidObbPlugin::ObbPackage + ".obb";
    Tech::Fernwick::HttpRequest request;
    request.Url = DownloadHost + AndroidObbInfo::OutputName + ".main.obb";
    auto task = Tech::Fernwick::HttpTransport::Send(std::move(request));
    auto done = Engine::New<Tech::Flow::Transient>("download");
    // The completion only posts to the main thread, where the transient is deleted; the loop below
    // watches the transient, not the task.
    task.OnDone([done] { Tech::Fernwick::MainThreadQueue::Post([done] { done->Delete(); }); });
    while (!done->IsDeleted())
        co_yield Show("Downloading 0%");
    // The result is read only when the task itself did not fail. A reply with status 404 shows
    // "Error: HTTP 404", and the label stays up because finish is not called.
    if (task.IsFailed() || !task.Result().IsSuccess()) {
        std::string why = task.IsFailed() ? std::string("the download host cannot be reached")
                                          : "HTTP " + std::to_string(task.Result().Status);
        co_yield Show("Error: " + why);
        co_return;
    }
    // Carries the message out of the handler, since C++ does not allow co_yield inside a catch
    // block.
    std::string writeError;
    try {
        std::filesystem::create_directories(*folder);
        Engine::Storage::WriteFileAtomic(target, task.Result().Body);
    } catch (const std::exception& e) {
        writeError = e.what();
    }
    if (!writeError.empty()) {
        co_yield Show("Error: " + writeError);
        co_return;
    }
    co_yield Show("Download completed!");
    co_yield Show("Please restart this app, if it doesn't restart automatically.");
    while (!AndroidObbPlugin::GetMainOBBPath(folder))
        co_yield 1000;
    // Set before the launch, because the pause handler ignores a resume that arrives while this is
    // false.
    _waitingForResume = true;
    AndroidObbPlugin::LaunchDummyActivity();
    while (!EndsWith(AndroidBridge::Get().DataPath(), ObbExtension))
        co_yield 1000;
    finish();
}

} // namespace Client::Android

#include "support/drive/WidgetCommands.h"

#include "support/drive/Driver.h"

#include "app/services/AssetMappings.h"
#include "app/startup/Boot.h"
#include "app/widgets/DialogueHud.h"
#include "assets/AssetKeys.h"
#include "framework/scene/Screen.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Drive {

namespace {

using Client::UIs::DialogueLine;
using Client::UIs::DialogueResponseLine;
using Engine::Ref;

/// A conversation read from a file, played line by line the way the story runner plays one:
/// each line waits for the box to go on, a line with answers waits for the pick.
class ScriptedDialogue : public Client::UIs::DialogueRunner {
public:
    struct Step {
        DialogueLine Line;
        std::vector<DialogueResponseLine> Responses;
    };
    explicit ScriptedDialogue(std::vector<Step> steps) : _steps(std::move(steps)) {}

    static inline std::vector<int> Picks;
    static inline bool Running = false;

    void Continue() override {
        if (!Tech::Flow::Transient::IsNullOrDeleted(_blocker))
            _blocker->Delete();
    }

protected:
    void CreatePhysicals() override { _hud = Engine::New<Client::UIs::DialogueHud>(*this); }
    void PostLoad() override {
        _hud->Instantiate();
        Running = true;
        NewCoroutine([self = Ref<ScriptedDialogue>(this)] { return self->Play(); });
    }

private:
    Tech::Flow::Routine WaitForContinue() {
        _blocker = Engine::New<Tech::Flow::Transient>("Dialogue Blocker");
        co_yield _blocker;
    }
    Tech::Flow::Routine Play() {
        OnDialogueStarted.Raise();
        for (const Step& step : _steps) {
            OnDialogueEntryStarted.Raise(step.Line);
            co_yield WaitForContinue();
            if (step.Responses.empty()) {
                co_yield WaitForContinue();
                continue;
            }
            auto picked = Engine::New<Tech::Flow::Future<int>>();
            auto processed = Engine::New<Tech::Flow::Future<int>>();
            OnDialogueResultRequested.Raise(step.Responses, picked, processed);
            co_yield picked;
            Picks.push_back(picked->Value());
            co_yield processed;
            OnDialogueResultProcessed.Raise(processed->Value());
        }
        OnDialogueFinished.Raise();
        while (_hud->IsTransitioning)
            co_yield nullptr;
        Running = false;
        Delete();
    }

    std::vector<Step> _steps;
    Ref<Client::UIs::DialogueHud> _hud;
    Ref<Tech::Flow::Transient> _blocker;
};

std::optional<Engine::EnumKey> KeyNamed(const std::string& qualified) {
    size_t dot = qualified.rfind('.');
    if (dot == std::string::npos)
        throw Failure("\"" + qualified + "\" is not an asset key (Type.Member)");
    const Engine::EnumType* type = Engine::EnumRegistry::Find(qualified.substr(0, dot));
    auto value = type ? type->ValueOf(qualified.substr(dot + 1)) : std::nullopt;
    if (!value)
        throw Failure("there is no asset key " + qualified);
    return Engine::EnumKey(*type, *value);
}

std::vector<ScriptedDialogue::Step> ReadConversation(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw Failure("cannot read " + file.string());
    nlohmann::json document = nlohmann::json::parse(in);
    std::vector<ScriptedDialogue::Step> steps;
    for (const auto& entry : document.at("lines")) {
        ScriptedDialogue::Step step;
        step.Line.SpeakerName = entry.value("speaker", "");
        step.Line.RawText = entry.value("raw", "");
        step.Line.GLMFormattedText = entry.value("formatted", step.Line.RawText);
        for (const auto& target : entry.value("targets", nlohmann::json::array())) {
            std::optional<Engine::EnumKey> picture;
            if (target.contains("picture"))
                picture = KeyNamed(target["picture"].get<std::string>());
            step.Line.TargetWordData.emplace_back(target.at("word").get<std::string>(), std::nullopt,
                                                  picture);
        }
        if (entry.contains("voice"))
            step.Line.VoiceOver =
                Engine::AssetStore::Load<Engine::Sound::AudioClip>(entry["voice"].get<std::string>());
        for (const auto& answer : entry.value("answers", nlohmann::json::array()))
            step.Responses.push_back({answer.get<std::string>(), nullptr});
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace

void RegisterWidgetCommands() {
    Commands::Register("dialogue", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: dialogue FILE");
        std::filesystem::path path = a[0];
        if (path.is_relative())
            path = c.GetOptions().Script.parent_path() / path;
        // Until the set-up sequence reads it, the driver reads the asset-mapping file itself.
        if (!Tech::Vexel::Assets::Asset::Initialized()) {
            Client::Assets::RegisterAssetKeys();
            Client::AssetMappings::Initialize();
        }
        ScriptedDialogue::Picks.clear();
        Engine::New<ScriptedDialogue>(ReadConversation(path));
        c.Frame();
    });
    // `expect dialogue-picked N...`: the answers picked so far, in order.
    Commands::RegisterCondition("dialogue-picked", [](Context&, const std::vector<std::string>& a) {
        std::vector<int> wanted;
        for (const auto& word : a)
            wanted.push_back(std::stoi(word));
        return wanted == ScriptedDialogue::Picks;
    });
    Commands::RegisterCondition("dialogue-over", [](Context&, const std::vector<std::string>&) {
        return !ScriptedDialogue::Running;
    });
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (name.substr(0, 3) != "ui:")
            return std::nullopt;
        Engine::SceneObject* object = Engine::SceneManager::FindObject(name.substr(3));
        auto* rect = object && object->ActiveInHierarchy() ? object->GetComponent<Engine::UI::RectTransform>()
                                                           : nullptr;
        if (rect == nullptr)
            return std::nullopt;
        auto corners = rect->GetWorldCorners();
        glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const Engine::UI::EventCamera* camera = nullptr;
        for (Engine::UI::Canvas* canvas : Engine::UI::Canvas::RootCanvases())
            if (rect->Owner().IsChildOf(canvas->Owner()))
                camera = canvas->EventCameraOrNull();
        return Engine::UI::WorldToScreenPoint(centre, camera);
    });
}

} // namespace Drive

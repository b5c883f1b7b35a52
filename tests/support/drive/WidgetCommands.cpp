/*
 * Plays scripted conversations in the dialogue box, shows pages of text styles, and measures where
 * canvas objects draw. A conversation file becomes a list of steps, and a runner raises the
 * dialogue events for them one after another while the box answers through Continue and two
 * futures. The runner leaves its progress in statics, and the style page leaves its texts in a
 * list, because the conditions that check them are separate callbacks. The layout conditions all
 * work on boxes in world units, found by looking an object up and asking what it draws.
 */
#include "support/drive/WidgetCommands.h"

#include "support/drive/Driver.h"
#include "support/drive/OverlayCommands.h"

#include "app/localisation/LocalisationManager.h"
#include "app/services/AssetMappings.h"
#include "app/startup/Boot.h"
#include "app/text/TeacherPlatformStyles.h"
#include "app/widgets/DialogueHud.h"
#include "app/widgets/TeacherDashboardText.h"
#include "assets/AssetKeys.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Screen.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "framework/general/EnumUtil.h"

namespace Drive {

namespace {

using Client::UIs::DialogueLine;
using Client::UIs::DialogueResponseLine;
using Engine::Ref;

/// A conversation read from a file, played line by line the way the story runner plays one:
/// each line waits for the box to go on, a line with answers waits for the pick.
class ScriptedDialogue : public Client::UIs::DialogueRunner {
public:
    // Empty Responses mark a plain line, which Play handles differently from one that asks for an
    // answer.
    struct Step {
        DialogueLine Line;
        std::vector<DialogueResponseLine> Responses;
    };
    explicit ScriptedDialogue(std::vector<Step> steps) : _steps(std::move(steps)) {}

    // Static because the conditions have no handle on the runner. Picks outlives the conversation,
    // so its answers can still be checked after the runner has deleted itself.
    static inline std::vector<int> Picks;
    static inline bool Running = false;

    // Deleting the blocker is what lets a waiting Play go on. A call while nothing waits does
    // nothing and is not saved up for the next wait.
    void Continue() override {
        if (!Tech::Flow::Transient::IsNullOrDeleted(_blocker))
            _blocker->Delete();
    }

protected:
    void CreatePhysicals() override { _hud = Engine::New<Client::UIs::DialogueHud>(*this); }
    // The box is instantiated before Play begins, because Play soon reads its state and raises the
    // events of the conversation. The lambda holds a Ref to the runner it starts.
    void PostLoad() override {
        _hud->Instantiate();
        Running = true;
        NewCoroutine([self = Ref<ScriptedDialogue>(this)] { return self->Play(); });
    }

private:
    // Every wait needs a new blocker, since Continue deletes the one it releases.
    Tech::Flow::Routine WaitForContinue() {
        _blocker = Engine::New<Tech::Flow::Transient>("Dialogue Blocker");
        co_yield _blocker;
    }
    // A plain line takes two Continues before the next line starts. A line with answers takes one,
    // and then waits for the pick instead.
    Tech::Flow::Routine Play() {
        OnDialogueStarted.Raise();
        for (const Step& step : _steps) {
            OnDialogueEntryStarted.Raise(step.Line);
            co_yield WaitForContinue();
            if (step.Responses.empty()) {
                co_yield WaitForContinue();
                continue;
            }
            // Two futures keep choosing and handling apart: the first gives the answer picked, the
            // second the result once it has been processed. The pick is recorded in between, so
            // `dialogue-picked` can already hold while the processing still runs.
            auto picked = Engine::New<Tech::Flow::Future<int>>();
            auto processed = Engine::New<Tech::Flow::Future<int>>();
            OnDialogueResultRequested.Raise(step.Responses, picked, processed);
            co_yield picked;
            Picks.push_back(picked->Value());
            co_yield processed;
            OnDialogueResultProcessed.Raise(processed->Value());
        }
        OnDialogueFinished.Raise();
        // Running stays true until the box has finished its transition, so `dialogue-over` does
        // not hold while the box is still closing. Delete comes last, as the loop still reads the
        // box through this runner.
        while (_hud->IsTransitioning)
            co_yield nullptr;
        Running = false;
        Delete();
    }

    std::vector<Step> _steps;
    Ref<Client::UIs::DialogueHud> _hud;
    Ref<Tech::Flow::Transient> _blocker;
};

// Splits at the last dot, because type names contain dots themselves:
// Client.Assets.Common.Data.Apple is the member Apple of Client.Assets.Common.Data. A bad name
// throws, so the result is never empty; the optional is there to suit the target data it is passed
// to.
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

// Only `lines`, and the `word` of each target, must be present; other fields may be left out.
// Malformed JSON or an absent required field throws from the JSON library, not as a Failure.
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
        // An entry with just `raw` is shown with that same text.
        step.Line.GLMFormattedText = entry.value("formatted", step.Line.RawText);
        // A target without a picture has its picture and recording looked up by its word.
        for (const auto& target : entry.value("targets", nlohmann::json::array())) {
            auto word = target.at("word").get<std::string>();
            if (target.contains("picture"))
                step.Line.TargetWordData.emplace_back(word, std::nullopt,
                                                      KeyNamed(target["picture"].get<std::string>()));
            else
                step.Line.TargetWordData.emplace_back(word);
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

/// The page of text styles on screen, and its texts.
Ref<Engine::SceneObject> Sheet;
// Weak, so that the list does not keep texts of a destroyed page; `style-sheet-fits` treats a text
// that has gone as a failure to fit.
std::vector<Engine::Weak<Client::UiExtensions::TeacherDashboardText>> SheetTexts;

const char* SampleText(Tech::Localisation::Language language) {
    switch (language) {
    case Tech::Localisation::Language::Thai: return "สวัสดีเพื่อน";
    case Tech::Localisation::Language::Chinese: return "你好，朋友们";
    default: return "Hello, friends!";
    }
}

/// Shows one page of the style sheet in a language: every style's name and a line in that
/// language, each in its style, fitted to its cell.
void ShowStyleSheet(Context& c, const std::string& languageName, int page) {
    Tech::Localisation::Language language{};
    if (!Tech::General::EnumUtil::TryParse(languageName, language, false, false))
        throw Failure("\"" + languageName + "\" is not a language");
    Client::Localisation::LocalisationManager::SetLanguage(language, false);
    if (Sheet)
        Engine::SceneObject::Destroy(*Sheet);
    // Cleared with the old page, so that the fit is judged on the new page alone.
    SheetTexts.clear();
    auto sheet = Engine::AssetStore::Load<Engine::TemplateAsset>(
        "assets/internalassets/common/ui/textstylesheet.mould");
    Sheet = Engine::SceneObject::Instantiate(sheet->Root());
    Tech::Vexel::GameCanvas::ParentToCanvas(Sheet->GetTransform(), false, false);
    Sheet->GetTransform().SetLocalPosition({0, 0, 0});
    Sheet->GetTransform().SetLocalScale({1, 1, 1});
    Engine::SceneObject* cells = Sheet->Find("Cells");
    Engine::SceneObject* cell = cells ? cells->Find("Cell") : nullptr;
    if (cell == nullptr)
        throw Failure("the style sheet has no cell");
    auto names = Client::TeacherPlatform::TeacherPlatformStyles::GetStyleNames();
    constexpr int PerPage = 40;
    // Pages count from zero. With 95 styles, page 2 starts at index 80, shows indexes 80 to 94,
    // and is titled 81-95 of 95.
    int first = page * PerPage;
    for (int i = first; i < std::min<int>(first + PerPage, static_cast<int>(names.size())); ++i) {
        auto copy = Engine::SceneObject::Instantiate(*cell, cells);
        copy->SetName(names[static_cast<size_t>(i)]);
        auto* label = copy->Find("Label")->GetComponent<Client::UiExtensions::TeacherDashboardText>();
        auto& style = Client::TeacherPlatform::TeacherPlatformStyles::GetStyle(names[static_cast<size_t>(i)]);
        label->SetFontSizeMax(static_cast<float>(style.TargetFontSize));
        label->SetStyle(names[static_cast<size_t>(i)], false);
        // The style's name goes above the sample, so the fit check covers the name as well as the
        // text in the chosen language.
        label->SetTextAndRelocaliseFont(names[static_cast<size_t>(i)] + "\n" + SampleText(language));
        SheetTexts.emplace_back(label);
    }
    // The pattern cell is hidden only after the loop, so that the copies are taken while it is
    // still active.
    cell->SetActive(false);
    if (auto* title = Sheet->Find("Title")->GetComponent<Client::UiExtensions::TeacherDashboardText>())
        title->SetTextAndRelocaliseFont(
            "Text styles " + std::to_string(first + 1) + "-" +
            std::to_string(std::min<int>(first + PerPage, static_cast<int>(names.size()))) + " of " +
            std::to_string(names.size()) + ": " + languageName);
    c.Wait(0.2);
}

} // namespace

// The first match wins, with the plain lookup going before the scenes' root objects. Callers must
// expect null.
Engine::SceneObject* FindShown(std::string_view path) {
    if (auto* found = FindUnder(path))
        return found;
    for (auto* scene : Engine::SceneManager::LoadedScenes())
        for (auto* root : scene->RootObjects())
            if (auto* found = FindUnder(path, root))
                return found;
    return nullptr;
}

std::optional<std::pair<glm::vec3, glm::vec3>> DrawnBox(const Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    auto* graphic = object.GetComponent<Engine::UI::Graphic>();
    // Hidden, disabled and fully transparent graphics count as drawing nothing, as does an object
    // without a rectangle or a graphic.
    if (!object.ActiveInHierarchy() || !rect || !graphic || !graphic->IsActiveAndEnabled() ||
        graphic->GetColor().a <= 0)
        return std::nullopt;
    auto* text = dynamic_cast<Engine::UI::UIText*>(graphic);
    if (!text) {
        const auto corners = rect->GetWorldCorners();
        return std::pair{glm::vec3(corners[0]), glm::vec3(corners[2])};
    }
    // A text is measured by its visible characters, not by its rectangle: a short word in a 300
    // wide rectangle may give a box just 80 wide. A text with no visible character leaves this
    // empty.
    std::optional<std::pair<glm::vec3, glm::vec3>> box;
    for (const auto& character : text->TextInfo().Characters) {
        if (!character.IsVisible)
            continue;
        // Character edges are in the text's own space, so they are taken to world space to be
        // comparable with the corners of other graphics.
        const auto lower = object.GetTransform().TransformPoint({character.Left, character.Descender, 0});
        const auto upper = object.GetTransform().TransformPoint({character.Right, character.Ascender, 0});
        if (!box)
            box = std::pair{lower, upper};
        box->first = glm::min(box->first, lower);
        box->second = glm::max(box->second, upper);
    }
    return box;
}

void RegisterWidgetCommands() {
    Commands::Register("style-sheet", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: style-sheet LANGUAGE PAGE");
        ShowStyleSheet(c, a[0], std::stoi(a[1]));
    });
    // `apart A B`: what the shown objects A and B (named as `in:` names them) draw does not
    // overlap: a heading and the tabs beside it. An object that draws no graphic of its own
    // counts by its rectangle: the place the presenter monkey stands in, which holds its model.
    Commands::RegisterCondition("apart", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: apart A B");
        // Tries the drawn box first. The rectangle stands in only for an object with no graphic at
        // all; one whose graphic is hidden or blank gives nothing.
        const auto placed =
            [](const Engine::SceneObject* object) -> std::optional<std::pair<glm::vec3, glm::vec3>> {
            if (!object)
                return std::nullopt;
            if (auto box = DrawnBox(*object))
                return box;
            auto* rect = object->GetComponent<Engine::UI::RectTransform>();
            if (!rect || object->GetComponent<Engine::UI::Graphic>())
                return std::nullopt;
            const auto corners = rect->GetWorldCorners();
            return std::pair{glm::vec3(corners[0]), glm::vec3(corners[2])};
        };
        const auto one = placed(FindShown(a[0]));
        const auto other = placed(FindShown(a[1]));
        // An object that cannot be measured makes the condition false, so a mistyped name does not
        // pass as apart.
        if (!one || !other)
            return false;
        // One clear axis is enough, and touching edges count as apart: a box ending at x 100 and
        // another starting at x 100 do not overlap.
        return one->second.x <= other->first.x || other->second.x <= one->first.x ||
               one->second.y <= other->first.y || other->second.y <= one->first.y;
    });
    // `label-clear BUTTON...`: each shown button's texts draw inside it, kept a fifth of its
    // height off its rounded ends.
    Commands::RegisterCondition("label-clear", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: label-clear BUTTON...");
        for (const auto& name : a) {
            auto* button = FindShown(name);
            // The button needs a visible graphic of its own, as that is the face its labels are
            // measured against.
            const auto face = button ? DrawnBox(*button) : std::nullopt;
            if (!face)
                return false;
            // For a face 200 wide and 50 high this is 10, so a label must lie between 10 and 190
            // across but may use the full 50 in height.
            const float end = (face->second.y - face->first.y) / 5;
            int labels = 0;
            // Looks at direct children only; a text nested deeper is not measured.
            for (const auto& child : button->Children()) {
                if (!child->GetComponent<Engine::UI::UIText>())
                    continue;
                const auto label = DrawnBox(*child);
                if (!label)
                    continue;
                if (label->first.x < face->first.x + end || label->second.x > face->second.x - end ||
                    label->first.y < face->first.y || label->second.y > face->second.y)
                    return false;
                ++labels;
            }
            // Labels that draw nothing were skipped above, so a button with no visible label fails
            // here instead of passing unmeasured.
            if (labels == 0)
                return false;
        }
        return true;
    });
    // True when every text of the style sheet fits its cell and every character has a glyph.
    Commands::RegisterCondition("style-sheet-fits", [](Context&, const std::vector<std::string>&) {
        // Without a page on screen there is nothing to judge, and that must not pass as fitting.
        if (SheetTexts.empty())
            return false;
        for (const auto& weak : SheetTexts) {
            auto* text = weak.Get();
            if (text == nullptr || text->IsTextOverflowing() || text->TextInfo().MissingGlyphs > 0)
                return false;
        }
        return true;
    });
    Commands::Register("dialogue", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: dialogue FILE");
        std::filesystem::path path = a[0];
        // A relative path starts from the script's own folder, not from the working directory.
        if (path.is_relative())
            path = c.GetOptions().Script.parent_path() / path;
        // Until the set-up sequence reads it, the driver reads the asset-mapping file itself.
        if (!Tech::Vexel::Assets::Asset::Initialized()) {
            Client::Assets::RegisterAssetKeys();
            Client::AssetMappings::Initialize();
        }
        // Picks of an earlier conversation would otherwise be compared along with those of this
        // one.
        ScriptedDialogue::Picks.clear();
        Engine::New<ScriptedDialogue>(ReadConversation(path));
        c.Frame();
    });
    // `expect dialogue-picked N...`: the answers picked so far, in order.
    Commands::RegisterCondition("dialogue-picked", [](Context&, const std::vector<std::string>& a) {
        std::vector<int> wanted;
        for (const auto& word : a)
            wanted.push_back(std::stoi(word));
        // The whole list must match: after picks 2 and 0, `2 0` holds but `2` does not. With no
        // numbers it holds while nothing has been picked.
        return wanted == ScriptedDialogue::Picks;
    });
    Commands::RegisterCondition("dialogue-over", [](Context&, const std::vector<std::string>&) {
        return !ScriptedDialogue::Running;
    });
    // Answers just to names that start with `ui:` and gives nothing for others. `ui:Menu/Play`
    // looks up Menu/Play, and an object that is hidden or has no rectangle also gives nothing.
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (name.substr(0, 3) != "ui:")
            return std::nullopt;
        Engine::SceneObject* object = Engine::SceneManager::FindObject(name.substr(3));
        auto* rect = object && object->ActiveInHierarchy() ? object->GetComponent<Engine::UI::RectTransform>()
                                                           : nullptr;
        if (rect == nullptr)
            return std::nullopt;
        return ScreenCentre(*rect);
    });
}

} // namespace Drive

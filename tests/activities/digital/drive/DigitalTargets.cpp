#include "support/drive/Driver.h"

#include "app/localisation/LocalisationManager.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace Drive {

namespace {

/// The object at the path below the digital games' end popup; none while no popup shows.
Engine::SceneObject* InPopup(std::string_view path) {
    auto* popup = Engine::SceneManager::FindObject("DebriefPopup(Clone)");
    auto* object = popup && popup->ActiveInHierarchy() ? popup->Find(path) : nullptr;
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

std::string TextAt(std::string_view path) {
    auto* object = InPopup(path);
    auto* text = object ? object->GetComponent<Engine::UI::UIText>() : nullptr;
    return text ? text->GetText() : std::string();
}

} // namespace

/// What the digital games share at their end: `wait-for debrief` holds while the popup shows, and
/// `wait-for debrief title|message|button TEXT` while it shows that text (exactly for the title
/// and the button, as a part of the message); the driver's `debrief-button` closes it.
/// `wait-for text-shown TEXT [UNDER]` holds while a canvas text on the screen reads TEXT exactly (a
/// title, a button), below the object named UNDER when it is given, so a playthrough in another
/// language sees what the child reads; `key:KEY` stands for the key's text in the language shown.
void RegisterDigitalTargets() {
    Commands::RegisterCondition("text-shown", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: wait-for text-shown \"TEXT\" [UNDER]");
        auto under = [&](const Engine::SceneObject& object) {
            for (const auto* at = &object; at; at = at->Parent())
                if (at->Name() == a[1])
                    return true;
            return false;
        };
        // "key:" and a key reads the key's text as the language shows it (Thai with its marks placed).
        const std::string wanted =
            a[0].starts_with("key:")
                ? Client::Localisation::LocalisationManager::GetLocalisation(a[0].substr(4))
                : a[0];
        for (auto* text : Engine::SceneManager::FindComponents<Engine::UI::UIText>())
            if (text->IsActiveAndEnabled() && text->GetText() == wanted &&
                (a.size() == 1 || under(text->Owner())))
                return true;
        return false;
    });
    Commands::RegisterCondition("debrief", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            return InPopup("Modal") != nullptr;
        if (a.size() != 2 || (a[0] != "title" && a[0] != "message" && a[0] != "button"))
            throw Failure("usage: wait-for debrief [title|message|button \"TEXT\"]");
        if (!InPopup("Modal"))
            return false;
        if (a[0] == "title")
            return TextAt("Modal/Title") == a[1];
        if (a[0] == "button")
            return TextAt("Modal/Button/ButtonText") == a[1];
        return TextAt("Modal/Overview/Text").find(a[1]) != std::string::npos;
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("digital", &RegisterDigitalTargets);

} // namespace Drive

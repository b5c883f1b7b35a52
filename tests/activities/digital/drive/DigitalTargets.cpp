#include "support/drive/Driver.h"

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
/// `wait-for text-shown TEXT` holds while a canvas text on the screen reads TEXT exactly (a
/// title, a button), so a playthrough in another language sees what the child reads.
void RegisterDigitalTargets() {
    Commands::RegisterCondition("text-shown", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for text-shown \"TEXT\"");
        for (auto* text : Engine::SceneManager::FindComponents<Engine::UI::UIText>())
            if (text->IsActiveAndEnabled() && text->GetText() == a[0])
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

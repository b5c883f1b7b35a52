/*
 * Asks for a gender and a name and writes both to the account's avatar. On instantiation the view
 * fills its controls from the stored avatar; after that each edit passes through `Refresh`, which
 * enables the okay button by `CanFinish`. Pressing the button raises `Done`, on which the screen
 * saves the view's choice and goes back. The view itself never writes to the account.
 */
#include "screens/name/GenderSelectScreen.h"

#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "assets/Screens.h"

#include "engine/core/TrimBlanks.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace Client::Screens::Name {

using Orvane::Wrenfold::Shared::Gender;
using Tech::Vexel::ScreenManager;

namespace {
const Tech::Fernwick::IAvatarData* AccountAvatar() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world && world->Avatar ? world->Avatar.get() : nullptr;
}
} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> GenderSelectInterface::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::AvatarCustomisation::GenderSelect);
}

void GenderSelectInterface::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    std::string name;
    if (const auto* avatar = AccountAvatar()) {
        // An avatar whose gender was never chosen leaves `_gender` empty, so neither toggle starts
        // on and the button waits for a choice.
        const auto& look = avatar->StudentData();
        if (look.GenderDidSelect)
            _gender = look.Gender;
        name = look.Name;
    }
    if (GenderSelectScreen::IsPlaceholderName(name))
        name.clear();
    auto& field = *_layout->NameInputField;
    field.SetTextWithoutNotify(name);
    field.ReadOnly = !_nameEditable;
    field.OnValueChanged.Add(this, [this](const std::string&) { Refresh(); });
    _layout->ButtonMaleToggle->SetIsOnWithoutNotify(_gender == Gender::Boy);
    _layout->ButtonFemaleToggle->SetIsOnWithoutNotify(_gender == Gender::Girl);
    _layout->ButtonMaleToggle->OnValueChanged.Add(this, [this](bool on) { Choose(Gender::Boy, on); });
    _layout->ButtonFemaleToggle->OnValueChanged.Add(this, [this](bool on) { Choose(Gender::Girl, on); });
    _layout->ButtonOkay->OnClick.Add(this, [this] {
        if (!CanFinish() || _done)
            return;
        _done = true;
        Done.Raise();
    });
    Refresh();
}

// Holds in whichever order the toggles report a switch. From boy to girl, girl-on then boy-off
// leaves Girl, since the off matches only the current choice; boy-off first empties `_gender` and
// girl-on then sets it.
void GenderSelectInterface::Choose(Gender gender, bool on) {
    if (on)
        _gender = gender;
    else if (_gender == gender)
        _gender.reset();
    Refresh();
}

std::string GenderSelectInterface::ChosenName() const {
    return _layout ? std::string(Engine::TrimBlanks(_layout->NameInputField->Text())) : std::string();
}

bool GenderSelectInterface::CanFinish() const {
    return _gender.has_value() && (!_nameEditable || !ChosenName().empty());
}

void GenderSelectInterface::Refresh() {
    if (_layout)
        _layout->ButtonOkay->SetInteractable(CanFinish());
}

bool GenderSelectScreen::IsPlaceholderName(const std::string& name) {
    const auto trimmed = Engine::TrimBlanks(name);
    return trimmed.empty() || trimmed == "Student" || trimmed == "Guest";
}

void GenderSelectScreen::CreatePhysicals() {
    _view = Engine::New<GenderSelectInterface>(*this, _nameEditable);
    _view->Done.Add(this, [this] {
        // Saving comes first because it reads the choice from the view, which belongs to the
        // screen that `Back` is leaving.
        Save();
        ScreenManager::Back(*this);
    });
}

void GenderSelectScreen::PostLoad() {
    Screen::PostLoad();
    _view->Instantiate();
    _view->SetCanvasAsParent();
}

void GenderSelectScreen::Save() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    if (!world || !world->Avatar)
        return;
    auto gender = _view->ChosenGender();
    if (!gender)
        return;
    // A copy with only the chosen fields changed, so the avatar's other data goes back as it was;
    // a name that could not be edited stays as stored.
    auto look = world->Avatar->StudentData();
    look.Gender = *gender;
    look.GenderDidSelect = true;
    if (_nameEditable)
        look.Name = _view->ChosenName();
    world->Avatar->Save(look);
}

} // namespace Client::Screens::Name

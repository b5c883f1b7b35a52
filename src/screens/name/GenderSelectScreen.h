#pragma once

#include "layouts/CustomisationAndAccounts.h"

#include "services/models/Enums.h"

#include "framework/scene/Screen.h"

#include <optional>
#include <string>

namespace Client::Screens::Name {

/// The child says who they are: a boy or a girl, and their name. The tick is ready once a
/// choice is made and, where the name may be typed, a name is given.
class GenderSelectInterface : public Tech::Vexel::Physical {
public:
    using Layout = Client::Layouts::Screens::AvatarCustomisation::GenderSelect::GenderSelectLayout;
    GenderSelectInterface(Tech::Vexel::Scope& scope, bool nameEditable)
        : Physical(scope), _nameEditable(nameEditable) {}

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }

    /// Raised once with the choice when the tick is pressed.
    Engine::Event<> Done;
    std::optional<Orvane::Wrenfold::Shared::Gender> ChosenGender() const noexcept { return _gender; }
    /// The typed name without the spaces round it.
    std::string ChosenName() const;
    bool CanFinish() const;

protected:
    void PostInstantiate() override;

private:
    void Choose(Orvane::Wrenfold::Shared::Gender gender, bool on);
    void Refresh();

    std::optional<Layout> _layout;
    std::optional<Orvane::Wrenfold::Shared::Gender> _gender;
    bool _nameEditable;
    bool _done = false;
};

/// The screen of the gender and name choice; it saves them to the account's avatar and
/// deletes itself when the child is done.
class GenderSelectScreen : public Tech::Vexel::ScreenKind<GenderSelectScreen, Tech::Vexel::Screen> {
public:
    explicit GenderSelectScreen(bool nameEditable) : _nameEditable(nameEditable) {}

    GenderSelectInterface* View() const { return _view.Get(); }

    /// The name a child has not given yet: the account's stand-in name counts as none.
    static bool IsPlaceholderName(const std::string& name);

protected:
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    void Save();

    Engine::Ref<GenderSelectInterface> _view;
    bool _nameEditable;
};

} // namespace Client::Screens::Name

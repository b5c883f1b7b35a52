/*
 * Builds a button that shows a language's name and keeps it in step with the application's
 * language. The constructors only record the colouring; PostInstantiate binds the layout,
 * subscribes to language changes and clicks, and picks the text style and icon. Language changes
 * and Refresh both end in SetCulture, which writes the text. Methods that use the layout need
 * PostInstantiate to have run first.
 */
#include "screens/common/CultureDisplayButton.h"

#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "app/localisation/LocalisationManager.h"
#include "app/text/TeacherPlatformStyles.h"
#include "app/widgets/TeacherDashboardText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Client::Screens::Common {

using Client::Localisation::LocalisationManager;
using Client::TeacherPlatform::TeacherPlatformStyles;
using Tech::Localisation::LanguageExtensionsShared;

CultureDisplayButton::CultureDisplayButton(Tech::Vexel::Scope& scope, bool isWhite)
    : CloneableWrapper(scope), _isWhite(isWhite) {}
// Only the colouring is carried over: a copy starts with no Click listeners and a null _layout
// until its own PostInstantiate binds one.
CultureDisplayButton::CultureDisplayButton(const CultureDisplayButton& other)
    : CloneableWrapper(other), _isWhite(other._isWhite) {}
// Defined here, where the layout header is included, because unique_ptr needs the complete Layout
// type to destroy it.
CultureDisplayButton::~CultureDisplayButton() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CultureDisplayButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::Common_::CultureDisplayButton::CultureDisplayButton);
}

void CultureDisplayButton::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // It shows the language the application starts in; a change restarts the application.
    Engine::Weak<CultureDisplayButton> self(this);
    // The weak reference lets the callback outlive the button; a language set after its deletion
    // is ignored.
    LocalisationManager::AddLanguageSet(this, [self](Tech::Localisation::Language language) {
        if (auto* button = self.Get(); button && !button->IsDeleted())
            button->SetCulture(language);
    });
    _layout->CultureDisplayButton->OnClick.Add(this, [this] {
        if (!Click.Empty())
            Click.Raise();
    });
    const char* styleName = _isWhite ? "SFWhite22" : "SFPurple22";
    auto& style = TeacherPlatformStyles::GetStyle(styleName);
    _layout->CurrentLanguage->SetStyle(style, styleName, true);
    // The icon follows the colour of the style that was found, not _isWhite, so text and icon
    // agree.
    const bool white = style.Colour == Client::TeacherPlatform::FontColour::White;
    _layout->LanguageIconPurple->SetActive(!white);
    _layout->LanguageIconStandard->SetActive(white);
}

bool CultureDisplayButton::Interactable() const { return _layout->CultureDisplayButton->Interactable(); }

void CultureDisplayButton::SetInteractable(bool interactable) {
    _layout->CultureDisplayButton->SetInteractable(interactable);
}

void CultureDisplayButton::SetCulture(Tech::Localisation::Language language) {
    _layout->CurrentLanguage->SetText(LanguageExtensionsShared::GetCultureName(language));
}

Tech::Flow::Routine CultureDisplayButton::Refresh() {
    SetCulture(LocalisationManager::CurrentLanguage());
    co_return;
}

} // namespace Client::Screens::Common

/*
 * Drives a loading display on a scene object handed in from outside: a text, a progress fill and a
 * logo. Initialize comes first; it binds the layout, hides the object and sets progress to zero,
 * and can also place the display on the teacher platform and register for its branding. After that
 * RefreshVisibility copies the state of the global loading icon whenever it is called. The object
 * is held weakly, so methods that work on it do nothing once it is gone. The logo image is shared
 * with branding, and _ownLogo records the sprite that was put there by this class.
 */
#include "screens/common/LoadingIconDashboard.h"

#include "screens/common/TeacherPlatformIconPlace.h"

#include "assets/Screens.h"
#include "layouts/StickerBookSetupAndPopups.h"

#include "app/branding/BrandingDelivery.h"
#include "app/branding/BrandingService.h"
#include "app/localisation/LocalisationManager.h"
#include "app/widgets/TeacherDashboardText.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/Format.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Client::Screens::LoadingScreen {

using Client::Localisation::LocalisationManager;

LoadingIconDashboard::LoadingIconDashboard() = default;
LoadingIconDashboard::~LoadingIconDashboard() = default;

Tech::Vexel::Assets::AssetKey LoadingIconDashboard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::Popups::LoadingIconDashboard::LoadingIconDashboard);
}

void LoadingIconDashboard::Initialize(Engine::SceneObject& instance) { Initialize(instance, true, nullptr); }

void LoadingIconDashboard::Initialize(Engine::SceneObject& instance, bool isParentDashboard,
                                      Engine::SceneObject* teacherPlatformHighlights,
                                      Tech::Flow::Transient* teacherPlatform) {
    _sceneNode = Engine::Weak<Engine::SceneObject>(&instance);
    // Stays hidden until RefreshVisibility finds the loading icon visible.
    instance.SetActive(false);
    _layout = std::make_unique<Layout>(instance);
    RefreshLocalisation();
    SetProgress(0, false);
    if (isParentDashboard && Tech::Vexel::GameCanvas::IsInitialized())
        Tech::Vexel::GameCanvas::ParentToCanvas(instance.GetTransform(), false, false);
    // Without highlights the set-up ends here, so a teacherPlatform passed alone has no effect and
    // no branding is registered.
    if (!teacherPlatformHighlights)
        return;
    PlaceOnTeacherPlatform(instance, *teacherPlatformHighlights);
    for (auto* text : instance.GetComponentsInChildren<Client::UiExtensions::TeacherDashboardText>(true))
        text->SetStyle("vBodyHeader", true);
    if (!teacherPlatform)
        return;
    // A package without the picture leaves the logo that shows.
    Engine::Weak<Engine::UI::Image> logo(_layout->LogoBackImage.Get());
    // The callback captures only the weak logo, not this object, so a package that arrives after
    // the image is gone changes nothing.
    Client::Branding::BrandingService::Register(
        [logo](const Client::Branding::Packaging::BrandingPackage& package) {
            using Client::Branding::Packaging::BrandingPackageExtensions;
            using Client::Branding::Packaging::BrandingSprite;
            auto* image = logo.Get();
            if (!image)
                return;
            if (auto sprite = BrandingPackageExtensions::GetSprite(package, BrandingSprite::DarkVertical))
                image->SetSprite(sprite);
        },
        *teacherPlatform);
}

void LoadingIconDashboard::RefreshLocalisation() {
    if (_layout && _layout->Text)
        _layout->Text->SetText(LocalisationManager::GetLocalisation("SplashLogin/Loading"));
}

void LoadingIconDashboard::SetProgress(float progress, bool assetBundles) {
    if (!_layout)
        return;
    // Out-of-range progress is clamped and the percentage is cut, not rounded: 0.756 shows 75, and
    // 1.4 becomes 1 and shows 100. With assetBundles false the plain loading text is written
    // again, replacing an earlier percentage.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (auto* fill = _layout->Fill.Get())
        fill->SetFillAmount(p);
    if (assetBundles && _layout->Text)
        _layout->Text->SetText(Engine::Format(
            LocalisationManager::GetLocalisation("SplashLogin/AssetBundles"), static_cast<int>(p * 100)));
    else
        RefreshLocalisation();
}

void LoadingIconDashboard::RefreshVisibility() {
    auto* node = _sceneNode.Get();
    if (node == nullptr)
        return;
    const bool visible = Tech::Vexel::LoadingIcon::CurrentlyVisible();
    // Runs before the node is activated, so the logo is already in place when the display appears.
    ShowLogo(visible);
    node->SetActive(visible);
    // Showing puts the plain loading text back, so a percentage is gone until the next SetProgress
    // with assetBundles.
    if (visible) {
        RefreshLocalisation();
        node->SetAsLastSibling();
    }
}

void LoadingIconDashboard::SetColor(Engine::Color colour) {
    auto* node = _sceneNode.Get();
    if (node == nullptr)
        return;
    // Takes red, green and blue from the new colour but keeps each element's own alpha: red over
    // an element at alpha 0.5 gives red at 0.5.
    auto tint = [&colour](Engine::Color own) { return Engine::Color(colour.r, colour.g, colour.b, own.a); };
    // Walks the node and its descendants with an explicit stack instead of recursion. On each
    // object the first kind found is tinted, in the order image, text, renderer, so an image's
    // renderer is left alone.
    std::vector<Engine::SceneObject*> pending{node};
    while (!pending.empty()) {
        auto* object = pending.back();
        pending.pop_back();
        if (auto* image = object->GetComponent<Engine::UI::Image>())
            image->SetColor(tint(image->GetColor()));
        else if (auto* text = object->GetComponent<Engine::UI::UIText>())
            text->SetColor(tint(text->GetColor()));
        else if (auto* renderer = object->GetComponent<Engine::UI::CanvasRenderer>())
            renderer->SetColor(tint(renderer->GetColor()));
        auto& transform = object->GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i)
            pending.push_back(&transform.Child(i).Owner());
    }
}

void LoadingIconDashboard::ShowLogo(bool visible) {
    auto* logo = _layout ? _layout->LogoBackImage.Get() : nullptr;
    if (logo == nullptr)
        return;
    // Loads a sprite only into an empty image. One that is already there, such as a brand's, is
    // kept, and as _ownLogo then stays null, hiding leaves it in place too.
    if (visible && !logo->GetSprite()) {
        _ownLogo = Engine::RenderAssets::LoadSprite(
            Client::Branding::Delivery::WrenfoldBrandingLoader::DarkVertical);
        logo->SetSprite(_ownLogo);
    } else if (!visible && _ownLogo) {
        // A brand's logo put there meanwhile stays.
        if (logo->GetSprite() == _ownLogo)
            logo->SetSprite(nullptr);
        // Cleared even when a brand's sprite has taken over, so this class lets go of its own
        // sprite and the next show decides afresh.
        _ownLogo = nullptr;
    }
}

// Hides without asking the loading icon, so a later RefreshVisibility can bring the display back.
void LoadingIconDashboard::Disable() {
    ShowLogo(false);
    if (auto* node = _sceneNode.Get())
        node->SetActive(false);
}

// Destroys the scene object only; this object and its _layout remain.
void LoadingIconDashboard::Delete() {
    if (auto* node = _sceneNode.Get())
        Engine::SceneObject::Destroy(*node);
}

} // namespace Client::Screens::LoadingScreen

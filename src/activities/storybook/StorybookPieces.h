#pragma once

#include "app/animation/Animation.h"
#include "layouts/ActivityCommon.h"
#include "layouts/Storybooks.h"

#include "framework/flow/Timer.h"
#include "framework/scene/Physical.h"

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/render/Rect.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Engine {
class Material;
class Texture;
} // namespace Engine
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Storybook {

class StorybookActivity;

/// The picture of an image key, read now; none, with a log line, when it does not load.
Engine::Ref<Engine::Texture> LoadPicture(const Engine::EnumKey& key);

/// The 3D book that opens in front of the camera: a prop of its own when the book is read away
/// from the world, or the world's storybook object that the child tapped.
class Storybook : public Tech::Vexel::CloneableWrapper<Storybook, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Common::Content::Props::Storybook::StorybookLayout;

    explicit Storybook(Tech::Vexel::Scope& scope);
    /// Wraps an object already in the scene; it stays there when the wrapper goes if asked.
    Storybook(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode);
    Storybook(const Storybook& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    Tech::Flow::Routine OpenBook(float animDuration);
    Tech::Flow::Routine CloseBook(float animDuration, Engine::Ref<Tech::Flow::Transient> cleanupTransient);
    void SetTitlePageEnabled(bool enable);
    /// The title-page mesh wears the material, drawn unlit; none leaves its slot empty.
    void SetMaterial(const Engine::Ref<Engine::Material>& titlePageMaterial);
    void SetMaterial(const Engine::Ref<Engine::Material>& titlePageMaterial,
                     const Engine::Ref<Engine::Material>& leftPageMaterial);
    void CleanUp();
    bool HasLayout() const noexcept { return _layout.has_value(); }

protected:
    Tech::Flow::Routine LoadInternalPost() override;
    void PostInstantiate() override;

private:
    void BindLayout();

    bool _wrapsSceneNode = false;
    std::optional<Layout> _layout;
    Engine::Ref<Tech::FMOD::FMODEvent> _multiPageFlipSound;
};

/// Around the pages: the background shown when the book is read away from the world, the
/// picture a turn is drawn into and the place the pages are fitted to.
class StorybookHud : public Tech::Vexel::CloneableWrapper<StorybookHud, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook::Misc::StorybookHud::StorybookHudLayout;

    StorybookHud(Tech::Vexel::Scope& scope, bool shouldShowBackground);
    StorybookHud(const StorybookHud& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Shown only when the setting wants a background as well.
    void SetBackgroundActive(bool active);
    bool BackgroundShown() const;
    void SetPlaceholderScale(glm::vec3 scale);
    Engine::UI::RectTransform* PagePlaceholder() const;
    void SetRenderTexture(const Engine::Ref<Engine::Texture>& texture);
    /// The part of the turn's picture where the pages lie, shown over the placeholder.
    void SetRenderTextureArea(const Engine::Rect& area);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    bool _shouldShowBackground;
    std::optional<Layout> _layout;
    Engine::Ref<Engine::Texture> _storybookBackgroundTexture;
};

/// A picture offered as an answer on a page: tapped, it says its word and reports the tap;
/// the right one shows a tick. On a page that asks for a spoken answer it hides its picture
/// behind a question mark until it is tapped.
class Button : public Tech::Vexel::CloneableWrapper<Button, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook::Misc::Button::ButtonLayout;

    /// The grid's spacing and its lift above the text, in page units.
    static constexpr float Xspacing = 19;
    static constexpr float Yspacing = 23;
    static constexpr float TextHeight = 3.5f;
    /// Canvas units of one page unit, in the space of a page 784 canvas units high.
    static constexpr float PageUnit = 10;

    explicit Button(Tech::Vexel::Scope& scope);
    Button(const Button& other) = default;

    Engine::Event<Button&> Clicked;
    Engine::EnumKey Picture;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// A copy of the loaded template, placed and showing its picture.
    Engine::Ref<Button> Spawn(const Engine::EnumKey& picture, std::optional<Engine::EnumKey> correctAnswer,
                              int32_t index, int32_t count, glm::vec3 centre, bool isSpeechRec);
    void Initialize(const Engine::EnumKey& picture, std::optional<Engine::EnumKey> correctAnswer,
                    int32_t index, int32_t count, glm::vec3 centre, bool isSpeechRec);
    void OnButtonClick();
    bool IsCorrectButton() const { return _correctAnswer && *_correctAnswer == Picture; }
    bool TickShown() const;
    bool ShowsQuestionMark() const noexcept { return _showsQuestionMark; }
    Engine::UI::Button* UIButton() const;

    /// Where button `index` of `count` stands, in page units from the centre: at most four to
    /// a row, the rows centred and the grid raised by the text's height.
    static glm::vec2 GridOffset(int32_t index, int32_t count);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Tech::Flow::Routine PlaySpeech();

    std::optional<Layout> _layout;
    std::optional<Engine::EnumKey> _correctAnswer;
    bool _isSpeechRecButton = false;
    bool _showsQuestionMark = false;
    Engine::Ref<Engine::Material> _material;
};

/// The hint hand: 200 ms into a wait it shows how to turn the page or where to speak, unless
/// a page or the title page is turning then.
class StorybookTutorial : public Tech::Vexel::CloneableWrapper<StorybookTutorial, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook::Misc::StorybookTutorial::StorybookTutorialLayout;
    enum class TutorialAnim : int32_t { PageTurn = 0, ButtonTap = 1 };

    StorybookTutorial(Tech::Vexel::Scope& scope, StorybookActivity& activity);
    StorybookTutorial(const StorybookTutorial& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void StartTimer(TutorialAnim anim);
    void StopTimer();
    void ResetTimer();
    void HandlePageTurn();
    void OnPageTurned(bool) { _pageTurned = false; }
    void StopAnimation();
    void PlayAnimation();
    bool IsShowing() const;
    bool PageTurned() const noexcept { return _pageTurned; }
    TutorialAnim CurrentAnim() const noexcept { return _currentAnim; }
    /// The animator state of a hint; anything but the two hints is not implemented.
    static const Animation& GetAnim(TutorialAnim anim);

    static constexpr int32_t AnimTimeMS = 200;

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Engine::Weak<StorybookActivity> _activity;
    std::optional<Layout> _layout;
    Engine::Ref<Tech::Flow::Timer> _animTimer;
    TutorialAnim _currentAnim = TutorialAnim::PageTurn;
    Engine::Ref<Tech::FMOD::FMODEvent> _tutorialSound;
    bool _pageTurned = false;
};

} // namespace Client::Activities::Storybook

#pragma once

#include "activities/common/ScriptPart.h"
#include "activities/storybook/StorybookPieces.h"

#include "layouts/Storybooks.h"

#include "framework/flow/Future.h"
#include "framework/flow/Service.h"
#include "framework/scene/Physical.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Client::Activities::Common::UI {
class RecordButton;
}

namespace Client::Activities::Storybook {

class StoryBookPage;

/// The narration of one page: its clips, loaded when it is made, played on one timeline; when
/// it goes, whatever it started stops.
class StorybookPageAudio : public Tech::Flow::Service {
public:
    StorybookPageAudio(Tech::Vexel::Scope& scope, Engine::Ref<Common::ScriptPart> scriptPart);

    Engine::Ref<Tech::Flow::Transient> Loading;
    Engine::Ref<Common::ScriptPart> ScriptPart;

    /// Every part from its start time on; ends when the last has been said.
    Tech::Flow::Routine Play(Engine::Ref<Tech::Vexel::Scope> scope);
    /// Stops what plays; the parts' routines end on their next look.
    void StopAllCurrentlyPlayingAudio();
    bool IsPlaying() const;

private:
    Tech::Flow::Routine LoadAudio(Engine::Ref<Tech::Vexel::Scope> scope);
    void OnDeleted(Tech::Flow::Transient&);

    Engine::Ref<Tech::Flow::Coroutine> _playing;
};

/// The active flags of a spread's objects as they were when it was made, so a spread left by
/// a turn can be put back as it was.
class StorybookPageState {
public:
    struct StateData {
        std::string TransformPath;
        Engine::Weak<Engine::SceneObject> SceneNode;
        bool IsActive = false;
    };

    explicit StorybookPageState(Engine::SceneObject& root);
    /// Shares the master's paths and records the objects at them below `root`.
    StorybookPageState(const StorybookPageState& master, Engine::SceneObject& root);

    void SaveState(Engine::SceneObject& root);
    void ResetPageState();
    const std::vector<StateData>& States() const { return *_cachedState; }

private:
    std::shared_ptr<std::vector<StateData>> _cachedState;
};

/// One spread of a page-turning book: its left page and its right page, each played with its
/// clip and narration, then asking for its answer. The template is loaded once with every page
/// script and picture of the book; each spread is a clone of it.
class StoryBookPage : public Tech::Vexel::CloneableWrapper<StoryBookPage, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook::StorybookLayout;

    static constexpr int32_t MaxNumVoiceRecAttempts = 3;
    static constexpr int32_t EndOfPageWaitTime = 500;
    /// How far a page's text rises when it has picture buttons, in page units.
    static constexpr float TextPushUp = 15;
    static constexpr glm::vec2 PageSpreadSize{1152, 784};
    /// How much of the screen's height the spread takes where the screen is wide enough.
    static constexpr float HeightShare = 0.9f;
    /// What the spread leaves free at each side for the buttons in the screen's corners, the
    /// menu button above and the turn arrow below, in canvas units.
    static constexpr float CornerButtonRoom = 124;
    /// Where the record button of a spoken answer stands on the spread, in page units (it is
    /// placed among the page's buttons as far out as the spread is drawn), and its size there:
    /// below the right page's words, clear of the turn arrow in the corner.
    static constexpr glm::vec3 RecordButtonPosition{289, -349, 0};
    static constexpr float RecordButtonScale = 0.85f;

    StoryBookPage(Tech::Vexel::Scope& scope, std::string bookId);
    StoryBookPage(const StoryBookPage& other) = default;

    /// The clips of the template's animator, the title page's included.
    int32_t PageCount = 0;
    /// −1 the title page; even numbers left pages, odd ones right pages.
    int32_t PageNumber = -1;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::string ToString() const override;

    bool IsOnTitlePage() const noexcept { return PageNumber == -1; }
    bool LeftPage() const noexcept { return PageNumber >= 0 && PageNumber % 2 == 0; }
    bool RightPage() const noexcept { return PageNumber != -1 && PageNumber % 2 != 0; }
    /// The spread's scale on the canvas: a share of the screen's height, or less where the
    /// screen is too narrow for that and the corner buttons' room at both sides.
    static glm::vec3 DefaultScale();

    /// The spread object of a page: a new clone for the title page or a left page, the object
    /// of its left page for a right page.
    Engine::Ref<StoryBookPage> Spawn(int32_t pageNumber);
    void Initialize(int32_t pageNumber);
    /// Plays the page; the transient ends when the page is done, and deleting it ends the page.
    Engine::Ref<Tech::Flow::Transient> Play(Engine::Ref<StorybookTutorial> tutorial);
    void SetActive(bool active) override;
    void ClearButtons();
    void ResetPageState();
    void SetInteractiveButtonsParent(Engine::SceneObject* parent);
    void SetToFirstFrame();
    void PlayFirstFrame(bool doTitlePage);
    int32_t PlayClip();
    Engine::AnimationClip* GetAnimationClip(bool doTitlePage) const;
    void CreatePictureButtons(const Common::ScriptPart& scriptPart, glm::vec3 centre);
    void ButtonClick(Button& button);

    const std::vector<Engine::Ref<Button>>& Buttons() const noexcept { return _buttons; }
    const Engine::Ref<Common::UI::RecordButton>& CurrentRecordButton() const noexcept {
        return _recordButton;
    }
    /// The tries at the spoken answer the page waits for now, or waited for last.
    int32_t SpokenTries() const noexcept { return _spokenTries; }
    Engine::Ref<Common::ScriptPart> ScriptFor(int32_t pageNumber) const;
    const Layout* Bound() const { return _layout ? &*_layout : nullptr; }
    bool IsPlaying() const;
    /// The page's text component: the right one for a right page, else the left.
    Engine::UI::UIText* PageText() const;

protected:
    Tech::Flow::Routine LoadInternalPost() override;
    void PostInstantiate() override;

private:
    Tech::Flow::Routine PlayInternal(Engine::Ref<StorybookTutorial> tutorial);
    Tech::Flow::Routine WaitForSpeech(std::vector<std::string> answers,
                                      Engine::Ref<StorybookTutorial> tutorial);
    Tech::Flow::Routine WaitForButtonChoice(std::optional<Engine::EnumKey> correctAnswer);
    Tech::Flow::Routine LoadScripts();
    void BindLayout();

    std::string _name;
    std::shared_ptr<StorybookPageState> _pageState;
    Engine::Weak<Engine::SceneObject> _interactiveObjectParent;
    std::optional<Layout> _layout;
    /// Shared by the template and every spread made from it.
    std::shared_ptr<std::vector<Engine::Ref<Common::ScriptPart>>> _scriptParts;
    std::shared_ptr<std::vector<Engine::Ref<StorybookPageAudio>>> _storybookPagesAudio;
    Engine::Ref<Button> _pictureButtonMaster;
    Engine::Ref<Common::UI::RecordButton> _recordButtonMaster;
    Engine::Weak<StoryBookPage> _leftPage;
    std::optional<glm::vec3> _cachedLeftTextPosition;
    std::optional<glm::vec3> _cachedRightTextPosition;
    Engine::Ref<Tech::Flow::Transient> _playAnimationTransient;
    std::vector<Engine::Ref<Button>> _buttons;
    Engine::Ref<Tech::Flow::Future<Engine::Ref<Button>>> _pressedButton;
    Engine::Ref<Common::UI::RecordButton> _recordButton;
    int32_t _spokenTries = 0;
};

} // namespace Client::Activities::Storybook

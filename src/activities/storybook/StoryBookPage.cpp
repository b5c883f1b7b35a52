/*
 * Loads, shows and plays the pages of a storybook, two page numbers sharing one cloned spread.
 * Loading counts the pages from the animator's clips, then fetches a script, narration and
 * pictures for each; Spawn hands out the spread for a page number and Initialize readies it. Play
 * then runs the clip and narration together, puts up picture buttons, and waits for a spoken
 * answer or a right press before it ends the transient it returned. Scripts and narrations are
 * held in lists indexed by the zero-based page number, while clip and script names count from 1.
 */
#include "activities/storybook/StoryBookPage.h"

#include "activities/ActivitySequence.h"
#include "activities/common/RecordButton.h"
#include "activities/storybook/StorybookActivity.h"

#include "audio/speech/Recognition.h"
#include "learning/assets/LearningDataAssetRetriever.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/flow/Barrier.h"
#include "framework/general/EnumUtil.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Client::Activities::Storybook {

namespace {

using Tech::Vexel::Assets::AssetKey;

/// The generated key enumeration of that full name, its letter case aside.
const Engine::EnumType* FindType(const std::string& fullName) {
    // The exact name is tried first, so the scan that ignores case only runs, and only decides,
    // when no type has that spelling.
    if (const auto* exact = Engine::EnumRegistry::Find(fullName))
        return exact;
    const std::string lower = Tech::General::AsciiLower(fullName);
    for (const auto* type : Engine::EnumRegistry::All())
        if (type && Tech::General::AsciiLower(type->FullName()) == lower)
            return type;
    return nullptr;
}

std::string CleanName(const std::string& bookId) {
    return Tech::General::AssetHelper::SanitizeMemberName(bookId);
}

// Throws rather than returning null, so callers can use the reference unchecked. The cleaned book
// name is appended to the prefix, which must therefore end in its dot.
const Engine::EnumType& RequireType(const std::string& prefix, const std::string& bookId) {
    const std::string cleaned = CleanName(bookId);
    const auto* type = FindType(prefix + cleaned);
    if (!type)
        throw Engine::InvalidOperationError("Error getting enum type from storybook name: " + cleaned);
    return *type;
}

// A load that is null or already over is left out, so a barrier only holds work still under way.
// Callers follow up with DeleteIfEmpty for the case where nothing was recorded.
void Record(Tech::Flow::Barrier& barrier, const Engine::Ref<Tech::Flow::Transient>& load) {
    if (load && !load->IsDeleted())
        barrier.Add(load);
}

} // namespace

// The narration of a page.

StorybookPageAudio::StorybookPageAudio(Tech::Vexel::Scope& scope, Engine::Ref<Common::ScriptPart> scriptPart)
    : Service("service"), ScriptPart(std::move(scriptPart)) {
    // The narration hangs on the scope that loads its audio, and its own deletion silences
    // whatever still plays through OnDeleted.
    scope.SetDependant(*this);
    Deleted.Add(this, &StorybookPageAudio::OnDeleted);
    Loading = NewCoroutine(&StorybookPageAudio::LoadAudio, this, Engine::Ref<Tech::Vexel::Scope>(&scope));
}

Tech::Flow::Routine StorybookPageAudio::LoadAudio(Engine::Ref<Tech::Vexel::Scope> scope) {
    if (ScriptPart)
        co_yield ScriptPart->LoadAudio(scope);
}

Tech::Flow::Routine StorybookPageAudio::Play(Engine::Ref<Tech::Vexel::Scope> scope) {
    // Play may be asked for before the constructor's load is over, so it waits for that first.
    if (Loading && !Loading->IsDeleted())
        co_yield Loading;
    if (!ScriptPart)
        co_return;
    // The parts are this service's dependants: they stop when it goes.
    _playing = scope->NewCoroutine(&Common::ScriptPart::PlayAudio, ScriptPart.Get(), scope,
                                   Engine::Ref<Tech::Flow::Transient>(this));
    co_yield _playing;
}

void StorybookPageAudio::StopAllCurrentlyPlayingAudio() {
    if (ScriptPart)
        ScriptPart->StopAllCurrentlyPlayingAudio();
}

// Both halves are needed: the script part can be sounding without the routine started here, and
// that routine can be alive between two sounds.
bool StorybookPageAudio::IsPlaying() const {
    return (_playing && !_playing->IsDeleted()) || (ScriptPart && ScriptPart->IsPlayingAudio());
}

void StorybookPageAudio::OnDeleted(Tech::Flow::Transient&) { StopAllCurrentlyPlayingAudio(); }

// The saved hierarchy state.

namespace {
// Lists the descendants depth first, each parent before its children. The root's own name is left
// out, so a grandchild is stored as "Child/Grandchild", the form that SaveState looks up from the
// root.
void Walk(Engine::Transform& node, const std::string& path, std::vector<StorybookPageState::StateData>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        auto& child = node.Child(i);
        const std::string own = path.empty() ? child.Owner().Name() : path + "/" + child.Owner().Name();
        // The node's own flag is stored, not whether it is visible through its parents, because
        // that flag is what SetActive later puts back.
        out.push_back({own, Engine::Weak<Engine::SceneObject>(&child.Owner()), child.Owner().ActiveSelf()});
        Walk(child, own, out);
    }
}
} // namespace

StorybookPageState::StorybookPageState(Engine::SceneObject& root)
    : _cachedState(std::make_shared<std::vector<StateData>>()) {
    Walk(root.GetTransform(), {}, *_cachedState);
}

// The list is shared with the master, not copied, so SaveState here points the common entries at
// the nodes under this root.
StorybookPageState::StorybookPageState(const StorybookPageState& master, Engine::SceneObject& root)
    : _cachedState(master._cachedState) {
    SaveState(root);
}

// Looks each known path up again under the given root. A path that is not found keeps its earlier
// node and flag, and nodes without an entry are not added.
void StorybookPageState::SaveState(Engine::SceneObject& root) {
    for (auto& entry : *_cachedState)
        if (auto* found = root.GetTransform().Find(entry.TransformPath)) {
            entry.SceneNode = Engine::Weak<Engine::SceneObject>(&found->Owner());
            entry.IsActive = found->Owner().ActiveSelf();
        }
}

// Puts back active flags only; positions and texts are left alone. The nodes are held weakly, so
// entries whose node is gone are passed over.
void StorybookPageState::ResetPageState() {
    for (auto& entry : *_cachedState)
        if (auto* node = entry.SceneNode.Get())
            node->SetActive(entry.IsActive);
}

// The page.

StoryBookPage::StoryBookPage(Tech::Vexel::Scope& scope, std::string bookId)
    : CloneableWrapper(scope), _name(std::move(bookId)),
      _scriptParts(std::make_shared<std::vector<Engine::Ref<Common::ScriptPart>>>()),
      _storybookPagesAudio(std::make_shared<std::vector<Engine::Ref<StorybookPageAudio>>>()) {}

// The book's name serves twice: it picks the key enumeration, and inside it the value of the same
// name. Throws when either is absent.
std::optional<AssetKey> StoryBookPage::MouldKey() const {
    const auto& type = RequireType("Client.Assets.Activities.Storybook.", _name);
    const auto value = type.ValueOf(CleanName(_name), true);
    if (!value)
        throw Engine::InvalidOperationError("Error getting enum type from storybook name: " +
                                            CleanName(_name));
    return AssetKey(Engine::EnumKey(type, *value));
}

std::string StoryBookPage::ToString() const {
    return Physical::ToString() + " " + (RightPage() ? "RightPage" : "LeftPage");
}

// The smaller of the height and width scales wins, so the spread fits both ways and keeps its
// proportions. The width leaves room for a corner button on each side, and the clamp at 0 stops a
// very narrow canvas from mirroring the page.
glm::vec3 StoryBookPage::DefaultScale() {
    using Tech::Vexel::GameCanvas;
    const glm::vec3 byHeight = GameCanvas::GetScaleAsPercentageOfCanvas(PageSpreadSize, HeightShare, true);
    const float byWidth =
        std::max(0.0f, (GameCanvas::CanvasWidth() - 2 * CornerButtonRoom) / PageSpreadSize.x);
    return glm::vec3(std::min(byHeight.x, byWidth));
}

// The page count must be set before LoadScripts runs, since it sizes the script list. Each clip
// counts as a page here; without an animator and controller PageCount stays as it was.
Tech::Flow::Routine StoryBookPage::LoadInternalPost() {
    if (_asset)
        if (auto* animator = _asset->Root().GetComponent<Engine::Animator>();
            animator && animator->Controller())
            PageCount = static_cast<int32_t>(animator->Controller()->AnimationClips().size());
    co_yield LoadScripts();
}

// Works in stages that depend on each other: the button master, then all scripts at once, then the
// media those scripts name, and last the narrations and the record button master. A book without a
// script enumeration throws at the start.
Tech::Flow::Routine StoryBookPage::LoadScripts() {
    const auto& scriptType = RequireType("Client.Assets.Activities.Storybook.JSON.", _name);
    auto& scope = GetScope();
    _pictureButtonMaster = Engine::New<Button>(scope);
    co_yield Engine::Ref<Tech::Flow::Coroutine>(scope.NewCoroutine(
        &Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(_pictureButtonMaster.Get())));
    _scriptParts->assign(static_cast<size_t>(std::max(PageCount, 0)), nullptr);
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Page scripts"));
    scope.SetDependant(barrier);
    // One place per page, so a finished load can be matched to its page whatever order the loads
    // end in.
    std::vector<Engine::Ref<Tech::Flow::Future<Engine::Ref<Common::ScriptPart>>>> loads(_scriptParts->size());
    for (size_t i = 0; i < _scriptParts->size(); ++i) {
        // Names count from 1: index 0 asks for "Page1Data". A missing name leaves this page's load
        // null, and the page gets an empty script further down.
        const auto value = scriptType.ValueOf("Page" + std::to_string(i + 1) + "Data");
        if (!value)
            continue;
        loads[i] = Common::ScriptPart::LoadDataVexel(AssetKey(Engine::EnumKey(scriptType, *value)), scope);
        Record(*barrier, loads[i]);
    }
    // With no load recorded, nothing would ever complete the barrier, so it is deleted before the
    // wait.
    barrier->DeleteIfEmpty();
    co_yield barrier;
    // What each script needs: its narration, its pictures and their words.
    auto media = Engine::New<Tech::Flow::Barrier>(std::string("Page media"));
    scope.SetDependant(media);
    for (size_t i = 0; i < _scriptParts->size(); ++i) {
        Engine::Ref<Common::ScriptPart> script;
        if (loads[i] && loads[i]->Available())
            script = loads[i]->Value();
        // A page without a script, or whose script does not read, has nothing to say or ask.
        if (!script)
            script = Engine::New<Common::ScriptPart>();
        (*_scriptParts)[i] = script;
        for (const auto& part : script->SpeechParts)
            if (part.ClipKey)
                Record(*media, Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(*part.ClipKey,
                                                                                               &scope));
        for (const auto& picture : script->PictureButtons) {
            // A picture already among the scope's assets, say from an earlier page, is not loaded
            // again. One that fails to load is simply not added.
            if (!scope.Assets.Contains(AssetKey(picture)))
                if (auto texture = LoadPicture(picture))
                    scope.Assets.Add(AssetKey(picture), texture);
            const auto sound =
                GameWorld::Learning::Assets::LearningDataAssetRetriever::PictureToSound(picture);
            if (!sound.Empty())
                Record(*media, Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(
                                   AssetKey(sound), &scope));
        }
    }
    media->DeleteIfEmpty();
    co_yield media;
    _storybookPagesAudio->clear();
    // One narration per script in the same order, even for empty scripts, because PlayInternal
    // picks it by page number.
    for (const auto& script : *_scriptParts)
        _storybookPagesAudio->push_back(Engine::New<StorybookPageAudio>(scope, script));
    _recordButtonMaster = Engine::New<Common::UI::RecordButton>(scope);
    co_yield Engine::Ref<Tech::Flow::Coroutine>(scope.NewCoroutine(
        &Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(_recordButtonMaster.Get())));
}

void StoryBookPage::PostInstantiate() { BindLayout(); }

// Can be called repeatedly: it binds once, and does nothing until there is a scene node.
// Initialize calls it again in case the node was not there at instantiation.
void StoryBookPage::BindLayout() {
    if (_layout || !HasSceneNode())
        return;
    _layout.emplace(SceneNode());
}

// Even numbers, and -1, make a new spread; an odd number reuses the last one made. Spawn(4)
// clones, and Spawn(5) then returns the same object initialized for page 5. If that spread is
// gone, the odd page gets a clone of its own.
Engine::Ref<StoryBookPage> StoryBookPage::Spawn(int32_t pageNumber) {
    Engine::Ref<StoryBookPage> page;
    // -1 is excluded by name because -1 % 2 is -1 in C++, which would pass the odd test and reuse
    // a spread.
    if (pageNumber != -1 && pageNumber % 2 != 0)
        page = _leftPage.Lock();
    if (!page) {
        page = CloneInstantiate<StoryBookPage>();
        page->SetSceneNodeName(page->SceneNodeName() + "_" + std::to_string(pageNumber));
        _leftPage = Engine::Weak<StoryBookPage>(page.Get());
        // The state is saved straight after cloning, before Initialize poses the animator, so a
        // reset returns to the spread's untouched flags.
        page->_pageState = std::make_shared<StorybookPageState>(page->SceneNode());
    }
    page->Initialize(pageNumber);
    return page;
}

// Runs once for each page number a spread shows, so it must cope with texts, buttons and positions
// left by the page before.
void StoryBookPage::Initialize(int32_t pageNumber) {
    PageNumber = pageNumber;
    SetLocalScale(DefaultScale());
    BindLayout();
    auto* left = _layout ? _layout->LeftText.Get() : nullptr;
    auto* right = _layout ? _layout->RightText.Get() : nullptr;
    // The first call records where the texts belong. Later calls restore from that record, since
    // PlayInternal raises a text to make room for pictures and would otherwise raise it further
    // each time.
    if (!_cachedLeftTextPosition || !_cachedRightTextPosition) {
        _cachedLeftTextPosition = left ? left->Owner().GetTransform().LocalPosition() : glm::vec3(0);
        _cachedRightTextPosition = right ? right->Owner().GetTransform().LocalPosition() : glm::vec3(0);
    } else {
        if (right)
            right->Owner().GetTransform().SetLocalPosition(*_cachedRightTextPosition);
        // When the right page starts, the left text stays where its own page put it.
        if (left && !RightPage())
            left->Owner().GetTransform().SetLocalPosition(*_cachedLeftTextPosition);
    }
    // Only a fresh spread is cleared. Going on to the right page keeps the left page's text and
    // buttons in place.
    if (IsOnTitlePage() || LeftPage()) {
        if (left)
            left->SetText("");
        if (right)
            right->SetText("");
        ClearButtons();
        if (LeftPage())
            PlayFirstFrame(false);
        // A new spread's animator first poses the frame after next, once it has started; the
        // spread takes its first frame now, so that a capture of it shows its own pictures.
        if (auto* animator = Animator())
            animator->Advance(0);
    }
}

// Returns null outside the list, negative numbers included; PlayInternal then plays the page with
// an empty script.
Engine::Ref<Common::ScriptPart> StoryBookPage::ScriptFor(int32_t pageNumber) const {
    if (pageNumber < 0 || pageNumber >= static_cast<int32_t>(_scriptParts->size()))
        return nullptr;
    return (*_scriptParts)[static_cast<size_t>(pageNumber)];
}

Engine::UI::UIText* StoryBookPage::PageText() const {
    if (!_layout)
        return nullptr;
    return RightPage() ? _layout->RightText.Get() : _layout->LeftText.Get();
}

void StoryBookPage::SetActive(bool active) {
    // The buttons may have been moved under another parent, where they no longer follow this
    // page's node, so they are switched one by one.
    Physical::SetActive(active);
    for (auto& button : _buttons)
        if (button && !button->IsDeleted())
            button->SetActive(active);
}

void StoryBookPage::ClearButtons() {
    // The member is emptied before the first Delete, so nothing that runs during the deletions
    // finds a button half gone in the list.
    for (auto& button : std::exchange(_buttons, {}))
        if (button && !button->IsDeleted())
            button->Delete();
}

void StoryBookPage::ResetPageState() {
    if (_pageState)
        _pageState->ResetPageState();
}

// Held weakly: with no parent set, or once it is gone, picture buttons stay beside the page's
// text. Set it before Play, as buttons already made are not moved.
void StoryBookPage::SetInteractiveButtonsParent(Engine::SceneObject* parent) {
    _interactiveObjectParent = Engine::Weak<Engine::SceneObject>(parent);
}

Engine::AnimationClip* StoryBookPage::GetAnimationClip(bool doTitlePage) const {
    // Page number 0 looks for the clip "Page1", the same shift by one as in the script names.
    const std::string name = doTitlePage ? "TitlePage" : "Page" + std::to_string(PageNumber + 1);
    auto* animator = Animator();
    if (animator && animator->Controller())
        for (const auto& clip : animator->Controller()->AnimationClips())
            if (clip && clip->Name() == name)
                return clip.Get();
    // A page goes on without its motion rather than waiting for one that will not come.
    Tech::General::Log::Error("We seem to be missing the storybook animation called " + name);
    return nullptr;
}

void StoryBookPage::PlayFirstFrame(bool doTitlePage) {
    if (doTitlePage)
        return;
    auto* animator = Animator();
    auto* clip = GetAnimationClip(false);
    if (!animator || !clip)
        return;
    // Speed 0 holds the clip at its start. It stays frozen until PlayClip sets the speed back to
    // 1.
    animator->SetSpeed(0);
    animator->Play(clip->Name(), 0, 0);
}

void StoryBookPage::SetToFirstFrame() { PlayFirstFrame(IsOnTitlePage()); }

int32_t StoryBookPage::PlayClip() {
    auto* animator = Animator();
    auto* clip = GetAnimationClip(IsOnTitlePage());
    if (!animator || !clip)
        return 0;
    animator->SetSpeed(1);
    // Without looping the clip rests on its end while the page waits for an answer.
    clip->SetLooping(false);
    animator->Play(clip->Name(), 0, 0);
    const double ms = std::floor(static_cast<double>(clip->Length()) * 1000.0);
    // The clamp keeps the conversion in range, as casting a double too large for an int is
    // undefined.
    return static_cast<int32_t>(std::clamp(ms, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool StoryBookPage::IsPlaying() const {
    return _playAnimationTransient && !_playAnimationTransient->IsDeleted();
}

// The caller waits on the returned transient, which PlayInternal deletes when the page is over.
// The routine depends on it, so deleting it early also stops the page. It has to exist before the
// routine starts, because the routine takes its own reference first.
Engine::Ref<Tech::Flow::Transient> StoryBookPage::Play(Engine::Ref<StorybookTutorial> tutorial) {
    _playAnimationTransient = SetDependant(Engine::New<Tech::Flow::Transient>("Play Animation Transient"));
    auto routine = NewCoroutine(&StoryBookPage::PlayInternal, this, tutorial);
    _playAnimationTransient->SetDependant(routine);
    return _playAnimationTransient;
}

Tech::Flow::Routine StoryBookPage::PlayInternal(Engine::Ref<StorybookTutorial> tutorial) {
    // A later Play replaces the member, so the routine keeps its own reference and ends only the
    // playback it belongs to.
    auto playing = _playAnimationTransient;
    if (IsOnTitlePage()) {
        co_yield PlayClip();
        co_yield EndOfPageWaitTime;
        if (playing && !playing->IsDeleted())
            playing->Delete();
        co_return;
    }
    // The clip starts before the text and narration are prepared; its length goes into the timer
    // further down.
    const int32_t length = PlayClip();
    auto script = ScriptFor(PageNumber);
    if (!script)
        script = Engine::New<Common::ScriptPart>();
    Engine::Ref<StorybookPageAudio> audio;
    if (PageNumber < static_cast<int32_t>(_storybookPagesAudio->size()))
        audio = (*_storybookPagesAudio)[static_cast<size_t>(PageNumber)];
    glm::vec3 centre(0);
    if (auto* text = PageText()) {
        auto& transform = text->Owner().GetTransform();
        // The unraised text position is kept because the buttons are placed from it. With no text
        // it stays at the origin.
        centre = transform.LocalPosition();
        text->SetText(script->Text);
        if (!script->PictureButtons.empty())
            transform.SetLocalPosition(centre + glm::vec3(0, TextPushUp * Button::PageUnit, 0));
    }
    // The clip and the narration run together; the page goes on when both are over.
    auto both = Engine::New<Tech::Flow::Barrier>(std::string("Page clip and narration"));
    GetScope().SetDependant(both);
    // The timer stands in for the clip. A missing clip gives length 0, which leaves only the
    // narration to wait for.
    both->Add(GetScope().SetDependant(Engine::New<Tech::Flow::Timer>(length)));
    if (audio)
        both->Add(Engine::Ref<Tech::Flow::Transient>(GetScope().NewCoroutine(
            &StorybookPageAudio::Play, audio.Get(), Engine::Ref<Tech::Vexel::Scope>(&GetScope()))));
    co_yield both;
    co_yield nullptr;
    // A finished page waits behind the menu before it asks for anything.
    while (auto activity = Engine::Cast<ActivityMainLoop>(Engine::Ref<Tech::Vexel::Scope>(&GetScope()))) {
        // The sequence is looked up again on every pass, so the wait also ends if the activity or
        // its sequence goes away while suspended.
        auto* sequence = activity->ActivitySequence.Get();
        if (!sequence || !sequence->IsSuspended)
            break;
        co_yield nullptr;
    }
    // Buttons appear only after the clip and narration. On a page with speech answers they are
    // shown too, but the spoken answer is what the page waits for.
    if (!script->PictureButtons.empty())
        CreatePictureButtons(*script, centre);
    if (!script->SpeechAnswers.empty()) {
        co_yield WaitForSpeech(script->SpeechAnswers, tutorial);
        co_yield EndOfPageWaitTime;
    } else if (!script->PictureButtons.empty()) {
        // With no right answer in the script, any press will do.
        co_yield WaitForButtonChoice(script->ButtonAnswer());
        co_yield EndOfPageWaitTime;
    } else {
        co_yield EndOfPageWaitTime;
    }
    // The transient may already have been deleted from outside, hence the check.
    if (playing && !playing->IsDeleted())
        playing->Delete();
}

void StoryBookPage::CreatePictureButtons(const Common::ScriptPart& scriptPart, glm::vec3 centre) {
    if (!_pictureButtonMaster || !_pictureButtonMaster->IsLoaded())
        return;
    // A copy is shuffled, so the script keeps its order for the next time the page is played.
    auto pictures = scriptPart.PictureButtons;
    Tech::General::Rand::RandomizeOrder(pictures);
    const auto correct = scriptPart.ButtonAnswer();
    const auto count = static_cast<int32_t>(pictures.size());
    const bool speech = !scriptPart.SpeechAnswers.empty();
    // The centre is a local position under the text's parent, so the buttons must start under that
    // same parent to line up with it.
    auto* textParent = PageText() ? PageText()->Owner().GetTransform().Parent() : &SceneNode().GetTransform();
    for (int32_t i = 0; i < count; ++i) {
        auto button = _pictureButtonMaster->CloneInstantiate<Button>();
        // Placed in the page's space, then handed to the buttons' layer in front of the pages.
        button->SetParent(textParent->Owner(), false);
        button->Initialize(pictures[static_cast<size_t>(i)], correct, i, count, centre, speech);
        if (auto* parent = _interactiveObjectParent.Get())
            button->SetParent(*parent, true);
        button->Clicked.Add(this, [this](Button& pressed) { ButtonClick(pressed); });
        _buttons.push_back(button);
    }
}

void StoryBookPage::ButtonClick(Button& button) {
    // A press counts only while WaitForButtonChoice has an open request. Presses on a speech page,
    // or after the right answer, change nothing here.
    if (_pressedButton && !_pressedButton->IsDeleted())
        _pressedButton->SetValue(Engine::Ref<Button>(&button));
}

// Each press uses up one future. If the answer is A and the child presses B, then A, the first
// round reads B and opens a new future, and the second reads A and returns.
Tech::Flow::Routine StoryBookPage::WaitForButtonChoice(std::optional<Engine::EnumKey> correctAnswer) {
    while (true) {
        _pressedButton = SetDependant(Engine::New<Tech::Flow::Future<Engine::Ref<Button>>>());
        co_yield _pressedButton;
        // A future that ended without a value means the wait was cut short, so the routine leaves
        // instead of asking again.
        if (!_pressedButton->Available())
            co_return;
        const auto pressed = _pressedButton->Value();
        // A wrong picture says its word and the page waits for another.
        if (!correctAnswer || (pressed && pressed->Picture == *correctAnswer)) {
            // This pause comes on top of the one PlayInternal makes after this routine returns.
            co_yield EndOfPageWaitTime;
            co_return;
        }
    }
}

// The answers are taken by value because the routine is suspended between tries and needs its own
// copy. Success and running out of tries end alike: nothing is reported, and the page goes on.
Tech::Flow::Routine StoryBookPage::WaitForSpeech(std::vector<std::string> answers,
                                                 Engine::Ref<StorybookTutorial> tutorial) {
    if (!_recordButtonMaster || !_recordButtonMaster->IsLoaded() || answers.empty())
        co_return;
    // Where nothing can listen (the shared screen of a classroom), the class answers aloud
    // and the page goes on.
    if (!Tech::Speech::Recognition::Recognizer())
        co_return;
    _recordButton = _recordButtonMaster->CloneInstantiate<Common::UI::RecordButton>();
    if (auto* parent = _interactiveObjectParent.Get())
        _recordButton->SetParent(*parent, false);
    // The button may sit outside the scaled page, so its position is multiplied by the page's
    // scale. That scale is uniform, so x stands for every axis.
    _recordButton->SetLocalPosition(RecordButtonPosition * DefaultScale().x);
    _recordButton->SceneNode().GetTransform().SetLocalScale(glm::vec3(RecordButtonScale));
    // The hint hand shows the child the button to hold.
    if (tutorial && tutorial->HasSceneNode()) {
        tutorial->SetPosition(_recordButton->Position());
        tutorial->SceneNode().SetAsLastSibling();
    }
    auto words = std::make_shared<std::vector<std::string>>(answers);
    _spokenTries = 0;
    while (_spokenTries < MaxNumVoiceRecAttempts) {
        if (tutorial && !tutorial->IsDeleted())
            tutorial->StartTimer(StorybookTutorial::TutorialAnim::ButtonTap);
        // The button is set up anew for each try, with the first answer passed singly and the full
        // list beside it.
        _recordButton->Initialize(answers.front(), words);
        // A new future for each try, as the last one already holds its value. The handler shares
        // ownership of it, so a late call still finds a valid object.
        auto heard = SetDependant(Engine::New<Tech::Flow::Future<bool>>());
        _recordButton->FinishedListening.Add(this, [heard](const Common::UI::RecordButton::Results&) {
            if (!heard->IsDeleted())
                heard->SetValue(true);
        });
        co_yield heard;
        if (tutorial && !tutorial->IsDeleted())
            tutorial->StopTimer();
        // Any one of the accepted answers is enough. The verdict is asked of the button here,
        // since the handler only signals that listening has ended.
        const bool said = std::any_of(answers.begin(), answers.end(), [this](const std::string& answer) {
            return _recordButton->DidYouSay(answer);
        });
        // Must come before the next try, which subscribes again; otherwise handlers from earlier
        // tries would pile up.
        _recordButton->ClearSubscription();
        ++_spokenTries;
        if (said)
            break;
    }
    // The member is cleared before the button is deleted, so it never refers to a deleted button.
    if (auto button = std::exchange(_recordButton, nullptr); button && !button->IsDeleted())
        button->Delete();
}

} // namespace Client::Activities::Storybook

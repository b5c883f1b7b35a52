/*
 * Holds the things alphabet phonics puts on the screen: the letter panel and its buttons, the
 * Previous and Next buttons, the big letter, the word text and the picture or child beside it.
 * Most are masters that get cloned: a copy takes over the content set on its master, and
 * `PostInstantiate` then builds its layout from its own scene node, so content has to be set
 * before cloning unless a setter can write to the layout later. The word text ends with its
 * animation, and things tied to it by `DependsOn` end as well. The last chosen letter outlives a
 * run in the activity memory.
 */
#include "activities/alphabetphonics/AlphabetPhonicsPhysicals.h"

#include "activities/ActivityRun.h"

#include "activities/common/DigitalActivitiesUtil.h"

#include "SoundKeys.h"
#include "animations/Activities/AlphabetPhonics/Physicals/Internals/Animation/LetterAnimator.h"
#include "animations/Activities/AlphabetPhonics/Physicals/Internals/Animation/VocabText.h"
#include "assets/Activities.h"
#include "layouts/SmallActivities.h"

#include "app/animation/AnimationUtility.h"
#include "app/services/Layers.h"
#include "app/widgets/EventRelays.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "audio/FMODEvent.h"
#include "curriculum/CurriculumLocale.h"
#include "localisation/Strings.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2D.h"

#include "world/actors/ActorController.h"
#include "world/actors/StudentHat.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Client::Activities::AlphabetPhonics {

using Tech::Flow::Routine;
using Tech::General::Rand;
using Keys = Client::Assets::Activities::AlphabetPhonics_::UIs;
using PhysicalKeys = Client::Assets::Activities::AlphabetPhonics_::Physicals;
using LetterAnimations = Client::Animations::Activities::AlphabetPhonics::Physicals::Internals::Animation::
    LetterAnimator::LetterAnimatorAnimations;
using TextAnimations = Client::Animations::Activities::AlphabetPhonics::Physicals::Internals::Animation::
    VocabText::VocabTextAnimations;
using UkSounds = Client::FMOD::Banks::FoundationPhonics_UK::vo::Activities::FoundationPhonics_UK;
using UsSounds = Client::FMOD::Banks::FoundationPhonics_US::vo::Activities::FoundationPhonics_US;

namespace {

// Keeps the low seven bits, so ASCII characters come through unchanged as one byte; the letters
// used here are all in that range.
std::string Utf8(char16_t c) { return std::string(1, static_cast<char>(c & 0x7F)); }

// Shifts A to Z by the distance between the cases, so u'B' becomes u'b'; every other character is
// returned as it is.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

/// "#RRGGBB" of a colour.
std::string HexOf(Engine::Color colour) {
    // Adding a half rounds to the nearest step: 0.5 gives 127.5, then 128, written as 80.
    auto channel = [](float value) { return static_cast<int>(value * 255.0f + 0.5f); };
    // One hash, six digits and the terminator fill the eight bytes exactly for channels from 0 to
    // 1.
    char text[8];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", channel(colour.r), channel(colour.g),
                  channel(colour.b));
    return text;
}

/// What alphabet phonics keeps from one run to the next: the last letter chosen.
struct AlphabetPhonicsMemory {
    char16_t PreviousLetter = u'A';
};

// Returns a reference into the memory, so assigning to the call's result stores the letter:
// `Choose` writes it and the next panel reads it to preselect a button. Until a choice is made it
// is u'A'.
char16_t& PreviousLetter() { return ActivityMemory::Of<AlphabetPhonicsMemory>().PreviousLetter; }

} // namespace

// `vocab` is looked at first and makes `intro` irrelevant; with both false the closing narration
// is taken. A teaching culture other than British or American English throws, and since the
// activity and `LetterText` call this while being constructed, they cannot be made under such a
// culture.
Engine::Ref<Tech::FMOD::FMODEvent> MakeNarration(Tech::Vexel::Scope& scope, bool vocab, bool intro,
                                                 bool fadeOut) {
    using Orvane::Curriculum::Data::TeachingCulture;
    const auto culture = Orvane::Curriculum::Data::CurriculumLocale::CurrentTeachingCulture();
    Engine::EnumKey key;
    if (culture == TeachingCulture::EnglishUk)
        key = Client::FMOD::SoundKey(vocab   ? UkSounds::VocabItems
                                     : intro ? UkSounds::LetterIntro
                                             : UkSounds::LetterOutro);
    else if (culture == TeachingCulture::EnglishUs)
        key = Client::FMOD::SoundKey(vocab   ? UsSounds::VocabItems
                                     : intro ? UsSounds::LetterIntro
                                             : UsSounds::LetterOutro);
    else
        throw Engine::InvalidOperationError("Unsupported Teaching Culture: " + Engine::EnumName(culture));
    return Engine::New<Tech::FMOD::FMODEvent>(key, &scope, false, false, fadeOut);
}

AlphabetButton::AlphabetButton(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The letter is copied but the layout is not, because a layout refers to one instance's scene
// node; the clone makes its own in `PostInstantiate`.
AlphabetButton::AlphabetButton(const AlphabetButton& other)
    : CloneableWrapper(other), _alphabet(other._alphabet) {}
AlphabetButton::~AlphabetButton() = default;

std::optional<Tech::Vexel::Assets::AssetKey> AlphabetButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::AlphabetButton);
}

void AlphabetButton::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
}

// Shows the letter in both cases, "Aa" for u'A'. Before instantiation only the field is set and no
// text is written, so the panel calls this on the finished clone.
void AlphabetButton::SetAlphabet(char16_t letter) {
    _alphabet = letter;
    if (auto* text = _layout ? _layout->TextGlyphmeshUGUI.Get() : nullptr)
        text->SetText(Utf8(letter) + Utf8(Lower(letter)));
}

void AlphabetButton::SetColor(Engine::Color colour) {
    if (auto* text = _layout ? _layout->TextGlyphmeshUGUI.Get() : nullptr)
        text->SetColor(colour);
}

// Null until the button is instantiated, which is why the callers test it.
Engine::UI::Toggle* AlphabetButton::Toggle() const {
    return _layout ? _layout->AlphabetButtonToggle.Get() : nullptr;
}

// The palette is fetched once here and copied to clones; each button later draws its colour from
// it at random.
AlphabetSelectionUI::AlphabetSelectionUI(Tech::Vexel::Scope& scope, Engine::Ref<AlphabetButton> buttonMaster)
    : CloneableWrapper(scope), _buttonMaster(std::move(buttonMaster)),
      _colors(::Client::Activities::Common::DigitalActivitiesUtil::MakeColourPallete()) {}
AlphabetSelectionUI::AlphabetSelectionUI(const AlphabetSelectionUI& other)
    : CloneableWrapper(other), _buttonMaster(other._buttonMaster), _colors(other._colors) {}
AlphabetSelectionUI::~AlphabetSelectionUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> AlphabetSelectionUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::AlphabetSelectionUI);
}

// Fills the panel: the title and the confirm button first, then the letter buttons in place of
// whatever the mould holds in its overview. Without an overview or a button master it stops after
// the first part, and `Choose` then finds nothing to pick.
void AlphabetSelectionUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* title = _layout->TitleTeacherDashboardText.Get())
        title->SetText(Client::Strings::Curriculum::Selection::PhonicsTitle());
    if (auto* button = _layout->ButtonTeacherDashboardButton.Get())
        button->OnClick.Add(this, [this] { Choose(); });
    auto* overview = _layout->OverviewRectTransform.Get();
    auto* group = _layout->OverviewToggleGroup.Get();
    if (!overview || !_buttonMaster)
        return;
    auto& container = overview->Owner();
    // The children are listed first, so that destroying them cannot disturb the container's list
    // while it is being walked.
    std::vector<Engine::SceneObject*> children;
    for (const auto& child : container.Children())
        children.push_back(child.Get());
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        Engine::SceneObject::Destroy(**it);
    _buttons.clear();
    for (char letter : AlphabetPhonicsHelper::Alphabets) {
        // Cloning instantiates the button at once, so its layout exists when the letter, the
        // colour and the toggle are set below.
        auto button = _buttonMaster->CloneInstantiate<AlphabetButton>();
        button->SetAlphabet(static_cast<char16_t>(letter));
        if (!_colors.empty())
            button->SetColor(Rand::RandomItem(_colors));
        if (auto* toggle = button->Toggle()) {
            toggle->SetGroup(group);
            // Clears whatever state the mould's toggle has without telling listeners; the one
            // button to be on is chosen after all of them stand in the group.
            toggle->SetIsOnWithoutNotify(false);
        }
        button->SetParent(container, true);
        _buttons.push_back(button);
    }
    // Preselects the last letter chosen, so confirming without touching anything repeats it. This
    // waits until every toggle has its group and starting state.
    for (auto& button : _buttons)
        if (button->Alphabet() == PreviousLetter())
            if (auto* toggle = button->Toggle())
                toggle->SetIsOn(true);
}

// Takes the first button whose toggle is on. With none on, nothing happens and the panel stays
// open.
void AlphabetSelectionUI::Choose() {
    for (auto& button : _buttons)
        if (auto* toggle = button->Toggle(); toggle && toggle->IsOn()) {
            PreviousLetter() = button->Alphabet();
            // Listeners run before the panel is deleted, because the activity waits for that
            // deletion and expects its steps to be ready by then.
            Selected.Raise(button->Alphabet());
            // A listener may already have deleted the panel.
            if (!IsDeleted())
                Delete();
            // Leaves at once, as the loop must not go on over the buttons of a deleted panel.
            return;
        }
}

NavigationUI::NavigationUI(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The step state goes along with the clone, while the layout and the click handlers are made
// afresh for it.
NavigationUI::NavigationUI(const NavigationUI& other) : CloneableWrapper(other), State(other.State) {}
NavigationUI::~NavigationUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> NavigationUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::NavigationUI);
}

void NavigationUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* previous = _layout->PrevButtonButton.Get())
        previous->OnClick.Add(this, [this] { IndexIntervene(-1); });
    if (auto* next = _layout->NextButtonButton.Get())
        next->OnClick.Add(this, [this] { IndexIntervene(1); });
    // Brings the new buttons in line with a length set before instantiation, when `UpdateButtons`
    // had no layout to work on.
    UpdateButtons();
}

void NavigationUI::SetLength(int32_t length, int32_t currentIndex) {
    State.SetLength(length, currentIndex);
    UpdateButtons();
}

// Handles a press, with -1 for Previous and 1 for Next. A direction the state does not allow is
// ignored, so listeners hear only of permitted moves.
void NavigationUI::IndexIntervene(int32_t change) {
    if ((change < 0 && !State.PreviousInteractable()) || (change > 0 && !State.NextInteractable()))
        return;
    const int32_t previous = State.IndexIntervene(change);
    // The state has already moved when this is raised: listeners get the index that was left and
    // the one now current, and the buttons are refreshed after they have reacted.
    IndexIntervened.Raise(previous, State.Index);
    UpdateButtons();
}

// The ordinary advance at the end of a step. It does not raise `IndexIntervened`, so no cleanup
// runs and no coroutine is deleted.
void NavigationUI::IndexNext() {
    State.IndexNext();
    UpdateButtons();
}

void NavigationUI::UpdateButtons() {
    if (!_layout)
        return;
    if (auto* previous = _layout->PrevButtonButton.Get())
        previous->SetInteractable(State.PreviousInteractable());
    if (auto* next = _layout->NextButtonButton.Get())
        next->SetInteractable(State.NextInteractable());
}

// Shown here means that the button can be pressed; its visibility is not looked at. Before
// instantiation the answer is false.
bool NavigationUI::PreviousShown() const {
    auto* button = _layout ? _layout->PrevButtonButton.Get() : nullptr;
    return button && button->Interactable();
}

bool NavigationUI::NextShown() const {
    auto* button = _layout ? _layout->NextButtonButton.Get() : nullptr;
    return button && button->Interactable();
}

// Both narrations are made up front in the given scope and are asked to fade out; the flags select
// the introduction for the first and the closing for the second.
LetterText::LetterText(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _introNarrative(MakeNarration(scope, false, true, true)),
      _outroNarrative(MakeNarration(scope, false, false, true)) {}
// A clone shares the two narration events with its source, so stopping them through one stops them
// for both.
LetterText::LetterText(const LetterText& other)
    : CloneableWrapper(other), _letter(other._letter), _introNarrative(other._introNarrative),
      _outroNarrative(other._outroNarrative) {}
LetterText::~LetterText() = default;

std::optional<Tech::Vexel::Assets::AssetKey> LetterText::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(PhysicalKeys::Letter);
}

void LetterText::PostInstantiate() {
    Physical::PostInstantiate();
    // Moves the whole object onto the interact layer, as the word, the picture and the child do
    // with theirs.
    Tech::Vexel::Physical2D::ChangeAllLayersTo(SceneNode(), Tech::Vexel::Physical2D::InteractLayer());
    _layout = std::make_shared<Layout>(SceneNode());
    // The glyphs are written only here, from the letter held at this moment, which is why the
    // letter has to be set before instantiation.
    if (auto* upper = _layout->UpperGlyphmesh.Get())
        upper->SetText(Utf8(_letter));
    if (auto* lower = _layout->LowerGlyphmesh.Get())
        lower->SetText(Utf8(Lower(_letter)));
}

Routine LetterText::Intro() { return Present(_introNarrative, true); }
Routine LetterText::Outro() { return Present(_outroNarrative, false); }

Routine LetterText::Present(Engine::Ref<Tech::FMOD::FMODEvent> narration, bool intro) {
    auto* animator = HasSceneNode() ? SceneNode().GetComponent<Engine::Animator>() : nullptr;
    if (narration && !narration->IsDeleted()) {
        // The parameter tells the event which letter to speak, so it is set before playing.
        narration->SetFloat("AlphabetLetter",
                            static_cast<float>(AlphabetPhonicsHelper::GetAlphabetParamValue(_letter)));
        narration->Play();
    }
    // Without a scene node or an animator there is nothing to wait for, and the step ends at once
    // while the narration plays on.
    if (!animator)
        co_return;
    const auto& state = intro ? LetterAnimations::Intro : LetterAnimations::Outro;
    // An introduction that is already the current state is left running instead of being started
    // again. The closing is always started from its beginning, as is an introduction replayed
    // after `Reset` put the animator into the hidden state.
    if (!(intro && AnimationUtility::CurrentStateIs(*animator, state, 0)))
        AnimationUtility::Play(*animator, state, 0, 0.0f);
    // The step's length is that of the animation; the end of the narration is not waited for.
    co_yield AnimationUtility::WaitWhileAnimStateFadesInOrIs(*animator, *this, state);
}

// Serves as cleanup for both the introduction and the closing, so it stops whichever narration is
// playing. The object itself stays, only hidden, because a later step or a step back uses it
// again.
void LetterText::Reset() {
    for (auto& narration : {_introNarrative, _outroNarrative})
        if (narration && !narration->IsDeleted() && narration->IsPlaying())
            narration->StopEvent();
    if (auto* animator = HasSceneNode() ? SceneNode().GetComponent<Engine::Animator>() : nullptr)
        AnimationUtility::Play(*animator, LetterAnimations::Hidden, 0, 0.0f);
}

// Reads the animator's state, so it is false before instantiation and after `Reset` has taken
// effect.
bool LetterText::Showing() const {
    auto* animator = HasSceneNode() ? SceneNode().GetComponent<Engine::Animator>() : nullptr;
    return animator && !AnimationUtility::CurrentStateIs(*animator, LetterAnimations::Hidden, 0);
}

VocabText::VocabText(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The word and its focus are what the master passes on: the activity sets them there and each
// clone lays them out for itself.
VocabText::VocabText(const VocabText& other)
    : CloneableWrapper(other), _text(other._text), _focusLetterIndex(other._focusLetterIndex) {}
VocabText::~VocabText() = default;

std::optional<Tech::Vexel::Assets::AssetKey> VocabText::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(PhysicalKeys::VocabText);
}

void VocabText::SetText(const std::string& text, int32_t focusLetterIndex) {
    _text = text;
    // Lowers byte by byte, which keeps the length and so the meaning of the focus index. The
    // parameter is an unsigned char because `tolower` is undefined for negative values other than
    // EOF.
    std::transform(_text.begin(), _text.end(), _text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    _focusLetterIndex = focusLetterIndex;
}

// In "cat" index 0 is Left, 1 is Middle and 2 is Right. A one-letter word is Left, as the start is
// tested first.
VocabText::FocusPart VocabText::Focus() const {
    if (_focusLetterIndex == 0)
        return FocusPart::Left;
    if (_focusLetterIndex == static_cast<int32_t>(_text.size()) - 1)
        return FocusPart::Right;
    return FocusPart::Middle;
}

std::string VocabText::Shown() const {
    auto* full = _layout ? _layout->FullGlyphmesh.Get() : nullptr;
    return full ? full->GetText() : std::string();
}

void VocabText::PostInstantiate() {
    Physical::PostInstantiate();
    Tech::Vexel::Physical2D::ChangeAllLayersTo(SceneNode(), Tech::Vexel::Physical2D::InteractLayer());
    _layout = std::make_shared<Layout>(SceneNode());
    // Splits the word around the focused letter and colours it through hex values; the parts go to
    // separate glyphs, and the joined text goes to the full one that `Shown` reads.
    const auto texts =
        MakeFocusTexts(_text, _focusLetterIndex, HexOf(AlphabetPhonicsActivitySettings::NormalLetterColor),
                       HexOf(AlphabetPhonicsActivitySettings::FocusedLetterColor));
    if (auto* left = _layout->LetterLeftGlyphmesh.Get())
        left->SetText(texts.Left);
    if (auto* middle = _layout->LetterMiddleGlyphmesh.Get())
        middle->SetText(texts.Middle);
    if (auto* right = _layout->LetterRightGlyphmesh.Get())
        right->SetText(texts.Right);
    if (auto* full = _layout->FullGlyphmesh.Get())
        full->SetText(texts.Full());
    if (auto* relay = _layout->VocabTextAnimationEventTrigger.Get()) {
        // The relay keeps its listeners, so they hold the text weakly and do nothing once it has
        // been deleted.
        Engine::Weak<VocabText> self(this);
        relay->AddEventTriggerListener("phoneme", [self](const std::string&) {
            auto* text = self.Get();
            // An index outside the word raises no phoneme event, which also protects the lookup
            // below.
            if (!text || text->IsDeleted() || text->_focusLetterIndex < 0 ||
                text->_focusLetterIndex >= static_cast<int32_t>(text->_text.size()))
                return;
            // Going through unsigned char keeps a byte above 127 from being sign-extended when
            // widened. The letter raised is lower case, as the stored word is: "apple" with index
            // 0 gives u'a'.
            text->PhonemeEventReached.Raise(static_cast<char16_t>(
                static_cast<unsigned char>(text->_text[static_cast<size_t>(text->_focusLetterIndex)])));
        });
        relay->AddEventTriggerListener("vocab", [self](const std::string&) {
            if (auto* text = self.Get(); text && !text->IsDeleted())
                text->VocabEventReached.Raise(text->_text);
        });
    }
    auto* animator = SceneNode().GetComponent<Engine::Animator>();
    // With no animator the text does not end by itself and stays until something else deletes it,
    // such as the activity's `ResetVocab`.
    if (!animator)
        return;
    // There are two animations for three places, so a middle letter uses the left one: "cat" with
    // index 1 plays left-focused, with index 2 right-focused.
    const bool right = _focusLetterIndex != 0 && Focus() == FocusPart::Right;
    const auto& state = right ? TextAnimations::VocabTextRightFocused : TextAnimations::VocabTextLeftFocused;
    // The text (and with it the picture) goes when the animator leaves the focus.
    DependsOn(AnimationUtility::NewAnimation(*animator, *this, state, 0.2f).Get());
}

// The key names the word whose picture this is; copies carry it along.
VocabPhysical::VocabPhysical(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey key)
    : CloneableWrapper(scope), _key(std::move(key)) {}
VocabPhysical::VocabPhysical(const VocabPhysical& other) : CloneableWrapper(other), _key(other._key) {}
VocabPhysical::~VocabPhysical() = default;

void VocabPhysical::PostInstantiate() {
    Physical::PostInstantiate();
    Tech::Vexel::Physical2D::ChangeAllLayersTo(SceneNode(), Tech::Vexel::Physical2D::InteractLayer());
    auto* animator = SceneNode().GetComponent<Engine::Animator>();
    // Without an animator the picture has no end of its own and goes when the activity deletes it
    // or when the text it was tied to ends.
    if (!animator)
        return;
    // The picture removes itself when its presentation ends.
    static const Client::Animation Present{"Present"};
    DependsOn(AnimationUtility::WaitWhileAnimStateFadesInOrIs(*animator, *this, Present).Get());
}

VocabKid::VocabKid(Tech::Vexel::Scope& scope, Physicals::StudentCustomSO description,
                   Engine::Transform& spawnTransform)
    : CloneableWrapper(scope, std::move(description)), _spawnTransform(&spawnTransform) {}
VocabKid::VocabKid(const VocabKid& other) = default;
VocabKid::~VocabKid() = default;

// Tries to make a dressed child from the text under the word's key. The future is given a value in
// every outcome unless it was deleted first: the child, or null when there is no usable
// description, which the caller takes as a sign to show the picture.
Engine::Ref<Tech::Flow::Future<Engine::Ref<VocabKid>>>
VocabKid::TryCreate(Tech::Vexel::Scope& scope, const Tech::Vexel::Assets::AssetKey& key,
                    Engine::Transform& spawnTransform) {
    auto future = Engine::New<Tech::Flow::Future<Engine::Ref<VocabKid>>>(std::string("Vocab kid"));
    // The scope and the place are held weakly, because either may be gone by the time the load
    // ends.
    Engine::Weak<Tech::Vexel::Scope> owner(&scope);
    Engine::Weak<Engine::Transform> spawn(&spawnTransform);
    Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::TextAsset>>> load;
    try {
        // A word's description is the text under its key; a key with only a picture has none.
        load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(key, &scope);
    } catch (const std::exception&) {
        // A load that throws straight away is answered like one that fails later, with a null
        // child, so the caller needs just one path.
        future->SetValue(nullptr);
        return future;
    }
    // A load that fails ends without a value, and the word is shown by its picture.
    load->Deleted.Add([future, owner, spawn](Tech::Flow::Transient& ended) {
        if (future->IsDeleted())
            return;
        // The cast holds because this handler is added to `load` alone, which has exactly this
        // type.
        const auto& text = static_cast<Tech::Flow::Future<Engine::Ref<Engine::TextAsset>>&>(ended);
        Engine::Ref<VocabKid> kid;
        auto* scope = owner.Get();
        auto* at = spawn.Get();
        // A child is made only if the text arrived and both the scope and the place still exist;
        // otherwise `kid` stays null.
        if (text.Available() && text.Value() && scope && !scope->IsDeleted() && at) {
            try {
                kid = Engine::New<VocabKid>(*scope,
                                            Physicals::StudentCustomSO::FromJson(text.Value()->Text()), *at);
            } catch (const Engine::Error& error) {
                Engine::Diagnostics::Report(Engine::Severity::Warning, "AlphabetPhonics",
                                            std::string("A word's child is shown as its picture: ") +
                                                error.what());
            }
        }
        // Set even when null, since `PresentVocab` waits on this future and reads its value next.
        future->SetValue(kid);
    });
    return future;
}

// Also called from the hat handler, which may run when the child has no scene node, hence the
// check.
void VocabKid::PutOnActivityLayer() {
    if (HasSceneNode())
        Tech::Vexel::Physical2D::ChangeAllLayersTo(SceneNode(), Tech::Vexel::Physical2D::InteractLayer());
}

void VocabKid::PostInstantiate() {
    StudentCustom::PostInstantiate();
    PutOnActivityLayer();
    // A hat arrives in its own time; it goes onto the same layer when it is on.
    if (Data) {
        Engine::Weak<VocabKid> self(this);
        // The handler already there is kept and called first, so that whatever it does for the hat
        // still happens before the layers are changed.
        auto worn = Data->HatWorn;
        // Held weakly, because the handler is stored in the child's own data and a strong
        // reference would keep the child alive through itself.
        Data->HatWorn = [self, worn] {
            if (worn)
                worn();
            if (auto* kid = self.Get(); kid && !kid->IsDeleted())
                kid->PutOnActivityLayer();
        };
    }
    if (auto* controller = GetActorController())
        controller->SetAsStatic(true, false, 1.0f);
    // If the place has gone since the child was made, the child keeps the position, rotation and
    // scale it was instantiated with.
    if (auto* spawn = _spawnTransform.Get()) {
        SetPosition(spawn->Position());
        SetRotation(spawn->Rotation());
        // The scene's place says how big the child stands beside the pictures.
        SetLocalScale(spawn->LocalScale());
    }
}

} // namespace Client::Activities::AlphabetPhonics

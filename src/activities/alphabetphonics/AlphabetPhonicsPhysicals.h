#pragma once

#include "activities/alphabetphonics/AlphabetPhonicsRules.h"

#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"
#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include "world/students/StudentCustom.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Tech::FMOD {
class FMODEvent;
}
namespace Engine {
class Transform;
}
namespace Engine::UI {
class Toggle;
}
namespace Client::Layouts::Activities::AlphabetPhonics {
namespace UIs::NavigationUI {
class NavigationUILayout;
}
namespace UIs::AlphabetSelectionUI {
class AlphabetButtonLayout;
class AlphabetSelectionUILayout;
} // namespace UIs::AlphabetSelectionUI
namespace Physicals::VocabText {
class VocabTextLayout;
}
namespace Physicals::Letter {
class LetterLayout;
}
} // namespace Client::Layouts::Activities::AlphabetPhonics

namespace Client::Activities::AlphabetPhonics {

/// The tuning of alphabet phonics.
struct AlphabetPhonicsActivitySettings {
    static constexpr int32_t NumberOfVocabs = 3;
    static inline const Engine::Color NormalLetterColor{1, 1, 1, 1};
    static inline const Engine::Color FocusedLetterColor{180.0f / 255.0f, 1, 0, 1};
};

/// The narration of a word (`vocab`), or of the letter's introduction or closing, in the
/// teaching culture's voice; another culture than the two Englishes is refused.
Engine::Ref<Tech::FMOD::FMODEvent> MakeNarration(Tech::Vexel::Scope& scope, bool vocab, bool intro,
                                                 bool fadeOut);

/// A letter of the panel: a toggle that shows the letter in both cases ("Aa").
class AlphabetButton : public Tech::Vexel::CloneableWrapper<AlphabetButton, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::AlphabetPhonics::UIs::AlphabetSelectionUI::AlphabetButtonLayout;

    explicit AlphabetButton(Tech::Vexel::Scope& scope);
    AlphabetButton(const AlphabetButton& other);
    ~AlphabetButton() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    char16_t Alphabet() const noexcept { return _alphabet; }
    void SetAlphabet(char16_t letter);
    void SetColor(Engine::Color colour);
    Engine::UI::Toggle* Toggle() const;

protected:
    void PostInstantiate() override;

private:
    char16_t _alphabet = u'A';
    std::shared_ptr<Layout> _layout;
};

/// The panel of the twenty-six letters: one is on, the last chosen in this run of the
/// application (A at first); its button raises the choice and closes the panel.
class AlphabetSelectionUI : public Tech::Vexel::CloneableWrapper<AlphabetSelectionUI, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::AlphabetPhonics::UIs::AlphabetSelectionUI::AlphabetSelectionUILayout;

    /// The letters are copies of `buttonMaster`, loaded with the activity.
    AlphabetSelectionUI(Tech::Vexel::Scope& scope, Engine::Ref<AlphabetButton> buttonMaster);
    AlphabetSelectionUI(const AlphabetSelectionUI& other);
    ~AlphabetSelectionUI() override;

    Engine::Event<char16_t> Selected;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    const std::vector<Engine::Ref<AlphabetButton>>& Buttons() const noexcept { return _buttons; }
    /// The choice: the letter whose toggle is on.
    void Choose();

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<AlphabetButton> _buttonMaster;
    std::vector<Engine::Ref<AlphabetButton>> _buttons;
    std::vector<Engine::Color> _colors;
    std::shared_ptr<Layout> _layout;
};

/// Back and on through the steps: Previous while there is a step before, Next while there is
/// one after.
class NavigationUI : public Tech::Vexel::CloneableWrapper<NavigationUI, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::AlphabetPhonics::UIs::NavigationUI::NavigationUILayout;

    explicit NavigationUI(Tech::Vexel::Scope& scope);
    NavigationUI(const NavigationUI& other);
    ~NavigationUI() override;

    /// Previous and new index.
    Engine::Event<int32_t, int32_t> IndexIntervened;
    NavigationState State;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void SetLength(int32_t length, int32_t currentIndex);
    void IndexIntervene(int32_t change);
    void IndexNext();
    void UpdateButtons();
    bool PreviousShown() const;
    bool NextShown() const;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};

/// The letter in upper and lower case, introduced and closed with its narration.
class LetterText : public Tech::Vexel::CloneableWrapper<LetterText, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::AlphabetPhonics::Physicals::Letter::LetterLayout;

    explicit LetterText(Tech::Vexel::Scope& scope);
    LetterText(const LetterText& other);
    ~LetterText() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetLetter(char16_t letter) { _letter = letter; }
    char16_t Letter() const noexcept { return _letter; }
    Tech::Flow::Routine Intro();
    Tech::Flow::Routine Outro();
    void Reset();
    bool Showing() const;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Present(Engine::Ref<Tech::FMOD::FMODEvent> narration, bool intro);
    Engine::Ref<Tech::FMOD::FMODEvent> Narration(bool intro);

    char16_t _letter = u'A';
    Engine::Ref<Tech::FMOD::FMODEvent> _introNarrative, _outroNarrative;
    std::shared_ptr<Layout> _layout;
};

/// A word with its letter coloured. Once placed it plays its focus move and goes with it.
class VocabText : public Tech::Vexel::CloneableWrapper<VocabText, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::AlphabetPhonics::Physicals::VocabText::VocabTextLayout;
    enum class FocusPart : int32_t { Left = 0, Middle = 1, Right = 2 };

    explicit VocabText(Tech::Vexel::Scope& scope);
    VocabText(const VocabText& other);
    ~VocabText() override;

    /// Raised as the focus move reaches its "phoneme" event, with the coloured letter, and its
    /// "vocab" event, with the word: the moments the narration says the sound and the word.
    Engine::Event<char16_t> PhonemeEventReached;
    Engine::Event<const std::string&> VocabEventReached;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetText(const std::string& text, int32_t focusLetterIndex);
    FocusPart Focus() const;
    /// The word, lower case, and the text shown with its letter coloured.
    const std::string& Text() const noexcept { return _text; }
    std::string Shown() const;

protected:
    void PostInstantiate() override;

private:
    std::string _text;
    int32_t _focusLetterIndex = 0;
    std::shared_ptr<Layout> _layout;
};

/// A word's picture, made from the word's key; it goes when its presentation ends.
class VocabPhysical : public Tech::Vexel::CloneableWrapper<VocabPhysical, Tech::Vexel::Physical> {
public:
    VocabPhysical(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey key);
    VocabPhysical(const VocabPhysical& other);
    ~VocabPhysical() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _key; }

protected:
    void PostInstantiate() override;

private:
    Tech::Vexel::Assets::AssetKey _key;
};

/// A word that a dressed child shows rather than a picture (a hat on the child's head): the
/// child of the word key's description, standing at the scene's place for a child, on the
/// layer the activity's camera sees.
class VocabKid : public Tech::Vexel::CloneableWrapper<VocabKid, Physicals::StudentCustom> {
public:
    VocabKid(Tech::Vexel::Scope& scope, Physicals::StudentCustomSO description,
             Engine::Transform& spawnTransform);
    VocabKid(const VocabKid& other);
    ~VocabKid() override;

    /// The child of the key's description, once it has loaded; nothing when the key has none
    /// (a plain picture's key) or its description cannot be read.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<VocabKid>>>
    TryCreate(Tech::Vexel::Scope& scope, const Tech::Vexel::Assets::AssetKey& key,
              Engine::Transform& spawnTransform);

protected:
    void PostInstantiate() override;

private:
    void PutOnActivityLayer();

    Engine::Weak<Engine::Transform> _spawnTransform;
};

} // namespace Client::Activities::AlphabetPhonics

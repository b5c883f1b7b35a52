#pragma once

#include "app/widgets/FormattedText.h"
#include "app/widgets/TargetWordImage.h"

#include "framework/flow/Flow.h"

#include "engine/sound/AudioClip.h"
#include "engine/ui/UIText.h"

#include <map>

namespace Tech::Vexel {
class Scope;
}

namespace Client::UIs::FormattedText {

/// Where a formatted line is drawn: its text and the object its picture bubbles go under.
struct FormattedTextLayout {
    Engine::Weak<Engine::UI::UIText> TextField;
    Engine::Weak<Engine::SceneObject> DialogueImagesContainerGO;
};

/// One target word of the line on display, with its bubble and recording once made.
class TargetWordInfo : public Engine::Object {
public:
    explicit TargetWordInfo(FormattedWordData data) : Data(std::move(data)) {}

    FormattedWordData Data;
    Engine::Ref<TargetWordImage> TargetImage;
    Engine::Ref<Engine::Sound::AudioClip> TargetSpeech;
    std::vector<WorldRect> BoundingBoxes;

    /// Finds the word in the line and makes its bubble and loads its recording; a word that the
    /// line lacks gets neither.
    Tech::Flow::Routine Initialise(Engine::Ref<Tech::Vexel::Scope> scope, std::vector<std::string> allWords,
                                   Engine::Ref<TargetWordImage> masterImage, FormattedTextLayout layout);
    /// Says the word, when its bubble is showing or it has none.
    void PlayTargetSound();
    void Destroy();

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
};

/// Shows one formatted line at a time in a text: a record and a bubble for each target word,
/// each bubble over its word of the laid-out text, revealed as the typing reaches it and all
/// shown once the line is complete.
class FormattedTextDisplay : public Engine::Object {
public:
    explicit FormattedTextDisplay(Tech::Vexel::Scope& scope);

    void Initialise(FormattedTextLayout layout) { _layout = std::move(layout); }
    /// Prepares a line whose formatted text the owner has put into the text already.
    Tech::Flow::Routine SetupDialogue(FormattedTextInput input);
    void OnDialogueEnded();
    void CleanUpDialogue();
    /// The first box of the first target with that word; false and an empty box without one.
    bool GetBoundingBoxForWord(const std::string& word, WorldRect& boundingBox) const;

    const std::vector<Engine::Ref<TargetWordInfo>>& Targets() const { return _targetWordInfo; }

private:
    Engine::Ref<TargetWordInfo> FindInfo(size_t start) const;
    void PositionImages();
    Tech::Flow::Routine Reveal(std::string formatted, std::string readable);

    std::vector<std::string> _allWords;
    std::vector<Engine::Ref<TargetWordInfo>> _targetWordInfo;
    std::map<int, Engine::Ref<TargetWordInfo>> _wordIndexToInfo;
    FormattedTextLayout _layout;
    bool _hasFinishedLoading = false;
    Engine::Ref<TargetWordImage> _masterTargetWordImage;
    Engine::Weak<Tech::Vexel::Scope> _scope;
};

} // namespace Client::UIs::FormattedText

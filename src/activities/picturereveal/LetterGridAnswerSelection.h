#pragma once

#include "activities/picturereveal/IAnswerSelection.h"

#include "engine/core/Color.h"
#include "engine/input/KeyCode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Layouts::Activities::PictureReveal::Physicals {
namespace DraggableLetter {
class DraggableLetterLayout;
}
namespace LetterGridAnswerSelection {
class LetterGridAnswerSelectionLayout;
}
namespace LetterSocket {
class LetterSocketLayout;
}
} // namespace Client::Layouts::Activities::PictureReveal::Physicals
namespace Engine::UI {
class RectTransform;
class PointerEventData;
} // namespace Engine::UI

namespace Client::Activities::Activities2D::PictureReveal {

class PictureRevealActivity;

/// A place for a letter: one of the word's answer sockets, or the home of a letter tile.
class LetterSocket : public Tech::Vexel::CloneableWrapper<LetterSocket, Tech::Vexel::Physical2D> {
public:
    static constexpr float ShadowAlpha = 0.5f;
    static constexpr Engine::Color DraggedColour{0.6f, 0.6f, 0.6f, 1};

    explicit LetterSocket(Tech::Vexel::Scope& scope);
    LetterSocket(const LetterSocket& other);
    ~LetterSocket() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    std::optional<char> Letter;
    bool ContainsLetter() const noexcept { return Letter.has_value(); }
    bool IsAnswerSocket() const noexcept { return _isAnswerSocket; }
    /// Only an answer socket shows its shadow; a letter's home is grey under the letter.
    void SetIsAnswerSocket(bool value);
    void LetterDragged();
    void ApplyAlphaFade(float alpha);
    Engine::UI::RectTransform* Rect() const;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::PictureReveal::Physicals::LetterSocket::LetterSocketLayout> _layout;
    bool _isAnswerSocket = false;
};

/// A letter tile: dragged from its home into an answer socket, pressed there to go home again.
class DraggableLetter : public Tech::Vexel::CloneableWrapper<DraggableLetter, Tech::Vexel::Physical2D> {
public:
    explicit DraggableLetter(Tech::Vexel::Scope& scope);
    DraggableLetter(const DraggableLetter& other);
    ~DraggableLetter() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    char Letter = ' ';
    bool Draggable = true;
    Engine::Event<Engine::Ref<DraggableLetter>> DragStarted;
    Engine::Weak<LetterSocket> HomeSocket;
    Engine::Weak<LetterSocket> CurrentSocket;
    bool UsedInAnswer() const { return static_cast<bool>(CurrentSocket.Get()); }

    /// Takes its home and its letter, and fills its home a frame later.
    Tech::Flow::Routine Initialize(Engine::Ref<LetterSocket> socket, char character);
    /// Back in its home socket, out of any answer socket.
    void ResetToSocket();
    void ApplyAlphaFade(float alpha);
    void OnPointerDown();
    Engine::UI::RectTransform* Rect() const;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::PictureReveal::Physicals::DraggableLetter::DraggableLetterLayout>
        _layout;
};

/// Spelling mode: a socket for each letter of the word over a grid of its letters and four
/// others, scrambled. The child drags the letters into the sockets or types them; only the
/// right word answers. Nothing moves before the round has shown its letters.
class LetterGridAnswerSelection
    : public Tech::Vexel::CloneableWrapper<LetterGridAnswerSelection, IAnswerSelection> {
public:
    static constexpr const char* Alphabet = "abcdefghijklmnopqrstuvwxyz";

    LetterGridAnswerSelection(Tech::Vexel::Scope& scope, PictureRevealActivity& activity);
    LetterGridAnswerSelection(const LetterGridAnswerSelection& other);
    ~LetterGridAnswerSelection() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    int32_t WordsRequired() const override { return 1; }
    void SetCorrectAnswer(Engine::Ref<WordData> answer) override { _correctWord = std::move(answer); }
    void SetDistractions(std::vector<Engine::Ref<WordData>>) override {}
    void Show() override;
    void PrepForRound() override;
    void ResetRound() override;
    void RevealResults(const Engine::Ref<WordData>&) override { _takesAnswers = false; }
    void Hide() override;

    void KeyPressed(Engine::KeyCode key);
    void AttachLetterToSocket(DraggableLetter& letter, LetterSocket& socket);
    void CheckForAnswer();

    const std::vector<Engine::Ref<LetterSocket>>& AnswerSockets() const noexcept { return _answerSockets; }
    const std::vector<Engine::Ref<LetterSocket>>& LetterSockets() const noexcept { return _letterSockets; }
    const std::vector<Engine::Ref<DraggableLetter>>& Letters() const noexcept { return _letters; }
    const std::string& SelectedAnswer() const noexcept { return _selectedAnswer; }
    float CellSize() const noexcept { return _cellSize; }

protected:
    void PostInstantiate() override;

private:
    void CreateDraggableLetters();
    void Drag(Engine::Ref<DraggableLetter> letter);
    void Dropped(Engine::Weak<DraggableLetter> letter);
    Tech::Flow::Routine FillParent();

    Engine::Weak<PictureRevealActivity> _activity;
    std::shared_ptr<Layouts::Activities::PictureReveal::Physicals::LetterGridAnswerSelection::
                        LetterGridAnswerSelectionLayout>
        _layout;
    Engine::Ref<LetterSocket> _socketMaster;
    Engine::Ref<DraggableLetter> _letterMaster;
    std::vector<Engine::Ref<LetterSocket>> _answerSockets;
    std::vector<Engine::Ref<LetterSocket>> _letterSockets;
    std::vector<Engine::Ref<DraggableLetter>> _letters;
    Engine::Ref<WordData> _correctWord;
    std::string _selectedAnswer;
    float _cellSize = 0;
    bool _takesAnswers = false;
};

} // namespace Client::Activities::Activities2D::PictureReveal

/*
 * Lets the child spell the hidden word with letter tiles. PrepForRound builds the sockets and
 * tiles and fades them in while they are locked; Show unlocks them. A drag and a key press both
 * end in AttachLetterToSocket, whose check raises AnswerSelected once the sockets spell the word.
 * The flag _takesAnswers gates drags, keys and that event. ResetRound has to run before the next
 * PrepForRound, which appends to the lists of sockets and tiles.
 */
#include "activities/picturereveal/LetterGridAnswerSelection.h"

#include "activities/activities2d/SpriteDrag.h"
#include "activities/picturereveal/PictureRevealActivity.h"
#include "activities/picturereveal/PictureRevealActivitySettings.h"

#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "app/widgets/EventRelays.h"
#include "app/widgets/TeacherDashboardText.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"
#include "framework/general/StringUtility.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>

namespace Client::Activities::Activities2D::PictureReveal {

namespace Physicals = Client::Assets::Activities::PictureReveal;
namespace Layouts = Client::Layouts::Activities::PictureReveal::Physicals;
using Settings = PictureRevealActivitySettings;
using Tech::General::Rand;

namespace {
Engine::Color WithAlpha(Engine::Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

// The cast matters because tolower is undefined for negative values, which a plain char may hold.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
} // namespace

// ---- the sockets ------------------------------------------------------------------------------

LetterSocket::LetterSocket(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
LetterSocket::LetterSocket(const LetterSocket& other) = default;
LetterSocket::~LetterSocket() = default;

std::optional<Tech::Vexel::Assets::AssetKey> LetterSocket::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Physicals::Physicals::LetterSocket);
}

void LetterSocket::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::LetterSocket::LetterSocketLayout>(SceneNode());
}

// Called after instantiation, since without a layout the flag is stored but nothing is recoloured
// or hidden.
void LetterSocket::SetIsAnswerSocket(bool value) {
    _isAnswerSocket = value;
    if (!_layout)
        return;
    _layout->ShadowImage->Owner().SetActive(value);
    if (!value)
        _layout->BackgroundImage->SetColor(DraggedColour);
}

void LetterSocket::LetterDragged() {
    if (_layout)
        _layout->BackgroundImage->SetColor(DraggedColour);
}

void LetterSocket::ApplyAlphaFade(float alpha) {
    // A fade may outlive the scene when the game is quit.
    if (auto* background = _layout ? _layout->BackgroundImage.Get() : nullptr)
        background->SetColor(WithAlpha(background->GetColor(), alpha));
    // The shadow keeps its share of the fade: at alpha 0.8 it is drawn at 0.4.
    if (auto* shadow = _layout ? _layout->ShadowImage.Get() : nullptr)
        shadow->SetColor(WithAlpha(shadow->GetColor(), alpha * ShadowAlpha));
}

Engine::UI::RectTransform* LetterSocket::Rect() const {
    return _layout ? _layout->ParentRect.Get() : nullptr;
}

// ---- the letters ------------------------------------------------------------------------------

DraggableLetter::DraggableLetter(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
DraggableLetter::DraggableLetter(const DraggableLetter& other) = default;
DraggableLetter::~DraggableLetter() = default;

std::optional<Tech::Vexel::Assets::AssetKey> DraggableLetter::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Physicals::Physicals::DraggableLetter);
}

void DraggableLetter::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::DraggableLetter::DraggableLetterLayout>(SceneNode());
}

// Runs in two parts around a one-frame wait: the links, the text and the press handler come first,
// the geometry after.
Tech::Flow::Routine DraggableLetter::Initialize(Engine::Ref<LetterSocket> socket, char character) {
    HomeSocket = Engine::Weak<LetterSocket>(socket.Get());
    Letter = Lower(character);
    SetSceneNodeName(std::string("Letter ") + Letter);
    if (_layout) {
        _layout->LetterText->SetText(std::string(1, Letter));
        _layout->EventListener->PointerDown.Add(this,
                                                [this](Engine::UI::PointerEventData&) { OnPointerDown(); });
    }
    co_yield nullptr;
    if (auto* rect = Rect()) {
        // Anchors in opposite corners with zero offsets stretch the tile over its home socket, so
        // it takes whatever cell size the grid gives that socket.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void DraggableLetter::OnPointerDown() {
    if (!Draggable)
        return;
    // A press on a placed tile takes it back instead of starting a drag. The socket has to be
    // emptied here, because ResetToSocket leaves its Letter alone and a socket that still holds
    // one refuses other tiles.
    if (auto* socket = CurrentSocket.Get()) {
        socket->Letter.reset();
        ResetToSocket();
        return;
    }
    DragStarted.Raise(Engine::Ref<DraggableLetter>(this));
    if (auto* home = HomeSocket.Get())
        home->LetterDragged();
}

// The tile stays a child of its home socket even while it lies on an answer socket, so local zero
// is home.
void DraggableLetter::ResetToSocket() {
    CurrentSocket = nullptr;
    SetLocalPosition(glm::vec3(0));
}

void DraggableLetter::ApplyAlphaFade(float alpha) {
    if (auto* background = _layout ? _layout->BackgroundImage.Get() : nullptr)
        background->SetColor(WithAlpha(background->GetColor(), alpha));
    if (auto* text = _layout ? _layout->LetterText.Get() : nullptr)
        text->SetColor(WithAlpha(text->GetColor(), alpha));
}

Engine::UI::RectTransform* DraggableLetter::Rect() const {
    return _layout ? _layout->ParentRect.Get() : nullptr;
}

// ---- the grid ---------------------------------------------------------------------------------

LetterGridAnswerSelection::LetterGridAnswerSelection(Tech::Vexel::Scope& scope,
                                                     PictureRevealActivity& activity)
    : CloneableWrapper(scope), _activity(&activity), _socketMaster(Engine::New<LetterSocket>(scope)),
      _letterMaster(Engine::New<DraggableLetter>(scope)) {}
LetterGridAnswerSelection::LetterGridAnswerSelection(const LetterGridAnswerSelection& other) = default;
LetterGridAnswerSelection::~LetterGridAnswerSelection() = default;

std::optional<Tech::Vexel::Assets::AssetKey> LetterGridAnswerSelection::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Physicals::Physicals::LetterGridAnswerSelection);
}

void LetterGridAnswerSelection::PostInstantiate() {
    IAnswerSelection::PostInstantiate();
    _layout =
        std::make_shared<Layouts::LetterGridAnswerSelection::LetterGridAnswerSelectionLayout>(SceneNode());
    _layout->KeyboardListener->KeyPressed.Add(this, [this](Engine::KeyCode key) { KeyPressed(key); });
    NewCoroutine(&LetterGridAnswerSelection::FillParent, this);
    for (auto* grid : {_layout->AnswerContainerGrid.Get(), _layout->LetterContainerGrid.Get()}) {
        grid->ConstraintMode = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->Spacing = {Settings::SpaceBetweenTiles, Settings::SpaceBetweenTiles};
        grid->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    }
}

// The activity sets this object's parent right after Instantiate returns. Waiting a frame applies
// the zero offsets after that, so the rectangle fills its anchors in the new parent.
Tech::Flow::Routine LetterGridAnswerSelection::FillParent() {
    co_yield nullptr;
    if (auto* rect = _layout ? _layout->ParentRect.Get() : nullptr) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void LetterGridAnswerSelection::PrepForRound() {
    if (!_layout || !_correctWord)
        return;
    const std::string& name = _correctWord->Name;
    const auto n = static_cast<int>(name.size());
    if (n == 0)
        return;
    auto& answerGrid = *_layout->AnswerContainerGrid.Get();
    auto& letterGrid = *_layout->LetterContainerGrid.Get();
    const auto padding = letterGrid.Padding();
    const float width = _layout->AnswerContainer->GetRect().width;
    // Both grids share one cell size, chosen so that the whole word fits in a single row. For six
    // letters, a width of 600, a spacing of 10 and no padding it is (600 - 60) / 6 = 90, unless
    // the maximum is smaller.
    _cellSize =
        std::min((width - static_cast<float>(n) * Settings::SpaceBetweenTiles - padding.Horizontal()) /
                     static_cast<float>(n),
                 Settings::LetterSocketMaxSize);
    answerGrid.CellSize = {_cellSize, _cellSize};
    letterGrid.CellSize = {_cellSize, _cellSize};
    answerGrid.ConstraintCount = n;
    // Longer words get narrower letter rows: eight letters and four distractions make twelve tiles
    // in six columns, so two rows.
    letterGrid.ConstraintCount = n > 5 ? n - 2 : n;
    // Show switched this grid off in the round before; it has to be on again to place the new home
    // sockets.
    letterGrid.SetEnabled(true);
    // The sockets are stored in the order of the word, and CheckForAnswer relies on that order
    // when it reads them back.
    for (char c : name) {
        auto socket = _socketMaster->CloneInstantiate<LetterSocket>();
        socket->SetParentAndReset(_layout->AnswerContainer->Owner());
        socket->SetSceneNodeName(Engine::Format("Socket {0}", std::string(1, c)));
        socket->SetIsAnswerSocket(true);
        socket->ApplyAlphaFade(0);
        _answerSockets.push_back(std::move(socket));
    }
    CreateDraggableLetters();
    // The callback holds its own copies of the lists, so clearing the members in ResetRound does
    // not disturb a fade under way. Objects deleted in the meantime are skipped.
    if (auto* activity = _activity.Get())
        activity->FadeTo(1, [sockets = _answerSockets, letters = _letters](float alpha) {
            for (const auto& socket : sockets)
                if (!socket->IsDeleted())
                    socket->ApplyAlphaFade(alpha);
            for (const auto& letter : letters)
                if (!letter->IsDeleted())
                    letter->ApplyAlphaFade(alpha);
        });
}

// The pool leaves out every letter of the word, so for "cat" the distractions come from the other
// 23. The search is case-sensitive and the alphabet is lower case, so the name has to be lower
// case too, as LoadRoundContent makes it. A word that used the whole alphabet would leave the pool
// empty and get no distractions.
void LetterGridAnswerSelection::CreateDraggableLetters() {
    const std::string& name = _correctWord->Name;
    std::vector<char> pool;
    for (const char* c = Alphabet; *c; ++c)
        if (name.find(*c) == std::string::npos)
            pool.push_back(*c);
    // Starting from the full name, repeats included, guarantees that the word can be spelled:
    // "apple" brings two tiles for p.
    std::string letters = name;
    for (int i = 0; i < Settings::LetterDistractions && !pool.empty(); ++i)
        letters += Rand::RandomItem(pool);
    letters = Tech::General::StringUtility::Scramble(letters);
    for (char c : letters) {
        auto socket = _socketMaster->CloneInstantiate<LetterSocket>();
        socket->SetParentAndReset(_layout->LetterContainerRect->Owner());
        socket->SetSceneNodeName(Engine::Format("Home {0}", std::string(1, c)));
        socket->SetIsAnswerSocket(false);
        _letterSockets.push_back(socket);
        auto letter = _letterMaster->CloneInstantiate<DraggableLetter>();
        letter->SetParentAndReset(socket->SceneNode());
        // Nothing moves before the round shows its letters.
        letter->Draggable = false;
        letter->ApplyAlphaFade(0);
        NewCoroutine(&DraggableLetter::Initialize, letter.Get(), socket, c);
        letter->DragStarted.Add(this,
                                [this](Engine::Ref<DraggableLetter> dragged) { Drag(std::move(dragged)); });
        _letters.push_back(std::move(letter));
    }
}

void LetterGridAnswerSelection::Show() {
    _takesAnswers = true;
    for (auto& letter : _letters)
        letter->Draggable = true;
    // Drag moves a home socket to the end of its siblings. A working grid lays its children out in
    // sibling order and would shuffle the homes, so it is stopped once the tiles can move.
    if (_layout)
        _layout->LetterContainerGrid->SetEnabled(false);
}

void LetterGridAnswerSelection::Drag(Engine::Ref<DraggableLetter> letter) {
    if (!_takesAnswers || !letter)
        return;
    Tech::Vexel::Physical2DExtensions::BringToFront(*letter);
    // The tile is drawn as part of its home socket, so the home has to rise above the other homes
    // as well, or they would cover the tile.
    if (auto* home = letter->HomeSocket.Get())
        home->SceneNode().SetAsLastSibling();
    auto* activity = _activity.Get();
    // The drop handler gets a weak reference, since the tile may be deleted while it is still
    // held.
    SpriteDrag::AttachToMouse(
        *letter, [this, weak = Engine::Weak<DraggableLetter>(letter.Get())] { Dropped(weak); },
        activity ? activity->ViewCamera() : nullptr);
}

// Takes the first free socket within reach in word order, not the nearest one; depth is ignored in
// the distance. With no socket in reach the tile goes home. A tile dropped after answering has
// closed can still land in a socket, but CheckForAnswer then raises nothing.
void LetterGridAnswerSelection::Dropped(Engine::Weak<DraggableLetter> weak) {
    auto* letter = weak.Get();
    if (!letter || letter->IsDeleted() || !letter->HasSceneNode())
        return;
    const glm::vec3 at = letter->Position();
    for (auto& socket : _answerSockets) {
        if (socket->IsDeleted() || socket->ContainsLetter())
            continue;
        const glm::vec3 there = socket->Position();
        if (glm::distance(glm::vec2(at), glm::vec2(there)) <= Settings::MaxDistanceFromSocketNeeded) {
            AttachLetterToSocket(*letter, *socket);
            return;
        }
    }
    letter->ResetToSocket();
}

// Typing fills the leftmost empty socket with the first unused tile of that letter. The range test
// relies on the key codes A to Z being consecutive: C is two past A and gives 'c'. A letter
// without a free tile is ignored, and characters outside a to z can be placed by dragging alone.
void LetterGridAnswerSelection::KeyPressed(Engine::KeyCode key) {
    const auto code = static_cast<int32_t>(key);
    if (!_takesAnswers || code < static_cast<int32_t>(Engine::KeyCode::A) ||
        code > static_cast<int32_t>(Engine::KeyCode::Z))
        return;
    const char typed = static_cast<char>('a' + (code - static_cast<int32_t>(Engine::KeyCode::A)));
    auto letter = std::find_if(_letters.begin(), _letters.end(), [&](const Engine::Ref<DraggableLetter>& l) {
        return !l->IsDeleted() && l->Draggable && !l->UsedInAnswer() && l->Letter == typed;
    });
    auto socket = std::find_if(_answerSockets.begin(), _answerSockets.end(),
                               [](const Engine::Ref<LetterSocket>& s) { return !s->ContainsLetter(); });
    if (letter == _letters.end() || socket == _answerSockets.end())
        return;
    AttachLetterToSocket(**letter, **socket);
}

// Expects an empty socket and a tile that is in no other socket, which both callers see to. The
// check comes last because it reads the socket's letter and may end the answering.
void LetterGridAnswerSelection::AttachLetterToSocket(DraggableLetter& letter, LetterSocket& socket) {
    socket.Letter = letter.Letter;
    letter.SetPosition(socket.Position());
    letter.CurrentSocket = Engine::Weak<LetterSocket>(&socket);
    CheckForAnswer();
}

void LetterGridAnswerSelection::CheckForAnswer() {
    if (!_correctWord)
        return;
    std::string answer;
    for (const auto& socket : _answerSockets)
        if (socket->ContainsLetter())
            answer += Lower(*socket->Letter);
    // Empty sockets add nothing, so the lengths differ until the last one is filled: "c" and "t"
    // around a gap give "ct", two letters against three for "cat".
    if (answer.size() != _correctWord->Name.size()) {
        _selectedAnswer.clear();
        return;
    }
    _selectedAnswer = answer;
    // A complete but wrong word is kept in _selectedAnswer without raising anything, and the child
    // can press tiles to send them home and try again. Letters are compared, not tiles, so equal
    // tiles are interchangeable.
    if (_selectedAnswer != _correctWord->Name || !_takesAnswers)
        return;
    // Closed and locked before the event goes out, so that a handler cannot bring about a second
    // answer and the finished word stays in place.
    _takesAnswers = false;
    for (auto& letter : _letters)
        letter->Draggable = false;
    AnswerSelected.Raise(_correctWord);
}

// Fades the home sockets too, which PrepForRound leaves out of its fade. Without the activity
// there is nothing to run the fade, and the objects stay as they are until ResetRound.
void LetterGridAnswerSelection::Hide() {
    _takesAnswers = false;
    auto* activity = _activity.Get();
    if (!activity)
        return;
    activity->FadeTo(0, [answers = _answerSockets, homes = _letterSockets, letters = _letters](float alpha) {
        for (const auto& socket : answers)
            if (!socket->IsDeleted())
                socket->ApplyAlphaFade(alpha);
        for (const auto& socket : homes)
            if (!socket->IsDeleted())
                socket->ApplyAlphaFade(alpha);
        for (const auto& letter : letters)
            if (!letter->IsDeleted())
                letter->ApplyAlphaFade(alpha);
    });
}

void LetterGridAnswerSelection::ResetRound() {
    _takesAnswers = false;
    for (auto* list : {&_answerSockets, &_letterSockets})
        for (auto& socket : *list)
            if (!socket->IsDeleted())
                socket->Delete();
    for (auto& letter : _letters)
        if (!letter->IsDeleted())
            letter->Delete();
    _answerSockets.clear();
    _letterSockets.clear();
    _letters.clear();
    _selectedAnswer.clear();
}

} // namespace Client::Activities::Activities2D::PictureReveal

/*
 * Runs a painter's easel from setting up to packing away: the title, the picture on its canvas,
 * the child's tick or cross, and the effects and sounds around them. A master easel is cloned;
 * each clone builds its layout in PostInstantiate and hangs a clone of the canvas on itself, and
 * the canvas passes its interaction calls back, so the two act as one target. Other code follows
 * an easel through two objects it owns: PlayerAnswerSelected, filled once by the answer buttons,
 * and Available, deleted by Pack. Interact holds the child in place and Pack frees it, so an easel
 * that was chosen needs its Pack.
 */
#include "activities/drawing/Easel.h"

#include "activities/drawing/DrawingActivity.h"
#include "activities/drawing/DrawingStudentBot.h"

#include "activities/common/SpokenClips.h"
#include "animations/Activities/Drawing/Physicals/EaselController.h"
#include "animations/World/Physicals/Actors/Player/StudentArtClassAnimController.h"
#include "app/animation/AnimationUtility.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/FindItAndArtClass.h"
#include "world/actors/ActorController.h"
#include "world/actors/Effect.h"
#include "world/player/Player.h"

#include "SoundKeys.h"

#include "framework/engine/GlyphmeshUtility.h"
#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::Drawing {

using EaselAnims =
    Client::Animations::Activities::Drawing::Physicals::EaselController::EaselControllerAnimations;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentArtClassAnimController::
    StudentArtClassAnimControllerAnimations;
using Sfx = Client::FMOD::Banks::Painting::sfx::Activities::Painting;
using Orvane::Curriculum::Data::CurriculumSpeaker;
using Tech::Flow::Routine;

namespace {
// For sounds the easel keeps and starts after a delay; those that go off at once use PlayOneShot
// on the class instead.
Engine::Ref<Tech::FMOD::FMODEvent> MakeSound(Tech::Vexel::Scope& scope, Sfx sound) {
    return Engine::New<Tech::FMOD::FMODEvent>(Engine::EnumKey(Client::FMOD::SoundKey(sound)), &scope, false,
                                              false, true);
}
void ShowObject(const Engine::Weak<Engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get())
        o->SetActive(active);
}
void SetParticlesActive(Engine::ParticleSystem* system, bool active) {
    if (!system)
        return;
    if (active) {
        // The object is switched on before the system plays, and below the system stops before its
        // object is switched off.
        system->Owner().SetActive(true);
        system->Play();
    } else {
        system->Stop();
        system->Owner().SetActive(false);
    }
}
} // namespace

// ---- the canvas --------------------------------------------------------------------------------

EaselCanvas::EaselCanvas(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The layout is not copied: it refers to the scene node of one instance, so PostInstantiate builds
// a new one for each clone.
EaselCanvas::EaselCanvas(const EaselCanvas& other)
    : CloneableWrapper(other), _parentEasel(other._parentEasel) {}
EaselCanvas::~EaselCanvas() = default;

std::optional<Tech::Vexel::Assets::AssetKey> EaselCanvas::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Drawing::Physicals::Canvas);
}

void EaselCanvas::PostInstantiate() {
    Interactable::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // Taps reach the painting through the camera the world is seen by.
    if (auto* canvas = _layout->UICanvas.Get())
        canvas->SetWorldCamera(Tech::Vexel::GameCanvas::MainCamera());
}

void EaselCanvas::SetParentEasel(Easel& easel) { _parentEasel = Engine::Weak<Easel>(&easel); }

glm::vec3 EaselCanvas::InteractionPoint() const {
    // Point, rotation and range all come from the easel, so a tap on the picture leads the child
    // to the same spot as a tap on the frame. The base class answers only while no easel is set.
    auto* easel = _parentEasel.Get();
    return easel ? easel->InteractionPoint() : Interactable::InteractionPoint();
}
glm::quat EaselCanvas::InteractRotation() const {
    auto* easel = _parentEasel.Get();
    return easel ? easel->InteractRotation() : Interactable::InteractRotation();
}
float EaselCanvas::InteractRange() const {
    auto* easel = _parentEasel.Get();
    return easel ? easel->InteractRange() : Interactable::InteractRange();
}
bool EaselCanvas::CanInteract() const {
    // Unlike the three methods above there is no fallback: a canvas without an easel cannot be
    // interacted with.
    auto* easel = _parentEasel.Get();
    return easel && easel->CanInteract();
}
void EaselCanvas::PreInteract(Physicals::Actor& actor) {
    Interactable::PreInteract(actor);
    // Passing the call on makes a tap on the canvas stop the bouncing and play the click, just as
    // a tap on the easel does.
    if (auto* easel = _parentEasel.Get())
        easel->PreInteract(actor);
}
void EaselCanvas::Interact(Physicals::Actor& actor) {
    Interactable::Interact(actor);
    if (auto* easel = _parentEasel.Get())
        easel->Interact(actor);
}

void EaselCanvas::SetSplatIdleParticleEffectActive(bool active) {
    if (_layout)
        SetParticlesActive(_layout->PaintSplatIdleParticleSystem.Get(), active);
}
void EaselCanvas::SetSplatsParticleEffectActive(bool active) {
    if (_layout)
        SetParticlesActive(_layout->SplatsParticleSystem.Get(), active);
}

void EaselCanvas::Suspend() {
    Interactable::Suspend();
    if (!_layout)
        return;
    // Only a system that is really playing is paused and remembered, so Resume does not start an
    // effect that was off before.
    auto pause = [](Engine::ParticleSystem* system, bool& remember) {
        remember = system && system->Owner().ActiveInHierarchy() && system->IsPlaying();
        if (remember)
            system->Pause();
    };
    pause(_layout->PaintSplatIdleParticleSystem.Get(), _shouldResumePaintSplatIdlePs);
    pause(_layout->SplatsParticleSystem.Get(), _shouldResumeSplatsPs);
}
void EaselCanvas::Resume() {
    Interactable::Resume();
    if (_shouldResumePaintSplatIdlePs)
        SetSplatIdleParticleEffectActive(true);
    if (_shouldResumeSplatsPs)
        SetSplatsParticleEffectActive(true);
    // Cleared so that a second Resume without a Suspend between them starts nothing.
    _shouldResumePaintSplatIdlePs = _shouldResumeSplatsPs = false;
}

// ---- the easel ---------------------------------------------------------------------------------

Easel::Easel(Tech::Vexel::Scope& scope, PainterData& painter)
    : CloneableWrapper(scope), PlayerAnswerSelected(Engine::New<Tech::Flow::Future<bool>>()),
      Available(Engine::New<Tech::Flow::Transient>("transient")),
      _drawingActivity(dynamic_cast<DrawingActivity*>(&scope)), _painter(&painter),
      _writtenPhrase(painter.TargetPhrase) {
    // Made together with the master easel, so that it can load before an easel is instantiated
    // from it. PostInstantiate leaves the canvas out if this master is not loaded by then.
    _canvasMaster = Engine::New<EaselCanvas>(scope);
    Physicals::Effect::Initialize(scope, {Tech::Vexel::Assets::AssetKey(
                                             Client::Assets::Activities::Drawing::Effects::DrawingExplodey)});
    _packSfx = MakeSound(scope, Sfx::EaselShrink);
    _unpackSfx = MakeSound(scope, Sfx::EaselSetUp);
}

// A clone shares the canvas master, the sounds and the painter, but gets its own answer and its
// own Available: sharing those would let one easel's answer or packing count for another.
Easel::Easel(const Easel& other)
    : CloneableWrapper(other), PlayerAnswerSelected(Engine::New<Tech::Flow::Future<bool>>()),
      Available(Engine::New<Tech::Flow::Transient>("transient")), _canvasMaster(other._canvasMaster),
      _drawingActivity(other._drawingActivity), _painter(other._painter),
      _writtenPhrase(other._writtenPhrase), _packSfx(other._packSfx), _unpackSfx(other._unpackSfx) {}

Easel::~Easel() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Easel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Drawing::Physicals::Easel);
}

PainterData* Easel::Painter() const { return _painter.Get(); }

int32_t Easel::TitleLength() const {
    // Counted on the plain sentence, without the colour markup SetMode puts into the label; 0 when
    // the painter has gone.
    auto* painter = Painter();
    return painter ? static_cast<int32_t>(painter->WrittenItem.CreateSentence().size()) : 0;
}

void Easel::PlayState(const char* state, float crossfade) {
    // Before PostInstantiate has built the layout, a call does nothing and is not made up for
    // later.
    if (!_layout)
        return;
    if (auto* animator = _layout->EaselAnimator.Get()) {
        const Client::Animation animation{state};
        AnimationUtility::Play(*animator, animation, 0, crossfade, 0.0f);
    }
}

void Easel::PostInstantiate() {
    Interactable::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // The answers are tapped through the camera the world is seen by.
    if (auto* canvas = _layout->UICanvasCanvas.Get())
        canvas->SetWorldCamera(Tech::Vexel::GameCanvas::MainCamera());
    // The canvas: a second tappable thing lying on the easel.
    if (_canvasMaster && _canvasMaster->IsLoaded()) {
        // If this is skipped or fails, `_canvas` stays empty; the methods below check for that and
        // go on without a picture.
        _canvas = Engine::Cast<EaselCanvas>(_canvasMaster->CloneInstantiate());
        if (_canvas && _canvas->HasSceneNode()) {
            if (auto* parent = _layout->CanvasParentSceneNode.Get()) {
                _canvas->SceneNode().SetParent(parent, false);
                auto& t = _canvas->SceneNode().GetTransform();
                // Position, rotation and scale are reset so that the canvas sits exactly on its
                // holder, whatever transform the clone came with.
                t.SetLocalPosition(glm::vec3(0));
                t.SetLocalRotation(glm::quat(1, 0, 0, 0));
                t.SetLocalScale(glm::vec3(1));
            }
            _canvas->SetParentEasel(*this);
            _canvas->DependsOn(this);
        }
    }
    auto* painter = Painter();
    auto* activity = _drawingActivity.Get();
    if (_canvas && _canvas->GetLayout()) {
        auto& canvas = *_canvas->GetLayout();
        if (auto* backdrop = canvas.BackdropImage.Get(); backdrop && activity && activity->BackgroundSprite)
            backdrop->SetSprite(activity->BackgroundSprite);
        if (auto* picture = canvas.PositionImage.Get();
            picture && painter && painter->DisplayedItem.Assets && painter->DisplayedItem.Assets->Image) {
            const auto& texture = painter->DisplayedItem.Assets->Image;
            picture->SetSprite(Engine::Sprite::Create(Engine::Ref<Engine::Texture>(texture.Get())));
            // The picture gets a fixed size of 700 by 700, whatever the size of its texture.
            if (auto* rect = picture->Owner().GetComponent<Engine::UI::RectTransform>())
                rect->SetSizeDelta({700, 700});
        }
        // The canvas starts blank; RevealPainting swaps these two objects.
        ShowObject(canvas.PaintingSceneNode, false);
        ShowObject(canvas.EmptyPaintingSceneNode, true);
    }
    if (auto* text = _layout->SentenceText.Get()) {
        // The full title is set at once and hidden by a limit of 0 characters, so writing it out
        // only means raising the limit.
        text->SetText(painter ? painter->WrittenItem.CreateSentence() : std::string());
        ShowCharacters(0);
    }
    ShowObject(_layout->PlayerThoughtBubbleParent, false);
    ShowObject(_layout->TeacherThoughtBubbleParent, false);
    if (auto* particles = _layout->ParticlesParent.Get())
        for (const auto& child : particles->Children())
            child->SetActive(false);
    // Comes after the text is set, because outside Listen it replaces the plain title with the
    // coloured one. Without a class the easel is set up for reading.
    SetMode(activity ? activity->GameMode : DrawingMode::Read);
    if (auto* tick = _layout->CorrectButton.Get())
        tick->OnClick.Add(this, [this] { AnswerButtonPressed(true); });
    if (auto* cross = _layout->IncorrectButton.Get())
        cross->OnClick.Add(this, [this] { AnswerButtonPressed(false); });
    SetPaintSplatEffectActive(false);
    // Both raycasters start switched off, so PressAnswerAt refuses every point until they are
    // enabled.
    EnableGraphicsRaycasters(false);
    // Outside Listen this first call also stores the images' own materials, before an overlay can
    // take their place.
    SetOverlayMaterials(false);
}

void Easel::ShowCharacters(int32_t count) {
    // Remembered even without a label, because SetMode applies the number again.
    _visibleCharacters = count;
    if (auto* text = _layout ? _layout->SentenceText.Get() : nullptr)
        text->SetMaxVisibleCharacters(count);
}

void Easel::SetMode(DrawingMode mode) {
    if (!_layout)
        return;
    if (mode == DrawingMode::Listen) {
        // In Listen the title stays hidden and its label is left as it is.
        ShowObject(_layout->SentenceArea, false);
        return;
    }
    ShowObject(_layout->SentenceArea, true);
    auto* painter = Painter();
    const std::string raw = painter ? painter->WrittenItem.CreateSentence() : std::string();
    // The title with its phrase in a colour of its own, so the highlight can light it up.
    if (auto* text = _layout->SentenceText.Get())
        text->SetText(Tech::Vexel::GlyphmeshUtility::GetGLMFormattedColourText(raw, _writtenPhrase,
                                                                               Engine::Color(0, 0, 0, 1)));
    // The limit is set again for the new text, so a change of mode halfway through the writing
    // does not show the rest of the title.
    ShowCharacters(_visibleCharacters);
}

void Easel::SetOverlayMaterials(bool overlay) {
    if (!_layout)
        return;
    auto* activity = _drawingActivity.Get();
    // SetMode hides the title's area in Listen, so there is nothing to bring to the front.
    if (activity && activity->GameMode == DrawingMode::Listen)
        return;
    auto apply = [overlay](Engine::UI::Image* image, Engine::Ref<Engine::Material>& overlayMaterial,
                           Engine::Ref<Engine::Material>& defaultMaterial) {
        if (!image)
            return;
        // Stored only once. On a later call the image may already carry the overlay, which would
        // then be taken for the default and could not be undone.
        if (!defaultMaterial)
            defaultMaterial = image->GetMaterial();
        if (overlay) {
            // Drawn over what stands in front of the easel, in the image's own colour.
            if (!overlayMaterial && defaultMaterial) {
                // A copy is changed, so the default material keeps its own queue and can be put
                // back. It is made at the first use and kept for later ones.
                overlayMaterial = Engine::New<Engine::Material>(*defaultMaterial);
                overlayMaterial->SetRenderQueue(3003);
            }
            if (overlayMaterial) {
                // Set on every call, since the image's colour may have changed after the copy was
                // made.
                overlayMaterial->SetColor("_Color", image->GetColor());
                image->SetMaterial(overlayMaterial);
            }
        } else {
            image->SetMaterial(defaultMaterial);
        }
    };
    apply(_layout->SentenceBackgroundImage.Get(), _overlayBackgroundImageMaterial,
          _defaultBackgroundImageMaterial);
    apply(_layout->SentenceBorderImage.Get(), _overlayBorderImageMaterial, _defaultBorderImageMaterial);
}

void Easel::Unpack() {
    if (!_layout)
        return;
    // The spot where the child will stand is stored here, before the unpacking animation starts;
    // without a PlayerSpot the easel's own position and rotation serve.
    _fixInteractionPointTransform.Position =
        _layout->PlayerSpot.Get() ? _layout->PlayerSpot->Position() : Position();
    _fixInteractionPointTransform.Rotation =
        _layout->PlayerSpot.Get() ? _layout->PlayerSpot->Rotation() : Rotation();
    // The obstacle is on only while the easel stands: Pack switches it off again, so that walkers
    // may cross the place.
    if (auto* obstacle = _layout->EaselNavMeshObstacle.Get())
        obstacle->SetEnabled(true);
    PlayState(EaselAnims::EaselUnpack.Name.c_str());
    // Held weakly, because the scheduled call may come after the sound has been deleted.
    Engine::Weak<Tech::FMOD::FMODEvent> sound(_unpackSfx.Get());
    NewScheduleOncef(UnpackSoundDelay, [sound] {
        if (auto* s = sound.Get(); s && !s->IsDeleted())
            s->Play(true);
    });
}

void Easel::Pack() {
    IsShowingPainting = false;
    PlayState(EaselAnims::EaselPack.Name.c_str());
    Engine::Weak<Tech::FMOD::FMODEvent> sound(_packSfx.Get());
    NewScheduleOncef(PackSoundDelay, [sound] {
        if (auto* s = sound.Get(); s && !s->IsDeleted())
            s->Play(true);
    });
    // Its deletion is the sign that this easel is finished. The check lets Pack be called again
    // without deleting it twice.
    if (Available && !Available->IsDeleted())
        Available->Delete();
    if (_layout)
        if (auto* obstacle = _layout->EaselNavMeshObstacle.Get())
            obstacle->SetEnabled(false);
    // Counterpart of SetAsStatic in Interact. A child who is not held is left alone, as when an
    // easel is packed without being chosen.
    if (auto* player = Client::Activities::ActivityHost::Get().Child())
        if (auto* controller = player->GetActorController(); controller && controller->IsStatic())
            controller->SetAsMobile(true);
}

void Easel::RevealPainting() {
    // Stays true until TakePainting or Pack clears it.
    IsShowingPainting = true;
    if (auto* activity = _drawingActivity.Get())
        Tech::FMOD::FMODEvent::PlayOneShot(activity,
                                           Engine::EnumKey(Client::FMOD::SoundKey(Sfx::StudentWriting)));
    if (_canvas && _canvas->GetLayout()) {
        auto& canvas = *_canvas->GetLayout();
        ShowObject(canvas.EmptyPaintingSceneNode, false);
        ShowObject(canvas.PaintingSceneNode, true);
        // The quiet idle effect gives way to the burst of splats, and the easel's own splat effect
        // goes off with it.
        _canvas->SetSplatIdleParticleEffectActive(false);
        _canvas->SetSplatsParticleEffectActive(true);
    }
    if (_layout)
        if (auto* splat = _layout->PaintSplatEffectParticleSystem.Get())
            splat->Owner().SetActive(false);
}

void Easel::StartBouncing() {
    // Once Interact has marked the easel as chosen it no longer calls for attention.
    if (_selected)
        return;
    _bouncingCoro = NewCoroutine(&Easel::DoBounceAnim, this);
}

Routine Easel::DoBounceAnim() {
    // Has no end of its own: PreInteract and Interact stop it by deleting the coroutine. The
    // random pause keeps several easels from bouncing in step.
    for (;;) {
        PlayState(EaselAnims::EaselBounce.Name.c_str(), 0);
        co_yield Tech::General::Rand::NextInt(1000, 3000);
    }
}

Engine::Ref<Tech::Flow::Coroutine> Easel::PlaySentence(DrawingMode mode) {
    auto* painter = Painter();
    // Depends on the order of DrawingMode: values 0 and 1 take the student's voice, 2 and above
    // the narrator's.
    auto speaker = static_cast<int32_t>(mode) >= 2 ? CurriculumSpeaker::Narrator : CurriculumSpeaker::Student;
    Engine::Ref<Tech::Flow::Transient> heard;
    if (auto* activity = _drawingActivity.Get(); activity && painter) {
        if (painter->Bot && !painter->Bot->IsDeleted() && painter->Bot->HasSceneNode())
            painter->Bot->PlayAnimation(StudentAnims::ArtclassTalk, 0, {}, 0.3f);
        // Looked up with find, so a speaker without clips leaves `heard` empty. The painter still
        // makes the talking gesture.
        auto found = painter->SpokenSentence.find(speaker);
        if (found != painter->SpokenSentence.end())
            heard = Common::PlayClips(*activity, found->second);
    }
    // A coroutine is returned in every case, so callers can wait on it without a check; with
    // nothing to hear it ends at once.
    return NewCoroutine(&Easel::SpeakTitle, this, heard);
}

Routine Easel::SpeakTitle(Engine::Ref<Tech::Flow::Transient> heard) {
    // The wait is given LongestLineSeconds as its limit, so a clip that does not end cannot hold
    // up the class.
    if (auto* activity = _drawingActivity.Get(); activity && heard)
        co_yield activity->Within(heard, DrawingActivity::LongestLineSeconds);
}

void Easel::EnablePlayerThoughtBubble() {
    if (_layout)
        ShowObject(_layout->PlayerThoughtBubbleParent, true);
}

void Easel::EnableGraphicsRaycasters(bool enable) {
    if (_layout)
        if (auto* raycaster = _layout->UICanvasGraphicRaycaster.Get())
            raycaster->SetEnabled(enable);
    // The answer buttons and the picture have a raycaster each; they are switched together.
    if (_canvas && _canvas->GetLayout())
        if (auto* raycaster = _canvas->GetLayout()->UICanvasGraphicRaycaster.Get())
            raycaster->SetEnabled(enable);
}

void Easel::SetPaintSplatEffectActive(bool active) {
    if (!_layout)
        return;
    auto* splat = _layout->PaintSplatEffectParticleSystem.Get();
    if (active) {
        // Stopped first, so that switching on an effect that is already running starts it afresh.
        if (splat)
            splat->Stop();
        if (_canvas)
            _canvas->SetSplatIdleParticleEffectActive(false);
    }
    SetParticlesActive(splat, active);
    if (_canvas)
        _canvas->SetSplatIdleParticleEffectActive(active);
}

void Easel::AnswerButtonPressed(bool correct) {
    // The first answer stands: a later press makes no sound and changes nothing.
    if (PlayerAnswerSelected->Available())
        return;
    if (auto* activity = _drawingActivity.Get())
        Tech::FMOD::FMODEvent::PlayOneShot(
            activity, Engine::EnumKey(Client::FMOD::SoundKey(correct ? Sfx::UI_Tick : Sfx::UI_Cross)));
    if (_layout) {
        auto* pressed = correct ? _layout->CorrectButton.Get() : _layout->IncorrectButton.Get();
        // The last sibling is drawn over the others, so the pressed button lies on top where the
        // two overlap.
        if (pressed)
            pressed->Owner().SetAsLastSibling();
        for (auto* button : {_layout->CorrectButton.Get(), _layout->IncorrectButton.Get()})
            if (button)
                button->SetInteractable(false);
    }
    // Set last, so that whoever waits for the answer finds both buttons already locked.
    PlayerAnswerSelected->SetValue(correct);
}

bool Easel::PressAnswerAt(glm::vec2 screenPoint) {
    // Finds the answer by screen point. It returns true only if a button was pressed; a hidden
    // bubble, a disabled raycaster, a missing camera or an answer already given all return false.
    if (!_layout || PlayerAnswerSelected->Available())
        return false;
    auto* raycaster = _layout->UICanvasGraphicRaycaster.Get();
    auto* canvas = _layout->UICanvasCanvas.Get();
    auto* bubble = _layout->PlayerThoughtBubbleParent.Get();
    if (!raycaster || !raycaster->IsActiveAndEnabled() || !canvas || !bubble || !bubble->ActiveInHierarchy())
        return false;
    const auto* camera = canvas->RootCanvas().EventCameraOrNull();
    if (!camera)
        return false;
    // The tick is tested first, so a point inside both rectangles counts as the tick.
    for (auto* button : {_layout->CorrectButton.Get(), _layout->IncorrectButton.Get()}) {
        auto* rect = button ? button->Owner().GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (rect && button->IsInteractable() &&
            Engine::UI::RectangleContainsScreenPoint(*rect, screenPoint, camera)) {
            button->Press();
            return true;
        }
    }
    return false;
}

void Easel::TakePainting() {
    // From here on neither the answers nor the picture take taps, and the easel no longer counts
    // as showing its painting.
    EnableGraphicsRaycasters(false);
    IsShowingPainting = false;
}

Routine Easel::RunHighlightTargetPhraseAnimation(std::string rawText, float, bool doFullHighlight) {
    auto* text = _layout ? _layout->SentenceText.Get() : nullptr;
    if (!text)
        co_return;
    // The full highlight lights the whole title and then waits for a tap; the short one lights
    // only the painter's phrase and ends.
    const std::string phrase = doFullHighlight ? rawText : _writtenPhrase;
    const Engine::Color black(0, 0, 0, 1), red(1, 0, 0, 1);
    // Two rounds of black to red and back make four fades, so the highlight lasts about four times
    // HighlightLerpAnimTime and ends in black.
    for (int i = 0; i < 2; ++i) {
        co_yield Tech::Vexel::GlyphmeshUtility::LerpTextColour(*this, *text, rawText, phrase, black, red,
                                                               HighlightLerpAnimTime);
        co_yield Tech::Vexel::GlyphmeshUtility::LerpTextColour(*this, *text, rawText, phrase, red, black,
                                                               HighlightLerpAnimTime);
    }
    if (!doFullHighlight)
        co_return;
    if (auto* button = _layout->SentenceBackgroundButton.Get()) {
        button->SetEnabled(true);
        // The tap only clears the flag; the loop below sees it in its next frame and ends the
        // routine.
        button->OnClick.Add(this, [this] { _checkForTargetWordSelection = false; });
    }
    _checkForTargetWordSelection = true;
    while (_checkForTargetWordSelection)
        co_yield nullptr;
}

void Easel::PreInteract(Physicals::Actor& actor) {
    Interactable::PreInteract(actor);
    // Stopped before the click plays, or the next bounce could cut into that animation.
    if (_bouncingCoro && !_bouncingCoro->IsDeleted())
        _bouncingCoro->Delete();
    PlayState(EaselAnims::EaselClick.Name.c_str());
    if (auto* activity = _drawingActivity.Get())
        Tech::FMOD::FMODEvent::PlayOneShot(activity,
                                           Engine::EnumKey(Client::FMOD::SoundKey(Sfx::SelectEasel)));
}

void Easel::Interact(Physicals::Actor& actor) {
    Interactable::Interact(actor);
    // Done again here because StartBouncing still works between PreInteract and this call:
    // `_selected` is set only below.
    if (_bouncingCoro && !_bouncingCoro->IsDeleted())
        _bouncingCoro->Delete();
    _selected = true;
    // Holds the child at the easel until Pack makes it mobile again.
    if (auto* controller = actor.GetActorController())
        controller->SetAsStatic(true, true, 0.1f);
}

void Easel::Suspend() {
    Interactable::Suspend();
    if (!_layout)
        return;
    auto* splat = _layout->PaintSplatEffectParticleSystem.Get();
    // Covers only the easel's own splat effect; the canvas looks after its two systems in its own
    // Suspend.
    _shouldResumePaintSplatPs = splat && splat->Owner().ActiveInHierarchy() && splat->IsPlaying();
    if (_shouldResumePaintSplatPs)
        splat->Pause();
}

void Easel::Resume() {
    Interactable::Resume();
    if (_shouldResumePaintSplatPs && _layout)
        if (auto* splat = _layout->PaintSplatEffectParticleSystem.Get())
            splat->Play();
    // Cleared even when nothing was resumed, so the next Resume depends only on the Suspend before
    // it.
    _shouldResumePaintSplatPs = false;
}

} // namespace Client::Activities::Drawing

/*
 * Loads a picture, turns the item layouts found under its parent into SceneItem objects, then runs
 * a find-and-tap round over them. Initialise has to finish first, since it fills the item list and
 * the weak handles that the other methods use. RunColoring then walks the items in order, and one
 * transient per item ties the round together: the wait, the repeated audio and the tap all hang on
 * it, so deleting it ends the wait and the audio at once. Sounds come from the shared effect data,
 * and a missing event is skipped.
 */
#pragma once

#include "activities/ActivityBeat.h"
#include "activities/ActivityMainLoop.h"
#include "activities/common/ActivityEffectData.h"
#include "activities/common/SceneItem.h"

#include "app/widgets/ColorTweener.h"
#include "audio/FMODEvent.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <memory>

namespace Client::Activities::Common {

/// The colouring finale of the 2D picture games: the picture shows in grey, each tappable item
/// in turn says its name again and again until the child taps it, and then colours in; once
/// every item is found the whole picture fades to colour.
template <class T>
class ColouringBeat : public TypedActivityBeat<T> {
public:
    struct Settings {
        // Pause after a whole pass over an item's clips. It follows the pause after the last clip,
        // so with the defaults a new pass starts 0.1 + 2.0 = 2.1 after the old one ends.
        float AudioLoopTime = 2.0f;
        float BetweenClipWaitTime = 0.1f;
        // Grey amount for items when the scene is greyed; 0 is full colour.
        float Greyscale = 1.0f;
        // Length of both an item's own colouring in and the final fade of the whole picture.
        float GreyScaleFadeTime = 0.31f;
    };

    explicit ColouringBeat(T& activity) : TypedActivityBeat<T>(activity) {}

    // Empty until Initialise has finished its loads; the order is that of the layouts in the
    // object tree.
    const std::vector<Engine::Ref<SceneItem>>& SceneItems() const { return _sceneItems; }
    /// The item being named, which a tap now finds; none between two items.
    const Engine::Ref<SceneItem>& NamedItem() const { return _named; }
    // The object the picture was placed under, not the picture itself; Root is the picture's own
    // rect.
    Engine::Weak<Engine::SceneObject> Parent;
    Engine::Weak<Engine::UI::RectTransform> Root;
    Settings Options;

    /// Places the picture of `mould` under `parent`, scaled to the screen, and loads its items.
    Tech::Flow::Routine Initialise(Tech::Vexel::Assets::AssetKey mould,
                                   Engine::Weak<Engine::UI::RectTransform> parent,
                                   Engine::Weak<Engine::UI::CanvasScaler> canvasScaler,
                                   std::shared_ptr<const ActivityEffectData> effects) {
        auto loop = this->TypedActivity.Lock();
        _picture = Engine::New<Tech::Vexel::PhysicalGeneric>(*loop, std::move(mould));
        co_yield _picture->Load();
        _picture->Instantiate();
        auto& node = _picture->SceneNode();
        node.GetTransform().SetParent(&parent->GetTransform(), false);
        node.GetTransform().SetLocalPosition({0, 0, 0});
        Parent = Engine::Weak<Engine::SceneObject>(&parent->Owner());
        Root = Engine::Weak<Engine::UI::RectTransform>(node.GetComponent<Engine::UI::RectTransform>());
        if (auto* scaler = canvasScaler.Get()) {
            Root->GetTransform().SetLocalScale(GetScaleFactor(*scaler));
            if (auto* canvasRect = scaler->Owner().template GetComponent<Engine::UI::RectTransform>())
                FitMouldWidthToScreen(*Root.Get(), *canvasRect);
        }
        // Falls back to empty effect data, because building each item below dereferences this
        // pointer.
        _effects = effects ? effects : std::make_shared<const ActivityEffectData>();
        auto layouts = GetSceneItemLayouts(*Parent.Get());
        // One slot per layout, filled by index, so items keep tree order whichever loads end
        // first.
        auto made = std::make_shared<std::vector<Engine::Ref<SceneItem>>>(layouts.size());
        auto barrier = this->NewBarrier();
        for (size_t i = 0; i < layouts.size(); ++i) {
            auto clips = std::make_shared<SpokenAudio>(layouts[i]->AudioReferences.size());
            auto loads = this->NewBarrier();
            for (size_t k = 0; k < layouts[i]->AudioReferences.size(); ++k)
                if (auto reference = layouts[i]->AudioReferences[k].Get()) {
                    auto clip = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(
                        Tech::Vexel::Assets::AssetKey(reference->RuntimeKey), loop.Get());
                    // Attached before the clip joins the barrier. Slot k keeps the spoken order
                    // even when a later clip loads sooner; a failed load leaves its slot empty.
                    clip->Deleted.Add([clip, clips, k](Tech::Flow::Transient&) {
                        if (clip->Available())
                            (*clips)[k] = clip->Value();
                    });
                    loads->Add(Engine::Ref<Tech::Flow::Transient>(clip));
                }
            // Held weakly because the load can outlast the layout's object; if it has gone, the
            // slot stays empty and is skipped when the list is filled.
            auto layout = Engine::Weak<SceneItemLayout>(layouts[i]);
            loads->Deleted.Add([made, i, layout, clips, loop, effects = _effects](Tech::Flow::Transient&) {
                if (!layout.Get())
                    return;
                SpokenAudio present;
                // Drops empty slots but keeps the order: with three references of which the second
                // fails, the item gets clips one and three.
                std::copy_if(clips->begin(), clips->end(), std::back_inserter(present),
                             [](const auto& clip) { return static_cast<bool>(clip); });
                (*made)[i] = Engine::New<SceneItem>(*layout.Get(), std::move(present), *loop, *effects);
            });
            // An item with no clips to load ends its barrier here, which still runs the handler
            // above and builds the item. That handler must therefore be attached first.
            loads->DeleteIfEmpty();
            if (!loads->IsDeleted())
                barrier->Add(Engine::Ref<Tech::Flow::Transient>(loads));
        }
        // With nothing left to wait for, the barrier ends here; otherwise the wait below would
        // have nothing to finish it.
        barrier->DeleteIfEmpty();
        co_yield barrier;
        for (auto& item : *made)
            if (item)
                _sceneItems.push_back(item);
        // Comes after the layouts are collected, since collecting passes over inactive objects.
        DisableBackgroundObjects(*parent.Get());
    }

    // Switches the picture's root as well as the parent, because Initialise may have left that
    // root inactive as a child without an item layout. Either handle may be empty.
    void SetActive(bool active) {
        if (auto* parent = Parent.Get())
            parent->SetActive(active);
        if (auto* root = Root.Get())
            root->Owner().SetActive(active);
    }

    // RunColoring doesn't grey the items itself, so a caller does this beforehand.
    void SetGrayscaleOnScene(bool grey) {
        for (const auto& item : _sceneItems)
            item->SetGrayscale(grey ? Options.Greyscale : 0.0f);
    }

    /// Each item with a button in turn: its name until it is tapped, then it colours in; at the
    /// end the completion sound and the whole picture's fade to colour, not waited for. Each
    /// item named is a question of the loop, answered right by the tap on it; a tap on another
    /// item is no answer.
    Tech::Flow::Routine RunColoring() {
        // Keeps the beat alive while the routine is suspended.
        Engine::Ref<ColouringBeat> keep(this);
        // Walks a copy, so a change to the member list during a wait can't invalidate the loop.
        for (const auto& item : std::vector(_sceneItems)) {
            // Items without a button are never named, but their images still join the final fade.
            if (!item->HasButton())
                continue;
            _blocker = this->NewTransient("ColouringBlocker");
            auto repeat = _blocker->NewCoroutine(&ColouringBeat::RepeatAudio, this, item, _blocker, false);
            auto blocker = _blocker;
            if (auto loop = this->TypedActivity.Lock())
                loop->BeginQuestion();
            auto tapped = item->Clicked.Add([blocker, loop = this->TypedActivity] {
                // A second tap on the same item finds the blocker gone and records no further
                // answer.
                if (blocker->IsDeleted())
                    return;
                if (auto* found = loop.Get())
                    found->RecordAnswer(true);
                blocker->Delete();
            });
            _named = item;
            co_yield blocker;
            _named = nullptr;
            // Removed before the colouring in starts, so taps during it do not reach this handler.
            item->Clicked.Remove(tapped);
            (void)repeat;
            co_yield Found(item);
        }
        Play(_effects ? _effects->CompleteEvent : nullptr);
        std::vector<Engine::Weak<Engine::UI::Graphic>> graphics;
        for (const auto& item : _sceneItems)
            if (auto* image = item->Image.Get())
                graphics.emplace_back(image);
        auto loop = this->TypedActivity.Lock();
        // Runs on the main loop rather than on this beat, and captures copies and weak handles
        // instead of the beat itself.
        loop->NewCoroutine([owner = Engine::Weak<Engine::SceneObject>(&loop->GetParentSceneNode()), graphics,
                            seconds = Options.GreyScaleFadeTime] {
            return UiExtensions::ColorTweener::LerpGrayscale(owner, 0, seconds, graphics);
        });
    }

    // Looks at direct children only, so an item nested under a child without a layout is hidden
    // along with that child.
    static void DisableBackgroundObjects(Engine::UI::RectTransform& parent) {
        for (const auto& child : parent.Owner().Children())
            if (!child->template GetComponent<SceneItemLayout>())
                child->SetActive(false);
    }
    /// The item components of the active objects under `parent`, itself included, depth first.
    static std::vector<SceneItemLayout*> GetSceneItemLayouts(Engine::SceneObject& parent) {
        // The parent must be active in the hierarchy, or the result is empty.
        std::vector<SceneItemLayout*> found;
        Collect(parent, found);
        return found;
    }
    // Needs Root to be set. The tighter axis decides: a 2000x1000 picture at a 1000x800 reference
    // gives min(0.5, 0.8) = 0.5. The lower bound of 1 avoids dividing by zero.
    glm::vec3 GetScaleFactor(const Engine::UI::CanvasScaler& scaler) const {
        const glm::vec2 size = Root->Size();
        const float s = std::min(scaler.ReferenceResolution.x / std::max(size.x, 1.0f),
                                 scaler.ReferenceResolution.y / std::max(size.y, 1.0f));
        return {s, s, 0};
    }
    // Corrects the scale already set, using the tighter of both axes. Continuing that example on a
    // 1200x900 canvas, the picture measures 1000x500, fit is min(1.2, 1.8) = 1.2, and the final
    // scale of 0.6 shows it at 1200x600.
    static void FitMouldWidthToScreen(Engine::UI::RectTransform& picture,
                                      const Engine::UI::RectTransform& canvas) {
        const glm::vec2 size = picture.Size();
        const glm::vec3 scale = picture.GetTransform().LocalScale();
        const float fit = std::min(canvas.Size().x / std::max(size.x * scale.x, 1e-3f),
                                   canvas.Size().y / std::max(size.y * scale.y, 1e-3f));
        picture.GetTransform().SetLocalScale(scale * fit);
    }

private:
    static void Collect(Engine::SceneObject& object, std::vector<SceneItemLayout*>& found) {
        // An inactive object ends the search of its whole branch.
        if (!object.ActiveInHierarchy())
            return;
        if (auto* layout = object.GetComponent<SceneItemLayout>())
            found.push_back(layout);
        for (const auto& child : object.Children())
            Collect(*child, found);
    }
    void Play(const Engine::Ref<Tech::FMOD::FMODEvent>& event) {
        if (event)
            event->Play(true);
    }
    /// The item's clips over and over, a pause after each and a longer one after a pass; a tap
    /// cuts a pass short, since the routine belongs to the blocker.
    Tech::Flow::Routine RepeatAudio(Engine::Ref<SceneItem> item, Engine::Ref<Tech::Flow::Transient> blocker,
                                    bool) {
        // An item without clips waits for its tap in silence.
        if (item->AudioClips.empty())
            co_return;
        auto loop = this->TypedActivity.Lock();
        while (!blocker->IsDeleted()) {
            for (const auto& clip : item->AudioClips) {
                co_yield PlayClipOnce(*loop, clip);
                co_yield Options.BetweenClipWaitTime;
            }
            co_yield Options.AudioLoopTime;
        }
    }
    // RunColoring waits for this, so the next item is named only after the colouring in has ended.
    Tech::Flow::Routine Found(Engine::Ref<SceneItem> item) {
        Play(_effects ? _effects->SwooshEvent : nullptr);
        co_yield item->Found(Options.GreyScaleFadeTime);
        Play(_effects ? _effects->SuccessEvent : nullptr);
    }

    std::vector<Engine::Ref<SceneItem>> _sceneItems;
    Engine::Ref<SceneItem> _named;
    // Replaced for each named item; RunColoring and the tap handler hold their own references to
    // it.
    Engine::Ref<Tech::Flow::Transient> _blocker;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _picture;
    std::shared_ptr<const ActivityEffectData> _effects;
};

} // namespace Client::Activities::Common

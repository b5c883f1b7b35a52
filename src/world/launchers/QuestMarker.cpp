/*
 * Puts a marker over a character's head, keeps it there and takes it away again. Initialize must
 * run first: it makes one master per kind, which Spawn clones, so a Spawn without a live master
 * throws. Spawn prepares a picture for a Dialogue marker, then Setup measures the head, parents
 * the marker and calls Show. From PostInstantiate on, FrameStep runs on every tick and places the
 * marker by world position. Show and Hide start coroutines and do not wait for their tweens; both
 * use IsHidden, and Hide ends by deleting the marker.
 */
#include "world/launchers/QuestMarker.h"

#include "assets/AssetKeys.h"

#include "world/actors/Actor.h"
#include "world/stories/NpcResponses.h"

#include "framework/assets/Asset.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>

namespace Client::Physicals {

using Tech::Flow::Routine;

namespace {

// The masters, indexed by the value of MarkerType, so the array must grow with the enum. The
// references are weak: a master that is gone leaves an empty slot, which makes Spawn throw.
std::array<Engine::Weak<QuestMarker>, 3>& Masters() {
    static std::array<Engine::Weak<QuestMarker>, 3> masters;
    return masters;
}

Tech::Vexel::Assets::AssetKey KeyOf(QuestMarker::MarkerType type) {
    switch (type) {
    case QuestMarker::MarkerType::Standard: return Client::Assets::World::UI::StandardQuestMarker;
    case QuestMarker::MarkerType::EndQuest: return Client::Assets::World::UI::FinalQuestMarker;
    case QuestMarker::MarkerType::Dialogue: return Client::Assets::World::UI::DialogueMarker;
    }
    throw Engine::InvalidArgumentError("No quest marker of the kind " +
                                       std::to_string(static_cast<int>(type)));
}

Routine WaitForTween(Engine::Ref<Engine::Tween> tween) {
    while (tween && !tween->IsDone())
        co_yield nullptr;
}

} // namespace

QuestMarker::QuestMarker(Tech::Vexel::Scope& scope, MarkerType type)
    : CloneableWrapper(scope), Type(type), _mouldKey(KeyOf(type)) {}

QuestMarker::QuestMarker(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

std::optional<Tech::Vexel::Assets::AssetKey> QuestMarker::MouldKey() const { return _mouldKey; }

void QuestMarker::Initialize(Tech::Vexel::Scope& scope) {
    for (auto type : {MarkerType::Standard, MarkerType::EndQuest, MarkerType::Dialogue}) {
        auto master = Engine::New<QuestMarker>(scope, type);
        Masters()[static_cast<size_t>(type)] = Engine::Weak<QuestMarker>(master.Get());
        // Outside the loading phase the load is started here and not awaited, so Initialize can
        // return before the masters are loaded.
        if (!scope.InLoadingPhase())
            scope.NewCoroutine(&Tech::Vexel::Physical::Load,
                               static_cast<Tech::Vexel::Physical*>(master.Get()));
    }
}

void QuestMarker::PostInstantiate() {
    Physical::PostInstantiate();
    auto service = NewService();
    service->Tick.Add(this, [this] { FrameStep(); });
}

Engine::Ref<QuestMarker> QuestMarker::Spawn(Actor& npc, MarkerType type) {
    auto master = Masters()[static_cast<size_t>(type)].Lock();
    if (!master)
        throw Engine::InvalidOperationError("The quest markers are not initialised");
    auto marker = master->CloneInstantiate<QuestMarker>();
    if (type == MarkerType::Dialogue) {
        Layouts::World::UI::DialogueMarker::DialogueMarkerLayout layout(marker->SceneNode());
        auto front = layout.FrontImageMeshRenderer.Lock();
        auto back = layout.BackImageMeshRenderer.Lock();
        if (front)
            front->SetEnabled(false);
        if (back)
            back->SetEnabled(false);
        // A name that is no ActorNames value, or a character without a picture, leaves both
        // renderers off.
        auto actor = Engine::TryParseEnum<Stories::ActorNames>(npc.ActorName);
        auto image = actor ? NpcResponses::GetImageForChunkSpecificDialogue(*actor) : std::nullopt;
        if (image) {
            Engine::Weak<Engine::MeshRenderer> weakFront(front.Get()), weakBack(back.Get());
            // The load may finish after the marker is gone, so the callback holds weak references
            // and skips a renderer that no longer exists. A null texture leaves both off.
            Tech::Vexel::Assets::Asset::LoadAsync<Engine::Texture>(
                *image, &marker->GetScope(),
                [weakFront, weakBack](const Engine::Ref<Engine::Texture>& texture) {
                    for (auto renderer : {weakFront.Lock(), weakBack.Lock()})
                        if (renderer && texture) {
                            if (auto material = renderer->GetMaterial())
                                material->SetTexture("_MainTex", texture);
                            renderer->SetEnabled(true);
                        }
                });
        }
    }
    marker->Setup(npc);
    return marker;
}

float QuestMarker::HeadHeight(Actor& npc) const {
    // The top of what the character draws, measured once.
    float top = 0;
    bool any = false;
    if (npc.HasSceneNode())
        for (auto* renderer : npc.SceneNode().GetComponentsInChildren<Engine::Renderer>()) {
            auto bounds = renderer->Bounds();
            float height = bounds.Max().y - npc.Position().y;
            // The first height replaces the starting 0 even when it is negative; later ones can
            // only raise it. With the character at y 2 and renderer tops at 3.1 and 3.6, the
            // heights are 1.1 and 1.6, the result is 1.6, and FrameStep puts the marker at 2 + 1.6
            // + 0.3 = 3.9.
            top = any ? std::max(top, height) : height;
            any = true;
        }
    return any ? top : 1.25f;
}

void QuestMarker::Setup(Actor& npc) {
    Npc = Engine::Weak<Actor>(&npc);
    // Measured before the marker becomes a child of the character, or its own renderers would
    // count towards the head height.
    _headHeight = HeadHeight(npc);
    if (npc.HasSceneNode())
        SetParent(npc, true);
    SetLocalRotation(glm::quat(1, 0, 0, 0));
    Show();
}

void QuestMarker::FrameStep() {
    auto npc = Npc.Lock();
    if (Type == MarkerType::Dialogue) {
        if (auto* camera = Tech::Vexel::GameCanvas::MainCamera()) {
            glm::vec3 toCamera = camera->Owner().GetTransform().Position() - Position();
            // A camera at the marker's own place gives no direction, and normalising a zero vector
            // would put NaN into the rotation.
            if (glm::length(toCamera) > 1e-5f)
                SetRotation(Engine::Transform::LookRotation(glm::normalize(toCamera)));
        }
    }
    if (npc && npc->HasSceneNode())
        SetPosition(npc->Position() + glm::vec3(0, _headHeight + RaiseAboveHead, 0));
}

void QuestMarker::Show(bool queueUp) { GetScope().NewCoroutine(&QuestMarker::ShowSequence, this, queueUp); }

void QuestMarker::Hide(bool queueUp) { GetScope().NewCoroutine(&QuestMarker::HideAsync, this, queueUp); }

Routine QuestMarker::ShowSequence(bool queueUp) {
    if (!IsHidden) {
        if (!queueUp)
            co_return;
        while (!IsHidden)
            co_yield nullptr;
    }
    if (HasSceneNode()) {
        SetLocalScale(glm::vec3(1.0f));
        Engine::TweenOptions options;
        options.Time = ShowSeconds;
        co_yield WaitForTween(Engine::Tweener::ScaleFrom(SceneNode(), glm::vec3(0.01f), options));
    }
    IsHidden = false;
}

Routine QuestMarker::HideSequence(bool queueUp) {
    if (IsHidden) {
        if (!queueUp)
            co_return;
        while (IsHidden)
            co_yield nullptr;
    }
    if (HasSceneNode() && !SceneNode().IsDestroyed()) {
        Engine::TweenOptions spin;
        spin.Time = SpinSeconds;
        // 1080 degrees make three full turns within SpinSeconds.
        co_yield WaitForTween(Engine::Tweener::RotateBy(SceneNode(), glm::vec3(0, 1080, 0), spin));
    }
    // Asked again because the scene object may have been destroyed while the spin was awaited.
    if (HasSceneNode() && !SceneNode().IsDestroyed()) {
        Engine::TweenOptions shrink;
        shrink.Time = ShrinkSeconds;
        shrink.Ease = Engine::EaseType::Linear;
        co_yield WaitForTween(
            Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0.001f, 0.001f, 0.011f), shrink));
    }
    IsHidden = true;
}

// Deletion waits for both tweens. An already hidden marker, without queueUp, skips them and is
// deleted straight away.
Routine QuestMarker::HideAsync(bool queueUp) {
    co_yield HideSequence(queueUp);
    Delete();
}

} // namespace Client::Physicals

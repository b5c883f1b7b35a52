#include "activities/activities2d/SpriteDrag.h"

#include "activities/ActivityPointer.h"

#include "world/cameras/GameCamera.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/Physical2D.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D {

namespace {

/// The pointer source of the game the object is played in; a drag of an object of no game is a
/// mistake of the caller's.
ActivityPointerSource& SourceOf(const Tech::Vexel::Physical& physical) {
    auto* source = ActivityPointerSource::Of(physical);
    if (!source)
        throw Engine::InvalidOperationError(
            "A drag needs an object of a game's scope, which hands out the pointer");
    return *source;
}

/// Runs `step` with the pointer each frame the game of `physical` hands it out, for as long as
/// `drag` lives; a lost focus ends the drag.
void Follow(Tech::Flow::Transient& drag, const Tech::Vexel::Physical& physical,
            std::function<void(const ActivityPointer&)> step) {
    auto& source = SourceOf(physical);
    auto following = source.HandedOut.Add(&drag, [weak = Engine::Weak<Tech::Flow::Transient>(&drag),
                                                  step = std::move(step)](const ActivityPointer& pointer) {
        auto* dragNow = weak.Get();
        if (!dragNow || dragNow->IsDeleted())
            return;
        if (!Engine::Application::IsFocused()) {
            dragNow->Delete();
            return;
        }
        step(pointer);
    });
    // The game may be gone before the drag is: its scope is asked again.
    drag.Deleted.Add(
        [scope = Engine::Weak<Tech::Vexel::Scope>(&physical.GetScope()), following](Tech::Flow::Transient&) {
            if (auto* game = dynamic_cast<ActivityPointerSource*>(scope.Get()))
                game->HandedOut.Remove(following);
        });
}

glm::vec3 PointerInWorld(Engine::Camera& camera, glm::vec2 pointer) {
    return camera.ScreenToWorldPoint({pointer.x, pointer.y, SpriteDrag::PointerDepth});
}

/// The release form's own transient: it ends at the release, and its end reports it.
Engine::Ref<Tech::Flow::Transient> MakeHold(Tech::Vexel::Physical2D& physical,
                                            std::function<void()> onReleased) {
    SourceOf(physical); // an object of no game is refused before its drag is made
    auto hold = Engine::New<Tech::Flow::Transient>(std::string("drag"));
    hold->DependsOn(&physical);
    // An object deleted, or left without its scene object by its game's take-down, has nowhere
    // to be dropped: its drag ends without a release.
    hold->Deleted.Add([onReleased = std::move(onReleased),
                       dragged = Engine::Weak<Tech::Vexel::Physical2D>(&physical)](Tech::Flow::Transient&) {
        auto* object = dragged.Get();
        if (onReleased && object && !object->IsDeleted() && object->HasSceneNode())
            onReleased();
    });
    Follow(*hold, physical,
           [weak = Engine::Weak<Tech::Flow::Transient>(hold.Get())](const ActivityPointer& pointer) {
               if (auto* held = weak.Get(); held && pointer.Released)
                   held->Delete();
           });
    return hold;
}

} // namespace

Engine::Ref<Tech::Flow::Transient> SpriteDrag::AttachToMouse(Tech::Vexel::Physical2D& physical,
                                                             std::function<void()> onReleased,
                                                             Engine::Camera* camera) {
    auto hold = MakeHold(physical, std::move(onReleased));
    AttachToMouse(physical, *hold, camera);
    return hold;
}

void SpriteDrag::AttachToMouse(Tech::Vexel::Physical2D& physical, Tech::Flow::Transient& dragTransient,
                               Engine::Camera* camera) {
    if (dragTransient.IsDeleted())
        return;
    if (!camera)
        camera = Physicals::GameCamera::CamrigRender();
    if (!camera)
        camera = Engine::Camera::Main();
    if (!camera)
        return;
    glm::vec3 offset = physical.Position() - PointerInWorld(*camera, SourceOf(physical).Latest().Position);
    Follow(dragTransient, physical,
           [object = Engine::Weak<Tech::Vexel::Physical2D>(&physical),
            cameraOf = Engine::Weak<Engine::Camera>(camera), offset](const ActivityPointer& pointer) {
               auto* physicalNow = object.Get();
               auto* cameraNow = cameraOf.Get();
               if (!physicalNow || physicalNow->IsDeleted() || !physicalNow->HasSceneNode() || !cameraNow)
                   return;
               glm::vec3 at = PointerInWorld(*cameraNow, pointer.Position) + offset;
               physicalNow->SetPosition(glm::vec2(at.x, at.y));
           });
}

Engine::Ref<Tech::Flow::Transient> SpriteDrag::AttachToMouseWithRect(Tech::Vexel::Physical2D& physical,
                                                                     Engine::UI::RectTransform& rect,
                                                                     std::function<void()> onReleased) {
    auto hold = MakeHold(physical, std::move(onReleased));
    AttachToMouseWithRect(physical, *hold, rect);
    return hold;
}

void SpriteDrag::AttachToMouseWithRect(Tech::Vexel::Physical2D& physical,
                                       Tech::Flow::Transient& dragTransient,
                                       Engine::UI::RectTransform& targetRect) {
    if (dragTransient.IsDeleted())
        return;
    auto* parent = dynamic_cast<Engine::UI::RectTransform*>(targetRect.Parent());
    auto localPointer = [parent = Engine::Weak<Engine::UI::RectTransform>(parent)](glm::vec2 pointer) {
        return Tech::Vexel::GameCanvas::ScreenToCanvas(pointer, parent.Get());
    };
    glm::vec2 offset = targetRect.AnchoredPosition() - localPointer(SourceOf(physical).Latest().Position);
    Follow(dragTransient, physical,
           [rect = Engine::Weak<Engine::UI::RectTransform>(&targetRect), localPointer,
            offset](const ActivityPointer& pointer) {
               if (auto* rectNow = rect.Get())
                   rectNow->SetAnchoredPosition(localPointer(pointer.Position) + offset);
           });
}

} // namespace Client::Activities::Activities2D

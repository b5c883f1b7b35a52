#include "activities/activities2d/SpriteDrag.h"

#include "activities/ActivityPointer.h"

#include "world/cameras/GameCamera.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/Physical2D.h"

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D {

namespace {

/// Runs `step` with the pointer each frame the game's input pass hands it out, for as long as
/// `drag` lives; a lost focus ends the drag.
void Follow(Tech::Flow::Transient& drag, std::function<void(const ActivityPointer&)> step) {
    auto following =
        ActivityPointer::HandedOut().Add(&drag, [weak = Engine::Weak<Tech::Flow::Transient>(&drag),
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
    drag.Deleted.Add([following](Tech::Flow::Transient&) { ActivityPointer::HandedOut().Remove(following); });
}

glm::vec3 PointerInWorld(Engine::Camera& camera, glm::vec2 pointer) {
    return camera.ScreenToWorldPoint({pointer.x, pointer.y, SpriteDrag::PointerDepth});
}

/// The release form's own transient: it ends at the release, and its end reports it.
Engine::Ref<Tech::Flow::Transient> MakeHold(Tech::Vexel::Physical2D& physical,
                                            std::function<void()> onReleased) {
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
    Follow(*hold, [weak = Engine::Weak<Tech::Flow::Transient>(hold.Get())](const ActivityPointer& pointer) {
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
    glm::vec3 offset = physical.Position() - PointerInWorld(*camera, ActivityPointer::Latest().Position);
    Follow(dragTransient,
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

void SpriteDrag::AttachToMouseWithRect(Tech::Vexel::Physical2D&, Tech::Flow::Transient& dragTransient,
                                       Engine::UI::RectTransform& targetRect) {
    if (dragTransient.IsDeleted())
        return;
    auto* parent = dynamic_cast<Engine::UI::RectTransform*>(targetRect.Parent());
    auto localPointer = [parent = Engine::Weak<Engine::UI::RectTransform>(parent)](glm::vec2 pointer) {
        return Tech::Vexel::GameCanvas::ScreenToCanvas(pointer, parent.Get());
    };
    glm::vec2 offset = targetRect.AnchoredPosition() - localPointer(ActivityPointer::Latest().Position);
    Follow(dragTransient, [rect = Engine::Weak<Engine::UI::RectTransform>(&targetRect), localPointer,
                           offset](const ActivityPointer& pointer) {
        if (auto* rectNow = rect.Get())
            rectNow->SetAnchoredPosition(localPointer(pointer.Position) + offset);
    });
}

} // namespace Client::Activities::Activities2D

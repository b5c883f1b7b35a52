#include "activities/activities2d/SpriteDrag.h"

#include "world/cameras/GameCamera.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/OrvaneInput.h"
#include "framework/scene/Physical2D.h"

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D {

using Tech::Vexel::OrvaneInput;

namespace {

/// Runs its step once a frame for as long as it lives.
class DragService : public Tech::Flow::Service {
public:
    explicit DragService(std::function<void(DragService&)> step) : Service("drag"), _step(std::move(step)) {}
    void Step() override {
        Service::Step();
        if (!IsDeleted() && _step)
            _step(*this);
    }

private:
    std::function<void(DragService&)> _step;
};

glm::vec3 PointerInWorld(Engine::Camera& camera) {
    glm::vec2 pointer = OrvaneInput::MousePosition();
    return camera.ScreenToWorldPoint({pointer.x, pointer.y, SpriteDrag::PointerDepth});
}

/// The release form's own service: it ends itself at the release, and its end reports it.
Engine::Ref<Tech::Flow::Transient> MakeHold(Tech::Vexel::Physical2D& physical,
                                            std::function<void()> onReleased) {
    auto hold = Engine::New<DragService>([](DragService& self) {
        if (OrvaneInput::GetMouseButtonUp(0))
            self.Delete();
    });
    hold->DependsOn(&physical);
    // An object deleted, or left without its scene object by its game's take-down, has nowhere
    // to be dropped: its drag ends without a release.
    hold->Deleted.Add([onReleased = std::move(onReleased),
                       dragged = Engine::Weak<Tech::Vexel::Physical2D>(&physical)](Tech::Flow::Transient&) {
        auto* object = dragged.Get();
        if (onReleased && object && !object->IsDeleted() && object->HasSceneNode())
            onReleased();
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
    glm::vec3 offset = physical.Position() - PointerInWorld(*camera);
    auto follow =
        Engine::New<DragService>([object = Engine::Weak<Tech::Vexel::Physical2D>(&physical),
                                  drag = Engine::Weak<Tech::Flow::Transient>(&dragTransient),
                                  cameraOf = Engine::Weak<Engine::Camera>(camera), offset](DragService&) {
            if (!drag || drag->IsDeleted())
                return;
            if (!Engine::Application::IsFocused()) {
                drag->Delete();
                return;
            }
            auto* physicalNow = object.Get();
            auto* cameraNow = cameraOf.Get();
            if (!physicalNow || physicalNow->IsDeleted() || !physicalNow->HasSceneNode() || !cameraNow)
                return;
            glm::vec3 at = PointerInWorld(*cameraNow) + offset;
            physicalNow->SetPosition(glm::vec2(at.x, at.y));
        });
    follow->DependsOn(&dragTransient);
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
    auto localPointer = [parent] {
        return Tech::Vexel::GameCanvas::ScreenToCanvas(OrvaneInput::MousePosition(), parent);
    };
    glm::vec2 offset = targetRect.AnchoredPosition() - localPointer();
    auto follow = Engine::New<DragService>([rect = Engine::Weak<Engine::UI::RectTransform>(&targetRect),
                                            drag = Engine::Weak<Tech::Flow::Transient>(&dragTransient),
                                            localPointer, offset](DragService&) {
        if (!drag || drag->IsDeleted())
            return;
        if (!Engine::Application::IsFocused()) {
            drag->Delete();
            return;
        }
        if (auto* rectNow = rect.Get())
            rectNow->SetAnchoredPosition(localPointer() + offset);
    });
    follow->DependsOn(&dragTransient);
}

} // namespace Client::Activities::Activities2D

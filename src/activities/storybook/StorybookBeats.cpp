#include "activities/storybook/StorybookBeats.h"

#include "activities/storybook/StorybookActivity.h"

#include "app/services/Layers.h"
#include "world/cameras/GameCamera.h"

#include "engine/render/Camera.h"

namespace Client::Activities::Storybook {

StorybookPlatformBeat::StorybookPlatformBeat(StorybookActivity& activity)
    : TypedActivityBeat<StorybookActivity>(activity),
      _storybookCullingMask(static_cast<int32_t>(Client::LayersUtility::ToMask(Client::Layers::Storybook))) {
    // Whatever ends the run, the world is drawn whole again.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { StorybookPlatformBeat::RestoreCullingMask(); });
}

void StorybookPlatformBeat::SetCullingMask() {
    auto* camera = Client::Physicals::GameCamera::CamrigRender();
    if (!camera)
        return;
    if (!_didSetCameraMask)
        _originalCameraCullingMask = static_cast<int32_t>(camera->CullingMask());
    camera->SetCullingMask(static_cast<uint32_t>(_storybookCullingMask));
    _didSetCameraMask = true;
}

void StorybookPlatformBeat::RestoreCullingMask() {
    if (!_didSetCameraMask)
        return;
    if (auto* camera = Client::Physicals::GameCamera::CamrigRender())
        camera->SetCullingMask(static_cast<uint32_t>(_originalCameraCullingMask));
    _didSetCameraMask = false;
}

StorybookClassroomBeat::StorybookClassroomBeat(StorybookActivity& activity)
    : StorybookPlatformBeat(activity),
      _storybookFuture(SetDependant(Engine::New<Tech::Flow::Future<Engine::Ref<Storybook>>>())) {
    _storybook = Engine::New<Storybook>(activity);
    NewCoroutine(&StorybookClassroomBeat::LoadStorybook, this);
}

Tech::Flow::Routine StorybookClassroomBeat::LoadStorybook() {
    auto book = _storybook;
    if (book->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield book->Load();
    if (book->IsLoaded()) {
        // Away from the world the book stands where its template puts it, behind the
        // background.
        book->Instantiate();
    }
    if (!_storybookFuture->IsDeleted())
        _storybookFuture->SetValue(book->IsInstatiated() ? book : nullptr);
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> StorybookClassroomBeat::CreateStorybookPhysical() {
    return _storybookFuture;
}

Engine::Ref<Tech::Flow::Transient> StorybookClassroomBeat::CameraCleanup() {
    auto done = Engine::New<Tech::Flow::Transient>("Storybook camera");
    done->Delete();
    return done;
}

} // namespace Client::Activities::Storybook

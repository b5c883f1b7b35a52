#pragma once

#include "activities/ActivityBeat.h"
#include "activities/storybook/StorybookPieces.h"

#include "framework/flow/Future.h"

namespace Client::Activities::Storybook {

class StorybookActivity;

/// What differs between the places a page-turning book is read from: where the book comes
/// from, whether a background hides the world, whether the book opens with its motion, and
/// who sits with the child. The beat owns the render camera's culling mask while the book is
/// open.
class StorybookPlatformBeat : public TypedActivityBeat<StorybookActivity> {
public:
    static constexpr float NearClippingPlane = 0.2f;
    static constexpr float FarClippingPlane = 1000;
    static constexpr float StorybookCameraFoV = 20;
    static constexpr float ZoomedOutCamPosOffsetFromBook = 10;

    explicit StorybookPlatformBeat(StorybookActivity& activity);

    virtual Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> CreateStorybookPhysical() = 0;
    virtual Tech::Flow::Routine TransitionToZoomedStorybookCamera() = 0;
    virtual Engine::Ref<Tech::Flow::Transient> CameraCleanup() = 0;
    virtual bool ShouldShowBackground() const = 0;
    virtual bool ShouldDoOpenBookAnimation() const = 0;
    virtual Tech::Flow::Routine PreLoadAllContent() { co_return; }
    virtual Tech::Flow::Routine PostLoadAllContent() { co_return; }
    virtual Tech::Flow::Routine PostBaseCleanup() { co_return; }
    virtual void PreBaseCleanup() {}
    virtual void RestoreCullingMask();
    /// Only the storybook layer is drawn while the book is open.
    void SetCullingMask();

protected:
    int32_t _storybookCullingMask;
    bool _didSetCameraMask = false;
    int32_t _originalCameraCullingMask = 0;
};

/// The book read with no launcher, from a lesson or the library: the prop comes from its
/// template and a background picture stands behind the pages.
class StorybookClassroomBeat : public StorybookPlatformBeat {
public:
    explicit StorybookClassroomBeat(StorybookActivity& activity);

    Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> CreateStorybookPhysical() override;
    Tech::Flow::Routine TransitionToZoomedStorybookCamera() override { co_return; }
    Engine::Ref<Tech::Flow::Transient> CameraCleanup() override;
    bool ShouldShowBackground() const override { return true; }
    bool ShouldDoOpenBookAnimation() const override { return false; }
    /// The mask comes back when the beat itself goes.
    void RestoreCullingMask() override {}

private:
    Tech::Flow::Routine LoadStorybook();

    Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> _storybookFuture;
    Engine::Ref<Storybook> _storybook;
};

} // namespace Client::Activities::Storybook

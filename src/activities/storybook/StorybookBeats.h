#pragma once

#include "activities/ActivityBeat.h"
#include "activities/storybook/StorybookPieces.h"
#include "world/data/RuntimeObjects.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Future.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine
namespace Client::Physicals {
class StudentBot;
}

namespace Client::Activities::Storybook {

class StorybookActivity;

/// How the reading camera turns from the book: a half turn about (0, 1, -1), so that it looks
/// down the book's up axis with its own up along the book's back.
inline glm::quat ReadingCameraRotationOffset() {
    return glm::quat(8.3619156e-8f, 7.218578e-9f, 0.7071067f, -0.7071069f);
}

/// What differs between the places a page-turning book is read from: where the book comes
/// from, whether a background hides the world, whether the book opens with its motion, and
/// who sits with the child. The beat owns the render camera's culling mask while the book is
/// open.
class StorybookPlatformBeat : public TypedActivityBeat<StorybookActivity> {
public:
    using CameraData = EditorWorldData::RuntimeObjectCamera;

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

    /// The reading camera: `offset` along the book's up axis, turned by `rotationOffset` from
    /// the book's own rotation.
    virtual Engine::Ref<CameraData> GetStorybookCamera(const Engine::Transform& book, float offset,
                                                       glm::quat rotationOffset) const;
    /// Ten units from `start` along `direction`, looking back at `start`.
    static Engine::Ref<CameraData> GetZoomedCamera(glm::vec3 direction, glm::vec3 start);
    /// A fixed camera of the storybook's lens and clipping planes.
    static Engine::Ref<CameraData> RuntimeObjectCamera(glm::vec3 position, glm::quat rotation);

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

    static constexpr float CamPosOffsetFromBook = 2.2376416f;

    Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> CreateStorybookPhysical() override;
    /// A cut, not a move: the book stands in front of its background at once.
    Tech::Flow::Routine TransitionToZoomedStorybookCamera() override;
    Engine::Ref<Tech::Flow::Transient> CameraCleanup() override;
    /// The prop's template places it, so the beat's own offsets hold whatever is asked.
    Engine::Ref<CameraData> GetStorybookCamera(const Engine::Transform& book, float offset,
                                               glm::quat rotationOffset) const override;
    /// Along the book's forward axis.
    static Engine::Ref<CameraData> GetZoomedStorybookCamera(const Engine::Transform& book);
    bool ShouldShowBackground() const override { return true; }
    bool ShouldDoOpenBookAnimation() const override { return false; }
    /// The mask comes back when the beat itself goes.
    void RestoreCullingMask() override {}

private:
    Tech::Flow::Routine LoadStorybook();

    glm::quat _camRotOffsetFromBook;
    Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> _storybookFuture;
    Engine::Ref<Storybook> _storybook;
};

/// The book read from a storybook object standing in the world: that object is the book, the
/// child sits down, and two classmates run up, sit beside the child while the book is read and
/// run off again afterwards.
class StorybookGameworldBeat : public StorybookPlatformBeat {
public:
    static constexpr int32_t NumClassMates = 2;
    static constexpr float PlayerSitCrossfadeTime = 0.5f;
    static constexpr const char* BotName = "storybook_bot";

    StorybookGameworldBeat(StorybookActivity& activity, Engine::SceneObject& storybookSceneNode);

    Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> CreateStorybookPhysical() override;
    /// The activity camera leaves the child's view for a point above the book in a second.
    Tech::Flow::Routine TransitionToZoomedStorybookCamera() override;
    /// The move back to the view the zoom started from; the run waits for it last.
    Engine::Ref<Tech::Flow::Transient> CameraCleanup() override;
    /// Along the book's up axis.
    static Engine::Ref<CameraData> GetZoomedStorybookCamera(const Engine::Transform& book);
    /// Only a book read before the world runs stands in front of the background.
    bool ShouldShowBackground() const override;
    bool ShouldDoOpenBookAnimation() const override { return !ShouldShowBackground(); }
    Tech::Flow::Routine PreLoadAllContent() override;
    Tech::Flow::Routine PostLoadAllContent() override;
    void PreBaseCleanup() override;
    Tech::Flow::Routine PostBaseCleanup() override;

    void AnimatePlayerSitDown();
    Tech::Flow::Routine BringInClassMates();
    Tech::Flow::Routine MakeStudentsRunOff();
    Engine::Ref<Tech::Flow::Transient> WaitForClassmatesToStopMoving();
    const std::vector<Engine::Ref<Physicals::StudentBot>>& Students() const noexcept {
        return _storybookStudents;
    }
    /// Where the classmates run to when the book is over, from the area and the way they go.
    static glm::vec3 RunOffDestination(int32_t area, glm::vec3 student, glm::vec3 direction);

private:
    struct Borrowed {
        Engine::Weak<Physicals::StudentBot> Student;
        bool HideOnActivityStart = false;
    };
    Tech::Flow::Routine WalkToSeat(Engine::Ref<Physicals::StudentBot> student, glm::vec3 target,
                                   glm::vec3 facing, Engine::Ref<Tech::Flow::Transient> seated);
    Tech::Flow::Routine RunOff(Engine::Ref<Physicals::StudentBot> student, glm::vec3 destination,
                               Engine::Ref<Tech::Flow::Transient> gone);
    void GiveBackFlags();

    Engine::Weak<Engine::SceneObject> _storybookSceneNode;
    Engine::Ref<Tech::Flow::Barrier> _classmatesBarrier;
    Engine::Ref<CameraData> _originalCameraPosition;
    std::vector<Engine::Ref<Physicals::StudentBot>> _storybookStudents;
    std::vector<Borrowed> _borrowed;
    Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook>>> _storybookFuture;
};

} // namespace Client::Activities::Storybook

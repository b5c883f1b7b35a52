#pragma once

#include "world/crowd/CrowdSpotBehaviours.h"
#include "world/crowd/StudentToys.h"

#include "framework/flow/Timer.h"

#include <functional>

namespace Client::Physicals::StudentActivities {

/// A pastime the child joins by standing still beside the student: the avatar gets its own
/// toy or move, the camera closes in on the group, and it all ends when the child moves or
/// anything else claims them.
class StudentInvitingPlayer : public StudentNonTraversal {
public:
    static constexpr float InvitingRange = 2.0f;
    static constexpr int InvitingDelay = 2500;
    static constexpr int Interval = 5000;

    using StudentNonTraversal::StudentNonTraversal;

    /// Frames a group of points until deleted; supplied by the camera service. Without one
    /// there is no close-up.
    using CloseUpMaker = std::function<Engine::Ref<Tech::Flow::Transient>(const std::vector<glm::vec3>&)>;
    static CloseUpMaker& MakeCloseUp();
    /// Whether the child is taken by something else: walking, talking, an activity, a prompt.
    static bool PlayerIsBusy();

    virtual bool CameraCloseUpEnabled() const { return true; }
    void Stop() override;
    bool IsJoined() const noexcept { return _joined; }

protected:
    Tech::Flow::Routine RunInternal() override;
    virtual Tech::Flow::Routine RunFunStuffInternal() = 0;
    virtual void Join(Actor& player);
    virtual void Leave(Actor& player);
    Engine::Ref<Tech::Flow::Transient> CreateCloseUp(Actor& player);
    /// A toy of the kind taken from the scope's first master of it, or from `loaded` while that
    /// one is still loading; none when neither has loaded.
    template <class T>
    Engine::Ref<T> CloneToy(T* loaded = nullptr);
    /// Deletes `master` unless it is the scope's first master of its kind or that one has not
    /// loaded yet: every behaviour loads one so that its toy is ready when it starts, but the
    /// area keeps only one.
    template <class T>
    void DropSpareMaster(T& master);
    /// Loads the scope's master toy of a kind, starts the student's own part, then gives the
    /// student a copy of the toy, held in the hand unless `inHand` is false.
    template <class T>
    Tech::Flow::Routine StartWithToy(Engine::Ref<T>& toy, bool inHand = true);
    /// Deletes a toy and forgets it.
    template <class T>
    static void PutAway(Engine::Ref<T>& toy);

    Engine::Ref<Tech::Flow::Coroutine> _funStuffCoroutine;
    Engine::Ref<Tech::Flow::Coroutine> _makePlayerJoinCoroutine;
    Engine::Ref<Tech::Flow::Timer> _repeatSchedule;
    Engine::Ref<Tech::Flow::Transient> _closeUp;

private:
    Tech::Flow::Routine MakePlayerJoin();
    Engine::Ref<Tech::Flow::Service> WaitForPlayerToMove();
    bool _joined = false;
};

class StudentHackysack : public StudentInvitingPlayer {
public:
    using StudentInvitingPlayer::StudentInvitingPlayer;
    void Stop() override;

protected:
    Tech::Flow::Routine StartInternal() override;
    Tech::Flow::Routine RunFunStuffInternal() override;
    void Join(Actor& player) override;
    void Leave(Actor& player) override;

private:
    Engine::Ref<Hackysack> _hackysack;
    Engine::Ref<Hackysack> _hackysackForPlayer;
};

class StudentYoyo : public StudentInvitingPlayer {
public:
    using StudentInvitingPlayer::StudentInvitingPlayer;
    void Stop() override;
    Yoyo* PlayerYoyo() const { return _yoyoForPlayer.Get(); }

protected:
    Tech::Flow::Routine StartInternal() override;
    Tech::Flow::Routine RunFunStuffInternal() override;
    void Join(Actor& player) override;
    void Leave(Actor& player) override;

private:
    void PlayYoyoWithNewMove(Actor& player);
    Engine::Ref<Yoyo> _yoyo;
    Engine::Ref<Yoyo> _yoyoForPlayer;
};

class StudentPicnic : public StudentInvitingPlayer {
public:
    StudentPicnic(Areas::Area& areaScope, Student& student,
                  Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> spot, bool sfxEnabled)
        : StudentInvitingPlayer(areaScope, student, std::move(spot)), _sfxEnabled(sfxEnabled) {}
    bool SfxEnabled() const noexcept { return _sfxEnabled; }
    void Stop() override;

protected:
    Tech::Flow::Routine StartInternal() override;
    Tech::Flow::Routine RunFunStuffInternal() override;
    void Join(Actor& player) override;
    void Leave(Actor& player) override;

private:
    bool _sfxEnabled;
    Engine::Ref<PicnicSFX> _sfx;
};

class StudentListening : public StudentInvitingPlayer {
public:
    StudentListening(Areas::Area& areaScope, Student& student, Student& speaker,
                     Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> spot);
    Student* Speaker() const { return _speaker.Get(); }

protected:
    void OnConstructed() override;
    Tech::Flow::Routine RunFunStuffInternal() override;
    void Join(Actor& player) override;
    void Leave(Actor& player) override;

private:
    Engine::Weak<Student> _speaker;
};

} // namespace Client::Physicals::StudentActivities

#pragma once

#include "world/crowd/StudentBehaviour.h"

#include "app/animation/Animation.h"

#include <vector>

namespace Client::EditorWorldData {
class RuntimeObject;
class RuntimeObjectCrowdSpot;
} // namespace Client::EditorWorldData

namespace Client::Physicals::StudentActivities {

class StudentToy;

/// A student at a crowd spot: takes a place around it, faces it and stands still.
class StudentNonTraversal : public StudentBehaviour {
public:
    StudentNonTraversal(Areas::Area& areaScope, Student& student,
                        Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> spot);

    Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> Spot;

    /// 0 to 5 s, drawn anew on every read.
    virtual int SomeDelayBeforeBegin() const;
    /// 5 to 10 s, drawn anew on every read.
    virtual int SomeDelayBeforeNext() const;
    /// Gives the toy to the student's hand; it goes with this start's routine.
    void PlaceIntoPropbone(StudentToy& toy, Actor& student);

protected:
    Tech::Flow::Routine StartInternal() override;
};

/// A student who greets the child once when they come near, between bouts of its own
/// pastime.
class StudentGreetingPlayer : public StudentNonTraversal {
public:
    static constexpr float GreetingRange = 3.0f;

    StudentGreetingPlayer(Areas::Area& areaScope, Student& student,
                          Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> spot, bool revertRotation);

    void Stop() override;
    bool HasGreeted() const noexcept { return _greeted; }

protected:
    Tech::Flow::Routine RunInternal() override;
    virtual Tech::Flow::Routine RunSubBehaviourInternal();

private:
    Tech::Flow::Routine GreetingPlayer();
    void StartSubBehaviour();

    bool _revertRotation;
    bool _greeted = false;
    Engine::Ref<Tech::Flow::Coroutine> _subCoroutine;
};

/// Stands about.
class StudentIdle : public StudentGreetingPlayer {
public:
    StudentIdle(Areas::Area& areaScope, Student& student,
                Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> spot)
        : StudentGreetingPlayer(areaScope, student, std::move(spot), false) {}

protected:
    Tech::Flow::Routine RunSubBehaviourInternal() override;
};

/// Talks to another student of its group.
class StudentSpeaking : public StudentGreetingPlayer {
public:
    StudentSpeaking(Areas::Area& areaScope, Student& speaker, Student& listener,
                    Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> spot);
    static std::vector<const Client::Animation*> CreateTalkingAnimationList();
    Student* Listener() const { return _listener.Get(); }
    /// Over the speaker's head, above its hair, its hat and its name tag, so the tag never
    /// hides the start of the line.
    static constexpr float BubbleHeight = 1.75f;
    /// How long a line stays in its bubble.
    static constexpr float TalkSeconds = 2.5f;

protected:
    Tech::Flow::Routine RunSubBehaviourInternal() override;

private:
    Engine::Weak<Student> _listener;
};

/// Sits on a bench seat of its spot.
class StudentSittingBench : public StudentBehaviour {
public:
    StudentSittingBench(Areas::Area& areaScope, Student& student,
                        Engine::Ref<EditorWorldData::RuntimeObject> seat);
    void Stop() override;

protected:
    Tech::Flow::Routine StartInternal() override;

private:
    Engine::Ref<EditorWorldData::RuntimeObject> _benchSeat;
};

/// Leans on a wall place of its spot.
class StudentLeaningWall : public StudentBehaviour {
public:
    StudentLeaningWall(Areas::Area& areaScope, Student& student,
                       Engine::Ref<EditorWorldData::RuntimeObject> place);
    void Stop() override;
    static std::vector<const Client::Animation*> CreateLeaningAnimationList();

protected:
    Tech::Flow::Routine StartInternal() override;

private:
    Engine::Ref<EditorWorldData::RuntimeObject> _leaningSpot;
};

} // namespace Client::Physicals::StudentActivities

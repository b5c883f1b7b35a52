#pragma once

#include "world/crowd/StudentBehaviour.h"

#include "framework/flow/Transient.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Client::EditorWorldData {
class RuntimeObject;
class RuntimeObjectCrowdSpot;
} // namespace Client::EditorWorldData

namespace Client::Physicals::StudentActivities {

/// One group of the crowd's behaviours; each takes the students it wants out of the shared
/// list.
class StudentBehaviours : public Tech::Flow::Transient {
public:
    StudentBehaviours(Areas::Area& areaScope, std::string name);

    std::vector<Engine::Ref<StudentBehaviour>> Behaviours;

    virtual void Populate(std::vector<Engine::Ref<Student>>& students) {}
    virtual void Start();
    virtual void Stop();

protected:
    Engine::Weak<Areas::Area> _areaScope;
};

/// The students who play the area's own game: mushrooms in the hub, fishing at the hole.
class ActivityBasedBehaviours : public StudentBehaviours {
public:
    using Factory = std::function<Engine::Ref<StudentBehaviour>(Areas::Area&, Student&)>;
    explicit ActivityBasedBehaviours(Areas::Area& areaScope);
    void Populate(std::vector<Engine::Ref<Student>>& students) override;

private:
    std::vector<Factory> _definedBehaviours;
};

/// The students who walk from door to door.
class MobileBasedBehaviours : public StudentBehaviours {
public:
    explicit MobileBasedBehaviours(Areas::Area& areaScope);
    void Populate(std::vector<Engine::Ref<Student>>& students) override;
};

/// Everyone else, in small groups at the crowd spots.
class StaticBasedBehaviours : public StudentBehaviours {
public:
    enum class NonTraversalActivity : int32_t {
        Idle = 0,
        Hackysack = 1,
        Yoyo = 2,
        Picnic = 3,
        SittingBench = 4,
        LeaningWall = 5,
        Talking = 6
    };

    explicit StaticBasedBehaviours(Areas::Area& areaScope);
    void Populate(std::vector<Engine::Ref<Student>>& students) override;
    /// Halves go to even: 1 to 3 students make one group, 4 or 5 two, 10 five.
    static int GroupCount(size_t students);
    static std::vector<NonTraversalActivity>
    GetActivitiesAllowed(const EditorWorldData::RuntimeObjectCrowdSpot& spot,
                         const std::vector<Engine::Ref<EditorWorldData::RuntimeObject>>* places);
    void RunGroup(Engine::Ref<EditorWorldData::RuntimeObjectCrowdSpot> spot,
                  const std::vector<Engine::Ref<Student>>& students);
};

/// The behaviours of one area's crowd, in three groups started and stopped together.
class StudentBehaviourOrganizer : public ActorBehaviourOrganizer<Student> {
public:
    explicit StudentBehaviourOrganizer(Areas::Area& areaScope);

    Engine::Ref<ActivityBasedBehaviours> ActivityBased;
    Engine::Ref<MobileBasedBehaviours> MobileBased;
    Engine::Ref<StaticBasedBehaviours> StaticBased;

    void Populate(const std::vector<Engine::Ref<Student>>& students) override;
    void Start() override;
    void Stop() override;
};

} // namespace Client::Physicals::StudentActivities

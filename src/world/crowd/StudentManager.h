#pragma once

#include "world/areas/AreaResident.h"
#include "world/data/ActivityNotice.h"
#include "world/data/ActorNames.h"

#include "avatar/ClassMateData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Client::Activities {
class ActivitySequence;
}
namespace Client::EditorWorldData {
class RuntimeObjectCrowdGroup;
}

namespace Client::Physicals {

class ClassMateNameTag;
class NPCNameTag;
class Student;
class StudentBot;
class StudentNamed;

namespace StudentActivities {
class StudentBehaviourOrganizer;
}

/// The children of one area: the account's classmates (or else the named characters who live
/// here), then crowd students up to the crowd's size. It tags the named ones, hands everyone
/// to the behaviour organiser, and shows and hides the crowd with the area and around the
/// activities played in it.
class StudentManager : public Areas::AreaResident {
public:
    static constexpr const char* BOT_DEFAULT_NAME = "student_bot_";

    explicit StudentManager(Areas::Area& area);
    ~StudentManager() override;

    std::vector<Engine::Ref<StudentNamed>> Classmates;

    /// The manager of an area, or null.
    static StudentManager* Of(Areas::Area* area);
    /// Makes every area get one; idempotent.
    static void Register();
    /// The account's classmates; supplied by the account, none without one.
    static std::function<std::vector<CharacterCustomization::AccountAvatar>()>& ClassmatesSource();

    const std::vector<Engine::Ref<StudentBot>>& AllStudents() const;
    StudentActivities::StudentBehaviourOrganizer& BehaviourOrganizer() const { return *_behaviourOrganizer; }
    const std::vector<Engine::Ref<StudentBot>>& Bots() const { return _studentBots; }
    bool IsPresent() const noexcept { return _present; }

    Tech::Flow::Routine Populate(Engine::Ref<EditorWorldData::RuntimeObjectCrowdGroup> crowdGroup);
    bool CreateStudentNamed(Stories::ActorNames actorName, Engine::Ref<StudentNamed>& student);
    /// The named students' names (`Stories::Actors::NamedStudentNames`, in that order) that have
    /// no student in this area yet: for each of them `CreateStudentNamed` makes a new one.
    std::vector<Stories::ActorNames> AbsentNamedStudents() const;
    /// `key` tells the classmate from every other (its account, or its place in the list).
    bool CreateStudentClassmate(const std::string& key, const CharacterCustomization::AccountAvatar& avatar,
                                Engine::Ref<StudentNamed>& student);
    bool CreateStudentClassmateClone(const StudentNamed& origin, Engine::Ref<StudentNamed>& clone);
    /// Up to `count` of the area's classmates, drawn at random and none twice, for a game to
    /// borrow; the ones already deleted are passed over. The list itself stays whole for the
    /// next game.
    std::vector<Engine::Ref<StudentNamed>> DrawClassmates(size_t count) const;

    void EnterArea() override;
    void ExitArea() override;
    void Present(bool present);
    void Toggle() { Present(!_present); }

    Tech::Flow::Routine PopulateAfterLoad() override;

private:
    Tech::Flow::Routine LoadActorNameIcons();
    Tech::Flow::Routine AddStudentBot(std::string name);
    /// A run played out in the world sends the classmates away until it is over.
    void HandleActivityNotice(ActivityNotice::Phase phase, bool ownPlace);
    void Forget(Tech::Flow::Transient& student);

    Engine::Weak<Areas::Area> _areaScope;
    std::map<Stories::ActorNames, Engine::Ref<Engine::Object>> _actorNameIcons;
    Engine::Ref<StudentBot> _studentBotMaster;
    std::vector<Engine::Ref<StudentBot>> _studentBots;
    std::vector<Engine::Ref<StudentBot>> _allStudents;
    Engine::Ref<StudentNamed> _studentNamedMaster;
    Engine::Ref<ClassMateNameTag> _classmateNameTagMaster;
    Engine::Ref<NPCNameTag> _npcNameTagMaster;
    /// Named characters by their name, classmates by their key.
    std::map<std::string, Engine::Ref<StudentNamed>> _studentNameds;
    Engine::Ref<StudentActivities::StudentBehaviourOrganizer> _behaviourOrganizer;
    Engine::Ref<EditorWorldData::RuntimeObjectCrowdGroup> _crowdGroup;
    bool _present = false;
    bool _entered = false;
    /// Whether the behaviours were started and not stopped since.
    bool _behavioursGoing = false;
};

} // namespace Client::Physicals

/*
 * Fills one area with its students and keeps them in step with it. Populate loads the actors'
 * icons, has CrowdCast plan who comes, clones each student from a master object and hands the
 * whole crowd to the behaviour organiser. A student put in the lists also gets Forget on its
 * Deleted event, so the lists still agree as students go. EnterArea, ExitArea and the activity
 * notices go through Present, which shows or hides the students and starts or stops their
 * behaviours. Population and entry may come in either order.
 */
#include "world/crowd/StudentManager.h"

#include "world/crowd/CrowdCast.h"
#include "world/crowd/StudentBehaviourOrganizer.h"

#include "world/areas/Area.h"
#include "world/data/RuntimeObjects.h"
#include "world/npcs/NameTags.h"
#include "world/stories/Actors.h"
#include "world/students/Student.h"

#include "assets/World.h"
#include "avatar/ActorOutfit.h"
#include "avatar/OutfitData.h"
#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/general/EnumValues.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Clock.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace Client::Physicals {

using CharacterCustomization::AccountAvatar;
using CharacterCustomization::ActorOutfit;
using CharacterCustomization::ClassMateData;
using Tech::Flow::Transient;

namespace {

/// Friday to Sunday the crowd dresses as it likes; on school days it wears the default garments.
bool IsCasualDay() {
    // tm_wday counts from Sunday as 0, so the weekend here is 5, 6 and 0 rather than one unbroken
    // range.
    const int weekday = Engine::Clock::LocalNow().tm_wday;
    return weekday == 5 || weekday == 6 || weekday == 0;
}

// Matches by address, not by content. A list that does not hold `gone` stays as it was, which lets
// Forget try every list without knowing what kind of student went.
template <class T>
void EraseRef(std::vector<Engine::Ref<T>>& list, const Transient& gone) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Engine::Ref<T>& item) { return item.Get() == &gone; }),
               list.end());
}

} // namespace

StudentManager::StudentManager(Areas::Area& area) : _areaScope(&area) {
    _studentBotMaster = Engine::New<StudentBot>(area);
    // Tom is a starting identity: each method that clones this master calls ChangeTo first, so the
    // clone takes the identity set just before it.
    _studentNamedMaster = Engine::New<StudentNamed>(area, Stories::ActorNames::Tom);
    _classmateNameTagMaster = Engine::New<ClassMateNameTag>(area);
    _npcNameTagMaster = Engine::New<NPCNameTag>(area);
    _behaviourOrganizer = Engine::New<StudentActivities::StudentBehaviourOrganizer>(area);
}

StudentManager::~StudentManager() = default;

StudentManager* StudentManager::Of(Areas::Area* area) {
    return area ? area->Resident<StudentManager>() : nullptr;
}

void StudentManager::Register() {
    Areas::AreaResident::Register("StudentManager", [](Areas::Area& area) -> Engine::Ref<AreaResident> {
        // Only the areas whose world data gathers a crowd get one.
        if (!area.CrowdGroup())
            return nullptr;
        return Engine::New<StudentManager>(area);
    });
}

std::function<std::vector<AccountAvatar>()>& StudentManager::ClassmatesSource() {
    // One source for the whole program, shared by the managers of all areas. Until it is supplied
    // the function is empty, which Populate tests before calling it.
    static std::function<std::vector<AccountAvatar>()> source;
    return source;
}

const std::vector<Engine::Ref<StudentBot>>& StudentManager::AllStudents() const {
    // The overall list must hold exactly the named students plus the bots: with 3 named and 5 bots
    // it must have 8 entries. Code that adds to or removes from one list has to do the same in the
    // other, or this throws.
    if (_allStudents.size() != _studentNameds.size() + _studentBots.size())
        throw Engine::Error("all students count mismatched with named and bots");
    return _allStudents;
}

Tech::Flow::Routine StudentManager::PopulateAfterLoad() {
    auto area = _areaScope.Lock();
    if (!area)
        co_return;
    co_yield Populate(area->CrowdGroup());
}

Tech::Flow::Routine StudentManager::LoadActorNameIcons() {
    auto area = _areaScope.Lock();
    if (!area)
        co_return;
    _actorNameIcons.clear();
    using Icons = Client::Assets::World::Physicals::ActorIcons;
    for (auto icon : Tech::General::EnumValues<Icons>()) {
        // Icons and actors are separate enums joined by member name. An icon whose name matches no
        // actor is logged and skipped, and the rest still load.
        auto actor = Engine::TryParseEnum<Stories::ActorNames>(Engine::EnumName(icon), true);
        if (!actor) {
            Tech::General::Log::Error("Failed to parse actor name: " + Engine::EnumName(icon));
            continue;
        }
        _actorNameIcons[*actor] = Engine::RenderAssets::LoadSprite(
            Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(Engine::EnumKey(icon), true));
    }
    co_return;
}

Tech::Flow::Routine
StudentManager::Populate(Engine::Ref<EditorWorldData::RuntimeObjectCrowdGroup> crowdGroup) {
    // The icons come first because the named students and classmates made below take theirs from
    // this map.
    co_yield LoadActorNameIcons();
    _crowdGroup = crowdGroup;
    auto area = _areaScope.Lock();
    if (!area || !crowdGroup || crowdGroup->Spots.empty())
        co_return;
    // Both kinds count towards one total: 3 that walk between spots and 5 that stay make a crowd
    // of 8.
    int crowdSize = crowdGroup->TraversalNPC + crowdGroup->NonTraversalNPC;
    std::vector<AccountAvatar> classmates;
    if (auto& source = ClassmatesSource())
        classmates = source();
    auto cast = CrowdCast::Plan(crowdSize, classmates, area->AreaName(), Stories::Actors::NamedStudentNames);
    for (auto& member : cast) {
        Engine::Ref<StudentNamed> named;
        switch (member.Kind) {
        case CrowdCast::Kind::Classmate:
            // Place is an index into the same `classmates` list that was given to Plan, so the
            // list must not be reordered or shortened between the two.
            CreateStudentClassmate(member.Key, classmates[member.Place], named);
            break;
        case CrowdCast::Kind::Named: CreateStudentNamed(member.Actor, named); break;
        case CrowdCast::Kind::Bot: co_yield AddStudentBot(member.Key); break;
        }
    }
    // AllStudents checks the counts before the organiser sees anyone. The copy widens the
    // references to the base type Student.
    std::vector<Engine::Ref<Student>> students(AllStudents().begin(), AllStudents().end());
    _behaviourOrganizer->Populate(students);
    // An area entered before its crowd was ready shows it now, and starts the behaviours just
    // made.
    if (_entered) {
        // EnterArea has already set this flag, so without the reset Present(true) would find
        // nothing changed and return before starting the organiser for the new students.
        _behavioursGoing = false;
        Present(true);
    }
}

// Takes the student out of every list that may hold it. A bot, for instance, leaves both
// _studentBots and _allStudents, so the count checked in AllStudents still adds up.
void StudentManager::Forget(Transient& student) {
    EraseRef(_studentBots, student);
    EraseRef(_allStudents, student);
    EraseRef(Classmates, student);
    for (auto it = _studentNameds.begin(); it != _studentNameds.end();)
        it = it->second.Get() == &student ? _studentNameds.erase(it) : std::next(it);
}

// Returns true when a new student was made and false when the name was already here; `student` is
// set in both cases. The enum name serves as the map key, so a second call for the same actor
// finds the first one's student.
bool StudentManager::CreateStudentNamed(Stories::ActorNames actorName, Engine::Ref<StudentNamed>& student) {
    std::string key = Engine::EnumName(actorName);
    if (auto found = _studentNameds.find(key); found != _studentNameds.end()) {
        student = found->second;
        return false;
    }
    // The count test keeps operator[] from adding an empty entry for an actor without an icon;
    // such an actor gets null.
    auto icon = _actorNameIcons.count(actorName) ? _actorNameIcons[actorName] : nullptr;
    _studentNamedMaster->ChangeTo(actorName, icon, ActorOutfit::Get(actorName));
    student = Engine::Cast<StudentNamed>(_studentNamedMaster->CloneInstantiate());
    // While the tag master is not loaded the student is still made and listed, just without a tag.
    if (_npcNameTagMaster->IsLoaded()) {
        auto tag = Engine::Cast<NPCNameTag>(_npcNameTagMaster->CloneInstantiate());
        tag->SetParent(*student, false);
        tag->Initialise(*student, key, nullptr);
        tag->DependsOn(student.Get());
    }
    _studentNameds[key] = student;
    _allStudents.push_back(student);
    student->Deleted.Add(this, [this](Transient& gone) { Forget(gone); });
    return true;
}

std::vector<Stories::ActorNames> StudentManager::AbsentNamedStudents() const {
    std::vector<Stories::ActorNames> absent;
    for (auto actor : Stories::Actors::NamedStudentNames)
        if (!_studentNameds.count(Engine::EnumName(actor)))
            absent.push_back(actor);
    return absent;
}

// Works as CreateStudentNamed does, but keyed by `key`, since all classmates share the one actor
// name Classmate. The look is built from the account's avatar, and the student also joins
// Classmates, from which DrawClassmates picks.
bool StudentManager::CreateStudentClassmate(const std::string& key, const AccountAvatar& avatar,
                                            Engine::Ref<StudentNamed>& student) {
    if (auto found = _studentNameds.find(key); found != _studentNameds.end()) {
        student = found->second;
        return false;
    }
    auto look = std::make_shared<StudentData>(ClassMateData::From(avatar).StudentData);
    auto icon = _actorNameIcons.count(Stories::ActorNames::Classmate)
                    ? _actorNameIcons[Stories::ActorNames::Classmate]
                    : nullptr;
    _studentNamedMaster->ChangeTo(Stories::ActorNames::Classmate, icon, look);
    student = Engine::Cast<StudentNamed>(_studentNamedMaster->CloneInstantiate());
    if (_classmateNameTagMaster->IsLoaded()) {
        auto tag = Engine::Cast<ClassMateNameTag>(_classmateNameTagMaster->CloneInstantiate());
        tag->SetParent(*student, false);
        tag->Initialise(*student, avatar.Name.value_or(""), avatar.Fullname.value_or(""));
        tag->DependsOn(student.Get());
    }
    student->Deleted.Add(this, [this](Transient& gone) { Forget(gone); });
    _studentNameds[key] = student;
    _allStudents.push_back(student);
    Classmates.push_back(student);
    return true;
}

std::vector<Engine::Ref<StudentNamed>> StudentManager::DrawClassmates(size_t count) const {
    std::vector<Engine::Ref<StudentNamed>> drawn;
    auto left = Classmates;
    // PopRandom takes from the copy, so nobody can come up twice and the loop must end. Deleted
    // classmates use up a turn but not the count: asking for 3 of 5 with one deleted still gives
    // 3, asking for 5 gives 4.
    while (drawn.size() < count && !left.empty())
        if (auto classmate = Tech::General::Rand::PopRandom(left); classmate && !classmate->IsDeleted())
            drawn.push_back(std::move(classmate));
    return drawn;
}

// Makes a second figure with the look of `origin`. The clone enters no list and gets no name tag
// or Forget handler, so Present and the organiser do not reach it and the caller must look after
// it.
bool StudentManager::CreateStudentClassmateClone(const StudentNamed& origin,
                                                 Engine::Ref<StudentNamed>& clone) {
    auto icon = _actorNameIcons.count(Stories::ActorNames::Classmate)
                    ? _actorNameIcons[Stories::ActorNames::Classmate]
                    : nullptr;
    _studentNamedMaster->ChangeTo(Stories::ActorNames::Classmate, icon, origin.Data);
    clone = Engine::Cast<StudentNamed>(_studentNamedMaster->CloneInstantiate());
    return true;
}

// `name` is taken by value because a coroutine outlives the call expression; a reference could
// dangle once the routine is suspended.
Tech::Flow::Routine StudentManager::AddStudentBot(std::string name) {
    auto area = _areaScope.Lock();
    if (!area || !_studentBotMaster->IsLoaded())
        co_return;
    bool casual = IsCasualDay();
    auto bot = Engine::Cast<StudentBot>(_studentBotMaster->CloneInstantiate());
    bot->SetActive(false);
    bot->SetSceneNodeName(name);
    // Listed before the outfit check below, so a bot that keeps the default look still counts as
    // part of the crowd.
    _studentBots.push_back(bot);
    _allStudents.push_back(bot);
    bot->Deleted.Add(this, [this](Transient& gone) { Forget(gone); });
    if (!CharacterCustomization::OutfitData::IsLoaded()) {
        Tech::General::Log::Warning("The outfit catalogue is not read yet: " + name +
                                    " wears the default look");
        co_return;
    }
    auto& look = *bot->Data;
    look.Gender = Tech::General::Rand::NextBool() ? Orvane::Wrenfold::Shared::Gender::Boy
                                                  : Orvane::Wrenfold::Shared::Gender::Girl;
    if (casual)
        look.RandomizeOutfits();
    else
        look.DefaultOutfits();
    look.RandomizeLooks();
    look.RandomizeHat();
    // Applied once, after gender, outfit, looks and hat have all been chosen.
    bot->ApplyOutfits();
    bot->SetActive(false);
    co_return;
}

void StudentManager::EnterArea() {
    // Guarded by _entered so that entering twice in a row adds the handler once, matching the
    // single removal in ExitArea.
    if (!_entered)
        ActivityNotice::Changed().Add(this, &StudentManager::HandleActivityNotice);
    _entered = true;
    Present(true);
}

void StudentManager::ExitArea() {
    // Hides the crowd before the handler goes. Once it is removed, a run that finishes elsewhere
    // cannot show the crowd of an area already left.
    Present(false);
    if (_entered)
        ActivityNotice::Changed().Remove(this, &StudentManager::HandleActivityNotice);
    _entered = false;
}

void StudentManager::Present(bool present) {
    _present = present;
    // Walks a copy: if presenting a student deletes one, Forget erases it from _allStudents, which
    // would invalidate the iteration over the list itself.
    auto students = _allStudents;
    for (auto& student : students)
        if (!student->IsDeleted() && student->IsInstatiated())
            student->Present(present);
    // Entering an area the students are already in (or a run that ends without having said it
    // started) asks again: the behaviours already going are not started a second time, which
    // would leave the first routines and their toys going with nothing to stop them.
    if (present == _behavioursGoing)
        return;
    _behavioursGoing = present;
    if (present)
        _behaviourOrganizer->Start();
    else
        _behaviourOrganizer->Stop();
}

// Runs in a place of their own leave the crowd alone, and PreStarted changes nothing: the students
// stay until the run has really started.
void StudentManager::HandleActivityNotice(ActivityNotice::Phase phase, bool ownPlace) {
    if (ownPlace)
        return;
    if (phase == ActivityNotice::Phase::Started)
        Present(false);
    else if (phase == ActivityNotice::Phase::Finished)
        Present(true);
}

} // namespace Client::Physicals

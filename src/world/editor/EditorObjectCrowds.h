#pragma once

#include "world/editor/EditorObject.h"

#include "world/data/AreaNames.h"
#include "world/data/CrowdSettings.h"

namespace Client::EditorWorldData {

class EditorObjectCamera;

/// A place where an animal character stands and can be talked to.
class EditorObjectNpcHotspot : public Engine::Cloneable<EditorObjectNpcHotspot, EditorObject> {
public:
    /// The conversation camera.
    Engine::Weak<EditorObjectCamera> Camera;
    /// Where the player stands for the conversation, and where the character does.
    Engine::Weak<EditorObject> PlayerPosition;
    Engine::Weak<EditorObject> NpcPosition;
    bool IsDefaultHotspot = false;

    /// The area named like the active scene; fails for a scene that is no area.
    Areas::AreaNames Area() const;
    std::string GetRuntimeType() const override { return "RuntimeObjectNpcHotspot"; }
    /// Its places and camera are objects of their own; it draws nothing.
    void OnDrawGizmos() const override {}

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A set of character spots of which one is marked default.
class EditorObjectHotspotGroup : public Engine::Cloneable<EditorObjectHotspotGroup, EditorObject> {
public:
    const std::vector<Engine::Weak<EditorObjectNpcHotspot>>& Hotspots() const noexcept { return _hotspots; }
    void SetHotspots(std::vector<Engine::Weak<EditorObjectNpcHotspot>> hotspots) {
        _hotspots = std::move(hotspots);
    }
    /// Appends the spot unless the group holds it already.
    void AddHotspot(EditorObjectNpcHotspot& hotspot);
    void DeleteHotspot(EditorObjectNpcHotspot& hotspot);

    std::string GetRuntimeType() const override { return "RuntimeObjectHotspotGroup"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;

private:
    std::vector<Engine::Weak<EditorObjectNpcHotspot>> _hotspots;
};

/// A battle place: where the two sides stand and the camera that shows them.
class EditorObjectCombatHotspot : public Engine::Cloneable<EditorObjectCombatHotspot, EditorObject> {
public:
    bool Boss = false;
    Engine::Weak<EditorObject> PlayerPosition;
    Engine::Weak<EditorObject> EnemyPosition;
    Engine::Weak<EditorObjectCamera> Camera;
    Engine::Weak<EditorObjectNpcHotspot> NpcHotspot;

    std::string GetRuntimeType() const override { return "RuntimeObjectCombatHotspot"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A spot of an area's classmate crowd: the pastimes it allows and where its students stand.
class EditorObjectCrowdSpot : public Engine::Cloneable<EditorObjectCrowdSpot, EditorObject>,
                              public CrowdSpotSettings {
public:
    std::vector<Engine::Weak<EditorObject>> Objects;

    std::string GetRuntimeType() const override { return "RuntimeObjectCrowdSpot"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// The classmate crowd of an area: how many walk between spots, how many stay, and the spots.
class EditorObjectCrowdGroup : public Engine::Cloneable<EditorObjectCrowdGroup, EditorObject>,
                               public CrowdGroupSettings {
public:
    std::vector<Engine::Weak<EditorObjectCrowdSpot>> Spots;

    std::string GetRuntimeType() const override { return "RuntimeObjectCrowdGroup"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A spot of the alternative crowd description.
class EditorObjectStudentCrowdSpot : public Engine::Cloneable<EditorObjectStudentCrowdSpot, EditorObject> {
public:
    bool SittingAllowed = false;

    std::string GetRuntimeType() const override { return "RuntimeObjectStudentCrowdSpot"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A crowd told as a range of students around spots.
class EditorObjectStudentCrowdSpots : public Engine::Cloneable<EditorObjectStudentCrowdSpots, EditorObject>,
                                      public StudentCrowdSettings {
public:
    std::vector<Engine::Weak<EditorObjectStudentCrowdSpot>> Spots;

    std::string GetRuntimeType() const override { return "RuntimeObjectStudentCrowdSpots"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

} // namespace Client::EditorWorldData

#pragma once

#include <cstdint>

namespace Client::EditorWorldData {

// The plain values of an area's crowd: the runtime records and the editor objects that become
// them both carry them, so the two cannot drift apart. The references to other placed objects
// differ in kind between the two and stay with each.

/// How many classmates of a crowd walk between its spots, and how many stay at one.
struct CrowdGroupSettings {
    int32_t TraversalNPC = 0;
    int32_t NonTraversalNPC = 0;
};

/// The pastimes a crowd spot allows.
struct CrowdSpotSettings {
    bool AllowHackysack = false;
    bool AllowYoyo = false;
    bool AllowPicnic = false;
    bool AllowTalking = false;
    bool AllowSittingBench = false;
    bool AllowLeaningWall = false;
};

/// A crowd told as a range of students around spots.
struct StudentCrowdSettings {
    int64_t MinNpc = 0;
    int64_t MaxNpc = 0;
    float SpotRange = 0;
    bool WalkOnly = false;
};

} // namespace Client::EditorWorldData

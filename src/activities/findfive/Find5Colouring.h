#pragma once

#include "activities/common/ColouringBeat.h"

namespace Client::Activities::Activities2D::Find5 {

class Find5Activity;

/// The first phase of find five: the scene in grey, each thing in it named until the child
/// points at it and it colours in.
class Find5Colouring : public Common::ColouringBeat<Find5Activity> {
public:
    explicit Find5Colouring(Find5Activity& activity) : ColouringBeat(activity) {}

    /// The strip that says what to do, then every thing found.
    Tech::Flow::Routine Run();
};

} // namespace Client::Activities::Activities2D::Find5

#pragma once

#include <boost/describe/enum.hpp>

namespace Client::Physicals {

/// The gait of a walk. Best picks walking for short hops and running for the rest; Default
/// takes the controller's own choice.
enum class JourneySpeed { Default = 0, Best = 1, Walk = 2, Run = 3, Sprint = 4 };
BOOST_DESCRIBE_ENUM(JourneySpeed, Default, Best, Walk, Run, Sprint)

} // namespace Client::Physicals

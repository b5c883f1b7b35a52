#pragma once

#include "curriculum/CurriculumEnums.h"
#include "curriculum/Guid.h"

namespace GameWorld::Learning::Core {

/// The fixed pairing of curriculum topics with the identifiers of their content chunks.
struct ChunkGuidTopicParser {
    /// The topic's chunk; a FormatError for a topic without one (the plain instructions).
    static Orvane::Curriculum::Data::Guid ParseTopic(Orvane::Curriculum::Data::WrenfoldTopic topic);
    /// The chunk's topic; Introductions for a chunk of no topic.
    static Orvane::Curriculum::Data::WrenfoldTopic ParseChunkId(const Orvane::Curriculum::Data::Guid& chunk);
};

} // namespace GameWorld::Learning::Core

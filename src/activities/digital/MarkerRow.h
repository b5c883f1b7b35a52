#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <vector>

namespace Client::Activities::DigitalActivities::Common::UIs {

/// Makes a row of markers as long as asked: copies of the loaded master are placed under the
/// holder (each handed to `made` first) or the last ones are deleted.
template <class TMarker, class TMade>
void ResizeMarkerRow(TMarker& master, std::vector<Engine::Ref<TMarker>>& row, int32_t count,
                     Engine::SceneObject& holder, TMade made) {
    while (static_cast<int32_t>(row.size()) < count) {
        auto marker = master.template CloneInstantiate<TMarker>();
        marker->SetParent(holder, true);
        made(*marker);
        row.push_back(marker);
    }
    while (static_cast<int32_t>(row.size()) > std::max(count, 0)) {
        row.back()->Delete();
        row.pop_back();
    }
}

} // namespace Client::Activities::DigitalActivities::Common::UIs

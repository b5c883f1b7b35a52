#include "world/areas/AreaEntry.h"

#include "AreaTables.h"
#include "world/areas/AreaManager.h"
#include "world/areas/StaticAreaData.h"
#include "world/data/RuntimeObjects.h"

namespace Client::Areas {

std::optional<Tech::Vexel::GeTransform> DefaultSpawnPoint(AreaNames area) {
    auto& data = StaticAreaData::Get(area);
    for (auto& [key, trigger] : data.TriggerMapping)
        if (dynamic_cast<EditorWorldData::RuntimeObjectTriggerDoorWay*>(trigger.Get()))
            return AreaManager::MakeSpawnPoint(*trigger);
    const auto& all = Generated::GeneratedAreaTables();
    auto tables = all.find(area);
    if (tables == all.end())
        return std::nullopt;
    const auto named = tables->second();
    for (const char* wanted : {"PlayerSpawnPoint", "Player"})
        for (const auto& [table, records] : named)
            for (const auto& [name, record] : records)
                if (name == wanted)
                    return Tech::Vexel::GeTransform(record->Position(), record->Rotation());
    return std::nullopt;
}

} // namespace Client::Areas

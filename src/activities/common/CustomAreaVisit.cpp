/*
 * Moves the child out of the village into an activity's area and back. Enter records the area, the
 * position and the scene parent before it changes any of them, and Leave puts them back, so the
 * two frame one visit. The entered flag links them: it is set only when a player and an area
 * manager exist.
 */
#include "activities/common/CustomAreaVisit.h"

#include "world/areas/AreaManager.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::Common {

Engine::Ref<Tech::Flow::Transient> CustomAreaVisit::Enter(Areas::AreaNames area,
                                                          const EditorWorldData::RuntimeObject& spot) {
    auto* player = Physicals::Player::Current();
    if (!player || !Areas::AreaManager::Instance())
        return {};
    _returnArea = player->CurrentArea;
    _returnPosition = player->Position();
    _entered = true;
    if (player->HasSceneNode()) {
        // Held weakly, as the parent may be gone when the visit ends; Leave then skips the
        // reparenting and still returns to the area.
        _playerParent = Engine::Weak<Engine::SceneObject>(player->SceneNode().Parent());
        player->RemoveParent();
        Engine::SceneManager::MoveObjectToScene(player->SceneNode(), Engine::SceneManager::PersistentScene());
    }
    return Areas::AreaManager::EnterArea(area, spot, Areas::Transitions::TransitionType::CircleFade, true,
                                         false);
}

void CustomAreaVisit::Leave() {
    if (!_entered)
        return;
    // Cleared before the return starts, so a second Leave does nothing.
    _entered = false;
    auto* player = Physicals::Player::Current();
    if (auto parent = _playerParent.Lock(); parent && player && player->HasSceneNode())
        player->SetParent(*parent, true);
    if (_returnArea != Areas::AreaNames::Undefined && Areas::AreaManager::Instance())
        Areas::AreaManager::EnterArea(_returnArea, _returnPosition,
                                      Areas::Transitions::TransitionType::CircleFade, true, false);
}

} // namespace Client::Activities::Common

#pragma once

namespace Engine {
class SceneObject;
}

namespace Client::Screens::LoadingScreen {

/// Puts a loading icon of the teacher's screen in that screen's container above its dimming
/// overlay, at its full size in the middle, with a clear image over the whole canvas as its
/// first child, so that no tap reaches what lies under the icon while it shows.
void PlaceOnTeacherPlatform(Engine::SceneObject& icon, Engine::SceneObject& highlightsContainer);

} // namespace Client::Screens::LoadingScreen

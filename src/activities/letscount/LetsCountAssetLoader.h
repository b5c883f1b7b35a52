#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/letscount/LetsCountActivityData.h"

#include "framework/assets/AssetKey.h"

#include <optional>
#include <vector>

namespace Engine {
class Sprite;
namespace Sound {
class AudioClip;
}
} // namespace Engine

namespace Client::Activities::DigitalActivities::LetsCount {

/// What a run shows and says, drawn once when it loads.
struct LetsCountAssets {
    Engine::Ref<Engine::Sprite> BackgroundImage;
    Engine::Ref<Engine::Sprite> InsetImage;
    Engine::Ref<Engine::Sprite> IconImage;
    Engine::Ref<Engine::Sprite> ShapeImage;
    /// One clip a number of the count, in its order; none for a number that has no voice.
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> NumberAudio;
    LetsCountColour Colour = LetsCountColour::Blue;
    LetsCountShape Shape = LetsCountShape::Cross;
};

/// Draws the run's colour and shape, loads their pictures, the voice of every number of the
/// count (a curriculum word named like the number) and, in random-words mode, the words'
/// pictures into the activity's container.
class LetsCountAssetLoader : public TypedActivityAssetLoader<LetsCountActivityData> {
public:
    Tech::Flow::Routine Load(bool loadWords);
    /// Empty until Load has ended.
    const std::optional<LetsCountAssets>& Assets() const noexcept { return _assets; }

    /// The pictures of each colour scheme (a background and its inset bar) and of each shape
    /// (the counter's icon and the buttons' shape).
    static Tech::Vexel::Assets::AssetKey BlueBackgroundKey();
    static Tech::Vexel::Assets::AssetKey GreenBackgroundKey();
    static Tech::Vexel::Assets::AssetKey PinkBackgroundKey();
    static Tech::Vexel::Assets::AssetKey YellowBackgroundKey();
    static Tech::Vexel::Assets::AssetKey BlueInsetKey();
    static Tech::Vexel::Assets::AssetKey GreenInsetKey();
    static Tech::Vexel::Assets::AssetKey PinkInsetKey();
    static Tech::Vexel::Assets::AssetKey YellowInsetKey();
    static Tech::Vexel::Assets::AssetKey CrossIconKey();
    static Tech::Vexel::Assets::AssetKey DiamondIconKey();
    static Tech::Vexel::Assets::AssetKey HeartIconKey();
    static Tech::Vexel::Assets::AssetKey SquareIconKey();
    static Tech::Vexel::Assets::AssetKey StarIconKey();
    static Tech::Vexel::Assets::AssetKey CrossShapeKey();
    static Tech::Vexel::Assets::AssetKey DiamondShapeKey();
    static Tech::Vexel::Assets::AssetKey HeartShapeKey();
    static Tech::Vexel::Assets::AssetKey SquareShapeKey();
    static Tech::Vexel::Assets::AssetKey StarShapeKey();
    /// The key of a colour's or a shape's picture; none outside the enumeration.
    static std::optional<Tech::Vexel::Assets::AssetKey> GetBackgroundKey(LetsCountColour colour);
    static std::optional<Tech::Vexel::Assets::AssetKey> GetInsetKey(LetsCountColour colour);
    static std::optional<Tech::Vexel::Assets::AssetKey> GetIconKey(LetsCountShape shape);
    static std::optional<Tech::Vexel::Assets::AssetKey> GetShapeKey(LetsCountShape shape);
    static std::string NumberToWord(int32_t number) { return LetsCount::NumberToWord(number); }

private:
    Tech::Flow::Routine LoadAudio(std::vector<Engine::Ref<Engine::Sound::AudioClip>>& clips);

    std::optional<LetsCountAssets> _assets;
};

} // namespace Client::Activities::DigitalActivities::LetsCount

#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"
#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Sprite;
} // namespace Engine
namespace Engine::Sound {
class AudioClip;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Activities2D::SortIt {

enum class SortingColour : int32_t {
    Yellow = 0,
    Red = 1,
    Green = 2,
    Black = 3,
    Blue = 4,
    Brown = 5,
    Pink = 6,
    Purple = 7,
    Grey = 8,
};
BOOST_DESCRIBE_ENUM(SortingColour, Yellow, Red, Green, Black, Blue, Brown, Pink, Purple, Grey)

/// One picture of one colour, with the lines that say the colour and the thing. The table's
/// entries are never loaded themselves: loading makes a loaded copy in the run's scope.
class ColourData : public Engine::Object {
public:
    using Key = Tech::Vexel::Assets::AssetKey;

    /// `narratorElementKey` is the picture's line, or the picture itself when its line has its
    /// name; then it is the picture too.
    ColourData(SortingColour colour, Key narratorElementKey, std::optional<Key> elementKey = {});

    SortingColour Colour;
    Key NarratorColourKey;
    Key NarratorElementKey;
    Key ElementKey;
    bool IsLoaded = false;
    Engine::Ref<Engine::Sprite> ElementSprite;
    Engine::Ref<Engine::Sound::AudioClip> ColourClip;
    Engine::Ref<Engine::Sound::AudioClip> ElementClip;

    /// The colour's name and the names of the three keys, run together.
    std::string ToString() const override;
    bool Equals(const ColourData& other) const { return ToString() == other.ToString(); }

    Engine::Ref<Tech::Flow::Future<Engine::Ref<ColourData>>> LoadInstance(Tech::Vexel::Scope& scope) const;
    /// Says the colour, or the thing, once; what to wait on.
    Engine::Ref<Tech::Flow::Transient> PlayColourAudio() const;
    Engine::Ref<Tech::Flow::Transient> PlayElementAudio() const;

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
};

/// The pictures of one colour; the first one is the bucket's.
struct ColourDataCollection {
    SortingColour Colour;
    std::vector<Engine::Ref<ColourData>> Data;

    /// `count` different entries, drawn at random.
    std::vector<Engine::Ref<ColourData>> GetColourData(int32_t count) const;
};

/// The colour table of the game, its praise and the bucket's look of each colour.
class ColourDataLoader {
public:
    using Key = Tech::Vexel::Assets::AssetKey;

    ColourDataLoader();

    static const std::vector<std::string>& PraiseTexts();
    static const std::vector<std::string>& RainbowColours();
    using MaterialFuture = Tech::Flow::Future<Engine::Ref<Engine::Material>>;
    using MaterialLoader = std::function<Engine::Ref<MaterialFuture>(Tech::Vexel::Scope&)>;
    /// Each colour's bucket material, as a load into the given scope.
    static const std::map<SortingColour, MaterialLoader>& KidMaterialLoaderMap();
    /// Starts loading the colour's bucket material; a colour outside the nine is an argument
    /// error.
    static Engine::Ref<MaterialFuture> LoadKidMaterial(SortingColour colour, Tech::Vexel::Scope& scope);
    static Key NarratorKey(SortingColour colour);

    const std::vector<ColourDataCollection>& ColourData() const noexcept { return _colourData; }
    const ColourDataCollection& Collection(SortingColour colour) const;
    /// `count` different colours of the nine, drawn at random.
    static std::vector<SortingColour> GetRandomSortingColours(int32_t count);
    /// A praise text, each character wrapped in the next colour of the rainbow and followed by "|".
    static std::string GetRainbowText();
    static std::string GetRainbowText(const std::string& praise);

private:
    std::vector<ColourDataCollection> _colourData;
};

} // namespace Client::Activities::Activities2D::SortIt

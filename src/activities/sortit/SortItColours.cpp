/*
 * Supplies what the sorting round shows and says: the table of pictures per colour, the spoken
 * lines, the bucket materials and the rainbow praise. A run draws colours, looks up each one's
 * collection and draws entries from it. An entry is just keys until LoadInstance makes a copy of
 * it and a coroutine in the given scope fills in the clips and the sprite. The audio methods work
 * on such a loaded copy, and they need its scope to be alive still. A colour without a table
 * entry, a material or a narrator line raises an argument error.
 */
#include "activities/sortit/SortItColours.h"

#include "activities/activities2d/SpriteLoading.h"

#include "assets/Activities.h"

#include "audio/FMODEvent.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/general/Assert.h"
#include "framework/general/EnumValues.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

namespace Client::Activities::Activities2D::SortIt {

using Tech::Flow::Routine;
using Tech::General::Rand;
using Tech::Vexel::Assets::Asset;
using Narrator = Client::Assets::Activities::VoiceOver::Narrator;
using Pictures = Client::Assets::Activities::Common::Content::Pictures;
using Materials = Client::Assets::Activities::SortIt::Materials;
using Key = ColourData::Key;

namespace {

/// The picture's own line: the narrator's key of the same name.
Key LineOf(const Key& picture) {
    // Keys that are not pictures pass through unchanged, so an explicit line is never looked up by
    // name.
    if (!picture.IsEnum() || picture.Enum().Type() != &Engine::EnumType::Of<Pictures>())
        return picture;
    // The two enums are matched by their text: Pictures::Lemon finds Narrator::Lemon. Renaming a
    // member in one of them alone breaks the match and leads to the fallback below.
    const auto name = picture.Enum().ToString();
    if (auto line = Engine::TryParseEnum<Narrator>(name))
        return Key(*line);
    // A picture without a matching line is logged and gets the first narrator value, so the table
    // can still be built instead of throwing in the middle of it.
    Tech::General::Log::Error("There is no narrator line for the picture " + name);
    return Key(Tech::General::EnumValues<Narrator>().front());
}

} // namespace

// Accepts two forms. A picture alone, such as Pictures::Lemon, becomes the element key, and its
// line is found by name. A line with a picture, such as Narrator::Car with Pictures::YellowCar,
// keeps both as given. A line without a picture throws, because there would be nothing to show.
ColourData::ColourData(SortingColour colour, Key narratorElementKey, std::optional<Key> elementKey)
    : Colour(colour), NarratorColourKey(ColourDataLoader::NarratorKey(colour)) {
    const bool isPicture =
        narratorElementKey.IsEnum() && narratorElementKey.Enum().Type() == &Engine::EnumType::Of<Pictures>();
    NarratorElementKey = isPicture ? LineOf(narratorElementKey) : narratorElementKey;
    if (elementKey)
        ElementKey = *elementKey;
    else if (isPicture)
        ElementKey = narratorElementKey;
    else
        throw Engine::InvalidArgumentError("Did not provide the correct data in the constructor");
}

// Serves as the identity of an entry: Equals compares it, and the speech code uses it to tell
// whether the same thing is already being said. Load state is left out, so a loaded copy equals
// its table entry.
std::string ColourData::ToString() const {
    return Engine::EnumName(Colour) + NarratorColourKey.ToString() + NarratorElementKey.ToString() +
           ElementKey.ToString();
}

namespace {

// Fills the copy and then hands it over through the future. The parameters are taken by value so
// that they live in the coroutine across the wait. If the scope is gone when the body starts, it
// ends without setting a result.
Routine LoadCopy(Engine::Ref<ColourData> copy, Engine::Weak<Tech::Vexel::Scope> scope,
                 Engine::Ref<Tech::Flow::Future<Engine::Ref<ColourData>>> result) {
    if (!scope)
        co_return;
    auto colour = Asset::LoadAsync<Engine::Sound::AudioClip>(copy->NarratorColourKey, scope.Get());
    auto line = Asset::LoadAsync<Engine::Sound::AudioClip>(copy->NarratorElementKey, scope.Get());
    // The pictures are 256 pixels: 1.6 scene units, twice that on the field.
    auto picture = Activities2D::LoadSpriteAsync(copy->ElementKey, *scope.Get(), 160);
    // All three loads have been started by now, so the barrier waits for them side by side and not
    // one after another.
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Sort it picture"));
    barrier->Add(colour);
    barrier->Add(line);
    barrier->Add(picture);
    co_yield barrier;
    // An asset that did not become available is stored as null, and the copy still counts as
    // loaded. IsLoaded therefore means that loading has finished, not that each asset is there,
    // which is why the audio methods check their clip as well.
    copy->ColourClip = colour->Available() ? colour->Value() : nullptr;
    copy->ElementClip = line->Available() ? line->Value() : nullptr;
    copy->ElementSprite = picture->Available() ? picture->Value() : nullptr;
    copy->IsLoaded = true;
    // Set last, so whoever waits on the future finds the fields filled in.
    result->SetValue(copy);
}

} // namespace

Engine::Ref<Tech::Flow::Future<Engine::Ref<ColourData>>>
ColourData::LoadInstance(Tech::Vexel::Scope& scope) const {
    // Checked before anything is created, so an unset key shows up at the call and not later
    // inside the coroutine.
    for (const auto* key : {&NarratorColourKey, &NarratorElementKey, &ElementKey})
        Tech::General::Assert::True(key->IsEnum() || key->IsAddress() || key->IsReference(), "Key was null");
    // The line was resolved when this entry was built, so the copy takes the two-key form of the
    // constructor: a Lemon entry passes Narrator::Lemon and Pictures::Lemon, with no second search
    // by name. The colour's line is derived again from the colour.
    auto copy = Engine::New<ColourData>(Colour, NarratorElementKey, ElementKey);
    copy->_scope = Engine::Weak<Tech::Vexel::Scope>(&scope);
    auto future = scope.NewFuture<Engine::Ref<ColourData>>();
    // The scope is captured weakly because the coroutine belongs to that same scope and must not
    // keep it alive. The copy is held by a strong reference until it is delivered.
    scope.NewCoroutine([copy, scope = Engine::Weak<Tech::Vexel::Scope>(&scope), future] {
        return LoadCopy(copy, scope, future);
    });
    return future;
}

Engine::Ref<Tech::Flow::Transient> ColourData::PlayColourAudio() const {
    Tech::General::Assert::True(IsLoaded,
                                "Ensure that you try playing audio only from a loaded ColourData object");
    auto* scope = _scope.Get();
    // Returns null when the scope has gone or the clip did not load, so callers must check before
    // waiting on the result.
    if (!scope || !ColourClip)
        return {};
    return Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(scope, ColourClip);
}

// Follows the same rules as PlayColourAudio: loaded data is required, and null comes back when
// there is nothing to play.
Engine::Ref<Tech::Flow::Transient> ColourData::PlayElementAudio() const {
    Tech::General::Assert::True(IsLoaded,
                                "Ensure that you try playing audio only from a loaded ColourData object");
    auto* scope = _scope.Get();
    if (!scope || !ElementClip)
        return {};
    return Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(scope, ElementClip);
}

std::vector<Engine::Ref<ColourData>> ColourDataCollection::GetColourData(int32_t count) const {
    std::vector<Engine::Ref<ColourData>> drawn;
    // The entries drawn so far are passed along to keep the next draw from repeating them. The
    // count must therefore stay within the size of the collection; Pink is the smallest with five.
    for (int32_t i = 0; i < count; ++i)
        drawn.push_back(Rand::RandomItem(Data, drawn));
    return drawn;
}

const std::vector<std::string>& ColourDataLoader::PraiseTexts() {
    static const std::vector<std::string> texts{"Well done!", "Fantastic!", "Good job!"};
    return texts;
}

// The order matters: GetRainbowText walks the codes from first to last and starts over after the
// seventh.
const std::vector<std::string>& ColourDataLoader::RainbowColours() {
    static const std::vector<std::string> codes{"#9400D3", "#4B0082", "#0000FF", "#00FF00",
                                                "#FFFF00", "#FF7F00", "#FF0000"};
    return codes;
}

// The map is built once, on first use, and holds functions and not materials. Nothing is loaded
// until a loader is called with a scope, so each run can load into its own.
const std::map<SortingColour, ColourDataLoader::MaterialLoader>& ColourDataLoader::KidMaterialLoaderMap() {
    auto loader = [](Materials material) -> MaterialLoader {
        // The material is captured by value because the outer function's parameter is gone by the
        // time this runs.
        return [material](Tech::Vexel::Scope& scope) {
            return Asset::LoadAsync<Engine::Material>(material, &scope);
        };
    };
    static const std::map<SortingColour, MaterialLoader> loaders{
        {SortingColour::Yellow, loader(Materials::Yellow)},
        {SortingColour::Red, loader(Materials::Red)},
        {SortingColour::Green, loader(Materials::Green)},
        {SortingColour::Black, loader(Materials::Black)},
        {SortingColour::Blue, loader(Materials::Blue)},
        {SortingColour::Brown, loader(Materials::Brown)},
        {SortingColour::Pink, loader(Materials::Pink)},
        {SortingColour::Purple, loader(Materials::Purple)},
        {SortingColour::Grey, loader(Materials::Grey)},
    };
    return loaders;
}

Engine::Ref<ColourDataLoader::MaterialFuture> ColourDataLoader::LoadKidMaterial(SortingColour colour,
                                                                                Tech::Vexel::Scope& scope) {
    const auto& loaders = KidMaterialLoaderMap();
    auto found = loaders.find(colour);
    if (found == loaders.end())
        throw Engine::InvalidArgumentError(
            "Provided an incorrect value or the switch does not yet have a reference to the colour: " +
            Engine::EnumName(colour));
    return found->second(scope);
}

// ColourData's constructor calls this, so a new colour needs a case here before any entry of it
// can be built. The switch has no default, which lets a compiler warn about a missing case; a
// value outside the enum falls through to the throw.
Key ColourDataLoader::NarratorKey(SortingColour colour) {
    switch (colour) {
    case SortingColour::Yellow: return Narrator::Yellow;
    case SortingColour::Red: return Narrator::Red;
    case SortingColour::Green: return Narrator::Green;
    case SortingColour::Black: return Narrator::Black;
    case SortingColour::Blue: return Narrator::Blue;
    case SortingColour::Brown: return Narrator::Brown;
    case SortingColour::Pink: return Narrator::Pink;
    case SortingColour::Purple: return Narrator::Purple;
    case SortingColour::Grey: return Narrator::Grey;
    }
    throw Engine::InvalidArgumentError(
        "Provided an incorrect value or the switch does not yet have a reference to the colour: " +
        Engine::EnumName(colour));
}

ColourDataLoader::ColourDataLoader() {
    using C = SortingColour;
    using P = Pictures;
    using N = Narrator;
    // The type is written SortIt::ColourData because inside this class the plain name means the
    // accessor ColourData().
    auto add = [this](C colour, std::vector<Engine::Ref<SortIt::ColourData>> data) {
        _colourData.push_back({colour, std::move(data)});
    };
    // For pictures whose narrator line has the same name; the constructor finds the line.
    auto own = [](C colour, P picture) { return Engine::New<SortIt::ColourData>(colour, Key(picture)); };
    // For pictures whose name includes the colour. YellowCar is paired with the line Car, so a tap
    // says the colour and then the thing, without naming the colour twice.
    auto said = [](C colour, P picture, N line) {
        return Engine::New<SortIt::ColourData>(colour, Key(line), Key(picture));
    };
    add(C::Yellow, {own(C::Yellow, P::Lemon), own(C::Yellow, P::Banana), own(C::Yellow, P::Helmet),
                    own(C::Yellow, P::Mango), own(C::Yellow, P::Moon), own(C::Yellow, P::Ruler),
                    own(C::Yellow, P::Star), own(C::Yellow, P::Sun), said(C::Yellow, P::YellowCar, N::Car)});
    add(C::Red, {own(C::Red, P::Apple), own(C::Red, P::Apples), own(C::Red, P::Balloon), own(C::Red, P::Bed),
                 own(C::Red, P::Cherry), said(C::Red, P::RedFlower, N::Flower)});
    add(C::Green, {own(C::Green, P::Olive), own(C::Green, P::Pear), own(C::Green, P::Tree),
                   own(C::Green, P::Lime), own(C::Green, P::Limes), own(C::Green, P::Snake),
                   own(C::Green, P::Snakes), own(C::Green, P::Board), said(C::Green, P::GreenCar, N::Car)});
    // Each black picture has the colour in its name, so all of them need an explicit line.
    add(C::Black, {said(C::Black, P::BlackCar, N::Car), said(C::Black, P::BlackCat, N::Cat),
                   said(C::Black, P::BlackChair, N::Chair), said(C::Black, P::BlackDuck, N::Duck),
                   said(C::Black, P::BlackFlower, N::Flower), said(C::Black, P::BlackHorse, N::Horse)});
    // The plain Car picture is the blue one, so it finds its line by name, while the yellow, green
    // and black cars need theirs given. Horse under Brown works the same way.
    add(C::Blue,
        {own(C::Blue, P::Bath), own(C::Blue, P::Car), own(C::Blue, P::Fish), own(C::Blue, P::Keyboard),
         own(C::Blue, P::Lizard), own(C::Blue, P::Pen), said(C::Blue, P::BlueCat, N::Cat)});
    add(C::Brown, {own(C::Brown, P::Book), own(C::Brown, P::Bookcase), own(C::Brown, P::Chicken),
                   own(C::Brown, P::Cupboard), own(C::Brown, P::Desk), own(C::Brown, P::Horse),
                   own(C::Brown, P::Nut), own(C::Brown, P::Pot), own(C::Brown, P::Rat),
                   own(C::Brown, P::Table), own(C::Brown, P::Teddy), own(C::Brown, P::Toy),
                   said(C::Brown, P::BrownCat, N::Cat), said(C::Brown, P::BrownChair, N::Chair)});
    add(C::Pink, {own(C::Pink, P::Peach), own(C::Pink, P::Pig), own(C::Pink, P::Pigs),
                  own(C::Pink, P::Rubber), said(C::Pink, P::PinkChair, N::Chair)});
    add(C::Purple, {own(C::Purple, P::Bus), own(C::Purple, P::Grapes), own(C::Purple, P::Grape),
                    own(C::Purple, P::Plum), own(C::Purple, P::Plums), said(C::Purple, P::PurpleCat, N::Cat),
                    said(C::Purple, P::PurpleDuck, N::Duck), said(C::Purple, P::PurpleFlower, N::Flower),
                    said(C::Purple, P::PurpleHorse, N::Horse)});
    add(C::Grey, {own(C::Grey, P::Goat), own(C::Grey, P::Mouse), own(C::Grey, P::Sheep),
                  said(C::Grey, P::GreyCat, N::Cat), said(C::Grey, P::GreyDuck, N::Duck),
                  said(C::Grey, P::GreyFlower, N::Flower)});
}

// Returns a reference into this loader's table, so the loader must outlive its use.
const ColourDataCollection& ColourDataLoader::Collection(SortingColour colour) const {
    for (const auto& collection : _colourData)
        if (collection.Colour == colour)
            return collection;
    throw Engine::InvalidArgumentError(
        "Provided an incorrect value or the switch does not yet have a reference to the colour: " +
        Engine::EnumName(colour));
}

// Draws without repeats by passing along the colours already taken, so the count can be nine at
// most.
std::vector<SortingColour> ColourDataLoader::GetRandomSortingColours(int32_t count) {
    const auto all = Tech::General::EnumValues<SortingColour>();
    std::vector<SortingColour> drawn;
    for (int32_t i = 0; i < count; ++i)
        drawn.push_back(Rand::RandomItem(all, drawn));
    return drawn;
}

std::string ColourDataLoader::GetRainbowText() { return GetRainbowText(Rand::RandomItem(PraiseTexts())); }

// Spaces take a colour too. In "Good job!" the G gets the first code, and the b, at index 7, wraps
// round to the first again because 7 % 7 is 0. The bar closes each piece, so the text can be cut
// there without splitting a tag. The loop goes byte by byte, so a praise must consist of
// single-byte characters.
std::string ColourDataLoader::GetRainbowText(const std::string& praise) {
    std::string text;
    const auto& codes = RainbowColours();
    size_t at = 0;
    for (char c : praise)
        text += Engine::Format("<color={0}>{1}</color>|", codes[at++ % codes.size()], std::string(1, c));
    return text;
}

} // namespace Client::Activities::Activities2D::SortIt

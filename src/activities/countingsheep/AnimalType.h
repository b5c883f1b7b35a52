#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Activities::Activities2D::CountingSheep::Physicals {

/// The kinds of animal on the field. The value is also the place of the kind's picture among
/// the loaded pictures, and the name is spoken, written and matched against the words.
enum class AnimalType : int32_t {
    Sheep = 0,
    Cow = 1,
    Goat = 2,
    Dog = 3,
    Cat = 4,
    Lizard = 5,
    Duck = 6,
    Horse = 7,
    Donkey = 8,
    Bear = 9,
    Tiger = 10,
    Pig = 11,
    Zebra = 12,
    Giraffe = 13,
    Monkey = 14,
    Elephant = 15,
    Hippo = 16,
    Crocodile = 17,
};
BOOST_DESCRIBE_ENUM(AnimalType, Sheep, Cow, Goat, Dog, Cat, Lizard, Duck, Horse, Donkey, Bear, Tiger, Pig,
                    Zebra, Giraffe, Monkey, Elephant, Hippo, Crocodile)

struct AnimalTypeExtensions {
    /// Every kind, in value order.
    static const std::vector<AnimalType>& All();
    /// The kind's name in lower case.
    static std::string GetAnimalName(AnimalType type);
    /// "sheep" for sheep, the name with an "s" for the others (cows, horses).
    static std::string GetAnimalNamePlural(AnimalType type);
    /// The kind a word of the curriculum names: its text capitalised is a kind's name.
    static std::optional<AnimalType> FromWord(std::string_view text);
};

} // namespace Client::Activities::Activities2D::CountingSheep::Physicals

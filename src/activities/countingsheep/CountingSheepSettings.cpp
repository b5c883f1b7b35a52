/*
 * Chooses which animals a run shows and where they stand. GetAnimals asks the virtual
 * ChooseMainAnimal for the main kind, falls back to Draw, and then draws two distractors; all of
 * them go through the exclusion list, which lasts from run to run. The layout functions keep no
 * state: they turn a count and an area into shuffled points, either scattered or in loose rows.
 */
#include "activities/countingsheep/CountingSheepSettings.h"

#include "activities/WordListActivityData.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::Activities2D::CountingSheep::Sequences {

using Tech::General::Rand;

namespace {

bool Contains(const std::vector<AnimalType>& list, AnimalType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

} // namespace

CountingClassroomSettings::CountingClassroomSettings(Engine::Ref<WordListActivityData> data)
    : _includedAnimals(Physicals::AnimalTypeExtensions::All()), _activityData(std::move(data)) {}

AnimalType CountingClassroomSettings::Draw(const std::vector<AnimalType>& from,
                                           const std::vector<AnimalType>& chosen) {
    std::vector<AnimalType> allowed;
    for (auto type : from)
        if (!Contains(_excluded, type))
            allowed.push_back(type);
    // With nothing left, the list shrinks to the kinds this run already holds, so the refill
    // cannot repeat one of them. If the main kind and one distractor are chosen, those two stay
    // excluded and the third comes from the rest. The refill reads the included animals, not the
    // list passed in.
    if (allowed.empty()) {
        Tech::General::Log::Info("#CountingSheep# Every animal has been used: the animals come again");
        _excluded = chosen;
        for (auto type : _includedAnimals)
            if (!Contains(_excluded, type))
                allowed.push_back(type);
    }
    const AnimalType type = Rand::RandomItem(allowed);
    _excluded.push_back(type);
    return type;
}

AnimalSelection CountingClassroomSettings::GetAnimals() {
    AnimalSelection selection;
    selection.MainAnimal = ChooseMainAnimal();
    std::vector<AnimalType> chosen;
    if (selection.MainAnimal) {
        // A fixed main kind comes back every run, so it is entered only once. It must be in the
        // list before the draws below, or a distractor could be the same kind as the main animal.
        if (!Contains(_excluded, *selection.MainAnimal))
            _excluded.push_back(*selection.MainAnimal);
    } else {
        selection.MainAnimal = Draw(_includedAnimals, chosen);
    }
    chosen.push_back(*selection.MainAnimal);
    selection.SecondaryAnimal = Draw(_includedAnimals, chosen);
    chosen.push_back(selection.SecondaryAnimal);
    selection.TiertaryAnimal = Draw(_includedAnimals, chosen);
    return selection;
}

// Collects the kinds named by the words, drops those already used and picks one of the rest. Two
// words naming the same kind enter it twice, which doubles its chance. The pick is not excluded
// here; GetAnimals does that.
std::optional<AnimalType> CountingGameWorldSettings::ChooseMainAnimal() {
    std::vector<AnimalType> candidates;
    if (_activityData)
        for (const auto& word : _activityData->Words()) {
            if (!word || !word.Target().Text())
                continue;
            if (auto type = Physicals::AnimalTypeExtensions::FromWord(*word.Target().Text()))
                candidates.push_back(*type);
        }
    std::vector<AnimalType> allowed;
    for (auto type : candidates)
        if (!Contains(_excluded, type))
            allowed.push_back(type);
    // Every animal the words name has been used: the kind comes from all of them.
    if (allowed.empty())
        return std::nullopt;
    return Rand::RandomItem(allowed);
}

int32_t CountingSheepLayouts::DistractorCount(int32_t round) { return round <= 0 ? 0 : round == 1 ? 2 : 5; }

// Builds the x and y shares separately and pairs them by index. No two animals get the same share
// on one axis, which keeps them from standing exactly on top of each other.
std::vector<glm::vec3> CountingSheepLayouts::RandomLayout(int32_t total, const FarmArea& farm) {
    auto shares = [total] {
        std::vector<float> weights;
        float sum = 0;
        for (int32_t i = 0; i < total; ++i) {
            weights.push_back(Rand::NextFloat() + 2);
            sum += weights.back();
        }
        float running = 0;
        for (auto& weight : weights) {
            // Running sums over the total give rising shares that end at 1. Weights 2, 3 and 2.5
            // add up to 7.5 and become about 0.27, 0.67 and 1, so one point touches the far edge
            // on each axis.
            running += weight;
            weight = running / sum;
        }
        // Without separate shuffles both axes would rise together and the animals would line up
        // along a diagonal.
        Rand::RandomizeOrder(weights);
        return weights;
    };
    auto xs = shares();
    auto ys = shares();
    std::vector<glm::vec3> points;
    for (int32_t i = 0; i < total; ++i)
        points.emplace_back(farm.X + xs[i] * farm.Width, farm.Y + ys[i] * farm.Height, 0);
    return points;
}

int32_t CountingSheepLayouts::SpacedRows(int32_t total) { return total <= 10 ? 2 : total <= 15 ? 3 : 4; }

int32_t CountingSheepLayouts::SpacedColumns(int32_t total) {
    const int32_t rows = SpacedRows(total);
    // Thirteen animals in 3 rows give (13 + 2) / 3 = 5 columns; plain division would give 4 and
    // room for only 12.
    return (total + rows - 1) / rows;
}

std::vector<glm::vec3> CountingSheepLayouts::SpacedLayout(int32_t total, const FarmArea& farm) {
    const int32_t rows = SpacedRows(total);
    int32_t columns = SpacedColumns(total);
    std::vector<glm::vec3> points;
    int32_t column = 0, row = 0;
    for (int32_t placed = 0; placed < total; ++placed) {
        const int32_t left = total - placed;
        // At the start of a row, fewer than six left means they all go in this row and spread over
        // the full width. Thirteen animals stand as 5, 5 and 3; a total of five or less makes a
        // single row.
        if (column == 0 && left < 6)
            columns = left;
        // The scatter grows with the row: up to 0.15 either way along x in the first row and 0.45
        // in the third. Points at the border can therefore land slightly outside the area.
        const float spread = static_cast<float>(row + 1);
        // A lone animal in its row stands in the middle, which also avoids dividing by zero.
        const float across =
            columns > 1 ? static_cast<float>(column) / static_cast<float>(columns - 1) : 0.5f;
        const float up = rows > 1 ? static_cast<float>(row) / static_cast<float>(rows - 1) : 0.5f;
        const float x = farm.X + across * farm.Width + Rand::NextFloat(spread * -0.15f, spread * 0.15f);
        const float y = farm.Y + up * farm.Height + Rand::NextFloat(spread * -0.05f, spread * 0.05f);
        points.emplace_back(x, y, 0);
        if (++column >= columns) {
            ++row;
            column = 0;
        }
    }
    // Shuffled so that a point's index says nothing about its row or column.
    Rand::RandomizeOrder(points);
    return points;
}

} // namespace Client::Activities::Activities2D::CountingSheep::Sequences

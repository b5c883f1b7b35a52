#include "activities/songs/new/SongPlayer.h"

#include "framework/general/NumberText.h"
#include "framework/general/Rand.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Activities::Songs {

namespace {

int OptionNumber(const std::string& digits, std::string_view item) {
    if (digits.empty())
        throw Engine::InvalidArgumentError(
            "Input string was not in a correct format: a number is missing in " + std::string(item));
    return Tech::General::NumberText::ParseInt32(digits);
}

void AddOnce(std::vector<int>& candidates, int number) {
    if (std::find(candidates.begin(), candidates.end(), number) == candidates.end())
        candidates.push_back(number);
}

} // namespace

std::vector<int> SongPlayer::GetPossibleItemIndices(std::string_view vocabItem, int optionsCount) {
    std::vector<int> candidates;
    if (vocabItem.size() < 2 || vocabItem[1] != '[') {
        for (int i = 0; i < optionsCount; ++i)
            candidates.push_back(i);
        return candidates;
    }
    const std::string item(vocabItem);
    std::string first, second;
    bool range = false;
    for (char c : vocabItem.substr(2)) {
        if (c >= '0' && c <= '9') {
            (range ? second : first) += c;
        } else if (c == ' ') {
        } else if (c == '-') {
            range = true;
        } else if (c == ']' || c == '|') {
            int from = OptionNumber(first, item);
            if (from < 1)
                throw Engine::InvalidArgumentError("You have specified a random item id of zero or below: " +
                                                   item + ". Indices are 1-based. ");
            if (from > optionsCount)
                throw Engine::InvalidArgumentError(
                    "You have specified a random item id greater than the amount of options available: " +
                    item);
            AddOnce(candidates, from);
            if (range) {
                int to = OptionNumber(second, item);
                if (to < from)
                    throw Engine::InvalidArgumentError("Specified an invalid range! The second id in a range "
                                                       "must be greater than the first: " +
                                                       item);
                if (to > optionsCount)
                    throw Engine::InvalidArgumentError(
                        "You have specified a random item id greater than the amount of options available: " +
                        item);
                for (int n = from + 1; n <= to; ++n)
                    AddOnce(candidates, n);
            }
            if (c == ']')
                break;
            first.clear();
            second.clear();
            range = false;
        } else {
            throw Engine::InvalidArgumentError(std::string("Incorrect Random Item Identifier Specified: ") +
                                               c);
        }
    }
    if (candidates.empty())
        throw Engine::InvalidArgumentError("Failed to find valid parameters for random data: " + item);
    for (auto& candidate : candidates)
        --candidate;
    return candidates;
}

void SongPlayer::EnsureValidParameters(SongVariantData& songVariantData,
                                       const std::vector<FMODParameterInfo>& fmodParameterInfo) {
    for (auto& parameter : songVariantData.Parameters) {
        auto info =
            std::find_if(fmodParameterInfo.begin(), fmodParameterInfo.end(),
                         [&](const FMODParameterInfo& f) { return f.FMODParameterName == parameter.Name; });
        for (size_t i = 0; i < parameter.Items.size(); ++i) {
            const std::string& item = parameter.Items[i];
            if (item.empty() || item[0] != '*')
                continue;
            if (info == fmodParameterInfo.end())
                throw Engine::InvalidOperationError("The random item " + item + " of " + parameter.Name +
                                                    " has no options to choose from");
            auto candidates = GetPossibleItemIndices(item, static_cast<int>(info->FMODOptions.size()));
            const auto& option =
                info->FMODOptions.at(static_cast<size_t>(Tech::General::Rand::RandomItem(candidates)));
            parameter.Items[i] = option.A;
            parameter.AssetKeys[i] = option.B;
        }
    }
}

float SongPlayer::ConvertFMODStringToFloat(const ParameterInfos& infos, std::string_view parameterName,
                                           std::string_view fmodValue) {
    auto info = infos.find(parameterName);
    if (info == infos.end())
        return 1.0f;
    const auto& options = info->second.FMODOptions;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].A == fmodValue)
            return static_cast<float>(i + 1);
    return 1.0f;
}

} // namespace Client::Activities::Songs

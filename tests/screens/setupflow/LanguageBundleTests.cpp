/*
 * Checks the label under which the downloader looks up each listed language's bundles.
 */
#include "screens/setupflow/LanguageBundleDownloader.h"

#include "engine/core/Enum.h"

#include <gtest/gtest.h>

namespace Client::Screens::SetupFlow {
namespace {

using Tech::Localisation::Language;

// The label must match exactly, as it is the lookup key. EnglishUs becomes "englishus" with no
// separator, so it stays distinct from "english".
TEST(LanguageBundles, EachLanguageLooksForTheBundlesLabelledWithItsNameInLowerCase) {
    const std::pair<Language, const char*> cases[] = {
        {Language::Chinese, "chinese"},     {Language::English, "english"},
        {Language::Japanese, "japanese"},   {Language::Vietnamese, "vietnamese"},
        {Language::Russian, "russian"},     {Language::Spanish, "spanish"},
        {Language::Ukrainian, "ukrainian"}, {Language::Korean, "korean"},
        {Language::EnglishUs, "englishus"}, {Language::Thai, "thai"},
    };
    // The enum name in the message tells which language failed.
    for (auto [language, label] : cases)
        EXPECT_EQ(LanguageBundleDownloader::LabelOf(language), label) << Engine::EnumName(language);
}

} // namespace
} // namespace Client::Screens::SetupFlow

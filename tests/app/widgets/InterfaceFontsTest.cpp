#include "app/localisation/LocalisationManager.h"
#include "app/text/FontGenerationPathHelper.h"
#include "app/text/TeacherPlatformStyle.h"
#include "app/text/TeacherPlatformStyles.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"

#include "engine/text/FontAsset.h"
#include "engine/text/FontAssets.h"
#include "engine/text/Utf8.h"
#include "framework/assets/Asset.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using Client::Localisation::LocalisationManager;
using Client::TeacherPlatform::FontLanguageMapping;
using Client::TeacherPlatform::TeacherPlatformStyles;
using Client::TeacherPlatform::Utility::FontType;
using Tech::Localisation::Language;

/// The letters a language is written in, by block: those of its own script (the Latin of brand
/// names and of other languages' names in the language list aside).
enum class Script : uint8_t { Latin, Cyrillic, Thai, Chinese };

std::optional<Script> ScriptOfLetter(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF))
        return Script::Latin;
    if (c >= 0x400 && c <= 0x52F)
        return Script::Cyrillic;
    if ((c >= 0xE01 && c <= 0xE3A) || (c >= 0xE40 && c <= 0xE4E))
        return Script::Thai;
    if ((c >= 0x3041 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF))
        return Script::Chinese; // Chinese characters, kana and hangul: one face draws them all
    return std::nullopt;
}

Script ScriptOfLanguage(Language language) {
    switch (language) {
    case Language::Russian:
    case Language::Ukrainian: return Script::Cyrillic;
    case Language::Thai: return Script::Thai;
    case Language::Chinese:
    case Language::Japanese:
    case Language::Korean: return Script::Chinese;
    default: return Script::Latin;
    }
}

std::string Table(Language language) {
    std::ifstream file(std::string(WF_TEST_ASSETS) + "/" + LocalisationManager::GetAssetAddress(language));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every letter of a language's own script in its interface texts is drawn, in every typeface
// that the language's styles show, by one face of that typeface's weight (its own, or the one its
// chain gives that script): no letter of a word comes from a thinner face than its neighbours,
// nor from a face of another design.
TEST(InterfaceFonts, EachLanguagesLettersComeFromOneFaceOfTheTypefacesWeight) {
    Client::Testing::MountTestAssets();
    Client::Testing::InstallAssetMappings();
    Engine::Text::FontAssets::Register();
    std::set<FontType> styleFonts;
    for (const auto& name : TeacherPlatformStyles::GetStyleNames())
        styleFonts.insert(TeacherPlatformStyles::GetStyle(name).OriginalFontType());
    ASSERT_GT(styleFonts.size(), 5u);
    int checked = 0;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Language>>([&](auto language) {
        const Language lang = language.value;
        const std::string table = Table(lang);
        ASSERT_FALSE(table.empty()) << language.name;
        LocalisationManager::Load(table);
        std::set<char32_t> letters;
        for (const auto& text : LocalisationManager::AllValues())
            for (char32_t c : Engine::Text::DecodeUtf8(text))
                if (ScriptOfLetter(c) == ScriptOfLanguage(lang))
                    letters.insert(c);
        ASSERT_GT(letters.size(), 20u) << language.name;
        std::set<FontType> shown;
        for (FontType font : styleFonts)
            shown.insert(FontLanguageMapping::LocaliseFont(font, lang));
        for (FontType font : shown) {
            const std::string address = Tech::Vexel::Assets::Asset::GetMappingFor(
                Client::Fonts::FontGenerationPathHelper::GetFontAssetKey(font), true,
                Tech::Vexel::Assets::Asset::RuleFor<Engine::Object>());
            auto asset = Engine::Text::FontAssets::Load(address);
            std::map<std::string, std::u32string> faces;
            for (char32_t c : letters) {
                auto pick = asset->Resolve(c, false);
                ASSERT_NE(pick.Face, nullptr);
                std::string face = pick.Face->ToString();
                if (pick.Glyph == 0)
                    face = "nothing";
                else if (pick.Face->IsBold() != asset->Regular().IsBold())
                    face += pick.Face->IsBold() ? " (bolder)" : " (thinner)";
                faces[face] += c;
            }
            std::string found;
            for (const auto& [face, drawn] : faces)
                found += "\n  " + face + ": " + Engine::Text::EncodeUtf8(drawn.substr(0, 12));
            EXPECT_TRUE(faces.size() == 1 && faces.begin()->first.find(" (") == std::string::npos &&
                        faces.begin()->first != "nothing")
                << language.name << " in " << boost::describe::enum_to_string(font, "?") << " (" << address
                << ") draws its letters with" << found;
            ++checked;
        }
    });
    EXPECT_GT(checked, 50);
    LocalisationManager::Reset();
}

} // namespace

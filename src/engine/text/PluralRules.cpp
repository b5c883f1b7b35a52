/*
 * Asks ICU for a number's plural category, keeping one rule set per language code. A single mutex
 * covers both the cache and the selection, so calls from several threads run in turn.
 */
#include "engine/text/PluralRules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

namespace Engine::Text {

std::string PluralCategory(std::string_view language, double number) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> rules;
    std::lock_guard lock(mutex);
    auto found = rules.find(language);
    if (found == rules.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> made(
            icu::PluralRules::forLocale(icu::Locale::forLanguageTag(std::string(language), status), status));
        // The null is cached as well, so a code ICU rejects is tried once and then answers
        // "other".
        if (U_FAILURE(status))
            made.reset();
        found = rules.emplace(std::string(language), std::move(made)).first;
    }
    if (!found->second)
        return "other";
    std::string category;
    found->second->select(number).toUTF8String(category);
    return category;
}

} // namespace Engine::Text

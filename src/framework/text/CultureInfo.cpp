/*
 * Applies a culture's casing and sorting rules through ICU. Texts come in as UTF-8, are converted
 * to 16-bit units for ICU, and the cased result is converted back. ToLower and ToUpper share one
 * helper and differ only in the ICU function they pass. No ICU failure reaches the caller: casing
 * then returns the text unchanged and comparing falls back to plain unit order.
 */
#include "framework/text/CultureInfo.h"

#include "framework/text/Utf16.h"

#include <unicode/coll.h>
#include <unicode/ustring.h>

#include <memory>

#include <vector>

namespace Tech::Localisation {

namespace {
using Mapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string Map(Mapping mapping, const std::string& locale, std::string_view text) {
    std::u16string source = ToUtf16(text);
    std::string icuLocale = locale;
    // ICU's own locale names use underscores, so "en-GB" is passed as "en_GB".
    for (auto& c : icuLocale)
        if (c == '-')
            c = '_';
    std::vector<UChar> out(source.size() + 8);
    // Casing can lengthen a text, hence the spare units and a second attempt. Ten "ß" give a
    // buffer of 18, but upper-casing needs 20 for the "SS" pairs: ICU reports an overflow with
    // length 20, the buffer grows to that and the second pass fits.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Reset for each attempt, because ICU functions do nothing when handed a status that
        // already holds an error.
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = mapping(out.data(), static_cast<int32_t>(out.size()),
                                 reinterpret_cast<const UChar*>(source.data()),
                                 static_cast<int32_t>(source.size()), icuLocale.c_str(), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<size_t>(length));
            continue;
        }
        if (U_FAILURE(status))
            return std::string(text);
        return FromUtf16(
            std::u16string_view(reinterpret_cast<const char16_t*>(out.data()), static_cast<size_t>(length)));
    }
    return std::string(text);
}
} // namespace

int CultureInfo::Compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(_name.c_str()), status));
    std::u16string left = ToUtf16(a), right = ToUtf16(b);
    // Without a collator the order is that of the 16-bit units, which still gives a consistent
    // sort but ignores the culture.
    if (U_FAILURE(status) || !collator)
        return left.compare(right);
    return collator->compare(reinterpret_cast<const UChar*>(left.data()), static_cast<int32_t>(left.size()),
                             reinterpret_cast<const UChar*>(right.data()),
                             static_cast<int32_t>(right.size()));
}

std::string CultureInfo::ToLower(std::string_view text) const { return Map(u_strToLower, _name, text); }
std::string CultureInfo::ToUpper(std::string_view text) const { return Map(u_strToUpper, _name, text); }

} // namespace Tech::Localisation

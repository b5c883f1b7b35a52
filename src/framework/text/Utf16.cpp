/*
 * Converts between UTF-8 and 16-bit units with ICU. Both functions allocate for the worst case,
 * let ICU fill the buffer and then cut it to the length ICU reports; if ICU fails, the result is
 * empty.
 */
#include "framework/text/Utf16.h"

#include <unicode/ustring.h>

namespace Tech::Localisation {

std::u16string ToUtf16(std::string_view text) {
    std::u16string out(text.size(), u'\0'); // never more units than bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
                         text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    // A result that fills the buffer exactly, as "abc" does with three units, leaves no room for a
    // terminator. ICU only warns about that, and U_SUCCESS accepts warnings.
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

std::string FromUtf16(std::u16string_view units) {
    // A surrogate pair takes four bytes for its two units, and a lone surrogate becomes U+FFFD,
    // which takes three.
    std::string out(units.size() * 3, '\0'); // at most three bytes a unit
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                       reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
                       0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

} // namespace Tech::Localisation

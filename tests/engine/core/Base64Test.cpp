/*
 * Runs the encoder and decoder over tables of texts in the standard and the URL form. Decoding
 * gives an optional value, so refused text shows as an empty result.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Base64Form;
using Engine::DecodeBase64;
using Engine::EncodeBase64;

/// The vectors of RFC 4648 in both alphabets, and bytes that differ between them.
TEST(Base64, EncodesAndDecodesInBothForms) {
    // "foob" has one whole group of three bytes and one byte over, which becomes two characters
    // plus "==" in the standard form and no padding in the URL form. The last row gives its length
    // of 4 because the bytes end in a NUL.
    struct Case {
        std::string Bytes, Standard, Url;
    } cases[] = {
        {"", "", ""},
        {"f", "Zg==", "Zg"},
        {"fo", "Zm8=", "Zm8"},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg==", "Zm9vYg"},
        {"fooba", "Zm9vYmE=", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf\x00", 4), "+/+/AA==", "-_-_AA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBase64(c.Bytes), c.Standard);
        EXPECT_EQ(EncodeBase64(c.Bytes, Base64Form::Url), c.Url);
        EXPECT_EQ(DecodeBase64(c.Standard), c.Bytes) << c.Standard;
        EXPECT_EQ(DecodeBase64(c.Url, Base64Form::Url), c.Bytes) << c.Url;
        // The URL form also takes padded text, so "Zg==" passes; only rows containing + or / are
        // refused.
        EXPECT_EQ(DecodeBase64(c.Standard, Base64Form::Url).has_value(),
                  c.Standard.find_first_of("+/") == std::string::npos);
    }
}

TEST(Base64, RefusesTextOutsideItsForm) {
    struct Case {
        const char* Text;
        Base64Form Form;
    } refused[] = {
        {"Zm8", Base64Form::Standard},      // not whole groups of four
        {"Zg=", Base64Form::Standard},      // likewise
        {"Z===", Base64Form::Standard},     // three padding characters
        {"Zg==Zg==", Base64Form::Standard}, // padding inside
        {"Zm9v!A==", Base64Form::Standard}, // outside the alphabet
        {"-_-_", Base64Form::Standard},     // the other alphabet
        {"+/+/", Base64Form::Url},          {"Zg=g", Base64Form::Url}, {"Zm 9v", Base64Form::Url},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(DecodeBase64(c.Text, c.Form).has_value()) << c.Text;
    EXPECT_EQ(DecodeBase64("Zg==", Base64Form::Url), "f");
}

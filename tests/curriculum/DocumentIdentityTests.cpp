/*
 * Pins down how document identities are combined, compared and turned into text. A DocumentID
 * holds text or nothing at all, and comparison goes by that exact text, so two spellings of one
 * GUID are different identities. Stored documents refer to each other by these texts, so a changed
 * result here would break such references.
 */
#include "curriculum/DocumentID.h"
#include "curriculum/Errors.h"

#include <gtest/gtest.h>

using namespace Orvane::Curriculum::Data;

TEST(DocumentIdentity, CombineIsTheNameBasedIdentityOfThePair) {
    // The 5 that opens the third group marks a name-based UUID: the same pair gives the same
    // identity on each run.
    EXPECT_EQ(DocumentIdExtensions::Combine(DocumentID("a"), DocumentID("b")).ToString(),
              "d82dc576-4128-5d14-b001-91eacd24f843");
    // The sides are not interchangeable.
    EXPECT_NE(DocumentIdExtensions::Combine(DocumentID("b"), DocumentID("a")),
              DocumentIdExtensions::Combine(DocumentID("a"), DocumentID("b")));
    // The empty string is text: only the empty name is refused.
    EXPECT_EQ(DocumentIdExtensions::Combine(DocumentID(""), DocumentID("b")),
              DocumentIdExtensions::Combine(DocumentID("b"), DocumentID("")));
    EXPECT_THROW(DocumentIdExtensions::Combine(DocumentID(""), DocumentID("")), Engine::InvalidArgumentError);
}

TEST(DocumentIdentity, CombineNamesTheMissingSide) {
    try {
        // An identity without text is refused, and the message says which side it was.
        DocumentIdExtensions::Combine(DocumentID(), DocumentID("b"));
        FAIL();
    } catch (const Engine::InvalidArgumentError& error) {
        EXPECT_STREQ(error.what(), "Primary ID was null");
    }
    try {
        DocumentIdExtensions::Combine(DocumentID("a"), DocumentID());
        FAIL();
    } catch (const Engine::InvalidArgumentError& error) {
        EXPECT_STREQ(error.what(), "Secondary ID was null");
    }
}

TEST(DocumentIdentity, IdentitiesCompareAsExactText) {
    Guid guid = ParseGuid("8F14E45F-CEEA-467A-9A36-DEDD4BEA2543");
    DocumentID upper("8F14E45F-CEEA-467A-9A36-DEDD4BEA2543");
    // Made from a GUID, the identity takes the lower-case form, while one made from text keeps its
    // letters as given.
    DocumentID canonical(guid);
    EXPECT_EQ(canonical.ToString(), "8f14e45f-ceea-467a-9a36-dedd4bea2543");
    EXPECT_NE(upper, canonical);
    EXPECT_FALSE(upper == guid);
    EXPECT_TRUE(canonical == guid);
    EXPECT_EQ(DocumentID(), DocumentID());
    EXPECT_NE(DocumentID(), DocumentID(""));
    // Any text is accepted as an identity; its form is checked only when a GUID is asked for.
    EXPECT_THROW(DocumentID("not a guid").ToGuid(), FormatError);
}

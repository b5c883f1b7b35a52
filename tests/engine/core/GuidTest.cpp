#include "engine/core/Guid.h"

#include <gtest/gtest.h>

using Engine::Guid;

TEST(Guid, ReadsTheThreeWrittenFormsAndRefusesTheRest) {
    const std::string canonical = "0f8fad5b-d9cb-469f-a165-70867728950e";
    for (const char* text : {"0f8fad5b-d9cb-469f-a165-70867728950e", "{0F8FAD5B-D9CB-469F-A165-70867728950E}",
                             "0f8fad5bd9cb469fa16570867728950e"}) {
        auto guid = Guid::Parse(text);
        ASSERT_TRUE(guid) << text;
        EXPECT_EQ(guid->ToString(), canonical) << text;
    }
    for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950",
                             "0f8fad5b-d9cb-469f-a165_70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950g",
                             "{0f8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5bd9cb469fa16570867728950"})
        EXPECT_FALSE(Guid::Parse(text)) << text;
    EXPECT_EQ(Guid::Parse(canonical)->Bytes()[0], 0x0f);
}

TEST(Guid, NewOnesAreRandomVersionFourAndNameBasedOnesRepeat) {
    Guid a = Guid::New(), b = Guid::New();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.Bytes()[6] >> 4, 4);
    EXPECT_EQ(a.Bytes()[8] >> 6, 2);
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_FALSE(a.IsEmpty());
    // The DNS namespace and "python.org", a value every implementation of version 5 agrees on.
    Guid dns = *Guid::Parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    EXPECT_EQ(Guid::NameBased(dns, "python.org").ToString(), "886313e1-3b8a-5372-9b90-0c9aee199e5d");
    EXPECT_EQ(Guid::NameBased(dns, "python.org"), Guid::NameBased(dns, "python.org"));
}

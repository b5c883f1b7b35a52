/*
 * Translates between curriculum topics and content chunk identifiers through one constant table,
 * used in both directions. Going from topic to chunk, the topic's numeric value is the table index
 * and the text found there is parsed into a Guid. Going from chunk to topic, the Guid is turned
 * into text and the table is searched for it, and the index of the match is cast back to a topic.
 * The position of an entry is therefore its meaning: inserting, removing or reordering entries
 * without the same change to the enum's values shifts the pairing for both directions.
 */
#include "learning/ChunkGuidTopicParser.h"

#include <array>
#include <string_view>

namespace GameWorld::Learning::Core {

using Orvane::Curriculum::Data::Guid;
using Orvane::Curriculum::Data::WrenfoldTopic;

namespace {
/// Indexed by topic value; the plain instructions have no chunk of their own.
constexpr std::array<std::string_view, 61> Chunks{"f67947da-3ea6-4c4d-ad96-8a7536b4d415",
                                                  "d3cc1bca-db97-4438-a15f-4d36e0342e9a",
                                                  "88a7ad62-6c8d-4e3f-8333-05ea08f4bc61",
                                                  "15372d47-3ed2-4236-81f1-bd30e19d8ae3",
                                                  "16950a74-d46a-41c6-9def-2bd713168c9c",
                                                  "d3c93047-eb41-48f1-9363-0df6a86c7f3e",
                                                  "3efa2428-b3ce-4402-a262-404274a61e03",
                                                  "b005c9e3-28e4-4940-9881-534ed4322f56",
                                                  "38f65faf-4126-4859-97ca-a8fc4ca3aba5",
                                                  "a760b473-b16f-4a24-b4ed-aa51a11d2dc5",
                                                  "dd2de9a5-a7ff-4934-89d7-c3c14fbc7990",
                                                  "e716e28a-a097-481d-82a6-9a04cc7c1a42",
                                                  "9a0ccc1e-7bff-426c-b417-b5aa274f6197",
                                                  "3dea0443-8450-4cd7-9d39-29a3979a9565",
                                                  "ed67678a-4144-4864-b391-edae01f29c6a",
                                                  "505067a2-6a1f-4a07-878e-29218a84b8b3",
                                                  "2cc1e1e1-9386-4ca6-a976-9008deaa4d15",
                                                  "b6ffa6fb-2df7-40e0-b3e0-e45a3d9e7adb",
                                                  "",
                                                  "9d8eea5e-5829-474f-95a8-ab99a7983690",
                                                  "00e53252-7343-4156-8c4f-3e4efa050cb1",
                                                  "96a3be0b-fc6e-4ead-aa7d-89ef44525368",
                                                  "66adb565-48c1-4e99-9f4e-341d03e26131",
                                                  "93950b41-d818-4c0b-9eed-77e712a4daeb",
                                                  "694b6ccf-6e95-471b-9438-0f7db4db3d20",
                                                  "cfb87f55-9776-4df5-a230-32811a6e9fef",
                                                  "24a01aa7-3581-42b7-8356-a35beec6ae25",
                                                  "d0dbe5c4-4bab-4bce-815a-0ee912f85982",
                                                  "fc2cb9fa-317d-49bc-9900-4dfc4717ad13",
                                                  "006d9ed1-d343-4357-b234-90f982091988",
                                                  "5d93c140-ed3c-4f77-b642-b2cfa3b58039",
                                                  "8d06ab1c-879c-4f98-8c69-20a9116d9670",
                                                  "a73ebe14-7be2-4e07-b0b7-c958b6c9e25c",
                                                  "f22556bb-3594-462b-bfbe-608e3415f305",
                                                  "34d04ee1-f889-4e32-b707-82b8c34a9858",
                                                  "51500a96-8b11-49cb-92a9-33f2d71546ed",
                                                  "7d3ff6c6-d740-42a1-be4f-59f12e192243",
                                                  "7e1d55cc-b98a-4afa-83ea-4ed9a7561d65",
                                                  "248df0c1-bc8a-4b3c-b6ca-99dfe091f113",
                                                  "facf4be0-510e-4037-a763-ec6360512f8c",
                                                  "d47a267a-f3e8-4b52-bd87-1daed7c176cc",
                                                  "030419fe-0807-44f2-be7e-b680f71150f1",
                                                  "33841930-6ecd-415e-b9fe-e4a77e628899",
                                                  "8a1da304-e390-4640-92e7-1d179d744b23",
                                                  "143461b9-2b14-462b-98d1-0c57de041185",
                                                  "8e892328-6a8a-4d87-b62c-6d839f5ca197",
                                                  "60dae53a-f892-44d0-9373-cb28ebfce332",
                                                  "8bf3e119-119b-4637-94fa-e3a7f94d3ee6",
                                                  "7d0d0e70-4df6-499a-9146-adcaa1e2b9f3",
                                                  "869d89ea-9724-4260-bf42-6fd0261267fe",
                                                  "d3974596-8436-4645-87b7-7df59971a455",
                                                  "c706c098-5806-4245-b8e0-5841bdf403cb",
                                                  "fa9669e0-a8ab-4b3e-b7ca-52af6aef8fd7",
                                                  "28bf29a9-f88e-4521-8b16-1efe2a9d04a9",
                                                  "f8da0f70-4558-4655-82a4-333f28ae9171",
                                                  "1933c650-ac3d-4f16-937e-d7d6e9f497ec",
                                                  "f7b1b86c-5f7d-49cd-bbc9-fc0eb29cc665",
                                                  "de1b4708-77b2-4d3f-9850-fd79839e88a5",
                                                  "a17c1592-9be7-4fd5-b9c1-79c0c3233383",
                                                  "72596114-907f-4671-a320-bca34dd6b9e8",
                                                  "2d5b332c-85e2-4d90-b0e1-b0feb5caea88"};
} // namespace

// Works by position alone, so it takes the same time for every topic. It has no fallback topic or
// chunk of its own: a topic without a chunk is left to ParseGuid to reject, and callers that may
// hold such a topic must be ready for the error.
Guid ChunkGuidTopicParser::ParseTopic(WrenfoldTopic topic) {
    auto index = static_cast<int>(topic);
    // Both bounds are checked because an enum variable can hold a number that has no entry. With
    // 61 entries, 0 to 60 are read from the table, while -1 and 61 take the empty text instead of
    // reading outside the array. The size is cast to int so that the comparison stays signed.
    std::string_view chunk = index >= 0 && index < static_cast<int>(Chunks.size()) ? Chunks[index] : "";
    return Orvane::Curriculum::Data::ParseGuid(chunk);
}

// The reverse lookup compares text, not Guid values, so it relies on ToString giving the same form
// as the table: lower-case hex digits with hyphens and no braces. If that form changed, no chunk
// would match and each call would end in the fallback.
WrenfoldTopic ChunkGuidTopicParser::ParseChunkId(const Guid& chunk) {
    auto text = chunk.ToString();
    // A linear scan is enough for 61 short entries. Entries without text are passed over, so a
    // topic that has no chunk can't be returned as a match. The first match ends the search, and a
    // match at position 5 returns the topic whose value is 5.
    for (size_t i = 0; i < Chunks.size(); ++i)
        if (!Chunks[i].empty() && Chunks[i] == text)
            return static_cast<WrenfoldTopic>(i);
    // An unknown chunk is not an error here, unlike a topic without a chunk in ParseTopic. A
    // caller can't tell this result from a real match on Introductions, so it must not use it as
    // proof that the chunk is in the table.
    return WrenfoldTopic::Introductions;
}

} // namespace GameWorld::Learning::Core

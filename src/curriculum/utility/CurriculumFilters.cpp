/*
 * Turns (activity type, element) pairs into text keys, rebuilds a set of such keys from a binary
 * object stream, and walks courses and word lists. The stream reading runs in two stages: a cursor
 * goes through the records in order while objects, strings and arrays are filed under their ids,
 * and then the root object's "Elements" reference is followed to the keys. Any malformed input
 * ends in a FormatError, so no partly filled set is returned. The course walks recurse through
 * linked sub-levels, and the word filters keep the order of their input.
 */
#include "curriculum/utility/CurriculumFilters.h"

#include "curriculum/Errors.h"

#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace Orvane::Curriculum::Data::Utility {

// The enum's number is written in decimal, so type 3 with an element "abc" gives "3#abc". Add and
// Contains both build their key here, and stored keys must have the same form for Contains to find
// them.
std::string CurriculumFilterHashSet::ToHashKey(VexelActivityType activityType, const DocumentID& element) {
    return std::to_string(static_cast<int32_t>(activityType)) + "#" + element.ToString();
}

bool CurriculumFilterHashSet::Add(VexelActivityType activityType, const DocumentID& element) {
    return AddKey(ToHashKey(activityType, element));
}

bool CurriculumFilterHashSet::Contains(VexelActivityType activityType, const DocumentID& element) const {
    return _keys.contains(ToHashKey(activityType, element));
}

// The number is what stands before the first '#', the element what follows the last one, and
// anything between is dropped: "3#x#abc" gives {3, "abc"}. A key without '#' serves as both, so
// "12" gives {12, "12"}.
std::pair<int32_t, std::string> CurriculumFilterHashSet::FromHashSetKey(std::string_view key) {
    size_t first = key.find('#');
    std::string_view number = key.substr(0, first);
    int32_t type = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), type);
    // Checking the end pointer as well as the error refuses "12x", which from_chars alone would
    // read as 12. An empty piece or a number too large for 32 bits fails through the error code.
    if (error != std::errc() || end != number.data() + number.size())
        throw FormatError("The input string '" + std::string(number) + "' was not in a correct format.");
    size_t last = key.rfind('#');
    return {type, std::string(last == std::string_view::npos ? key : key.substr(last + 1))};
}

namespace {

/// The records of a binary object stream that a string set is written with.
enum Record : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    ObjectString = 6,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    Library = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleString = 17,
};

// The kind decides what ReadShape reads as extra type information for a member, and whether its
// value later comes bare or as a record.
enum MemberKind : uint8_t { Primitive = 0, SystemClass = 3, Class = 4, PrimitiveArray = 7 };

// A forward-only cursor over bytes it does not own, so the caller's buffer must outlive it. `_at`
// never passes the size, which keeps the subtraction `_bytes.size() - _at` in the length checks
// from wrapping.
class StreamReader {
public:
    explicit StreamReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatError("The curriculum filter stream is not valid: " + what + " at byte " +
                          std::to_string(_at));
    }
    bool AtEnd() const { return _at >= _bytes.size(); }
    uint8_t Byte() {
        if (_at >= _bytes.size())
            Fail("it ends early");
        return _bytes[_at++];
    }
    // Lowest byte first: 2C 01 00 00 gives 44 + 256 = 300. The parts are gathered unsigned so that
    // the top byte can reach the sign bit without a signed shift.
    int32_t Int32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return static_cast<int32_t>(value);
    }
    // The length comes first, seven bits per byte with the lowest group first, and a set high bit
    // means another byte follows: AC 02 gives 44 + (2 << 7) = 300. That many bytes are then copied
    // as they are.
    std::string Text() {
        uint32_t size = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28)
                Fail("a text length runs over five bytes");
            uint8_t part = Byte();
            size |= static_cast<uint32_t>(part & 0x7F) << shift;
            if (!(part & 0x80))
                break;
        }
        // Comparing with what is left, before the string is built, keeps a corrupt length from
        // causing a large allocation or a read beyond the buffer.
        if (size > _bytes.size() - _at)
            Fail("a text runs past the end");
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), size);
        _at += size;
        return text;
    }
    void Skip(size_t count) {
        if (count > _bytes.size() - _at)
            Fail("it ends early");
        _at += count;
    }
    /// Bytes of one primitive value of the given primitive type.
    void SkipPrimitive(uint8_t type) {
        // Maps a primitive type code to its size in bytes, so type 8 skips four. A code that is
        // not listed has to fail, because without its length the start of the next record would be
        // lost.
        static const std::map<uint8_t, size_t> sizes = {{1, 1},  {2, 1},  {3, 2},  {6, 8},  {7, 2},
                                                        {8, 4},  {9, 8},  {10, 1}, {11, 4}, {12, 8},
                                                        {13, 8}, {14, 2}, {15, 4}, {16, 8}};
        if (type == 5 || type == 18) { // decimal and string are written as texts
            Text();
            return;
        }
        auto found = sizes.find(type);
        if (found == sizes.end())
            Fail("an unknown primitive type " + std::to_string(type));
        Skip(found->second);
    }

private:
    std::span<const uint8_t> _bytes;
    size_t _at = 0;
};

// The three lists run in parallel: index i is the same member in each. The shape is kept after its
// first object because later objects of the class refer back to it instead of repeating it.
struct ClassShape {
    std::string Name;
    std::vector<std::string> Members;
    std::vector<uint8_t> Kinds;
    std::vector<uint8_t> Primitives;
};

// Names, kinds and extra type information lie in the stream as three consecutive lists, hence
// three loops that cannot be merged. `library` says whether a library id follows them; leaving it
// unread would shift every later read.
void ReadShape(StreamReader& in, ClassShape& shape, bool library) {
    shape.Name = in.Text();
    int32_t count = in.Int32();
    if (count < 0 || count > 1024)
        in.Fail("a class with " + std::to_string(count) + " members");
    for (int32_t i = 0; i < count; ++i)
        shape.Members.push_back(in.Text());
    for (int32_t i = 0; i < count; ++i)
        shape.Kinds.push_back(in.Byte());
    for (int32_t i = 0; i < count; ++i) {
        uint8_t primitive = 0;
        switch (shape.Kinds[i]) {
        case Primitive:
        case PrimitiveArray: primitive = in.Byte(); break;
        case SystemClass: in.Text(); break;
        case Class:
            in.Text();
            in.Int32();
            break;
        default: break;
        }
        // Pushed for every kind, 0 where there is no primitive type, so that the list stays in
        // step with the members.
        shape.Primitives.push_back(primitive);
    }
    if (library)
        in.Int32();
}

// Gives the id of the object a member points to. A string written in place is filed under its id
// first, so that later references to it resolve. Nulls and typed primitives give nothing, but a
// primitive's bytes are still consumed.
std::optional<int32_t> ReadRecordValue(StreamReader& in, uint8_t record,
                                       std::map<int32_t, std::string>& strings) {
    switch (record) {
    case MemberReference: return in.Int32();
    case ObjectNull: return std::nullopt;
    case ObjectString: {
        int32_t id = in.Int32();
        strings[id] = in.Text();
        return id;
    }
    case MemberPrimitiveTyped: in.SkipPrimitive(in.Byte()); return std::nullopt;
    default: in.Fail("a member record of kind " + std::to_string(record));
    }
}

/// A member value: a reference to another object, or nothing of interest.
std::optional<int32_t> ReadMemberValue(StreamReader& in, uint8_t kind, uint8_t primitive,
                                       std::map<int32_t, std::string>& strings) {
    // A member declared primitive has its bare value in the stream with no record byte before it,
    // so it must be handled before a record kind is read.
    if (kind == Primitive) {
        in.SkipPrimitive(primitive);
        return std::nullopt;
    }
    return ReadRecordValue(in, in.Byte(), strings);
}

} // namespace

// References are stored as plain ids and followed only after the last record, so the array of keys
// may come after the object that points to it.
CurriculumFilterHashSet CurriculumFilterHashSet::FromObjectStream(std::span<const uint8_t> bytes) {
    StreamReader in(bytes);
    if (in.Byte() != Header)
        in.Fail("it does not begin with a stream header");
    int32_t root = in.Int32();
    in.Skip(12);
    std::map<int32_t, ClassShape> shapes;
    std::map<int32_t, std::map<std::string, int32_t>> references; // object -> member -> object
    std::map<int32_t, std::vector<std::string>> arrays;
    std::map<int32_t, std::string> strings;
    std::map<int32_t, std::string> classOf;
    bool ended = false;
    while (!ended) {
        uint8_t record = in.Byte();
        switch (record) {
        case Library:
            in.Int32();
            in.Text();
            break;
        case ClassWithMembersAndTypes:
        case SystemClassWithMembersAndTypes: {
            int32_t id = in.Int32();
            // Filed under the object's own id, because a later ClassWithId record names its class
            // by the id of the object that first described it.
            ClassShape& shape = shapes[id];
            ReadShape(in, shape, record == ClassWithMembersAndTypes);
            classOf[id] = shape.Name;
            for (size_t i = 0; i < shape.Members.size(); ++i)
                if (auto target = ReadMemberValue(in, shape.Kinds[i], shape.Primitives[i], strings))
                    references[id][shape.Members[i]] = *target;
            break;
        }
        // Carries only an id, the id of the describing object and the member values, which must be
        // read with the shape found under that second id.
        case ClassWithId: {
            int32_t id = in.Int32();
            int32_t metadata = in.Int32();
            auto found = shapes.find(metadata);
            if (found == shapes.end())
                in.Fail("an object of an unknown class");
            ClassShape shape = found->second;
            classOf[id] = shape.Name;
            for (size_t i = 0; i < shape.Members.size(); ++i)
                if (auto target = ReadMemberValue(in, shape.Kinds[i], shape.Primitives[i], strings))
                    references[id][shape.Members[i]] = *target;
            break;
        }
        case ArraySingleString: {
            int32_t id = in.Int32();
            int32_t length = in.Int32();
            if (length < 0)
                in.Fail("a string array of negative length");
            auto& items = arrays[id];
            // `filled` counts array slots, not stored texts: nulls use up slots but add nothing.
            // With length 5, a string, a run of three nulls and another string take it to 1, 4 and
            // 5, leaving two items.
            for (int32_t filled = 0; filled < length;) {
                uint8_t item = in.Byte();
                if (item == ObjectNullMultiple256) {
                    filled += in.Byte();
                } else if (item == ObjectNullMultiple) {
                    filled += in.Int32();
                } else if (item == ObjectString) {
                    int32_t stringId = in.Int32();
                    strings[stringId] = in.Text();
                    items.push_back(strings[stringId]);
                    ++filled;
                } else if (item == MemberReference) {
                    int32_t target = in.Int32();
                    auto text = strings.find(target);
                    if (text == strings.end())
                        in.Fail("a reference to a text not yet read");
                    items.push_back(text->second);
                    ++filled;
                } else if (item == ObjectNull) {
                    ++filled;
                } else {
                    in.Fail("an array item of kind " + std::to_string(item));
                }
            }
            break;
        }
        // A string standing by itself is kept because an array read later may refer to it.
        case ObjectString: {
            int32_t id = in.Int32();
            strings[id] = in.Text();
            break;
        }
        case MessageEnd: ended = true; break;
        default: in.Fail("a record of kind " + std::to_string(record));
        }
    }
    // Only the end of the class name is compared, so a namespace in front of it is accepted.
    auto rootClass = classOf.find(root);
    if (rootClass == classOf.end() || !rootClass->second.ends_with("CurriculumFilterHashSet"))
        in.Fail("its root is not a curriculum filter set");
    CurriculumFilterHashSet set;
    // Indexing creates an empty entry when the root has no references, which then leads to the
    // empty set below. A null "Elements" ends the same way, since null members are not recorded.
    auto members = references[root];
    auto elements = members.find("Elements");
    if (elements == members.end())
        return set; // an empty set writes no array
    auto keys = arrays.find(elements->second);
    if (keys == arrays.end())
        in.Fail("the set's elements are not a string array");
    // Keys go in as stored, without a check of their form; duplicates collapse into one.
    for (auto& key : keys->second)
        set.AddKey(std::move(key));
    return set;
}

// A level that has sub-levels is replaced by its leaves and does not appear itself.
std::vector<Engine::Ref<Documents::LevelDocument>>
ExtensionMethods::GetAllLevels(const Documents::CourseDocument& course) {
    std::vector<Engine::Ref<Documents::LevelDocument>> leaves;
    // Held in a std::function so that the lambda can call itself by name.
    std::function<void(const Engine::Ref<Documents::LevelDocument>&)> visit = [&](const auto& level) {
        // A link that does not resolve counts as a leaf and leaves an empty entry, so callers must
        // test each one before use.
        if (!level || !level->SubLevels || level->SubLevels->empty()) {
            leaves.push_back(level);
            return;
        }
        for (const auto& sub : *level->SubLevels)
            visit(sub ? sub->Get() : nullptr);
    };
    if (course.Levels)
        for (const auto& link : *course.Levels)
            visit(link ? link->Get() : nullptr);
    return leaves;
}

// An unresolved sub-level is passed over, while an unresolved lesson link stays as an empty entry.
// A level with its own lesson L and one sub-level holding a and b gives a, b, L.
std::vector<Engine::Ref<Documents::LessonDocument>>
ExtensionMethods::GetAllLessons(const Documents::LevelDocument& level) {
    std::vector<Engine::Ref<Documents::LessonDocument>> lessons;
    if (level.SubLevels)
        for (const auto& link : *level.SubLevels)
            if (auto sub = link ? link->Get() : nullptr)
                for (auto& lesson : GetAllLessons(*sub))
                    lessons.push_back(lesson);
    if (level.Lessons)
        for (const auto& link : *level.Lessons)
            lessons.push_back(link ? link->Get() : nullptr);
    return lessons;
}

// Follows the order of the course's levels and leaves out those that do not resolve, unlike
// GetAllLevels. A lesson linked from two levels appears twice.
std::vector<Engine::Ref<Documents::LessonDocument>>
ExtensionMethods::GetAllLessons(const Documents::CourseDocument& course) {
    std::vector<Engine::Ref<Documents::LessonDocument>> lessons;
    if (course.Levels)
        for (const auto& link : *course.Levels)
            if (auto level = link ? link->Get() : nullptr)
                for (auto& lesson : GetAllLessons(*level))
                    lessons.push_back(lesson);
    return lessons;
}

// Empty entries and words without a topic list are left out. A word is added once even if its list
// names the topic twice.
std::vector<Engine::Ref<Objects::CurriculumWord>>
CurriculumWordCollectionExtensions::GetByTopic(const std::vector<Engine::Ref<Objects::CurriculumWord>>& words,
                                               WrenfoldTopic topic) {
    std::vector<Engine::Ref<Objects::CurriculumWord>> result;
    for (const auto& word : words)
        if (word && word->WrenfoldTopicList() &&
            std::find(word->WrenfoldTopicList()->begin(), word->WrenfoldTopicList()->end(), topic) !=
                word->WrenfoldTopicList()->end())
            result.push_back(word);
    return result;
}

// Works as GetByTopic does, on the phonics level list: a word passes when any of its levels equals
// the one asked for, and a word without a list never passes.
std::vector<Engine::Ref<Objects::CurriculumWord>> CurriculumWordCollectionExtensions::GetByPhonicsLevel(
    const std::vector<Engine::Ref<Objects::CurriculumWord>>& words, WrenfoldPhonicsLevel phonicsLevel) {
    std::vector<Engine::Ref<Objects::CurriculumWord>> result;
    for (const auto& word : words)
        if (word && word->WrenfoldPhonicsLevelList() &&
            std::find(word->WrenfoldPhonicsLevelList()->begin(), word->WrenfoldPhonicsLevelList()->end(),
                      phonicsLevel) != word->WrenfoldPhonicsLevelList()->end())
            result.push_back(word);
    return result;
}

} // namespace Orvane::Curriculum::Data::Utility

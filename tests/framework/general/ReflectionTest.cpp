/*
 * Checks run-time lookups by name over enums and types: parsing dotted names, listing what lies
 * under a prefix, walking base classes, reading static fields and attributes, and copying
 * same-named fields between structs. The Client types are sample data, described through
 * Boost.Describe so that their members and bases can be listed. The lookups work on registered
 * types, so the Registered fixture registers the samples before each test that needs them.
 * Attached descriptions and the enum recorder are set through static calls and are not held by the
 * fixture, so a test has to undo what must not linger.
 */
#include "framework/general/AssemblyUtil.h"
#include "framework/general/AttributeUtility.h"
#include "framework/general/EnumUtil.h"
#include "framework/general/TypeCatalogue.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

using namespace Tech::General;

namespace Client::Sounds::Banks {
// The values run from 0 to 3. Two of them share the Marker_ prefix for the child lookup that
// filters by value name.
enum class World { Jump, Splash, Marker_Start, Marker_End };
BOOST_DESCRIBE_ENUM(World, Jump, Splash, Marker_Start, Marker_End)
enum class Sky_Initializer { Unused };
// It has a value of its own, so a child lookup that failed to leave this enum out would count
// seven values instead of six.
BOOST_DESCRIBE_ENUM(Sky_Initializer, Unused)
enum class Sea { Wave = 2, Gull = 1 };
// Declared against value order, so that sorting by value can be told apart from declaration order.
BOOST_DESCRIBE_ENUM(Sea, Wave, Gull)
} // namespace Client::Sounds::Banks

namespace Client::Things {
// Read and Write are separate bits, so both together are 3. None has no bits at all.
enum class Access { None = 0, Read = 1, Write = 2 };
BOOST_DESCRIBE_ENUM(Access, None, Read, Write)

struct Shape {
    virtual ~Shape() = default;
    // Being pure, this makes Shape abstract, which the derivation test checks through IsAbstract.
    virtual int Corners() const = 0;
};
BOOST_DESCRIBE_STRUCT(Shape, (), ())
struct Square : Shape {
    int Corners() const override { return 4; }
};
BOOST_DESCRIBE_STRUCT(Square, (Shape), ())
struct BigSquare : Square {};
BOOST_DESCRIBE_STRUCT(BigSquare, (Square), ())
template <class T>
struct Box {
    T Value{};
};
// A plain type whose base is a template instance, used to test derivation from Box<int> as well as
// from the generic Box.
struct IntBox : Box<int> {};
BOOST_DESCRIBE_STRUCT(IntBox, (Box<int>), ())

struct Settings {
    // Two int fields with a float between them, so that filtering by field type has something to
    // drop.
    static inline int Speed = 3;
    static inline float Gravity = 9.8f;
    static inline int Lives = 5;
};
BOOST_DESCRIBE_STRUCT(Settings, (), (Speed, Gravity, Lives))

struct Source {
    // Compared with Target, Count changes from int to string, Scale widens from float to double,
    // Items has the same type, and Extra has no partner.
    int Count = 7;
    float Scale = 1.5f;
    std::vector<int> Items{1, 2};
    int Extra = 1;
};
BOOST_DESCRIBE_STRUCT(Source, (), (Count, Scale, Items, Extra))
struct Target {
    std::string Count;
    double Scale = 0;
    std::vector<int> Items;
    // Source has no field of this name, so the default must survive the mapping.
    int Missing = 42;
};
BOOST_DESCRIBE_STRUCT(Target, (), (Count, Scale, Items, Missing))
} // namespace Client::Things

namespace {
struct Registered : testing::Test {
    void SetUp() override {
        using namespace Client::Sounds::Banks;
        // Asking for an enum's type is enough to make it known to the name lookups. This runs
        // before each test, so repeated registration has to be harmless.
        Engine::EnumType::Of<World>();
        Engine::EnumType::Of<Sky_Initializer>();
        Engine::EnumType::Of<Sea>();
        Engine::EnumType::Of<Client::Things::Access>();
        // Only the most derived type is registered, yet the tests find Square and Shape too:
        // registration follows the described base list upwards.
        TypeCatalogue::Register<Client::Things::BigSquare>();
        TypeCatalogue::Register<Client::Things::IntBox>();
    }
};
} // namespace

TEST_F(Registered, DottedNamesRoundTrip) {
    using Client::Sounds::Banks::World;
    auto name = AssemblyUtil::GetFullNameObject(Engine::EnumKey(World::Splash));
    EXPECT_EQ(name, "Client.Sounds.Banks.World.Splash");
    EXPECT_EQ(AssemblyUtil::EnumParse(name), Engine::EnumKey(World::Splash));
    // The case of the value name is ignored, and a number is accepted in its place: 1 is Splash.
    EXPECT_EQ(AssemblyUtil::EnumParse("Client.Sounds.Banks.World.splash"), Engine::EnumKey(World::Splash));
    EXPECT_EQ(AssemblyUtil::EnumParse("Client.Sounds.Banks.World.1"), Engine::EnumKey(World::Splash));
    // Names separated by commas are combined as bits: Read 1 and Write 2 give 3.
    EXPECT_EQ(AssemblyUtil::EnumParse("Client.Things.Access.Read, Write")->Value(), 3);
    // An unknown type gives an empty result. A name without a dot, an unknown value of a known
    // enum, or a type that is not an enum throws instead.
    EXPECT_EQ(AssemblyUtil::EnumParse("Client.Nowhere.World.Jump"), std::nullopt);
    EXPECT_THROW(AssemblyUtil::EnumParse("NoPoint"), Engine::InvalidArgumentError);
    EXPECT_THROW(AssemblyUtil::EnumParse("Client.Sounds.Banks.World.Fly"), Engine::InvalidArgumentError);
    EXPECT_THROW(AssemblyUtil::EnumParse("Client.Things.Square.X"), Engine::InvalidArgumentError);
    EXPECT_EQ(AssemblyUtil::GetFullNameObject("text"), "text");
    EXPECT_EQ(AssemblyUtil::GetFullNameObject(*TypeCatalogue::Find<Client::Things::Square>()),
              "Client.Things.Square");
}

TEST_F(Registered, ChildLookupsUnderAPrefix) {
    using namespace Client::Sounds::Banks;
    // The first argument is a plain text prefix, not a whole name, so "W" is enough to reach
    // World. The second filters the value names.
    auto markers = AssemblyUtil::GetChildObjectsOf("Client.Sounds.Banks.W", "Marker_");
    EXPECT_EQ(markers, (std::vector<Engine::EnumKey>{World::Marker_Start, World::Marker_End}));
    auto all = AssemblyUtil::GetChildObjectsOf("Client.Sounds.Banks");
    EXPECT_EQ(all.size(), 6u);                     // Sky_Initializer is skipped
    // World fills indexes 0 to 3, so index 4 is Sea's first value: Gull, which is 1, ahead of
    // Wave, which is 2.
    EXPECT_EQ(all[4], Engine::EnumKey(Sea::Gull)); // ascending value order
    EXPECT_TRUE(AssemblyUtil::GetChildObjectsOf(std::nullopt).empty());
    // The prefix matches Square, which is not an enum, and that is an error rather than an empty
    // list.
    EXPECT_THROW(AssemblyUtil::GetChildObjectsOf("Client.Things.Sq"), Engine::InvalidArgumentError);
    // The namespace appears once although three enums live in it.
    auto names = AssemblyUtil::GetChildNamesOf("Client.Sounds");
    EXPECT_EQ(names, std::vector<std::string>{"Client.Sounds.Banks"});
}

TEST_F(Registered, TypesDerivationAndStaticFields) {
    using namespace Client::Things;
    const TypeEntry* square = TypeCatalogue::Find<Square>();
    const TypeEntry* shape = TypeCatalogue::Find<Shape>();
    ASSERT_TRUE(square && shape);
    // Entries are compared by address: parsing a name gives the catalogue's own entry for the
    // type, and null when the name is unknown.
    EXPECT_EQ(AssemblyUtil::ClassParse("Client.Things.Square"), square);
    EXPECT_EQ(AssemblyUtil::ClassParse("Client.Things.Nothing"), nullptr);
    EXPECT_TRUE(shape->IsAbstract);
    EXPECT_TRUE(ReflectiveEnumerator::IsSubclassOf(TypeCatalogue::Find<BigSquare>(), shape));
    // The relation is strict, so a type is not a subclass of itself.
    EXPECT_FALSE(ReflectiveEnumerator::IsSubclassOf(square, square));
    EXPECT_FALSE(ReflectiveEnumerator::IsSubclassOf(shape, square));
    auto derived = AssemblyUtil::GetDerivedClassTypesOf<Shape>();
    // Both direct and indirect descendants are listed, but not Shape itself.
    EXPECT_EQ(derived, (std::vector<const TypeEntry*>{square, TypeCatalogue::Find<BigSquare>()}));

    const TypeEntry* intBox = TypeCatalogue::Find<IntBox>();
    const TypeEntry* boxOfInt = TypeCatalogue::Find<Box<int>>();
    ASSERT_TRUE(boxOfInt && boxOfInt->GenericDefinition);
    // A type derived from Box<int> counts as a subclass of both the instance and the generic
    // definition, whereas Box<int> itself does not count as a subclass of its own definition.
    EXPECT_TRUE(ReflectiveEnumerator::IsSubclassOf(intBox, boxOfInt->GenericDefinition));
    EXPECT_TRUE(ReflectiveEnumerator::IsSubclassOf(intBox, boxOfInt));
    EXPECT_FALSE(ReflectiveEnumerator::IsSubclassOf(boxOfInt, boxOfInt->GenericDefinition));

    // Registers under an explicit name. The plus sign separates a nested type from its outer one,
    // so the namespace ends at the last dot and stays Client.Things.
    const auto& nested = TypeCatalogue::Register<Settings>("Client.Things.Outer+Settings");
    EXPECT_EQ(AssemblyUtil::ClassParse("Client.Things.Outer+Settings"), &nested);
    EXPECT_EQ(nested.Namespace, "Client.Things");

    // Asking for int keeps Speed and Lives and drops Gravity. Without a type all three come back
    // in the described order, so index 1 is Gravity.
    auto ints = AssemblyUtil::GetStaticPropertiesOf<Settings, int>();
    ASSERT_EQ(ints.Size(), 2u);
    EXPECT_EQ(std::any_cast<int>(ints.At("Lives")), 5);
    EXPECT_EQ(AssemblyUtil::GetStaticPropertiesOf<Settings>().begin()[1].first, "Gravity");
}

TEST_F(Registered, EnumParsingNeverThrowsAndRecordsAskedNames) {
    using Client::Sounds::Banks::World;
    std::vector<std::string> asked;
    // The recorder holds a reference to the local list, so it must be replaced before this test
    // returns.
    EnumUtil::SetNeededRecorder([&](std::string_view type, std::string_view name, std::string_view) {
        asked.push_back(std::string(type) + ":" + std::string(name));
    });
    // Starts away from the first value, to show that a failed parse overwrites the output with
    // Jump, the zero value.
    World world = World::Splash;
    EXPECT_FALSE(EnumUtil::TryParse<World>("Fly", world));
    EXPECT_EQ(world, World::Jump);
    EXPECT_TRUE(EnumUtil::TryParse<World>("splash", world));
    // With both switches off, the case has to match and the request is not recorded, which is why
    // asked holds two entries after three calls.
    EXPECT_FALSE(EnumUtil::TryParse<World>("splash", world, false, false));
    EXPECT_EQ(asked, (std::vector<std::string>{"Client.Sounds.Banks.World:Fly",
                                               "Client.Sounds.Banks.World:splash"}));
    // An exception from the recorder must not escape TryParse. The call then reports false even
    // though Jump is a valid name.
    EnumUtil::SetNeededRecorder([](auto, auto, auto) { throw std::runtime_error("recorder failed"); });
    EXPECT_FALSE(EnumUtil::TryParse<World>("Jump", world));
    EnumUtil::SetNeededRecorder(nullptr);

    // Convert is the strict form: case matters and a mismatch throws.
    EXPECT_EQ(EnumUtil::Convert<World>("Marker_End"), World::Marker_End);
    EXPECT_THROW(EnumUtil::Convert<World>("marker_end"), Engine::InvalidArgumentError);
}

TEST_F(Registered, FlagsAndDescriptions) {
    using Client::Things::Access;
    auto both = Engine::EnumKey(Engine::EnumType::Of<Access>(), 3);
    // None is included because a value of zero is contained in every value. HasFlag follows the
    // same rule below.
    EXPECT_EQ(GetFlags(both), (std::vector<Engine::EnumKey>{Access::None, Access::Read, Access::Write}));
    EXPECT_TRUE(EnumUtil::HasFlag(Engine::EnumKey(Access::Read), Engine::EnumKey(Access::None)));
    EXPECT_TRUE(EnumUtil::HasFlag(both, Engine::EnumKey(Access::Write)));
    EXPECT_FALSE(EnumUtil::HasFlag(Engine::EnumKey(Access::Read), Engine::EnumKey(Access::Write)));
    // A missing value simply has no flags, while a missing flag to test for is a caller error.
    EXPECT_FALSE(EnumUtil::HasFlag(std::nullopt, Engine::EnumKey(Access::Read)));
    EXPECT_THROW(EnumUtil::HasFlag(both, std::nullopt), Engine::InvalidArgumentError);

    AttributeUtility::Attach(MemberKey::Of(Access::Read), Description("Can read"));
    // An empty description counts as none, so the value's own name is used, just as for None,
    // which has no description attached.
    AttributeUtility::Attach(MemberKey::Of(Access::Write), Description(""));
    EXPECT_EQ(GetDescription(Access::Read), "Can read");
    EXPECT_EQ(GetDescription(Access::Write), "Write");
    EXPECT_EQ(GetDescription(Access::None), "None");
    SetDescription(Access::Read, "Reads");
    EXPECT_EQ(GetDescription(Access::Read), "Reads");
    // SetDescription changes a description that is already attached and does not create one, so
    // None is refused.
    EXPECT_THROW(SetDescription(Access::None, "x"), Engine::InvalidOperationError);
    EXPECT_TRUE(AttributeUtility::HasAttribute<Description>(MemberKey::Of(Access::Read)));

    // Attributes of a base class's member are seen from the derived class.
    AttributeUtility::Attach(MemberKey::Of<Client::Things::Shape>("Corners"), Description("corner count"));
    EXPECT_EQ(AttributeUtility::GetAttribute<Description>(MemberKey::Of<Client::Things::BigSquare>("Corners"))
                  ->Text,
              "corner count");

    auto siblings = GetEnumTypesInTypeNamespace(Engine::EnumType::Of<Client::Sounds::Banks::Sea>());
    // World, Sky_Initializer and Sea: the enum that the child lookup skips does count here.
    EXPECT_EQ(siblings.size(), 3u);
}

TEST(AutoMapperTest, CopiesSameNamedFields) {
    using namespace Client::Things;
    Source source;
    auto target = AutoMapper::TypeToTypeReflection<Source, Target>(&source);
    ASSERT_TRUE(target);
    // The int 7 becomes text to fit the target's string field.
    EXPECT_EQ(target->Count, "7");
    EXPECT_DOUBLE_EQ(target->Scale, 1.5);
    // Vectors are not carried over: the list stays empty although both structs have Items with the
    // same type.
    EXPECT_TRUE(target->Items.empty());
    EXPECT_EQ(target->Missing, 42);
    // A null source gives a null result, not a default Target.
    EXPECT_FALSE((AutoMapper::TypeToTypeReflection<Source, Target>(nullptr)));
}

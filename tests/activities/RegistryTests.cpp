/*
 * Checks how activity configurations are registered, built and looked up, and what a configuration
 * answers by itself. Makers are registered with a static factory under an activity type;
 * initialising the registry then runs them and stores the results, which are fetched by that type.
 * A configuration in turn states its requirements and makes activity data from learning elements.
 * Registrations and the registry instance are both shared state, so the registry test clears them
 * at its start and end.
 */
#include "TestActivity.h"

#include "activities/Requirements.h"
#include "activities/SimpleWordListActivityConfiguration.h"

using namespace ActivityTests;

namespace {
/// A plain word game over words only, with no document maker.
class WordsOnly : public SimpleWordListActivityConfiguration {
public:
    VexelActivityType Type() const override { return VexelActivityType::Songs; }
    // No test here starts a loop, so an empty reference is enough.
    Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint&) const override { return {}; }
    // Differs from the default of 8 that Plain shows, so the requirements can be seen to take it
    // from the override.
    int32_t MinimumLearningElements() const override { return 6; }

protected:
    // Reached through CreateActivityData once the elements have been checked. The count in the
    // name shows that this maker ran and how many elements it got.
    Ref<ActivityData> CreateTypedActivityData(const ElementList& elements) const override {
        auto data = New<ActivityData>();
        data->DisplayName = std::to_string(elements.size()) + " words";
        return data;
    }
};

/// Reads its type from outside, so one class can stand for several.
class Plain : public ActivityConfiguration {
public:
    explicit Plain(VexelActivityType type) : _type(type) {}
    VexelActivityType Type() const override { return _type; }
    Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint&) const override { return {}; }

private:
    VexelActivityType _type;
};
} // namespace

TEST(ActivityConfigurations, TheRegistryHoldsWhatWasRegisteredInOrderAndNamesWhatIsMissing) {
    // Drops the instance and the registrations separately, as clearing one does not stand for
    // clearing the other; the checks below need both gone.
    ActivityConfigurations::Reset();
    ActivityConfigurationsFactory::ClearRegistrations();
    EXPECT_FALSE(ActivityConfigurations::IsInitialised());
    try {
        ActivityConfigurations::GetInstance();
        FAIL();
    } catch (const Engine::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "ActivityRegistration instance has not been initialised, please do so.");
    }

    // This form needs no maker, as WordsOnly can be built without arguments. Plain takes its type
    // in the constructor, so it is registered with a function that supplies it.
    ActivityConfigurationsFactory::Register<WordsOnly>(VexelActivityType::Songs);
    ActivityConfigurationsFactory::Register(VexelActivityType::LetsCount,
                                            [] { return New<Plain>(VexelActivityType::LetsCount); });
    // The key and the type the object reports differ on purpose, which shows that lookup goes by
    // the registered key.
    ActivityConfigurationsFactory::Register(VexelActivityType::CountThemAll,
                                            [] { return New<Plain>(VexelActivityType::LetsCount); });
    ActivityConfigurations::Initialise();
    auto& registry = ActivityConfigurations::GetInstance();

    // Asserted, because the following lines index into the collection.
    ASSERT_EQ(registry.Collection().size(), 3u);
    EXPECT_EQ(registry.Collection()[0].first, VexelActivityType::Songs);
    EXPECT_EQ(registry.Collection()[2].first, VexelActivityType::CountThemAll);
    // The second counting entry answers the first one's type, as a distinct object.
    EXPECT_EQ(registry.Get(VexelActivityType::CountThemAll).Type(), VexelActivityType::LetsCount);
    EXPECT_NE(&registry.Get(VexelActivityType::CountThemAll), &registry.Get(VexelActivityType::LetsCount));

    // The two lookups differ on a missing type: TryGet gives back something false, while Get
    // throws and names the type.
    EXPECT_FALSE(registry.TryGet(VexelActivityType::Jigsaw));
    try {
        registry.Get(VexelActivityType::Jigsaw);
        FAIL();
    } catch (const Engine::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "ActivityConfiguration for Jigsaw does not exist or is not registered in "
                                   "ActivityConfigurationsFactory");
    }

    // However they register, the entries stand in the registry's order; a type it has no
    // place for is refused.
    ActivityConfigurationsFactory::ClearRegistrations();
    // Registered in reverse, CountThemAll before Songs, yet Songs is expected first after
    // initialising.
    ActivityConfigurationsFactory::Register(VexelActivityType::CountThemAll,
                                            [] { return New<Plain>(VexelActivityType::LetsCount); });
    ActivityConfigurationsFactory::Register<WordsOnly>(VexelActivityType::Songs);
    try {
        // The refusal comes at registration, before any maker runs, and leaves the two earlier
        // entries in place, hence the size of 2 below.
        ActivityConfigurationsFactory::Register(VexelActivityType::Jigsaw,
                                                [] { return New<Plain>(VexelActivityType::Jigsaw); });
        FAIL();
    } catch (const Engine::InvalidArgumentError& error) {
        EXPECT_STREQ(error.what(), "The activity type Jigsaw has no place in the activity registry");
    }
    ActivityConfigurations::Initialise();
    ASSERT_EQ(ActivityConfigurations::GetInstance().Collection().size(), 2u);
    EXPECT_EQ(ActivityConfigurations::GetInstance().Collection()[0].first, VexelActivityType::Songs);
    // The order lists every place, 53 of them, though only two types are registered at this point.
    EXPECT_EQ(ActivityConfigurationsFactory::Order().size(), 53u);

    // A second initialisation builds fresh configurations.
    const auto* before = &ActivityConfigurations::GetInstance().Get(VexelActivityType::Songs);
    ActivityConfigurations::Initialise();
    // A reference fetched before a second Initialise no longer names the registered configuration,
    // so fetch it again afterwards. The old pointer is only compared here, not followed.
    EXPECT_NE(&ActivityConfigurations::GetInstance().Get(VexelActivityType::Songs), before);
    ActivityConfigurations::Reset();
    ActivityConfigurationsFactory::ClearRegistrations();
}

TEST(ActivityConfiguration, DefaultsMakersAndRequirementsAreFreshOnEveryCall) {
    WordsOnly songs;
    EXPECT_FALSE(songs.RequiresMicrophone());
    EXPECT_TRUE(songs.Enabled());
    auto first = songs.GetRequirements();
    EXPECT_EQ(first->ToString(), "RequirementCollection(Filters: RequireExclusion, "
                                 "RequireLearningCategory(ReadUnderstandWord, ListenUnderstandWord))");
    // The list just returned now has three filters. The next call still gives two, so a caller may
    // extend its own requirements without changing the configuration's.
    first->Filters->push_back(Requirements::RequireLearningCategory::Both());
    EXPECT_EQ(songs.GetRequirements()->Filters->size(), 2u);
    EXPECT_EQ(songs.GetRequirements()->MinimumLearningElements, 6);

    // Plain overrides neither the requirements nor the makers, so what follows are the base class
    // defaults.
    Plain plain(VexelActivityType::MatchMaster);
    auto defaults = plain.GetRequirements();
    EXPECT_EQ(defaults->MinimumLearningElements, 8);
    EXPECT_FALSE(defaults->NonLearningElementActivity);
    EXPECT_TRUE(defaults->Filters->empty());
    try {
        // The default maker throws even for an empty list and puts the activity type in its
        // message.
        plain.CreateActivityData(std::vector<LearningElementRef>{});
        FAIL();
    } catch (const NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "ActivityType=MatchMaster");
    }
    // WordsOnly supplies a maker for element lists only; the typed null reference selects the
    // overload for a curriculum object, which still has its default.
    EXPECT_THROW(songs.CreateActivityData(Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>()),
                 NotImplementedError);

    // The typed maker sees only elements over words; anything else is refused before it runs.
    auto word = New<Orvane::Curriculum::Data::Objects::CurriculumWord>();
    word->ID = "w";
    auto sentence = New<Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure>();
    sentence->ID = "s";
    using GameWorld::Learning::Core::Elements::LearningElement;
    using Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;
    using Orvane::Curriculum::Data::Objects::CurriculumWord;
    constexpr auto Read = Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord;
    // Both elements share the category and the last argument, so the kind of object they wrap is
    // what sets them apart.
    LearningElementRef wordElement = New<LearningElement<CurriculumWord>>(word, Read, 0);
    LearningElementRef sentenceElement = New<LearningElement<CurriculumSimpleStructure>>(sentence, Read, 0);
    // The same element passed twice counts as two: duplicates are not merged.
    EXPECT_EQ(
        songs.CreateActivityData(std::vector<LearningElementRef>{wordElement, wordElement})->DisplayName,
        "2 words");
    // One element over something other than a word refuses the whole call, even though the first
    // one fits.
    EXPECT_THROW(songs.CreateActivityData(std::vector<LearningElementRef>{wordElement, sentenceElement}),
                 GameWorld::Learning::Core::InvalidCastError);
}

TEST(ActivityData, TheTextIsTheNameAndTheSourceDocument) {
    // The separator stays even when both the name and the source document are empty.
    EXPECT_EQ(ActivityData().ToString(), " : ");
    // The constructor argument is the source document's ID, which is printed after the name.
    ActivityData data("1234");
    data.DisplayName = "Farm";
    EXPECT_EQ(data.ToString(), "Farm : 1234");
}

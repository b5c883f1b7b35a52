/*
 * Checks how the activity's data settles on an animation part when it is given a curriculum
 * document, a list of chosen elements, a part or an object of the wrong kind, and that the two
 * parts lead to different scenes. Each data test constructs a data object and compares its public
 * fields. Warnings are heard through a diagnostics sink, so the recorder has to be in place before
 * the data is constructed.
 */
#include "activities/growthmindset/GMAnimationActivityData.h"
#include "activities/growthmindset/GrowthMindsetActivity.h"

#include "activities/ActivityConfiguration.h"
#include "learning/ClassroomCurriculumObjects.h"

#include "engine/core/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Client::Activities::GrowthMindset;

// The sink's lambda holds a pointer to this object, so an instance must stay where it was built.
// The destructor takes the sink away before Lines is destroyed.
struct Warnings {
    std::vector<std::string> Lines;
    Warnings() {
        Engine::Diagnostics::SetSink(
            [this](Engine::Severity severity, std::string_view, std::string_view message) {
                if (severity == Engine::Severity::Warning)
                    Lines.emplace_back(message);
            });
    }
    ~Warnings() { Engine::Diagnostics::SetSink(nullptr); }
};

TEST(GrowthMindsetData, TheDocumentNamesThePartAndANameThatIsNoPartPlaysTheFirstWithAWarning) {
    struct Case {
        const char* name;
        GMAnimationType part;
        bool warned;
    };
    // Part 3 and the empty name match no part: both fall back to part 1 with one warning, while
    // DisplayName keeps the unmatched name.
    for (const Case& c : {Case{"ThePowerOfYetPart2", GMAnimationType::ThePowerOfYetPart2, false},
                          Case{"ThePowerOfYetPart1", GMAnimationType::ThePowerOfYetPart1, false},
                          Case{"ThePowerOfYetPart3", GMAnimationType::ThePowerOfYetPart1, true},
                          Case{"", GMAnimationType::ThePowerOfYetPart1, true}}) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts the count at zero.
        Warnings warnings;
        Client::Classroom::Curriculum::CurriculumGrowthMindset document;
        document.ID =
            Orvane::Curriculum::Data::DocumentID(std::string("5f0c1a52-7a8e-4d6b-9a43-1c2d3e4f5a6b"));
        document.AnimationName = c.name;
        GMAnimationActivityData data(document);
        EXPECT_EQ(data.AnimationType, c.part);
        EXPECT_EQ(data.DisplayName, c.name) << "the document's name is the display name";
        EXPECT_EQ(data.SourceCurriculumDocumentId, "5f0c1a52-7a8e-4d6b-9a43-1c2d3e4f5a6b");
        EXPECT_EQ(warnings.Lines.size(), c.warned ? 1u : 0u);
    }
}

TEST(GrowthMindsetData, ChosenContentPlaysThePartOneAndOtherDocumentsAreRefused) {
    GMAnimationActivityData chosen(GMAnimationActivityData::ElementList{});
    EXPECT_EQ(chosen.AnimationType, GMAnimationType::ThePowerOfYetPart1);
    EXPECT_EQ(chosen.DisplayName, "ThePowerOfYetPart1");
    EXPECT_EQ(GMAnimationActivityData(GMAnimationType::ThePowerOfYetPart2).DisplayName, "ThePowerOfYetPart2");
    // A word is a curriculum object but no growth mindset document, and it throws instead of
    // falling back to part 1.
    auto word = Engine::New<Orvane::Curriculum::Data::Objects::CurriculumWord>();
    EXPECT_THROW(
        GMAnimationActivityData{Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(word)},
        Client::Entities::ActivityLauncher::NotImplementedError);
}

TEST(GrowthMindsetData, EachPartHasAScene) {
    const auto& scenes = GrowthMindsetActivity::SceneMap();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NE(scenes.at(GMAnimationType::ThePowerOfYetPart1), scenes.at(GMAnimationType::ThePowerOfYetPart2));
}

} // namespace

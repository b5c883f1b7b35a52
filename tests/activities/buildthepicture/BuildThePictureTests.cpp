#include "activities/buildthepicture/BuildThePictureActivityData.h"
#include "activities/buildthepicture/BuildThePictureJigsaw.h"

#include "activities/ActivityConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace Client::Activities::Activities2D::BuildThePicture;

TEST(BuildThePictureJigsaw, ThePlayAreaIsHalfTheViewHighAndTheTilesWaitClockwiseAroundIt) {
    // A view 10 high and 16 wide, a picture 3:2.
    const auto area = BuildThePictureJigsaw::GetJigsawPlayAreaDimensions(10, 1.5f);
    EXPECT_FLOAT_EQ(area.Height, 5.2f);
    EXPECT_FLOAT_EQ(area.Width, 7.8f);
    EXPECT_FLOAT_EQ(area.X, -3.9f);
    EXPECT_FLOAT_EQ(area.Y, -2.6f);
    const auto tile = BuildThePictureJigsaw::GetTileSize(area, 3, 3);
    EXPECT_FLOAT_EQ(tile.x, 2.6f);
    EXPECT_FLOAT_EQ(tile.y, 5.2f / 3);

    // Halfway to the picture's width at full height (15), and to the view's top and bottom.
    const auto bounds = BuildThePictureJigsaw::GetBounds(area, 10, 16, 1.5f);
    EXPECT_FLOAT_EQ(bounds.Left, -3.9f - 1.8f);
    EXPECT_FLOAT_EQ(bounds.Right, 3.9f + 1.8f);
    EXPECT_FLOAT_EQ(bounds.Top, 2.6f + 1.2f);
    EXPECT_FLOAT_EQ(bounds.Bottom, -2.6f - 1.2f);
    // A narrower view keeps them on the screen.
    EXPECT_FLOAT_EQ(BuildThePictureJigsaw::GetBounds(area, 10, 13.3f, 1.5f).Right,
                    3.9f + (13.3f - 7.8f) * 0.25f);

    const auto places = BuildThePictureJigsaw::GetTilePosition(bounds, tile, 9);
    ASSERT_EQ(places.size(), 9u);
    // Half a tile in from each corner, going right along the top, down the right, left along the
    // bottom and up the left.
    EXPECT_FLOAT_EQ(places[0].x, bounds.Left + tile.x / 2);
    EXPECT_FLOAT_EQ(places[0].y, bounds.Top);
    EXPECT_FLOAT_EQ(places[1].x, bounds.Right);
    EXPECT_FLOAT_EQ(places[1].y, bounds.Top - tile.y / 2);
    EXPECT_FLOAT_EQ(places[2].x, bounds.Right - tile.x / 2);
    EXPECT_FLOAT_EQ(places[3].y, bounds.Bottom + tile.y / 2);
    // The fifth starts a third of the way along the top.
    EXPECT_FLOAT_EQ(places[4].x, bounds.Left + (bounds.Right - bounds.Left) / 3 + tile.x / 2);
    std::set<std::pair<float, float>> distinct;
    for (const auto& p : places)
        distinct.insert({p.x, p.y});
    EXPECT_EQ(distinct.size(), 9u) << "every tile waits in a place of its own";
}

TEST(BuildThePictureJigsaw, APictureIsCutColumnByColumnFromTheBottomAndLosesWhatDoesNotDivide) {
    const auto pieces = BuildThePictureJigsaw::SplitImage(Engine::Rect(10, 20, 301, 152), 3, 3);
    ASSERT_EQ(pieces.size(), 3u);
    for (const auto& column : pieces)
        ASSERT_EQ(column.size(), 3u);
    EXPECT_EQ(pieces[0][0].x, 10);
    EXPECT_EQ(pieces[0][0].y, 20);
    EXPECT_EQ(pieces[0][0].width, 100);
    EXPECT_EQ(pieces[0][0].height, 50);
    EXPECT_EQ(pieces[2][1].x, 210);
    EXPECT_EQ(pieces[2][1].y, 70);
    // The last column ends a pixel short of the right edge, the top row two short of the top.
    EXPECT_EQ(pieces[2][2].XMax(), 310);
    EXPECT_EQ(pieces[2][2].YMax(), 170);
}

TEST(BuildThePictureData, ItIsMadeOfAScenePictureAndRefusesAnythingElse) {
    auto scene = Engine::New<BuildThePictureActivityData::Source>();
    scene->Name = "Beach";
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject> object(scene);
    BuildThePictureActivityData data(object);
    EXPECT_EQ(data.BuildThePictureData, scene);
    EXPECT_EQ(data.SourceCurriculumDocumentId, scene->ID.ToString());
    EXPECT_THROW(BuildThePictureActivityData(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(
                     Engine::New<Orvane::Curriculum::Data::Objects::CurriculumWord>())),
                 Client::Entities::ActivityLauncher::NotImplementedError);
    EXPECT_THROW(BuildThePictureActivityData(BuildThePictureActivityData::ElementList{}),
                 Client::Entities::ActivityLauncher::NotImplementedError);
}

} // namespace

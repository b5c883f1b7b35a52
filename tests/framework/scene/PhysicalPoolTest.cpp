/*
 * Checks the object pool, the wrapper with several templates, the scale tween and a small node
 * list. The fixture loads a Board scope, whose master row the pools clone, and makes a separate
 * owner for the pools. A row counts how often it is handed out and returned, which lets the tests
 * see the pool's bookkeeping from the row's side. Idle rows form a stack: the last one returned is
 * the first handed out.
 */
#include "framework/scene/PhysicalPool.h"
#include "framework/scene/PhysicalMulti.h"
#include "framework/scene/PhysicalTwinerUtility.h"
#include "framework/scene/SceneNodeList.h"

#include "framework/general/Log.h"

#include "engine/scene/SceneObject.h"

#include "framework/scene/SceneTestSupport.h"

namespace Client::Assets::PoolTest {
enum class Rows { Row = 0 };
BOOST_DESCRIBE_ENUM(Rows, Row)
enum class Shapes { Circle = 0, Square = 1 };
BOOST_DESCRIBE_ENUM(Shapes, Circle, Square)
} // namespace Client::Assets::PoolTest

using namespace Tech::Vexel;
using namespace Tech::Vexel::Testing;
using Client::Assets::PoolTest::Rows;
using Client::Assets::PoolTest::Shapes;

namespace {

class Row : public CloneableWrapper<Row, Physical>, public IPoolable {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Assets::AssetKey> MouldKey() const override { return Rows::Row; }
    void ReleasedFromPool() override { ++Released; }
    void ReturnedToPool() override { ++Returned; }
    int Released = 0;
    int Returned = 0;
};

class Board : public Scope {
public:
    Engine::Ref<Row> Master;
    Engine::Ref<PhysicalMulti<Shapes>> Shapes;

protected:
    void CreatePhysicals() override {
        Master = Engine::New<Row>(*this);
        // Inside Board the plain name Shapes means the field, so the enum needs its full path
        // here.
        Shapes = Engine::New<PhysicalMulti<Client::Assets::PoolTest::Shapes>>(*this);
    }
};

class PhysicalPoolTest : public SceneFixture {
protected:
    void SetUp() override {
        Assets::Asset::Mappings mappings;
        mappings.Set(Rows::Row, {"moulds/Row.mould"});
        mappings.Set(Shapes::Circle, {"moulds/Circle.mould"});
        mappings.Set(Shapes::Square, {"moulds/Square.mould"});
        Mount("wrenfold-pool-test",
              {{"moulds/row.mould", R"({"name": "Row"})"},
               {"moulds/circle.mould", R"({"name": "Circle"})"},
               {"moulds/square.mould", R"({"name": "Square"})"}},
              std::move(mappings));
        _board = Engine::New<Board>();
        FramesUntil([&] { return !_board->IsLoading(); });
        ASSERT_TRUE(_board->Master->IsLoaded());
        // Separate from the board, so a test can end the pools' owner while the rows' scope lives
        // on.
        _owner = Engine::New<Tech::Flow::Transient>("rows");
    }
    void TearDown() override {
        _board->Delete();
        // A test may already have deleted the owner, so this can be its second deletion.
        _owner->Delete();
        SceneFixture::TearDown();
    }
    Engine::Ref<Board> _board;
    Engine::Ref<Tech::Flow::Transient> _owner;
};

TEST_F(PhysicalPoolTest, BuildsItsInitialRowsInactiveAndHandsOutTheLastReleasedFirst) {
    // Building the pool hands out three rows and takes them back, so each starts with one release
    // and one return behind it.
    auto pool = Engine::New<PhysicalPool<Row>>(*_owner, *_board->Master, 3);
    EXPECT_EQ(pool->CountAll(), 3);
    EXPECT_EQ(pool->CountInactive(), 3);
    EXPECT_EQ(pool->CountActive(), 0);

    // Rows come out newest first, hence the variable names: the first call gets the row with the
    // highest ID.
    auto third = pool->Get();
    EXPECT_TRUE(third->IsActive());
    EXPECT_EQ(third->Released, 2); // once while the pool was built, once now
    EXPECT_EQ(third->Returned, 1);
    auto second = pool->Get();
    auto first = pool->Get();
    EXPECT_LT(first->ID(), second->ID());
    EXPECT_LT(second->ID(), third->ID());
    EXPECT_EQ(pool->CountActive(), 3);

    // The pool has no idle row now, so it clones a fourth; being new, that row was handed out once
    // and not yet returned.
    auto fourth = pool->Get();
    EXPECT_EQ(pool->CountAll(), 4);
    EXPECT_EQ(fourth->Released, 1);
    EXPECT_EQ(fourth->Returned, 0);
    EXPECT_TRUE(fourth->IsClone());

    pool->Release(*fourth);
    EXPECT_FALSE(fourth->IsActive());
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_EQ(pool->Get().Get(), fourth.Get());
    // Again no row is idle, so this one is new too; it is not returned before the owner goes,
    // which decides its fate below.
    auto fifth = pool->Get();
    // A row that was ever returned belongs to the pool's owner as well; one never returned
    // belongs to its scope only.
    _owner->Delete();
    EXPECT_TRUE(fourth->IsDeleted());
    EXPECT_TRUE(third->IsDeleted());
    EXPECT_FALSE(fifth->IsDeleted());
}

TEST_F(PhysicalPoolTest, ADoubleReleaseIsLoggedAndNeverHandsOutOneRowTwice) {
    auto pool = Engine::New<PhysicalPool<Row>>(*_owner, *_board->Master, 0);
    EXPECT_EQ(pool->CountAll(), 0);
    auto a = pool->Get();
    auto b = pool->Get();
    EXPECT_EQ(pool->CountAll(), 2);
    const std::string message = "Internal error. Trying to release object that is already released to pool.";
    auto logged = [&] { return std::ranges::count(Tech::General::Log::Messages(), "Error: " + message); };
    auto before = logged();

    pool->Release(*a);
    // Two returns are refused: a is on top of the stack here and below b in the last call, so the
    // check has to look through the whole stack, not just at its top.
    pool->Release(*a); // on top of the stack
    pool->Release(*b);
    pool->Release(*a); // below the top
    EXPECT_EQ(logged() - before, 2);
    EXPECT_EQ(a->Returned, 1);
    EXPECT_EQ(pool->CountInactive(), 2);

    // Two idle rows serve both calls and no third is built, so the refused returns left no
    // duplicate behind.
    auto first = pool->Get();
    auto second = pool->Get();
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(pool->CountAll(), 2);
}

TEST_F(PhysicalPoolTest, RefusesAMasterThatIsNotLoaded) {
    auto unloaded = Engine::New<Row>(*_board);
    // A try block instead of EXPECT_THROW, because the message is checked too; reaching FAIL means
    // that nothing was thrown.
    try {
        Engine::New<PhysicalPool<Row>>(*_owner, *unloaded, 2);
        FAIL() << "built a pool over an unloaded master";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Load the master of the physical pool before providing it");
    }
}

TEST_F(PhysicalPoolTest, AMultiTemplateWrapperSpawnsFromEachTemplate) {
    auto& shapes = *_board->Shapes;
    EXPECT_TRUE(shapes.IsLoaded());
    EXPECT_TRUE(_board->Assets.Contains(Shapes::Circle));
    EXPECT_TRUE(_board->Assets.Contains(Shapes::Square));
    auto circle = shapes.Spawn(Shapes::Circle);
    auto square = shapes.Spawn(Shapes::Square);
    ASSERT_TRUE(circle && square);
    EXPECT_EQ(circle->SceneNodeName().rfind("Circle", 0), 0u);
    EXPECT_EQ(square->SceneNodeName().rfind("Square", 0), 0u);
    EXPECT_TRUE(shapes.IsMaster());
    // Clones of one template share their name, so the name can't tell them apart.
    EXPECT_EQ(shapes.Spawn(Shapes::Square)->SceneNodeName(), square->SceneNodeName());
}

TEST_F(PhysicalPoolTest, ScaleToStandsForTheTweenUntilItEnds) {
    auto row = _board->Master->CloneInstantiate();
    auto running =
        Utility::PhysicalTwinerUtility::ScaleTo(*row, glm::vec3(2), 0.1f, Engine::EaseType::Linear);
    EXPECT_FALSE(running->IsDeleted());
    // Waiting gives up quietly after 30 frames, so the check below is what catches a tween that
    // goes on too long.
    FramesUntil([&] { return running->IsDeleted(); }, 30);
    EXPECT_TRUE(running->IsDeleted());
    EXPECT_EQ(row->LocalScale(), glm::vec3(2));
}

TEST(SceneNodeListTest, IndexesAndAppends) {
    Utility::SceneNodeList list;
    auto a = Engine::SceneObject::Create("a");
    auto b = Engine::SceneObject::Create("b");
    list.Add(a.Get());
    list.Add(b.Get());
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[1], b.Get());
    // Set overwrites in place and accepts a node that is already in the list.
    list.Set(0, b.Get());
    EXPECT_EQ(list[0], b.Get());
    EXPECT_THROW(list[2], std::out_of_range);
    Engine::SceneObject::Destroy(*a);
    Engine::SceneObject::Destroy(*b);
}

} // namespace

/*
 * Checks that the navigation masks are looked up by area name, so each mask is one shifted by the
 * index that currently bears the name.
 */
#include "framework/engine/NavMeshMasks.h"

#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <climits>

using Tech::Vexel::NavMeshMasks;

TEST(NavMeshMasks, FollowTheNamedAreasAndMatchNothingForAnUnknownName) {
    EXPECT_EQ(NavMeshMasks::MaskOf("Nowhere"), INT_MIN) << "index -1 is bit 31 alone";
    NavMeshMasks::DefineAreas();
    EXPECT_EQ(NavMeshMasks::Area(), 1 << 3);
    EXPECT_EQ(NavMeshMasks::World(), 1 << 4);
    EXPECT_EQ(NavMeshMasks::WorldPath(), 1 << 5);
    EXPECT_EQ(NavMeshMasks::MaskOf("Walkable"), 1) << "the engine's own areas keep their bits";
    EXPECT_EQ(NavMeshMasks::AllAreas, Engine::NavMesh::AllAreas);

    // A table that names the ground elsewhere moves the mask with it.
    Engine::NavMesh::DefineArea(3, "");
    Engine::NavMesh::DefineArea(9, "Area");
    EXPECT_EQ(NavMeshMasks::Area(), 1 << 9);
    // The area table is static, so it is put back for later tests.
    Engine::NavMesh::DefineArea(9, "");
    NavMeshMasks::DefineAreas();
    EXPECT_EQ(NavMeshMasks::Area(), 1 << 3);
}

"""The baked areas: the ground the child walks on is drawn where its colliders lie."""

import glob
import json
import os
import sys
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))

from wfbake import glb, keys  # noqa: E402

ASSETS = os.environ.get("WF_ASSETS_DIR", os.path.join(ROOT, "build", "dev", "assets"))
AREAS = os.path.join(ASSETS, keys.ASSET_ROOT, "Areas")
GROUND_LAYER = "9"


def floor_triangles(path, at):
    """A baked model's triangles seen from above, (n, 3, 2) in the scene's x and z: loading
    mirrors a model in x, and the root stands at `at`."""
    with open(path, "rb") as f:
        gltf, binary = glb.read(f.read())
    found = []
    for node in gltf["nodes"]:
        if "mesh" not in node:
            continue
        offset = np.array(node.get("translation", [0.0, 0.0, 0.0]))
        for prim in gltf["meshes"][node["mesh"]]["primitives"]:
            p = glb.accessor_array(gltf, binary, prim["attributes"]["POSITION"]) + offset
            t = np.asarray(glb.accessor_array(gltf, binary, prim["indices"])).reshape(-1, 3)
            found.append(p[t][:, :, [0, 2]])
    xz = np.concatenate(found) * [-1.0, 1.0] + [at[0], at[2]]
    a, b, c = xz[:, 0], xz[:, 1], xz[:, 2]
    area = (b[:, 0] - a[:, 0]) * (c[:, 1] - a[:, 1]) - (b[:, 1] - a[:, 1]) * (c[:, 0] - a[:, 0])
    return xz[np.abs(area) > 1e-6]


def covered(triangles, point):
    """Whether a point of the ground plane lies under one of the triangles."""
    def side(u, v):
        return (v[:, 0] - u[:, 0]) * (point[1] - u[:, 1]) - (v[:, 1] - u[:, 1]) * (point[0] - u[:, 0])
    a, b, c = triangles[:, 0], triangles[:, 1], triangles[:, 2]
    s = np.stack([side(a, b), side(b, c), side(c, a)])
    return bool(((s >= 0).all(axis=0) | (s <= 0).all(axis=0)).any())


def walkable_colliders(scene):
    """(name, x, z) of the middle of each box collider under the scene's walkable ground."""
    for root in scene.get("Roots", []):
        if root["Name"] != "WalkableGround":
            continue
        base = root.get("Position", [0.0, 0.0, 0.0])
        for child in root.get("Children", []):
            at = child.get("Position", [0.0, 0.0, 0.0])
            for c in child.get("Components", []):
                if c["Type"] == "BoxCollider":
                    middle = c.get("center", [0.0, 0.0, 0.0])
                    yield child["Name"], base[0] + at[0] + middle[0], base[2] + at[2] + middle[2]


@unittest.skipUnless(os.path.isdir(AREAS), "the asset folder has not been baked")
class WalkableGroundTests(unittest.TestCase):
    def test_every_walkable_collider_stands_on_drawn_ground(self):
        checked = 0
        for path in sorted(glob.glob(os.path.join(AREAS, "*.scene"))):
            with open(path, encoding="utf-8") as f:
                scene = json.load(f)
            colliders = list(walkable_colliders(scene))
            if not colliders:
                continue
            # The ground models that stand at their root's place unturned and unscaled.
            floors = [floor_triangles(os.path.join(ASSETS, c["model"]), r.get("Position", [0.0, 0.0, 0.0]))
                      for r in scene["Roots"] if r.get("Layer") == GROUND_LAYER
                      and "Rotation" not in r and "Scale" not in r
                      for c in r.get("Components", []) if c["Type"] == "Model"]
            for name, x, z in colliders:
                with self.subTest(area=scene["Name"], collider=name):
                    self.assertTrue(any(covered(t, (x, z)) for t in floors),
                                    f"nothing is drawn under {name} at ({x:g}, {z:g})")
                    checked += 1
        self.assertGreater(checked, 0, "no area has walkable colliders to check")


class CoveredTests(unittest.TestCase):
    def test_a_point_is_under_a_triangle_only_inside_it(self):
        triangle = np.array([[[0.0, 0.0], [2.0, 0.0], [0.0, 2.0]]])
        cases = [((0.5, 0.5), True), ((0.0, 1.0), True), ((1.5, 1.5), False), ((-0.1, 0.5), False)]
        for point, inside in cases:
            with self.subTest(point=point):
                self.assertEqual(covered(triangle, point), inside)


if __name__ == "__main__":
    unittest.main()

"""The second uv set of lightmapped models: every surface has a place of its own."""

import glob
import os
import sys
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))

from wfbake import build, doc, lightmaps, model, shapes  # noqa: E402

CONTENT = os.path.join(ROOT, "content")


def shared_texels(meshes, size=512):
    """How many texels of the square the centres of two or more triangles fall in."""
    cover = np.zeros((size, size), dtype=np.int32)
    for _, triangles, uv2 in lightmaps.unwrap(meshes):
        for tri in triangles:
            q = uv2[tri] * size
            lo, hi = np.floor(q.min(axis=0)).astype(int), np.ceil(q.max(axis=0)).astype(int)
            xs, ys = np.meshgrid(np.arange(lo[0], hi[0]), np.arange(lo[1], hi[1]))
            centres = np.stack([xs.ravel() + 0.5, ys.ravel() + 0.5], axis=1)
            a, b, c = q
            m = np.array([[b[0] - a[0], c[0] - a[0]], [b[1] - a[1], c[1] - a[1]]])
            if abs(np.linalg.det(m)) < 1e-12:
                continue
            w = (centres - a) @ np.linalg.inv(m).T
            inside = centres[(w[:, 0] > 1e-6) & (w[:, 1] > 1e-6) & (w.sum(axis=1) < 1 - 1e-6)].astype(int)
            cover[inside[:, 1], inside[:, 0]] += 1
    return int((cover > 1).sum())


class UnwrapTests(unittest.TestCase):
    def test_a_ring_keeps_its_inside_apart_from_its_outside(self):
        # The inner and outer walls of a ring face the same ways without touching.
        self.assertEqual(shared_texels([shapes.torus(2.2, 0.14, 20, 5)]), 0)

    def test_no_lightmapped_model_of_the_content_lays_two_surfaces_on_one_texel(self):
        ctx = build.Context(CONTENT, {}, None)
        sources = sorted(glob.glob(os.path.join(CONTENT, "**", "*.model.yaml"), recursive=True))
        checked = 0
        for path in sources:
            data = ctx.load(path)
            if not data.get("lightmapped"):
                continue
            where = doc.where_of(data, path)
            parts = model.build_parts(ctx, data, model.build_rig(data, where), where)
            with self.subTest(os.path.basename(path)):
                self.assertEqual(shared_texels([p.mesh for p in parts]), 0)
            checked += 1
        self.assertGreater(checked, 0)


if __name__ == "__main__":
    unittest.main()

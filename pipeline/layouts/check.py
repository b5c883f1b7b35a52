#!/usr/bin/python3
"""Checks every template and scene of content/ that has a layout class against its layout table.

Each path of the layout must name an object of the baked template (or a root of the baked scene
and an object below it), and that object must carry a component of the member's kind. Templates
placed inside a template count as part of it, and so do the nodes of a model that an object
shows. Every mistake is listed with the template and the member; any mistake fails the build."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import layouts  # noqa: E402
from wfbake import doc, glb  # noqa: E402
from wfbake.keys import ASSET_ROOT  # noqa: E402


class Baked:
    """The baked templates, scenes and models of the asset folder, as object trees."""

    def __init__(self, assets):
        self.assets = assets
        self._cache = {}

    def _read(self, rel):
        if rel not in self._cache:
            path = os.path.join(self.assets, rel)
            if rel.lower().endswith((".glb", ".gltf")):
                self._cache[rel] = _model_tree(path, rel)
            else:
                with open(path, encoding="utf-8") as f:
                    self._cache[rel] = json.load(f)
        return self._cache[rel]

    def tree(self, node, seen=()):
        """`node` with the templates it places and the models it shows expanded into it."""
        out = {"Name": node.get("Name", ""), "Types": [], "Children": []}
        placed, shown = [], []
        for comp in node.get("Components", []):
            kind = comp.get("Type")
            out["Types"].append(kind)
            if kind == "Template" and isinstance(comp.get("template"), str) and comp["template"] not in seen:
                inner = self.tree(self._read(comp["template"]), seen + (comp["template"],))
                out["Types"] += inner["Types"]
                placed += inner["Children"]
            if kind == "Model" and isinstance(comp.get("model"), str):
                shown += self._read(comp["model"])["Children"]
        out["Children"] = placed + [self.tree(c, seen) for c in node.get("Children", [])] + shown
        return out

    def template(self, rel):
        return self.tree(self._read(rel))

    def scene_roots(self, rel):
        return [self.tree(r) for r in self._read(rel).get("Roots", [])]


def _model_tree(path, rel):
    """A model's node tree as the engine puts it under the object that shows it, with a renderer on
    each node that has a mesh."""
    with open(path, "rb") as f:
        data = f.read()
    gltf = glb.read(data)[0] if rel.lower().endswith(".glb") else json.loads(data)
    nodes = gltf.get("nodes", [])

    def build(i):
        n = nodes[i]
        types = []
        if "mesh" in n:
            types.append("SkinnedMeshRenderer" if "skin" in n else "MeshRenderer")
        return {"Name": n.get("name", "Node"), "Types": types, "Children": [build(c) for c in n.get("children", [])]}

    scene = gltf.get("scenes", [{}])[gltf.get("scene", 0)] if gltf.get("scenes") else {"nodes": []}
    name = os.path.splitext(os.path.basename(rel))[0]
    return {"Name": name, "Types": [], "Children": [build(i) for i in scene.get("nodes", [])]}


def _find(node, path):
    """The object at `path` below `node`, or (None, the last object found, the missing name)."""
    if path == "":
        return node, None, None
    at = node
    for name in path.split("/"):
        nxt = next((c for c in at["Children"] if c["Name"] == name), None)
        if nxt is None:
            return None, at, name
        at = nxt
    return at, None, None


def _satisfies(types, kind, kinds, by_name):
    if kind == layouts.OBJECT or kind == "Transform":
        return True
    for t in types:
        pending = list(by_name.get(t, []))
        seen = set()
        while pending:
            k = pending.pop()
            if k == kind:
                return True
            if k not in seen:
                seen.add(k)
                pending += kinds[k].bases
    return False


def check_layout(layout, trees, source, table, kinds, by_name, carried, waiting):
    """Mistakes of one template (trees: {None: root}) or scene (trees: root name -> root).

    A member of a kind that no template can carry yet (one pipeline/components.yaml does not
    list) stays empty until the kind is built; it goes to `waiting` instead of the mistakes."""
    errors = []
    for m in layout.members:
        if m.items is not None:
            continue
        root = trees.get(m.root)
        shown = m.path if not layout.scene else (m.root + ("/" + m.path if m.path else ""))
        where = f"{source}: {layout.name}.{m.name} ({table})"
        if root is None:
            errors.append(f"{where}: no root named '{m.root}'")
            continue
        node, last, missing = _find(root, m.path)
        if node is None:
            errors.append(f"{where}: no object '{shown}' ('{last['Name']}' has no child '{missing}')")
        elif not _satisfies(node["Types"], m.kind, kinds, by_name):
            if kinds[m.kind].name not in carried:
                waiting.setdefault(kinds[m.kind].name, []).append(f"{source}: {layout.name}.{m.name}")
                continue
            has = ", ".join(t for t in node["Types"] if t) or "none"
            errors.append(f"{where}: '{shown or node['Name']}' has no {kinds[m.kind].name} component (it has {has})")
    return errors


def check(content, assets, tables, kinds_path, components=None):
    kinds = layouts.load_kinds(kinds_path)
    groups = layouts.load_tables(tables, kinds)
    by_name = {}
    for k in kinds.values():
        by_name.setdefault(k.name, []).append(k.key)
    baked = Baked(assets)
    components = components or os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(kinds_path))),
                                            "components.yaml")
    carried = set(doc.parse(components, display="pipeline/components.yaml")["components"])
    errors, checked, waiting = [], 0, {}
    for group in groups:
        for layout in group.layouts:
            suffix = ".scene" if layout.scene else ".mould"
            for cand in layout.template_candidates():
                source = f"content/{cand}{suffix}.yaml"
                if not os.path.isfile(os.path.join(content, cand + suffix + ".yaml")):
                    continue
                rel = f"{ASSET_ROOT}/{cand}{suffix}"
                checked += 1
                if layout.scene:
                    roots = baked.scene_roots(rel)
                    trees = {}
                    for name in layout.roots:
                        found = next((r for r in roots if r["Name"] == name), None)
                        if found is None:
                            errors.append(f"{source}: {layout.name} ({layout.where}): no root named '{name}'")
                        else:
                            trees[name] = found
                    if len(trees) < len(layout.roots):
                        continue
                else:
                    trees = {None: baked.template(rel)}
                errors += check_layout(layout, trees, source, str(layout.where), kinds, by_name, carried, waiting)
    return checked, errors, waiting


# The components that show a text on the canvas, and the one of them that reads its text from
# the interface-text tables by its key.
TEXT_KINDS = ("Text", "PlainText", "TeacherDashboardText")
KEYED_TEXT_KIND = "TeacherDashboardText"
# A picture book's pages are the English the child reads, like a game's word labels.
TEXTS_OF_THEIR_OWN = ("Activities/Storybook/", "Activities/Storybook2/")


def english_keys(content):
    """The keys of the British English table, which names every key."""
    keys = set()
    with open(os.path.join(content, "_localisation", "en-GB.texts"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("//") and "=" in line:
                keys.add(line.split("=", 1)[0].strip())
    return keys


def text_mistakes(node, source, path, keys, games):
    """The mistakes of the texts in one baked object tree (a template or a scene's root)."""
    errors = []
    here = f"{path}/{node.get('Name', '')}" if path else node.get("Name", "")
    for comp in node.get("Components", []):
        kind = comp.get("Type")
        if kind not in TEXT_KINDS:
            continue
        text, key = comp.get("text") or "", comp.get("key") or ""
        if key and kind != KEYED_TEXT_KIND:
            errors.append(f"{source}: '{here}': a {kind} shows its text as written and ignores its key "
                          f"'{key}'; make it a {KEYED_TEXT_KIND}")
        elif key and key not in keys:
            errors.append(f"{source}: '{here}': no interface text has the key '{key}'")
        elif games and not key and any(c.isalpha() for c in text):
            errors.append(f"{source}: '{here}': the text \"{text}\" reads only in English; give it the key of an "
                          f"interface text, or leave it empty for the game to fill")
    for child in node.get("Children", []):
        errors += text_mistakes(child, source, here, keys, games)
    return errors


def check_texts(content, assets):
    """The text mistakes of every baked template and scene, and how many were read."""
    keys = english_keys(content)
    root = os.path.join(assets, ASSET_ROOT)
    errors, checked = [], 0
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith((".mould", ".scene")):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
            games = rel.startswith("Activities/") and not rel.startswith(TEXTS_OF_THEIR_OWN)
            with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                data = json.load(f)
            checked += 1
            source = f"content/{rel}.yaml"
            for tree in data.get("Roots", []) if name.endswith(".scene") else [data]:
                errors += text_mistakes(tree, source, "", keys, games)
    return checked, errors


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--content", required=True)
    p.add_argument("--assets", required=True)
    p.add_argument("--tables", required=True)
    p.add_argument("--kinds", required=True)
    p.add_argument("--stamp")
    args = p.parse_args(argv)
    try:
        checked, errors, waiting = check(args.content, args.assets, args.tables, args.kinds)
    except doc.ContentError as e:
        print(f"layout table error:\n{e}", file=sys.stderr)
        return 1
    texts_checked, text_errors = check_texts(args.content, args.assets)
    if text_errors:
        print(f"{len(text_errors)} text mistakes in the templates and scenes:\n" + "\n".join(text_errors),
              file=sys.stderr)
    if errors:
        print(f"{len(errors)} layout mistakes in the templates and scenes:\n" + "\n".join(errors), file=sys.stderr)
        return 1
    if text_errors:
        return 1
    print(f"texts: {texts_checked} templates and scenes show their texts in every interface language")
    print(f"layouts: {checked} templates and scenes match their layouts")
    for kind, members in sorted(waiting.items()):
        print(f"layouts: {len(members)} members stay empty until templates can carry {kind} ({members[0]}...)")
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("checked\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""The layout tables of content/Layouts: reading and checking them, and the C++ they become.

A layout class binds the named children of one template (or the roots and children of one scene)
by path and component kind. Each table file is one group of layout classes and becomes one small
header and one source file: the header declares the classes with their members and only forward
declarations of the component classes, so that including a group costs little.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from wfbake import doc  # noqa: E402

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
CPP_KEYWORDS = {"alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class",
                "const", "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export",
                "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
                "namespace", "new", "not", "operator", "or", "private", "protected", "public", "register",
                "return", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw",
                "true", "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
                "while"}
OBJECT = "Object"
ANY_COMPONENT = "UIComponent"


class Kind:
    def __init__(self, key, data, where):
        self.key = key
        self.cls = data.get("class")
        self.header = data.get("header")
        self.name = data.get("name", key)   # the name templates and the component registry use
        self.bases = list(data.get("is") or [])
        if not isinstance(self.cls, str) or not all(IDENT.match(p) for p in self.cls.split("::")):
            raise doc.ContentError(where, f"the kind '{key}' needs a C++ 'class'")
        unknown = set(data) - {"class", "header", "name", "is"}
        if unknown:
            raise doc.ContentError(where, f"the kind '{key}' has no field '{sorted(unknown)[0]}'")

    @property
    def namespace(self):
        return self.cls.rsplit("::", 1)[0]

    @property
    def short(self):
        return self.cls.rsplit("::", 1)[1]


def load_kinds(path):
    data = doc.parse(path, display=os.path.relpath(path, os.path.dirname(os.path.dirname(os.path.dirname(path)))))
    kinds = {}
    for key, value in data.items():
        kinds[key] = Kind(key, value, data.at(key))
    for kind in kinds.values():
        for base in kind.bases:
            if base not in kinds:
                raise doc.ContentError(data.at(kind.key), f"the kind '{kind.key}' is a '{base}', which is not a kind")
    return kinds


class Member:
    def __init__(self, name, kind, path=None, root=None, items=None, where=None):
        self.name = name
        self.kind = kind        # a kind key, or OBJECT
        self.path = path        # below the root ("" is the root itself); None for a list
        self.root = root        # the root name of a scene layout's member
        self.items = items      # member names of a list
        self.where = where


class Layout:
    def __init__(self, namespace, name, where, scene=False, roots=None):
        self.namespace = namespace  # the parts after Client.Layouts
        self.name = name
        self.where = where
        self.scene = scene
        self.roots = roots or []
        self.members = []

    @property
    def full_name(self):
        return ".".join(["Client", "Layouts"] + self.namespace + [self.name])

    def template_candidates(self):
        """The content paths (without suffix) where this layout's template or scene may be.

        The namespace mirrors the folder of the template, usually ending in a folder named after
        the template; in some folders the template lies directly in the namespace's folder."""
        stem = self.name[:-len("Layout")] if self.name.endswith("Layout") else self.name
        folder = "/".join(self.namespace)
        out = [f"{folder}/{stem}"]
        if self.namespace and self.namespace[-1] == stem:
            out.append("/".join(self.namespace[:-1] + [stem]))
        return out


class Group:
    def __init__(self, name, source, summary):
        self.name = name
        self.source = source
        self.summary = summary
        self.layouts = []


def _text(value, where, what):
    if not isinstance(value, str) or not value:
        raise doc.ContentError(where, f"{what}: expected a name")
    return value


def _check_path(path, where):
    if path.startswith("/") or path.endswith("/") or "//" in path:
        raise doc.ContentError(where, f"'{path}' is not a path of node names joined by '/'")


def _member(layout, row, where, kinds, seen):
    if not isinstance(row, list) or len(row) not in (2, 3):
        raise doc.ContentError(where, "a member is [Name, Kind] or [Name, Kind, path] or [Name, Kind, [members]]")
    name = _text(row[0], where, "the member")
    kind = _text(row[1], where, f"the kind of {name}")
    if not IDENT.match(name) or name in CPP_KEYWORDS:
        raise doc.ContentError(where, f"'{name}' is not a member name")
    if name == layout.name:
        raise doc.ContentError(where, f"a member cannot be named after its class '{name}'")
    if name in seen:
        raise doc.ContentError(where, f"the member '{name}' is given twice")
    if kind != OBJECT and kind not in kinds:
        raise doc.ContentError(where, f"unknown kind '{kind}' of {name} (see pipeline/layouts/kinds.yaml)")
    if len(row) == 3 and isinstance(row[2], list):
        items = []
        for item in row[2]:
            if item not in seen:
                raise doc.ContentError(where, f"the list {name} holds '{item}', which is not a member bound before it")
            have = seen[item].kind
            if seen[item].items is not None or (kind != ANY_COMPONENT and have != kind) or \
                    (kind == ANY_COMPONENT and (have == OBJECT or not kinds[have].header)):
                raise doc.ContentError(where, f"the list {name} of {kind} cannot hold '{item}', of kind {have}")
            items.append(item)
        return Member(name, kind, items=items, where=where)
    if kind == ANY_COMPONENT:
        raise doc.ContentError(where, f"{kind} serves lists only")
    path = ""
    if len(row) == 3:
        path = _text(row[2], where, f"the path of {name}")
        _check_path(path, where)
    if not layout.scene:
        return Member(name, kind, path=path, where=where)
    root, _, below = path.partition("/")
    if root not in layout.roots:
        raise doc.ContentError(where, f"'{path}' does not begin with one of the roots of {layout.name}")
    return Member(name, kind, path=below, root=root, where=where)


def load_group(path, display, kinds):
    data = doc.parse(path, display=display)
    with open(path, encoding="utf-8") as f:
        first = f.readline().strip()
    summary = first[1:].strip() if first.startswith("#") else ""
    name = os.path.basename(path).split(".", 1)[0]
    if not IDENT.match(name):
        raise doc.ContentError(display, f"the table's file name '{name}' must be a C++ identifier")
    group = Group(name, display, summary)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(doc.Where(display, 1), "a layout table is a mapping of layout classes")
    for key, body in data.items():
        where = data.at(key)
        parts = str(key).split(".")
        if len(parts) < 2 or not all(IDENT.match(p) and p not in CPP_KEYWORDS for p in parts):
            raise doc.ContentError(where, f"'{key}' is not a namespace below Client.Layouts and a class name")
        if isinstance(body, doc.Map):
            unknown = set(body) - {"roots", "members"}
            if unknown:
                raise doc.ContentError(body.at(sorted(unknown)[0]), f"a scene layout has no field '{sorted(unknown)[0]}'")
            roots = body.get("roots")
            if not isinstance(roots, list) or not roots:
                raise doc.ContentError(body.at("roots"), "a scene layout names its 'roots'")
            for r in roots:
                _text(r, body.at("roots"), "a root")
                if "/" in r:
                    raise doc.ContentError(body.at("roots"), f"the root name '{r}' holds a '/'")
            if len(set(roots)) != len(roots):
                raise doc.ContentError(body.at("roots"), "a root is named twice")
            layout = Layout(parts[:-1], parts[-1], where, scene=True, roots=list(roots))
            rows = body.get("members") or doc.Seq()
        elif isinstance(body, list):
            layout = Layout(parts[:-1], parts[-1], where)
            rows = body
        else:
            raise doc.ContentError(where, f"{key}: a list of members, or a scene's roots and members")
        seen = {}
        for i, row in enumerate(rows):
            at = rows.at(i) if isinstance(rows, doc.Seq) else where
            m = _member(layout, row, at, kinds, seen)
            seen[m.name] = m
            layout.members.append(m)
        group.layouts.append(layout)
    return group


def load_tables(folder, kinds):
    groups = []
    names = {}
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".yaml") or f.startswith(("_", ".")):
            continue
        display = f"content/{os.path.basename(folder)}/{f}"
        group = load_group(os.path.join(folder, f), display, kinds)
        for layout in group.layouts:
            other = names.get(layout.full_name)
            if other:
                raise doc.ContentError(layout.where, f"{layout.full_name} is also given at {other}")
            names[layout.full_name] = layout.where
        groups.append(group)
    # A C++ scope cannot be both a class and a namespace.
    spaces = {".".join(l.namespace[:i]) for g in groups for l in g.layouts for i in range(1, len(l.namespace) + 1)}
    for g in groups:
        for layout in g.layouts:
            if ".".join(layout.namespace + [layout.name]) in spaces:
                raise doc.ContentError(layout.where, f"{layout.full_name} is also a namespace")
    return groups


# --- C++ -----------------------------------------------------------------------------------------

def cpp_string(text):
    out = '"'
    for c in text:
        if c in '"\\':
            out += "\\" + c
        elif 32 <= ord(c) < 127:
            out += c
        else:
            out += "".join(f"\\x{b:02x}" for b in c.encode("utf-8"))
            out += '" "'  # ends the escape, so that a following hex digit stays a character
    return out + '"'


def _member_type(member, kinds):
    if member.kind == OBJECT:
        element = "::Engine::Weak<::Engine::SceneObject>"
    else:
        element = f"::Engine::Weak<::{kinds[member.kind].cls}>"
    return f"std::vector<{element}>" if member.items is not None else element


def _declarations(group, kinds):
    """namespace -> class names declared ahead of the layouts."""
    spaces = {}
    for layout in group.layouts:
        for m in layout.members:
            if m.kind != OBJECT:
                k = kinds[m.kind]
                spaces.setdefault(k.namespace, set()).add(k.short)
    spaces.setdefault("Engine", set()).update({"Scene", "SceneObject"})
    return spaces


def header_text(group, kinds):
    lines = [f"// Generated from {group.source} by the content pipeline; do not edit.", "#pragma once", "",
             '#include "engine/core/Ref.h"', "", "#include <vector>", ""]
    for space, names in sorted(_declarations(group, kinds).items()):
        lines.append(f"namespace {space} {{")
        lines += [f"class {n};" for n in sorted(names)]
        lines.append(f"}} // namespace {space}")
    lines.append("")
    if group.summary:
        lines += [f"// {group.summary}", ""]
    for layout in group.layouts:
        space = "::".join(["Client", "Layouts"] + layout.namespace)
        lines.append(f"namespace {space} {{")
        lines.append("")
        if layout.scene:
            roots = ", ".join(f'"{r}"' for r in layout.roots)
            lines.append(f"/// Binds the scene {' or '.join(layout.template_candidates()[:1])} by its roots {roots}.")
        else:
            lines.append(f"/// Binds the template {layout.template_candidates()[0]} below the object it is built on.")
        lines.append(f"class {layout.name} {{")
        lines.append("public:")
        arg = "::Engine::Scene& scene" if layout.scene else "::Engine::SceneObject& root"
        lines.append(f"    explicit {layout.name}({arg});")
        if layout.members:
            lines.append("")
        for m in layout.members:
            lines.append(f"    {_member_type(m, kinds)} {m.name};")
        lines.append("};")
        lines.append("")
        lines.append(f"}} // namespace {space}")
        lines.append("")
    return "\n".join(lines)


def _binding(m, binder, kinds):
    path = cpp_string(m.path)
    member = cpp_string(m.name)
    if m.kind == OBJECT:
        return f"{binder}.Object({path}, {member})"
    k = kinds[m.kind]
    return f"{binder}.Component<::{k.cls}>({path}, {cpp_string(k.name)}, {member})"


def source_text(group, kinds):
    includes = {f'"{kinds[seen.kind].header}"' for layout in group.layouts for m in layout.members
                if m.kind == ANY_COMPONENT and m.items is not None
                for seen in layout.members if seen.name in m.items}
    includes.add(f'"{kinds[ANY_COMPONENT].header}"') if includes else None
    lines = [f"// Generated from {group.source} by the content pipeline; do not edit.",
             f'#include "layouts/{group.name}.h"', "", '#include "bindings/LayoutBinder.h"']
    lines += [f"#include {h}" for h in sorted(includes)]
    lines.append("")
    for layout in group.layouts:
        space = "::".join(["Client", "Layouts"] + layout.namespace)
        lines.append(f"namespace {space} {{")
        lines.append("")
        name = cpp_string(layout.name)
        unused = "" if layout.members else "[[maybe_unused]] "
        if layout.scene:
            lines.append(f"{layout.name}::{layout.name}(::Engine::Scene& scene) {{")
            lines.append(f"    const ::Client::Layouts::SceneRoots roots(scene, {name});")
            used = {m.root for m in layout.members if m.root is not None}
            for i, root in enumerate(layout.roots):
                if root in used:
                    lines.append(f"    const ::Client::Layouts::LayoutBinder root{i}(roots.Find({cpp_string(root)}), {name});")
                else:
                    lines.append(f"    roots.Find({cpp_string(root)});")
            binders = {root: f"root{i}" for i, root in enumerate(layout.roots)}
        else:
            lines.append(f"{layout.name}::{layout.name}({unused}::Engine::SceneObject& root) {{")
            if layout.members:
                lines.append(f"    const ::Client::Layouts::LayoutBinder bind(root, {name});")
        for m in layout.members:
            if m.items is not None:
                if m.kind == ANY_COMPONENT:
                    items = ", ".join(f"::Engine::Weak<::Engine::Component>({i})" for i in m.items)
                else:
                    items = ", ".join(m.items)
                lines.append(f"    {m.name} = {{{items}}};")
            else:
                binder = binders[m.root] if layout.scene else "bind"
                lines.append(f"    {m.name} = {_binding(m, binder, kinds)};")
        lines.append("}")
        lines.append("")
        lines.append(f"}} // namespace {space}")
        lines.append("")
    return "\n".join(lines)


def kinds_text(kinds, folder, macro, what):
    """The kinds whose classes live in `folder`, so that a test can check each name against its class."""
    lines = ["// Generated from pipeline/layouts/kinds.yaml by the content pipeline; do not edit.", "#pragma once", ""]
    chosen = sorted((k for k in kinds.values() if k.header and k.header.startswith(folder + "/") and k.key != ANY_COMPONENT),
                    key=lambda k: k.key)
    lines += [f'#include "{h}"' for h in sorted({k.header for k in chosen})]
    lines += ["", f"/// X(class, registered name) for every kind of {what} that layouts name."]
    lines.append(f"#define {macro}(X) \\")
    lines += [f"    X(::{k.cls}, {cpp_string(k.name)}) \\" for k in chosen]
    lines += ["", ""]
    return "\n".join(lines)


def index_text(groups):
    """Every layout class with the content paths of its template or scene, for tests that bind
    each layout on the content the build made."""
    lines = ["// Generated from content/Layouts by the content pipeline; do not edit.", "#pragma once", ""]
    lines += [f'#include "layouts/{g.name}.h"' for g in groups]
    for scene, macro in ((False, "WF_TEMPLATE_LAYOUTS"), (True, "WF_SCENE_LAYOUTS")):
        lines += ["", f"/// X(class, content path, other content path or \"\") of every {'scene' if scene else 'template'} layout.",
                  f"#define {macro}(X) \\"]
        for g in groups:
            for layout in g.layouts:
                if layout.scene == scene:
                    paths = (layout.template_candidates() + [""])[:2]
                    cls = "::".join(["", "Client", "Layouts"] + layout.namespace + [layout.name])
                    lines.append(f"    X({cls}, {cpp_string(paths[0])}, {cpp_string(paths[1])}) \\")
        lines.append("")
    return "\n".join(lines) + "\n"


def outputs(groups, kinds):
    """File name below the generated folder -> text."""
    files = {"layouts/EngineKinds.h": kinds_text(kinds, "engine", "WF_ENGINE_LAYOUT_KINDS", "the engine"),
             "layouts/FrameworkKinds.h": kinds_text(kinds, "framework", "WF_FRAMEWORK_LAYOUT_KINDS", "the framework"),
             "layouts/AppKinds.h": kinds_text(kinds, "app", "WF_APP_LAYOUT_KINDS", "the application"),
             "layouts/LayoutIndex.h": index_text(groups)}
    for g in groups:
        files[f"layouts/{g.name}.h"] = header_text(g, kinds)
        files[f"layouts/{g.name}.cpp"] = source_text(g, kinds)
    return files

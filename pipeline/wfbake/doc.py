"""YAML documents with file and line on every value, includes and parameters.

Every mapping and list read from a content file remembers where it stood, so that a later
check (an unknown field, a broken reference) can name the file and line of the mistake.
"""

import copy
import os
import re

import yaml


class ContentError(Exception):
    """A mistake in a content file; its text begins with "file:line:"."""

    def __init__(self, where, message):
        self.where = where
        super().__init__(f"{where}: {message}" if where else message)


class Where:
    """A place in a content file, printed as "path:line"."""

    __slots__ = ("path", "line")

    def __init__(self, path, line):
        self.path = path
        self.line = line

    def __str__(self):
        return f"{self.path}:{self.line}"


class Map(dict):
    """A mapping that knows where it and each of its keys stood."""

    where = None
    key_where = None

    def at(self, key):
        if self.key_where and key in self.key_where:
            return self.key_where[key]
        return self.where


class Seq(list):
    """A list that knows where it and each of its items stood."""

    where = None
    item_where = None

    def at(self, index):
        if self.item_where and index < len(self.item_where):
            return self.item_where[index]
        return self.where


def where_of(value, fallback=None):
    return getattr(value, "where", None) or fallback


class _Loader(yaml.SafeLoader):
    pass


# Only true and false are booleans: a button labelled No or a word like "on" stays a text, as
# YAML 1.2 reads it, instead of turning into a boolean as YAML 1.1 would.
_Loader.yaml_implicit_resolvers = {
    first: [(tag, regexp) for tag, regexp in resolvers if tag != "tag:yaml.org,2002:bool"]
    for first, resolvers in yaml.SafeLoader.yaml_implicit_resolvers.items()
}
_Loader.add_implicit_resolver("tag:yaml.org,2002:bool", __import__("re").compile(r"^(?:true|True|TRUE|false|False|FALSE)$"),
                              list("tTfF"))


def _construct_map(loader, node):
    loader.flatten_mapping(node)
    result = Map()
    result.where = Where(loader.name, node.start_mark.line + 1)
    result.key_where = {}
    for key_node, value_node in node.value:
        key = loader.construct_object(key_node, deep=True)
        here = Where(loader.name, key_node.start_mark.line + 1)
        if key in result:
            raise ContentError(here, f"the field '{key}' is given twice")
        result[key] = loader.construct_object(value_node, deep=True)
        result.key_where[key] = here
    return result


def _construct_seq(loader, node):
    result = Seq()
    result.where = Where(loader.name, node.start_mark.line + 1)
    result.item_where = []
    for item in node.value:
        result.append(loader.construct_object(item, deep=True))
        result.item_where.append(Where(loader.name, item.start_mark.line + 1))
    return result


_Loader.add_constructor(yaml.resolver.BaseResolver.DEFAULT_MAPPING_TAG, _construct_map)
_Loader.add_constructor(yaml.resolver.BaseResolver.DEFAULT_SEQUENCE_TAG, _construct_seq)


def parse(path, text=None, display=None):
    """Reads one YAML file without resolving includes."""
    name = display or path
    if text is None:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    loader = _Loader(text)
    loader.name = name
    try:
        return loader.get_single_data()
    except yaml.MarkedYAMLError as e:
        mark = e.problem_mark or e.context_mark
        line = mark.line + 1 if mark else 1
        raise ContentError(Where(name, line), f"not valid YAML: {e.problem or e.context}")
    finally:
        loader.dispose()


_PARAM = re.compile(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}")


def _substitute(value, params, where):
    """Replaces ${name} in every text; a whole-text parameter keeps its type."""
    if isinstance(value, str):
        whole = _PARAM.fullmatch(value)
        if whole:
            name = whole.group(1)
            if name not in params:
                raise ContentError(where, f"unknown parameter '{name}'")
            return copy.deepcopy(params[name])

        def one(m):
            if m.group(1) not in params:
                raise ContentError(where, f"unknown parameter '{m.group(1)}'")
            return str(params[m.group(1)])

        return _PARAM.sub(one, value)
    if isinstance(value, Map):
        out = Map()
        out.where, out.key_where = value.where, dict(value.key_where or {})
        for k, v in value.items():
            # A key may be a parameter too ("${area}: {...}").
            key = _substitute(k, params, value.at(k)) if isinstance(k, str) and "${" in k else k
            if key != k and k in out.key_where:
                out.key_where[key] = out.key_where.pop(k)
            out[key] = _substitute(v, params, value.at(k))
        return out
    if isinstance(value, Seq):
        out = Seq()
        out.where, out.item_where = value.where, value.item_where
        for i, v in enumerate(value):
            out.append(_substitute(v, params, value.at(i)))
        return out
    return value


def merge(base, over):
    """Deep merge: mappings merge key by key, anything else is replaced."""
    if isinstance(base, Map) and isinstance(over, Map):
        out = Map()
        out.where = over.where
        out.key_where = dict(base.key_where or {})
        out.update(base)
        for k, v in over.items():
            out[k] = merge(base[k], v) if k in base else v
            out.key_where[k] = over.at(k)
        return out
    return over


class Resolver:
    """Resolves `include:` blocks against the content root, recording every file read."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.read = set()
        self._cache = {}

    def display(self, path):
        return os.path.relpath(path, self.root)

    def load(self, path):
        path = os.path.abspath(path)
        self.read.add(path)
        if path not in self._cache:
            self._cache[path] = parse(path, display=self.display(path))
        return self.expand(self._cache[path], os.path.dirname(path), [path])

    def load_with(self, path, args, where, stack):
        """Loads a fragment that declares `params:` and fills them from `args`."""
        path = os.path.abspath(path)
        if path in stack:
            raise ContentError(where, f"'{self.display(path)}' includes itself")
        if not os.path.isfile(path):
            raise ContentError(where, f"the included file '{self.display(path)}' does not exist")
        self.read.add(path)
        if path not in self._cache:
            self._cache[path] = parse(path, display=self.display(path))
        doc = self._cache[path]
        declared = {}
        body = doc
        if isinstance(doc, Map) and "params" in doc:
            declared = doc["params"] or {}
            if not isinstance(declared, Map):
                raise ContentError(doc.at("params"), "'params' must be a mapping of defaults")
            body = Map({k: v for k, v in doc.items() if k != "params"})
            body.where = doc.where
            body.key_where = doc.key_where
            if set(body.keys()) == {"body"}:
                body = body["body"]
        for name in args:
            if name not in declared:
                known = ", ".join(sorted(declared)) or "none"
                raise ContentError(args.at(name), f"'{self.display(path)}' has no parameter '{name}' (it has: {known})")
        params = {}
        for name, default in declared.items():
            if name in args:
                params[name] = args[name]
            elif default is None:
                raise ContentError(where, f"the parameter '{name}' of '{self.display(path)}' needs a value")
            else:
                params[name] = default
        body = _substitute(body, params, where_of(body, where))
        return self.expand(body, os.path.dirname(path), stack + [path])

    def expand(self, value, folder, stack):
        if isinstance(value, Map):
            if "include" in value:
                target = value["include"]
                here = value.at("include")
                if not isinstance(target, str):
                    raise ContentError(here, "'include' names a file")
                args = value.get("with") or Map()
                if not isinstance(args, Map):
                    raise ContentError(value.at("with"), "'with' must be a mapping of parameter values")
                base_dir = self.root if target.startswith("/") else folder
                included = self.load_with(os.path.join(base_dir, target.lstrip("/")), args, here, stack)
                rest = Map({k: v for k, v in value.items() if k not in ("include", "with")})
                rest.where, rest.key_where = value.where, value.key_where
                rest = self.expand(rest, folder, stack)
                if rest and not isinstance(included, Map):
                    raise ContentError(here, "only an included mapping can take more fields beside 'include'")
                return merge(included, rest) if rest else included
            out = Map()
            out.where, out.key_where = value.where, value.key_where
            for k, v in value.items():
                out[k] = self.expand(v, folder, stack)
            return out
        if isinstance(value, Seq):
            # An included list inside a list is spliced in, so one fragment can add several items.
            out = Seq()
            out.where = value.where
            out.item_where = []
            for i, v in enumerate(value):
                item = self.expand(v, folder, stack)
                if isinstance(v, Map) and "include" in v and isinstance(item, Seq):
                    out.extend(item)
                    out.item_where.extend(item.item_where or [value.at(i)] * len(item))
                else:
                    out.append(item)
                    out.item_where.append(value.at(i))
            return out
        return value

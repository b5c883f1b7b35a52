"""The bake: content/ to the asset folder and the generated headers, incremental and parallel.

Each asset is baked on its own. Its result is stored in a content-addressed cache under a key
made of the pipeline's own code, its source and every file it read while baking (includes,
the palette, the motion library...), so an unchanged asset is copied from the cache, or left
alone when the asset folder already holds it, and a changed include rebakes exactly the assets
that read it. The cache may be shared by several build folders.
"""

import hashlib
import json
import multiprocessing
import os
import shutil
import sys
import tempfile
import time
import traceback

from . import doc, keys

PIPELINE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sha(data):
    return hashlib.sha256(data).hexdigest()


def file_hash(path):
    try:
        with open(path, "rb") as f:
            return sha(f.read())
    except FileNotFoundError:
        return "missing"


def code_version():
    """One hash of the pipeline's code and tables: a change to either rebakes everything.

    Folders with a CMakeLists.txt of their own are separate build steps (the sound catalogue, the
    layout classes...) and bake no asset, so their code is left out."""
    h = hashlib.sha256()
    for dirpath, dirnames, filenames in os.walk(PIPELINE_DIR):
        dirnames[:] = sorted(d for d in dirnames if d != "__pycache__"
                             and not os.path.isfile(os.path.join(dirpath, d, "CMakeLists.txt")))
        for f in sorted(filenames):
            if f.endswith((".py", ".yaml", ".svg")):
                p = os.path.join(dirpath, f)
                h.update(os.path.relpath(p, PIPELINE_DIR).encode())
                h.update(read_bytes(p))
    # The layer table the bake reads its layer numbers from.
    from . import layers
    h.update(read_bytes(layers.TABLE))
    return h.hexdigest()


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def digest(*parts):
    """A short name for what the parts make, each part as text: the live content's cache names
    its pictures, clips and videos by it."""
    h = hashlib.sha256()
    for part in parts:
        h.update(str(part).encode("utf-8"))
        h.update(b"\0")
    return h.hexdigest()[:32]


def fail(tool, message):
    """Stops a content tool with its message, naming the tool."""
    print(f"{tool}: {message}", file=sys.stderr)
    sys.exit(1)


def write_if_changed(path, data):
    """Writes only when the bytes differ, so that nothing downstream sees a new time stamp."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


class Context:
    """What one bake step may read: the content root, the asset index and the files it touched."""

    def __init__(self, content, index, asset):
        self.content = content
        self.index = index          # ref ("Folder/Name") -> list of output suffixes
        self.asset = asset
        self.resolver = doc.Resolver(content)
        self.refs = []              # (ref, wanted kind, where) checked again on every bake
        self.extra_deps = set()     # files outside the resolver (pictures, fonts, tools)

    def load(self, rel_or_abs):
        path = rel_or_abs if os.path.isabs(rel_or_abs) else os.path.join(self.content, rel_or_abs)
        return self.resolver.load(path)

    def depend(self, path):
        self.extra_deps.add(os.path.abspath(path))

    def deps(self):
        return sorted(self.resolver.read | self.extra_deps)


def _run_one(args):
    content, index, asset, workdir = args
    from . import kinds
    started = time.monotonic()
    ctx = Context(content, index, asset)
    try:
        ctx.depend(os.path.join(content, asset.source))
        files = kinds.bake(ctx, asset, workdir)
    except doc.ContentError as e:
        return {"error": str(e)}
    except Exception:
        return {"error": f"{asset.source}: the bake failed\n{traceback.format_exc()}"}
    return {"files": files, "deps": ctx.deps(), "refs": ctx.refs, "seconds": time.monotonic() - started}


class Baker:
    def __init__(self, content, assets_dir, generated_dir, cache_dir, jobs=3, verbose=False):
        self.content = os.path.abspath(content)
        self.assets_dir = os.path.abspath(assets_dir)
        self.generated_dir = os.path.abspath(generated_dir)
        self.cache_dir = os.path.abspath(cache_dir)
        self.jobs = max(1, jobs)
        self.verbose = verbose
        self.code = code_version()
        self.stats = {"baked": 0, "cached": 0, "unchanged": 0}
        self.timings = {}

    def _src_key(self, asset):
        h = hashlib.sha256()
        h.update(self.code.encode())
        h.update(asset.kind.encode())
        h.update(asset.source.encode())
        h.update(file_hash(os.path.join(self.content, asset.source)).encode())
        return h.hexdigest()

    def _full_key(self, src_key, deps):
        h = hashlib.sha256(src_key.encode())
        for d in deps:
            rel = os.path.relpath(d, self.content) if d.startswith(self.content) else d
            h.update(rel.encode())
            h.update(file_hash(d).encode())
        return h.hexdigest()

    def _deps_file(self, src_key):
        return os.path.join(self.cache_dir, "deps", src_key[:2], src_key + ".json")

    def _object_dir(self, key):
        return os.path.join(self.cache_dir, "objects", key[:2], key)

    def _lookup(self, asset):
        """The cache key of an asset whose result is stored, or None."""
        src_key = self._src_key(asset)
        try:
            with open(self._deps_file(src_key)) as f:
                deps = json.load(f)
        except (FileNotFoundError, json.JSONDecodeError):
            return src_key, None
        deps = [os.path.join(self.content, d) if not os.path.isabs(d) else d for d in deps]
        key = self._full_key(src_key, deps)
        meta = os.path.join(self._object_dir(key), "meta.json")
        return src_key, key if os.path.isfile(meta) else None

    def _store(self, asset, src_key, result, workdir):
        rel_deps = [os.path.relpath(d, self.content) if d.startswith(self.content + os.sep) else d
                    for d in result["deps"]]
        key = self._full_key(src_key, result["deps"])
        obj = self._object_dir(key)
        tmp = obj + f".tmp{os.getpid()}"
        os.makedirs(tmp, exist_ok=True)
        for suffix, produced in result["files"].items():
            shutil.copyfile(produced, os.path.join(tmp, "out" + suffix))
        with open(os.path.join(tmp, "meta.json"), "w") as f:
            json.dump({"source": asset.source, "suffixes": list(result["files"]), "refs": result["refs"]}, f)
        if os.path.isdir(obj):
            shutil.rmtree(tmp)
        else:
            os.replace(tmp, obj)
        write_if_changed(self._deps_file(src_key), json.dumps(rel_deps))
        return key

    def _install(self, asset, key):
        obj = self._object_dir(key)
        with open(os.path.join(obj, "meta.json")) as f:
            meta = json.load(f)
        for suffix in meta["suffixes"]:
            data = read_bytes(os.path.join(obj, "out" + suffix))
            write_if_changed(os.path.join(self.assets_dir, keys.ASSET_ROOT, asset.out_dir, asset.name + suffix), data)
        return meta

    def _check_refs(self, refs, index):
        from . import kinds
        for ref, wanted, where in refs:
            kinds.check_ref(index, ref, wanted, where)

    def run(self):
        started = time.monotonic()
        assets = keys.scan(self.content)
        enums = keys.enumerations(self.content, assets)
        index = {}
        for a in assets:
            index.setdefault(a.ref(), []).extend(a.suffixes)
        local_index_path = os.path.join(self.assets_dir, ".bake-index.json")
        try:
            local = read_json(local_index_path)
        except (FileNotFoundError, json.JSONDecodeError):
            local = {}
        work, done, errors = [], {}, []
        for a in assets:
            src_key, key = self._lookup(a)
            if key:
                done[a.source] = key
            else:
                work.append((a, src_key))
        tmp_root = tempfile.mkdtemp(prefix="wfbake-")
        try:
            args = [(self.content, index, a, os.path.join(tmp_root, str(i))) for i, (a, _) in enumerate(work)]
            for _, _, _, w in args:
                os.makedirs(w)
            if len(args) > 1 and self.jobs > 1:
                ctx = multiprocessing.get_context("fork")
                with ctx.Pool(min(self.jobs, len(args))) as pool:
                    results = pool.map(_run_one, args, chunksize=1)
            else:
                results = [_run_one(x) for x in args]
            for (a, src_key), result in zip(work, results):
                if "error" in result:
                    errors.append(result["error"])
                    continue
                self.timings[a.source] = result["seconds"]
                done[a.source] = self._store(a, src_key, result, None)
                self.stats["baked"] += 1
        finally:
            shutil.rmtree(tmp_root, ignore_errors=True)
        if errors:
            raise doc.ContentError(None, "\n".join(errors))
        new_local = {}
        for a in assets:
            key = done[a.source]
            meta_path = os.path.join(self._object_dir(key), "meta.json")
            meta = read_json(meta_path)
            outputs_there = all(os.path.isfile(os.path.join(self.assets_dir, keys.ASSET_ROOT, a.out_dir, a.name + s))
                                for s in meta["suffixes"])
            if local.get(a.source) == key and outputs_there:
                if a.source not in self.timings:
                    self.stats["unchanged"] += 1
            else:
                self._install(a, key)
                if a.source not in self.timings:
                    self.stats["cached"] += 1
            self._check_refs(meta["refs"], index)
            new_local[a.source] = key
        self._remove_stale(local, new_local, assets)
        self._write_tables(assets, enums)
        write_if_changed(local_index_path, json.dumps(new_local, indent=0, sort_keys=True))
        self.stats["seconds"] = round(time.monotonic() - started, 2)
        return self.stats

    def _remove_stale(self, old, new, assets):
        """Deletes the baked files of assets that left content/."""
        keep = {os.path.join(self.assets_dir, keys.ASSET_ROOT, o) for a in assets for o in a.outputs()}
        root = os.path.join(self.assets_dir, keys.ASSET_ROOT)
        for dirpath, _, filenames in os.walk(root):
            for f in filenames:
                p = os.path.join(dirpath, f)
                if p not in keep:
                    os.remove(p)

    def _write_tables(self, assets, enums):
        from . import controllers
        labels = keys.bundle_labels(self.content)
        tables = controllers.table_headers(self.assets_dir, assets)
        for name, text in tables.items():
            write_if_changed(os.path.join(self.generated_dir, name), text)
        animations = os.path.join(self.generated_dir, "animations")
        for dirpath, _, filenames in os.walk(animations):
            for f in filenames:
                if os.path.relpath(os.path.join(dirpath, f), self.generated_dir) not in tables:
                    os.remove(os.path.join(dirpath, f))
        for name, text in keys.headers(enums).items():
            write_if_changed(os.path.join(self.generated_dir, name), text)
        stale = os.path.join(self.generated_dir, "assets")
        wanted = set(keys.headers(enums))
        for f in os.listdir(stale):
            if f"assets/{f}" not in wanted:
                os.remove(os.path.join(stale, f))
        internals = os.path.join(self.assets_dir, "Resources", "BuildInfo", "Internals")
        for culture in keys.CULTURES:
            write_if_changed(os.path.join(internals, "assetmappings" + culture), keys.mapping_file(enums, culture))
        write_if_changed(os.path.join(self.assets_dir, "catalog.json"),
                         json.dumps(keys.catalog(assets, labels), indent=1, ensure_ascii=False) + "\n")
        manifest = json.dumps(keys.bundle_manifest(labels), indent=1) + "\n"
        for a in assets:
            if a.kind == "manifest":
                write_if_changed(os.path.join(self.assets_dir, keys.ASSET_ROOT, a.out_dir, a.name + ".json"), manifest)


def main(argv=None):
    import argparse
    p = argparse.ArgumentParser(description="Bakes content/ into the asset folder and the asset-key headers.")
    p.add_argument("--content", required=True)
    p.add_argument("--assets", required=True)
    p.add_argument("--generated", required=True)
    p.add_argument("--cache", required=True)
    p.add_argument("--jobs", type=int, default=int(os.environ.get("WRENFOLD_BAKE_JOBS", "3")))
    p.add_argument("--stamp")
    p.add_argument("--timings", action="store_true", help="print the slowest assets")
    args = p.parse_args(argv)
    baker = Baker(args.content, args.assets, args.generated, args.cache, args.jobs)
    try:
        stats = baker.run()
    except doc.ContentError as e:
        print(f"content error:\n{e}", file=sys.stderr)
        return 1
    print(f"content: {stats['baked']} baked, {stats['cached']} from the cache, {stats['unchanged']} unchanged "
          f"in {stats['seconds']} s")
    if args.timings:
        for src, s in sorted(baker.timings.items(), key=lambda kv: -kv[1])[:15]:
            print(f"  {s:7.2f} s  {src}")
    if args.stamp:
        write_if_changed(args.stamp, "baked\n")
        os.utime(args.stamp)
    return 0

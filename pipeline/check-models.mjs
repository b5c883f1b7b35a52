// Checks every baked model (.glb under the asset folder) with the glTF validator and fails on
// any error, so a model the bake writes is valid glTF 2.0 that any tool opens. Warnings and
// infos are counted, not fatal. Usage: node check-models.mjs <assets> [<stamp>]
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const [assets, stamp] = process.argv.slice(2);
if (!assets) {
    console.error("usage: check-models.mjs <assets folder> [<stamp>]");
    process.exit(2);
}
const home = process.env.WRENFOLD_GLTF_VALIDATOR ||
    path.join(process.env.XDG_CACHE_HOME || path.join(process.env.HOME || "", ".cache"), "wrenfold", "gltf-validator");
let validator;
try {
    validator = createRequire(path.join(home, "package.json"))("gltf-validator");
} catch {
    console.error(`check-models: the glTF validator is not installed in ${home}: run scripts/setup`);
    process.exit(1);
}

function models(dir) {
    const out = [];
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) out.push(...models(full));
        else if (entry.isFile() && entry.name.endsWith(".glb")) out.push(full);
    }
    return out.sort();
}

const files = models(assets);
let errors = 0, warnings = 0;
const byCode = new Map();
for (const file of files) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
        uri: path.relative(assets, file),
        maxIssues: 0,
        // A baked model is one file: it never names a resource outside itself.
        externalResourceFunction: (uri) => Promise.reject(new Error(`names an outside resource ${uri}`)),
    });
    for (const m of report.issues.messages) {
        if (m.severity > 1) continue;
        const key = `${m.severity === 0 ? "error" : "warning"} ${m.code}`;
        byCode.set(key, (byCode.get(key) || 0) + 1);
        if (m.severity === 0) {
            errors++;
            console.error(`${path.relative(assets, file)}: ${m.code} at ${m.pointer || "/"}: ${m.message}`);
        } else {
            warnings++;
        }
    }
}
const summary = [...byCode.entries()].sort().map(([k, n]) => `${k} ${n}`).join(", ");
console.log(`check-models: ${files.length} models, ${errors} errors, ${warnings} warnings${summary ? ` (${summary})` : ""}`);
if (errors) process.exit(1);
if (stamp) fs.writeFileSync(stamp, "");

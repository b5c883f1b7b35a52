#!/usr/bin/python3
"""How often listening takes a right sentence for right and another sentence, or noise, for right.

Speaks every sentence of the built curriculum (the robot game's sentences among them) in many
synthetic voices of our own, through the content pipeline's own speech function: several
synthesisers and their variants, at several speeds and pitches (sox shifts the pitch, and with it
every resonance, as a child's shorter vocal tract does), some with noise under the speech. The
voices come in two sets: the tuning voices, on which the recogniser's settings were chosen, and
the held-out voices, which nothing was set on and which are only measured. It adds the
narrator's recordings that the game ships and the recorded adult speech of the speech test data,
writes a list of judgements (a recording, the sentence asked for, what kind of answer it is, the
sentences of the game's run, whose words are all listened for as robot talk does, and what the
recording says), and runs the speech benchmark `ListeningRates` over the list, shared out among
`--jobs` processes (three at most). That benchmark judges each recording as the microphone prompt
does and, beside it, decodes it bare; the share passed at robot talk's Good threshold (0.25) is
printed for each kind and each voice, with the CPU of the judgement against the bare decode.

    benchmarks/audio/listening_rates.py --build build/dev [--work DIR] [--keep] [--set tuning|held-out]

Kinds of judgement:
  right   the recording says the sentence asked for
  other-run  the recording says another sentence of the same run
  other   the recording says a sentence of another run
  noise   the recording holds noise, hum or silence only
  narrator-right  the narrator's recording that the game ships for the sentence, as the
          playthroughs say it into the microphone: from the recording's start, then digital
          silence to the three seconds recorded
  narrator-other  that recording judged for each other sentence of its run that shares a word of
          three letters or more with it ("Socks for my feet, please." for "Shoes for my feet,
          please."), as a child who says the sentence of another round
  cards   the test data's recorded card names, judged against their own words (right) or
          against another recording's (other), listening for all the card names
  recorded-other  those recordings and "go forward ten meters" judged for curriculum sentences
  read-other  the test data's read book passages, cut to robot talk's 3.2 s as the microphone
          records them, judged for curriculum sentences

The "perfect" column is what the phoneme comparison makes of each recording's own words with
their dictionary sounds, as a recogniser that heard them all exactly would give them: a wrong
pass there is passed by the comparison's bands whatever the recogniser does.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))

from wfbake import sounds  # noqa: E402

TEST_DATA = "/usr/share/pocketsphinx/test/data"

# Voices of our own: engine, voice or language, pitch (cents), tempo, and the level of pink noise
# under the speech. The tuning voices are those the recogniser's settings were chosen on; the
# held-out voices, other synthesisers' voices and variants at other pitches and speeds, are only
# measured, mostly at a young child's pitch (some 250 to 300 Hz). Three held-out voices are voices
# of a synthesiser that the tuning set has at another pitch (slt, awb, espeak-ng's British English).
TUNING = {
    "flite-slt": {"engine": "flite", "voice": "slt"},
    "flite-slt-child": {"engine": "flite", "voice": "slt", "pitch": 550, "tempo": 0.95, "noise": "0.03"},
    "flite-rms-slow": {"engine": "flite", "voice": "rms", "tempo": 0.8, "noise": "0.03"},
    "espeak-gb-child": {"engine": "espeak", "language": "en-gb", "pitch": 600, "tempo": 0.9, "noise": "0.03"},
    "espeak-us-fast": {"engine": "espeak", "language": "en-us", "tempo": 1.25},
    "festival-slt": {"engine": "festival", "voice": "cmu_us_slt_arctic_hts", "tempo": 0.92, "noise": "0.03"},
    "flite-kal16": {"engine": "flite", "voice": "kal16"},
}
HELD_OUT = {
    "flite-kal16-child": {"engine": "flite", "voice": "kal16", "pitch": 1100},
    "flite-awb-child": {"engine": "flite", "voice": "awb", "pitch": 1000, "tempo": 1.1, "noise": "0.02"},
    "flite-rms-child": {"engine": "flite", "voice": "rms", "pitch": 1600, "tempo": 0.9},
    "flite-slt-higher": {"engine": "flite", "voice": "slt", "pitch": 800, "tempo": 1.05, "noise": "0.02"},
    "espeak-us-f3-child": {"engine": "espeak", "language": "en-us+f3", "pitch": 500},
    "espeak-rp-f4-child": {"engine": "espeak", "language": "en-gb-x-rp+f4", "pitch": 400, "tempo": 1.1},
    "espeak-scot-m3-child": {"engine": "espeak", "language": "en-gb-scotland+m3", "pitch": 900, "tempo": 0.85,
                             "noise": "0.03"},
    "festival-slt-child": {"engine": "festival", "voice": "cmu_us_slt_arctic_hts", "pitch": 500, "noise": "0.02"},
    "espeak-gb-adult": {"engine": "espeak", "language": "en-gb"},
}
VOICES = {**TUNING, **HELD_OUT}
RUN = 6


def run(cmd):
    """A command run to its end; sox runs in its repeatable mode (`sounds.SOX`), so that the dither
    it adds where it lowers a recording's precision is the same on every run and machine."""
    subprocess.run(cmd, check=True, capture_output=True)


def words_of(sentence):
    return [w for w in re.sub(r"[^a-z' ]", " ", sentence.lower()).split() if w]


def contains_in_order(words, inner):
    at = 0
    for w in words:
        if at < len(inner) and w == inner[at]:
            at += 1
    return at == len(inner)


def curriculum_sentences(assets):
    """The curriculum's sentences in their UK text, in the order the curriculum lists them, and
    the narrator's recording of each."""
    path = os.path.join(assets, "Curriculum", "curriculumsounds.json")
    seen, sentences, narrated = set(), [], {}
    for sound in json.load(open(path, encoding="utf-8")):
        key, text = sound["Key"], sound["Text"]
        if not key.startswith("sentences/en-GB/") or text in seen or not words_of(text):
            continue
        seen.add(text)
        sentences.append(text)
        if sound.get("Voice") == "Narrator" and key.count("/") == 2:
            narrated[text] = os.path.join(assets, "Curriculum", key + ".ogg")
    return sentences, narrated


def narrator_clip(source, out):
    """The narrator's line as the microphone hears it in a playthrough: at once, then digital
    silence to three seconds."""
    if not os.path.exists(out):
        run([*sounds.SOX, source, "-r", "16000", "-c", "1", "-b", "16", out, "pad", "0", "3", "trim", "0", "3"])
    return out


def to_clip(raw, out, noise=None):
    """16 kHz mono with a short lead-in and tail, as the microphone records it; `noise` mixes in
    pink noise at that level under the speech."""
    tmp = out + ".tmp.wav"
    run([*sounds.SOX, raw, "-r", "16000", "-c", "1", "-b", "16", tmp, "pad", "0.4", "0.5"])
    if noise:
        length = subprocess.run(["soxi", "-D", tmp], check=True, capture_output=True, text=True).stdout.strip()
        hiss = out + ".noise.wav"
        # Repeatable noise (-R): every run hears the same hiss, so runs before and after a change compare.
        run([*sounds.SOX, "-n", "-r", "16000", "-c", "1", "-b", "16", hiss, "synth", length, "pinknoise", "vol", noise])
        run([*sounds.SOX, "-m", tmp, hiss, out])
        os.remove(hiss)
        os.remove(tmp)
    else:
        os.replace(tmp, out)


def speak_one(job):
    text, voice, out, noise = job
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "line.wav")
        sounds.speak(text, VOICES[voice], raw, VOICES[voice].get("language"))
        to_clip(raw, out, noise)
    return out


def noise_clips(work):
    """Noise, hum and silence, each about three seconds."""
    recipes = {
        "silence": ["trim", "0", "3"],
        "pink-quiet": ["synth", "3", "pinknoise", "vol", "0.05"],
        "pink-loud": ["synth", "3", "pinknoise", "vol", "0.4"],
        "white": ["synth", "3", "whitenoise", "vol", "0.2"],
        "brown": ["synth", "3", "brownnoise", "vol", "0.5"],
        "hum": ["synth", "3", "sine", "100", "sine", "200", "vol", "0.3"],
        "breath": ["synth", "3", "pinknoise", "band", "-n", "1500", "800", "tremolo", "1.5", "90", "vol", "0.6"],
        "tap": ["synth", "0.04", "whitenoise", "vol", "0.8", "pad", "0.6", "0.3", "repeat", "3"],
    }
    clips = []
    for name, effects in recipes.items():
        out = os.path.join(work, f"noise-{name}.wav")
        run([*sounds.SOX, "-n", "-r", "16000", "-c", "1", "-b", "16", out, *effects])
        clips.append(out)
    return clips


def cards(work):
    """The test data's card recordings with what each says."""
    said = {}
    for line in open(os.path.join(TEST_DATA, "cards", "cards.transcription")):
        match = re.match(r"<s>(.*)</s>\s*\((\d+)\)", line.strip())
        if match:
            said[os.path.join(TEST_DATA, "cards", match.group(2) + ".wav")] = " ".join(match.group(1).split())
    # The other adult recordings of the data, read from their raw 16-bit form.
    extra = {"goforward.raw": "go forward ten meters"}
    for name, text in extra.items():
        out = os.path.join(work, name.replace(".raw", ".wav"))
        run([*sounds.SOX, "-t", "raw", "-r", "16000", "-e", "signed", "-b", "16", "-c", "1",
             os.path.join(TEST_DATA, name), out])
        said[out] = text
    return said


def read_passages(work):
    """The test data's read book passages, each cut to the 3.2 s that robot talk records, with
    the words said in full (the cut ends mid-sentence)."""
    folder = os.path.join(TEST_DATA, "librivox")
    said = {}
    for line in open(os.path.join(folder, "transcription")):
        match = re.match(r"<s>(.*)</s>\s*\((.+)\)", line.strip())
        if match:
            out = os.path.join(work, "read-" + match.group(2)[-4:] + ".wav")
            if not os.path.exists(out):
                run([*sounds.SOX, os.path.join(folder, match.group(2) + ".wav"), "-r", "16000", "-c", "1", "-b", "16",
                     out, "trim", "0", "3.2"])
            said[out] = " ".join(match.group(1).split())
    return said


def percentile(values, share):
    values = sorted(values)
    return values[min(len(values) - 1, int(len(values) * share))] if values else 0.0


def report(judged, main_thread):
    """The share passed of each kind, judged and as the bare decode's words would be, for every
    voice and for each set of voices; then the CPU of the judgement against the bare decode."""
    right = lambda kind: kind.endswith("right")
    share = lambda rows, key: 100 * sum(1 for j in rows if key(j)) / max(1, len(rows))
    kinds = sorted({j["kind"] for j in judged})
    print(f"{'kind':16} {'judged':>7} {'passed':>7} {'(great)':>8} {'bare':>7} {'perfect':>8}")
    for kind in kinds:
        rows = [j for j in judged if j["kind"] == kind]
        print(f"{kind:16} {len(rows):7d} {share(rows, lambda j: j['passed']):6.1f}% "
              f"{share(rows, lambda j: j['accuracy'] >= 0.5):7.1f}% {share(rows, lambda j: j['bare']):6.1f}% "
              f"{share(rows, lambda j: j['perfect']):7.1f}%")
    print()
    print("| set | voice | right | another sentence of the run | a sentence of another run |")
    print("|---|---|---|---|---|")
    for name, voices in (("tuning", TUNING), ("held out", HELD_OUT)):
        for voice in voices:
            rows = [j for j in judged if j["voice"] == voice]
            if not rows:
                continue
            cells = []
            for kind in ("right", "other-run", "other"):
                of = [j for j in rows if j["kind"] == kind]
                cells.append(f"{share(of, lambda j: j['passed']):.1f} ({len(of)})")
            print(f"| {name} | {voice} | " + " | ".join(cells) + " |")
        rows = [j for j in judged if j["voice"] in voices]
        if rows:
            cells = [f"{share([j for j in rows if j['kind'] == k], lambda j: j['passed']):.1f}"
                     for k in ("right", "other-run", "other")]
            print(f"| {name} | all | " + " | ".join(cells) + " |")
    print()
    print("passed, in per cent, at each game's threshold: the microphone prompt's default (0.15), robot talk's "
          "Good (0.25), the monster game's (0.4)")
    for name, voices in (("tuning", TUNING), ("held out", HELD_OUT)):
        rows = [j for j in judged if j["voice"] in voices]
        if rows:
            cells = []
            for threshold in (0.15, 0.25, 0.4):
                rates = [share([j for j in rows if j["kind"] == k], lambda j: j["accuracy"] >= threshold)
                         for k in ("right", "other-run", "other")]
                cells.append(f"{threshold}: " + " / ".join(f"{r:.1f}" for r in rates))
            print(f"  {name:9} (right / other of the run / of another run) " + "; ".join(cells))
    print()
    print("wrong answers passed, of all judged of the kind: passed by the phoneme comparison on the recording's own "
          "words anyway / the recogniser's own")
    for kind in kinds:
        if not right(kind):
            rows = [j for j in judged if j["kind"] == kind]
            print(f"  {kind:16} {share(rows, lambda j: j['passed'] and j['perfect']):5.1f}% + "
                  f"{share(rows, lambda j: j['passed'] and not j['perfect']):5.1f}%")
    print("right answers missed, by what refused them (none: heard as other words or as none)")
    for voice in VOICES:
        rows = [j for j in judged if j["voice"] == voice and j["kind"] == "right" and not j["passed"]]
        if rows:
            causes = {}
            for j in rows:
                causes[j["refused"] or "none"] = causes.get(j["refused"] or "none", 0) + 1
            print(f"  {voice:22} " + ", ".join(f"{cause} {n}" for cause, n in sorted(causes.items())))
    judgement = [j["cpu_ms"] for j in judged]
    bare = [j["bare_ms"] for j in judged]
    ratio = [j["cpu_ms"] / max(j["bare_ms"], 0.01) for j in judged]
    if judged:
        print(f"CPU of a judgement: average {sum(judgement) / len(judgement):.0f} ms, 95th percentile "
              f"{percentile(judgement, 0.95):.0f} ms, slowest {max(judgement):.0f} ms; of the bare decode beside "
              f"it {sum(bare) / len(bare):.0f}, {percentile(bare, 0.95):.0f}, {max(bare):.0f} ms; the judgement "
              f"over its bare decode, clip by clip: median {percentile(ratio, 0.5):.2f}, 95th percentile "
              f"{percentile(ratio, 0.95):.2f}")
    if main_thread is not None:
        print(f"the main thread's longest part of a judgement took {main_thread:.1f} ms")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "dev"))
    parser.add_argument("--assets", help="the built assets (BUILD/assets when left out)")
    parser.add_argument("--work", help="folder for the recordings (kept between runs when given)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--every", type=int, default=1, help="ask for only every n-th sentence, for a quicker run")
    parser.add_argument("--part", type=int, default=0,
                        help="with --every, which of the n parts to ask for (0 to n-1), so a part can be held out")
    parser.add_argument("--keep", action="store_true", help="keep the recordings")
    parser.add_argument("--set", choices=("tuning", "held-out"), help="speak only that set's voices")
    parser.add_argument("--report-only", action="store_true",
                        help="report on the judgements of an earlier run in --work, judging nothing anew")
    args = parser.parse_args(argv[1:])
    args.jobs = max(1, min(args.jobs, 3))
    build = os.path.abspath(args.build)
    work = args.work or tempfile.mkdtemp(prefix="wf-listening-")
    os.makedirs(work, exist_ok=True)
    if args.report_only:
        shards = 0
        while os.path.exists(os.path.join(work, f"judged-{shards}.txt")):
            shards += 1
        return summarise(work, shards, [], args)
    # Each recording's draws come from its own seed, not from one stream shared by all: a run of
    # every n-th sentence then judges each recording against the same sentences as a full run.
    rng = lambda path, *more: random.Random(" ".join(["36", os.path.basename(path), *more]))

    sentences, narrated = curriculum_sentences(args.assets or os.path.join(build, "assets"))
    jobs, clips = [], []
    for i, text in enumerate(sentences):
        if i % args.every != args.part:
            continue
        for voice in {"tuning": TUNING, "held-out": HELD_OUT}.get(args.set, VOICES):
            out = os.path.join(work, f"s{i:03d}-{voice}.wav")
            noise = VOICES[voice].get("noise")
            clips.append((out, text, voice, noise))
            if not os.path.exists(out):
                jobs.append((text, voice, out, noise))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(speak_one, jobs))

    # A robot game's run: six sentences that follow one another in the curriculum, all of whose
    # words the game listens for while each in turn is asked for.
    def run_of(text):
        i = sentences.index(text) // RUN * RUN
        return sentences[i:i + RUN]

    lines = []
    for out, text, voice, noise in clips:
        said, run = words_of(text), run_of(text)
        lines.append((out, text, "right", voice, run, text))
        # The recording judged for another sentence of its run and for one of another run,
        # leaving out any that the recording says in full with more words round it.
        others = ([s for s in run if s != text], [s for s in sentences if s not in run])
        for kind, choices in zip(("other-run", "other"), others):
            other = rng(out, kind).choice(choices)
            if not contains_in_order(said, words_of(other)):
                lines.append((out, other, kind, voice, run_of(other), text))
    for i, text in enumerate(sentences):
        if i % args.every == args.part and os.path.exists(narrated.get(text, "")):
            clip = narrator_clip(narrated[text], os.path.join(work, f"s{i:03d}-narrator.wav"))
            lines.append((clip, text, "narrator-right", "narrator", run_of(text), text))
            long_words = lambda sentence: {w for w in words_of(sentence) if len(w) >= 3}
            for other in run_of(text):
                if (other != text and long_words(text) & long_words(other)
                        and not contains_in_order(words_of(text), words_of(other))):
                    lines.append((clip, other, "narrator-other", "narrator", run_of(other), text))
    for clip in noise_clips(work):
        for text in rng(clip).sample(sentences, 12):
            lines.append((clip, text, "noise", os.path.basename(clip), run_of(text), ""))
    recorded = cards(work)
    card_names = [text for path, text in recorded.items() if os.path.dirname(path).endswith("cards")]
    listened = lambda text: card_names if text in card_names else [text]
    for path, text in recorded.items():
        lines.append((path, text, "cards-right", "recorded", listened(text), text))
        for other_path, other in recorded.items():
            if other_path != path and not contains_in_order(words_of(text), words_of(other)):
                lines.append((path, other, "cards-other", "recorded", listened(other), text))
        for other in rng(path).sample(sentences, 10):
            lines.append((path, other, "recorded-other", "recorded", run_of(other), text))
    for path, text in read_passages(work).items():
        for other in rng(path).sample(sentences, 10):
            lines.append((path, other, "read-other", "read", run_of(other), text))

    bench = os.path.join(build, "bin", "audio_bench")
    if not os.path.exists(bench):
        manifest = os.path.join(work, "judgements.tsv")
        with open(manifest, "w", encoding="utf-8") as f:
            for line in lines:
                f.write("\t".join(line[:4]) + "\t" + "|".join(line[4]) + "\t" + line[5] + "\n")
        print(f"{len(lines)} judgements in {manifest}; no {bench} to run them")
        return 1
    # The judgements are shared out among a few benchmark processes, whose tallies add up. Each
    # recording's judgements go to one process, the recordings dealt out in turn to the process
    # with the fewest judgements yet: every process gets a like share of every kind, where every
    # n-th line gave one process all the right answers (heard the most often) and the others
    # the cheaper kinds. The order of the judgements changes no verdict, as each is heard from
    # the same decoder state.
    by_recording = {}
    for line in lines:
        by_recording.setdefault(line[0], []).append(line)
    shards = [[] for _ in range(args.jobs)]
    for group in by_recording.values():
        min(shards, key=len).extend(group)
    procs, started = [], time.monotonic()
    for shard in range(args.jobs):
        manifest = os.path.join(work, f"judgements-{shard}.tsv")
        with open(manifest, "w", encoding="utf-8") as f:
            for line in shards[shard]:
                f.write("\t".join(line[:4]) + "\t" + "|".join(line[4]) + "\t" + line[5] + "\n")
        env = dict(os.environ, WF_LISTENING_JUDGEMENTS=manifest)
        # Each process's rows go straight to a file beside the recordings, for a closer look at any
        # judgement: a pipe read only once the process ends would fill and stop the others.
        with open(os.path.join(work, f"judged-{shard}.txt"), "w", encoding="utf-8") as rows:
            procs.append(subprocess.Popen([bench, "--benchmark_filter=ListeningRates"], env=env, stdout=rows,
                                          stderr=subprocess.DEVNULL, text=True))
    # How long each process ran, which shows whether the work was shared out evenly.
    took = [None] * len(procs)
    while None in took:
        for shard, proc in enumerate(procs):
            if took[shard] is None and proc.poll() is not None:
                took[shard] = time.monotonic() - started
        time.sleep(0.5)
    return summarise(work, len(procs), took, args)


def summarise(work, shards, took, args):
    """Reads what each benchmark process judged and reports it."""
    judged, main_thread, wrong = [], None, []
    for shard in range(shards):
        with open(os.path.join(work, f"judged-{shard}.txt"), encoding="utf-8") as f:
            out = f.read()
        for row in out.splitlines():
            if row.startswith("main-thread "):
                main_thread = max(main_thread or 0.0, float(row.split()[1]))
            elif row.startswith("judged\t") and len(row.split("\t")) >= 14:
                f = row.split("\t")
                j = {"kind": f[1], "voice": f[2], "file": f[3], "asked": f[4], "accuracy": float(f[5]),
                     "bare": float(f[6]) >= 0.25, "perfect": float(f[7]) >= 0.25, "warp": float(f[8]),
                     "refused": f[9], "bare_words": f[10], "words": f[11], "cpu_ms": float(f[12]),
                     "bare_ms": float(f[13])}
                j["passed"] = j["accuracy"] >= 0.25
                judged.append(j)
                if j["passed"] != j["kind"].endswith("right"):
                    wrong.append(f"{'missed' if j['kind'].endswith('right') else 'passed'} {j['accuracy']:.2f} "
                                 f"\"{j['asked']}\" heard \"{j['words'] or j['bare_words']}\""
                                 f"{' refused by the ' + j['refused'] if j['refused'] else ''}"
                                 f"{' lowered' if j['warp'] != 1 else ''} ({j['voice']}, {j['file']})")
    for row in sorted(wrong):
        print(row)
    report(judged, main_thread)
    if took:
        print("the processes took " + ", ".join(f"{seconds:.0f}" for seconds in took) + " s")
    if not args.keep and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if judged else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

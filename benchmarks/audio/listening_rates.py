#!/usr/bin/python3
"""How often listening takes a right sentence for right and another sentence, or noise, for right.

Speaks every sentence of the built curriculum (the robot game's sentences among them) in several
synthetic voices, speeds and pitches, some with noise under them, through the content pipeline's
own speech function; adds the recorded adult speech that the speech test data ships; writes a
list of judgements (a recording, the sentence asked for, whether the recording says it, the
sentences of the game's run, whose words are all listened for as robot talk does, and what the
recording says), and runs the speech benchmark `ListeningRates` over the list, shared out among
`--jobs` processes. That benchmark judges each recording from the words heard alone and as the
microphone prompt now does, with the heard sentence checked against the recording, against the
words listened for with any phones beside them and against the run's other sentences, and the
share passed of each kind is printed for each step of the check, with every checked judgement
that went the wrong way.

The last column, "perfect", is what the phoneme comparison makes of each recording's own
words with their dictionary sounds, as a recogniser that heard them all exactly would give
them: the wrong passes there are passed by the comparison's bands, whatever the recogniser
does, and the recogniser's wrong passes are split into those and its own. The rival lead that
refuses an answer is then weighed at other thresholds, with the right answers each would lose,
and so is the sentence's misfit; the rates are also given for the sentences of even and of odd
index apart, the halves a threshold is set on and held out with.

    benchmarks/audio/listening_rates.py --build build/dev [--work DIR] [--keep]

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
          records them, judged for curriculum sentences: adult speech that no test uses and that
          no threshold was set on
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

# Voices of our own: the synthesisers the content uses, at several speeds and pitches (cents).
VOICES = {
    "flite-slt": {"engine": "flite", "voice": "slt"},
    "flite-slt-child": {"engine": "flite", "voice": "slt", "pitch": 550, "tempo": 0.95},
    "flite-rms-slow": {"engine": "flite", "voice": "rms", "tempo": 0.8},
    "flite-awb-high": {"engine": "flite", "voice": "awb", "pitch": 400, "tempo": 1.1},
    "flite-kal16": {"engine": "flite", "voice": "kal16"},
    "espeak-gb-child": {"engine": "espeak", "language": "en-gb", "pitch": 600, "tempo": 0.9},
    "espeak-us-fast": {"engine": "espeak", "language": "en-us", "tempo": 1.25},
    "festival-slt": {"engine": "festival", "voice": "cmu_us_slt_arctic_hts", "tempo": 0.92},
}
RUN = 6
NOISY = {"flite-slt-child", "flite-rms-slow", "espeak-gb-child", "festival-slt"}


def run(cmd):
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
        run(["sox", source, "-r", "16000", "-c", "1", "-b", "16", out, "pad", "0", "3", "trim", "0", "3"])
    return out


def to_clip(raw, out, noise=None):
    """16 kHz mono with a short lead-in and tail, as the microphone records it; `noise` mixes in
    pink noise at that level under the speech."""
    tmp = out + ".tmp.wav"
    run(["sox", raw, "-r", "16000", "-c", "1", "-b", "16", tmp, "pad", "0.4", "0.5"])
    if noise:
        length = subprocess.run(["soxi", "-D", tmp], check=True, capture_output=True, text=True).stdout.strip()
        hiss = out + ".noise.wav"
        # Repeatable noise (-R): every run hears the same hiss, so runs before and after a change compare.
        run(["sox", "-R", "-n", "-r", "16000", "-c", "1", "-b", "16", hiss, "synth", length, "pinknoise", "vol", noise])
        run(["sox", "-m", tmp, hiss, out])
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
        run(["sox", "-R", "-n", "-r", "16000", "-c", "1", "-b", "16", out, *effects])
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
        run(["sox", "-t", "raw", "-r", "16000", "-e", "signed", "-b", "16", "-c", "1",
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
                run(["sox", os.path.join(folder, match.group(2) + ".wav"), "-r", "16000", "-c", "1", "-b", "16",
                     out, "trim", "0", "3.2"])
            said[out] = " ".join(match.group(1).split())
    return said


def report(tallies, judged):
    """The share passed of each kind: from the words heard alone, once the misfit and the lead
    have checked them, once the rivals have too (as listening now judges), and as a perfect
    recogniser's words would be judged. Then the wrong passes split into those that the phoneme
    comparison passes on the recording's own words and the recogniser's own, and the rival lead
    weighed at other thresholds."""
    kinds = sorted({j["kind"] for j in judged})
    right = lambda kind: kind.endswith("right")
    share = lambda rows, key: 100 * sum(1 for j in rows if key(j)) / max(1, len(rows))
    fitted = lambda j: j["alone"] and j["fits"]
    print(f"{'kind':16} {'judged':>7} {'alone':>7} {'misfit+lead':>12} {'checked':>8} {'(great)':>8} {'perfect':>8}")
    for kind in kinds:
        rows = [j for j in judged if j["kind"] == kind]
        great = tallies.get("Checked" + kind, [0, 0, 0])[2]
        print(f"{kind:16} {len(rows):7d} {share(rows, lambda j: j['alone']):6.1f}% {share(rows, fitted):11.1f}% "
              f"{share(rows, lambda j: j['checked']):7.1f}% {100 * great / max(1, len(rows)):7.1f}% "
              f"{share(rows, lambda j: j['perfect']):7.1f}%")
    print("the CPU of a checked judgement, on average, the share passed by a second hearing at a lowered "
          "pitch, and by one slowed")
    for kind in kinds:
        rows = [j for j in judged if j["kind"] == kind]
        cpu = sum(j["cpu_ms"] for j in rows) / max(1, len(rows))
        print(f"  {kind:16} {cpu:6.0f} ms {share(rows, lambda j: j['checked'] and j['warp'] != 1):5.1f}% "
              f"{share(rows, lambda j: j['checked'] and j['slowed']):5.1f}%")
    cpu = sorted(j["cpu_ms"] for j in judged)
    if cpu:
        print(f"the CPU of a checked judgement: one in twenty over {cpu[len(cpu) * 19 // 20]:.0f} ms, the slowest "
              f"{cpu[-1]:.0f} ms")
    # The phones' gain that lets a refused answer be heard again lowered, at other thresholds: an
    # answer kept from the second hearing with a gain under it is refused.
    kept = sorted(j["warp_gain"] for j in judged if j["checked"] and j["warp"] != 1)
    if kept:
        print("the phones' gain of the second hearing, at other thresholds, in per cent passed")
        for threshold in sorted({-1e9, 0, *kept[::max(1, len(kept) // 8)]}):
            passed = lambda j: j["checked"] and not (j["warp"] != 1 and j["warp_gain"] < threshold)
            rates = " ".join(f"{kind} {share([j for j in judged if j['kind'] == kind], passed):.1f}%" for kind in kinds)
            print(f"  gain of {threshold:9.2f} or more: {rates}")
    # The halves a threshold is set on and held out with: the sentences of even and of odd index
    # (as `--every 2 --part 0` and `--part 1` ask for them), each judged against the same others.
    half = lambda j: int(j["file"][1:4]) % 2 if re.match(r"s\d{3}-", j["file"]) else None
    print("passed, in per cent, by the sentences of even index / of odd index")
    for kind in kinds:
        rows = [[j for j in judged if j["kind"] == kind and half(j) == h] for h in (0, 1)]
        if rows[0] or rows[1]:
            print(f"  {kind:16} " + " / ".join(f"{share(r, lambda j: j['checked']):5.1f}% of {len(r)}" for r in rows))
    # The sentence's misfit in the first hearing whose words stood, where the background fitted it
    # better than the sentence, at other thresholds: what a run with
    # WF_LISTENING_SENTENCE_MISFIT=inf passes under each.
    misfits = sorted(j["standing_misfit"] for j in judged if right(j["kind"]) and j["checked"] and j["standing"])
    if misfits:
        print(f"the highest sentence misfit of a right answer that passes: {misfits[-1]:.2f} per frame")
        for threshold in sorted({15, 20, 25, 30, 40, round(misfits[-1] + 0.01, 2)}):
            passed = lambda j: j["checked"] and not (j["standing"] and j["standing_misfit"] >= threshold)
            lost = sum(1 for j in judged if right(j["kind"]) and j["checked"] and not passed(j))
            rates = " ".join(f"{kind} {share([j for j in judged if j['kind'] == kind], passed):.1f}%" for kind in kinds)
            print(f"  sentence misfit under {threshold:6.2f}: {lost} right answers lost; {rates}")
    print("wrong passes, of all judged of the kind: passed by the phoneme comparison on the recording's own "
          "words anyway / the recogniser's own")
    for kind in kinds:
        if right(kind):
            continue
        rows = [j for j in judged if j["kind"] == kind]
        for name, passed in (("misfit+lead", fitted), ("checked", lambda j: j["checked"])):
            floor = share(rows, lambda j: passed(j) and j["perfect"])
            own = share(rows, lambda j: passed(j) and not j["perfect"])
            print(f"  {kind:16} {name:12} {floor:5.1f}% + {own:5.1f}%")
    # The background lead and the rival lead at other thresholds, over what the misfit and the
    # lead pass.
    for measured, steps in (("background", (0, 2, 4, 6, 8, 10, 15)), ("rival", (-5, -2, 0, 2, 5, 10))):
        lead = measured + "_lead"
        rights = [j[lead] for j in judged if right(j["kind"]) and fitted(j) and j[measured]]
        if not rights:
            continue
        highest = max(rights)
        print(f"the highest {measured} lead of a right answer: {highest:.2f} per frame")
        for threshold in sorted({*steps, round(highest + 0.01, 2)}):
            refused = lambda j: j[measured] and j[lead] >= threshold
            lost = sum(1 for j in judged if right(j["kind"]) and fitted(j) and refused(j))
            rates = " ".join(f"{kind} {share([j for j in judged if j['kind'] == kind], lambda j: fitted(j) and not refused(j)):.1f}%"
                             for kind in kinds if not right(kind))
            print(f"  {measured} lead under {threshold:6.2f}: {lost} right answers lost; {rates}")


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
    args = parser.parse_args(argv[1:])
    build = os.path.abspath(args.build)
    work = args.work or tempfile.mkdtemp(prefix="wf-listening-")
    os.makedirs(work, exist_ok=True)
    # Each recording's draws come from its own seed, not from one stream shared by all: a run of
    # every n-th sentence then judges each recording against the same sentences as a full run.
    rng = lambda path, *more: random.Random(" ".join(["36", os.path.basename(path), *more]))

    sentences, narrated = curriculum_sentences(args.assets or os.path.join(build, "assets"))
    jobs, clips = [], []
    for i, text in enumerate(sentences):
        if i % args.every != args.part:
            continue
        for voice in VOICES:
            out = os.path.join(work, f"s{i:03d}-{voice}.wav")
            noise = "0.03" if voice in NOISY else None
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
        lines.append((out, text, "right", voice + (" noisy" if noise else ""), run, text))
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
    tallies, wrong, checked, judged, main_thread = {}, [], [0, 0.0], [], None
    for shard, proc in enumerate(procs):
        with open(os.path.join(work, f"judged-{shard}.txt"), encoding="utf-8") as f:
            out = f.read()
        for row in out.splitlines():
            if row.startswith("tally "):
                _, kind, count, passed, great = row.split()
                total = tallies.setdefault(kind, [0, 0, 0])
                for i, value in enumerate((count, passed, great)):
                    total[i] += int(value)
            elif row.startswith("checked "):
                _, count, seconds = row.split()
                checked[0] += int(count)
                checked[1] += float(seconds)
            elif row.startswith("main-thread "):
                main_thread = max(main_thread or 0.0, float(row.split()[1]))
            elif row.startswith(("passed ", "missed ")):
                wrong.append(row)
            elif row.startswith("judged\t"):
                f = row.split("\t")
                judged.append({"kind": f[1], "alone": float(f[2]) >= 0.25, "checked": float(f[3]) >= 0.25,
                               "perfect": float(f[4]) >= 0.25, "fits": f[5] == "1", "rival": f[8] == "1",
                               "rival_lead": float(f[9]), "voice": f[10], "file": f[11], "asked": f[12],
                               "best_rival": f[13], "background": f[14] == "1",
                               "background_lead": float(f[15]), "warp": float(f[16]), "cpu_ms": float(f[17]),
                               "weighed": f[18] == "1", "warp_gain": float(f[19]), "measured": f[23] == "1",
                               "heard_in_place": float(f[24]), "slowed_tried": f[25] == "1",
                               "slowed": f[26] == "1", "slowed_in_place": float(f[27]),
                               "standing": f[28] == "1", "standing_misfit": float(f[29])})
    for row in sorted(wrong):
        print(row)
    report(tallies, judged)
    if checked[0]:
        print(f"a checked judgement took {1000 * checked[1] / checked[0]:.0f} ms of CPU on average")
    if main_thread is not None:
        print(f"the main thread's longest part of a judgement took {main_thread:.1f} ms")
    print("the processes took " + ", ".join(f"{seconds:.0f}" for seconds in took) + " s")
    if not args.keep and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if tallies else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Checks the sounds tools/make-sounds wrote into content/sounds/ as a listener would notice them:

  - every file is 22,050 Hz mono 16-bit PCM and all of them together stay under 15 MB;
  - the shot is the loudest sound of the game: its peak, and its loudest 50 ms (RMS), are above
    those of every other file;
  - the loops (music, ambience) join without a click: the jump from their last sample to their
    first is no larger than the jumps inside them;
  - each music loop lasts a minute or more and never repeats itself: no two of its 8-second
    stretches are near copies of each other.

  tests/sound_mix.py [sound-dir]      (default: content/sounds/ beside this folder)
  tests/sound_mix.py --self-test      shows that each check fails on a sound made to break it
"""
import array
import math
import os
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(HERE, '..', 'content', 'sounds')
RATE = 22050
WINDOW = int(0.05 * RATE)
MAX_TOTAL = 15 * 1024 * 1024
LOOPS = ('music', 'ambience_')


def read(path):
    with wave.open(path, 'rb') as w:
        fmt = (w.getframerate(), w.getnchannels(), w.getsampwidth())
        pcm = array.array('h', w.readframes(w.getnframes()))
    if sys.byteorder != 'little':
        pcm.byteswap()
    return fmt, [s / 32768 for s in pcm]


def peak(xs):
    return max(map(abs, xs)) if xs else 0.0


def loudest_window(xs):
    """The largest RMS over any 50 ms stretch (stepping by half a window)."""
    best = 0.0
    for at in range(0, max(1, len(xs) - WINDOW + 1), WINDOW // 2):
        part = xs[at:at + WINDOW]
        best = max(best, math.sqrt(sum(x * x for x in part) / len(part)))
    return best


def seam_jump(xs):
    """The loop's jump across its join, against the largest jump inside it."""
    inside = max(abs(b - a) for a, b in zip(xs, xs[1:]))
    return abs(xs[0] - xs[-1]), inside


def near_copies(xs, seconds=8.0):
    """Pairs of stretches (indices) whose difference is small against their size."""
    n = int(seconds * RATE)
    parts = [xs[i:i + n:4] for i in range(0, len(xs) - n + 1, n)]
    energy = [math.sqrt(sum(x * x for x in p) / len(p)) for p in parts]
    found = []
    for i in range(len(parts)):
        for j in range(i + 1, len(parts)):
            d = math.sqrt(sum((a - b) ** 2 for a, b in zip(parts[i], parts[j])) / len(parts[i]))
            if d < 0.2 * max(energy[i], energy[j]):
                found.append((i, j))
    return found


def check(folder):
    problems = []
    names = sorted(n for n in os.listdir(folder) if n.endswith('.wav'))
    if 'shot.wav' not in names:
        return [f'{folder}: no shot.wav']
    sounds = {}
    total = 0
    for name in names:
        path = os.path.join(folder, name)
        total += os.path.getsize(path)
        fmt, xs = read(path)
        if fmt != (RATE, 1, 2):
            problems.append(f'{name}: {fmt[0]} Hz, {fmt[1]} channel(s), {8 * fmt[2]} bit; the game\'s sounds are '
                            f'{RATE} Hz mono 16 bit')
        sounds[name] = xs
    if total > MAX_TOTAL:
        problems.append(f'the sounds take {total / 1e6:.1f} MB together; keep them under {MAX_TOTAL / 1e6:.0f} MB')

    shot = sounds['shot.wav']
    shot_peak, shot_rms = peak(shot), loudest_window(shot)
    for name, xs in sounds.items():
        if name == 'shot.wav':
            continue
        if peak(xs) >= shot_peak:
            problems.append(f'{name}: peaks at {peak(xs):.3f}, not below the shot\'s {shot_peak:.3f}')
        rms = loudest_window(xs)
        if rms >= shot_rms:
            problems.append(f'{name}: its loudest 50 ms (RMS {rms:.3f}) is not below the shot\'s ({shot_rms:.3f})')
        if any(key in name for key in LOOPS):
            jump, inside = seam_jump(xs)
            if jump > inside:
                problems.append(f'{name}: the loop jumps by {jump:.3f} at its join (inside it, at most {inside:.3f})')
        if 'music' in name:
            seconds = len(xs) / RATE
            if seconds < 60:
                problems.append(f'{name}: {seconds:.1f} s long; music loops last a minute or more')
            for i, j in near_copies(xs):
                problems.append(f'{name}: seconds {8 * i}-{8 * i + 8} and {8 * j}-{8 * j + 8} are near copies')
    return problems


def write(folder, name, xs):
    with wave.open(os.path.join(folder, name), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(array.array('h', [int(max(-1, min(1, x)) * 32767) for x in xs]).tobytes())


def self_test():
    """Each broken folder must be caught, with the message expected; a sound one must pass."""
    def burst(level, seconds=0.3):
        return [level * math.sin(i * 0.3) * math.exp(-8 * i / RATE) for i in range(int(seconds * RATE))]

    def tune(bar_seconds, seconds):
        """A varied tune when bar_seconds is 0, else one bar repeated."""
        n = int(seconds * RATE)
        if bar_seconds:
            m = int(bar_seconds * RATE)
            return [0.2 * math.sin(i * (0.05 + 0.02 * ((i // 2000) % 5))) for i in range(m)] * (n // m)
        return [0.2 * math.sin(i * (0.05 + 0.00001 * i) + math.sin(i * 1e-4)) for i in range(n)]

    cases = [
        ('a sound folder', {'shot.wav': burst(0.95), 'click.wav': burst(0.3), 'menu_music.wav': tune(0, 62)}, None),
        ('a click louder than the shot', {'shot.wav': burst(0.5), 'click.wav': burst(0.9)}, 'click.wav: peaks'),
        ('a short music loop', {'shot.wav': burst(0.95), 'hunt_music.wav': tune(0, 20)}, 'a minute or more'),
        ('one bar over and over', {'shot.wav': burst(0.95), 'hunt_music.wav': tune(2, 64)}, 'near copies'),
        ('a loop with a click at its join', {'shot.wav': burst(0.95), 'ambience_snow.wav': [0.5 * i / 4000 for i in range(4000)]},
         'jumps'),
    ]
    failed = 0
    for what, files, expected in cases:
        with tempfile.TemporaryDirectory() as d:
            for name, xs in files.items():
                write(d, name, xs)
            problems = check(d)
        ok = not problems if expected is None else any(expected in p for p in problems)
        if not ok:
            failed += 1
            print(f'self-test: {what}: expected {expected or "no problem"}, got {problems}')
    print('self-test: every planted fault found' if not failed else f'self-test: {failed} case(s) failed')
    return 1 if failed else 0


def main(args):
    if args == ['--self-test']:
        return self_test()
    folder = args[0] if args else SOUNDS
    problems = check(folder)
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} problem(s) with the sounds in {folder}: change tools/make-sounds and rerun it')
        return 1
    print(f'the sounds in {os.path.normpath(folder)} are mixed with the shot loudest, and the loops join and vary')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

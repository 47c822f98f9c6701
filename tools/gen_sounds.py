#!/usr/bin/env python3
"""Writes the game's sounds to content/sounds/ as 16-bit PCM mono WAV files.

Every clip is synthesised here from oscillators, filtered noise and envelopes; each has its own
fixed seed, so a run always writes the same bytes. `--check` regenerates into a temporary folder
and fails when the committed files differ from what this script makes.

  python3 tools/gen_sounds.py           # rewrite content/sounds/
  python3 tools/gen_sounds.py --check   # compare only
"""

import argparse
import math
import os
import random
import struct
import sys
import tempfile
import wave

RATE = 22050
PEAK = 10 ** (-1.0 / 20.0)  # -1 dBFS
TAU = 2.0 * math.pi
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "content", "sounds")


# ---------------------------------------------------------------- building blocks

def count(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * count(seconds)


def mix_into(dst, src, start=0, gain=1.0, wrap=False):
    """Adds src into dst at sample `start`; with wrap the tail continues at the start (loops)."""
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(a, g):
    return [x * g for x in a]


def noise(rng, n):
    u = rng.uniform
    return [u(-1.0, 1.0) for _ in range(n)]


def decay_env(n, attack, tau):
    """Linear rise over `attack` seconds from exactly zero, then exponential decay with time constant tau."""
    a = max(1, count(attack))
    k = math.exp(-1.0 / (tau * RATE))
    out = [0.0] * n
    v = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = v
            v *= k
    return out


def adsr(n, attack, release):
    """Rises over attack, holds, falls over release to the end: for pads and notes."""
    a = max(1, count(attack))
    r = max(1, count(release))
    out = [1.0] * n
    for i in range(min(a, n)):
        out[i] = i / a
    for i in range(max(0, n - r), n):
        out[i] *= (n - 1 - i) / r
    return out


def osc(freqs, shape="sine", phase=0.0):
    """One oscillator following a per-sample frequency list."""
    out = [0.0] * len(freqs)
    p = phase
    for i, f in enumerate(freqs):
        if shape == "sine":
            out[i] = math.sin(TAU * p)
        elif shape == "saw":
            out[i] = 2.0 * (p - math.floor(p + 0.5))
        elif shape == "tri":
            out[i] = 4.0 * abs(p - math.floor(p + 0.5)) - 1.0
        elif shape == "square":
            out[i] = 1.0 if (p - math.floor(p)) < 0.5 else -1.0
        p += f / RATE
    return out


def sweep(n, f0, f1, curve=1.0):
    """Exponential glide from f0 to f1 over n samples (curve > 1 reaches f1 sooner)."""
    out = [0.0] * n
    r = f1 / f0
    for i in range(n):
        t = (i / max(1, n - 1)) ** (1.0 / curve)
        out[i] = f0 * r ** t
    return out


_TABLE_SIZE = 2048
_TABLES = {}


def table(name):
    """A single band-limited cycle (few harmonics) for cheap pad and bass voices."""
    if name not in _TABLES:
        harmonics = {"soft": [1.0, 0.5, 0.33, 0.25, 0.2, 0.16],
                     "warm": [1.0, 0.35, 0.2, 0.08],
                     "bass": [1.0, 0.6, 0.3, 0.2, 0.1]}[name]
        t = []
        for i in range(_TABLE_SIZE):
            x = i / _TABLE_SIZE
            t.append(sum(a * math.sin(TAU * (k + 1) * x) for k, a in enumerate(harmonics)))
        peak = max(abs(v) for v in t)
        _TABLES[name] = [v / peak for v in t]
    return _TABLES[name]


def wt_osc(freq, n, name, phase=0.0):
    tab = table(name)
    out = [0.0] * n
    p = phase * _TABLE_SIZE
    step = freq * _TABLE_SIZE / RATE
    mask = _TABLE_SIZE - 1
    for i in range(n):
        out[i] = tab[int(p) & mask]
        p += step
    return out


def lowpass(x, cutoff):
    """One-pole lowpass; cutoff may be a number or a per-sample list."""
    out = [0.0] * len(x)
    y = 0.0
    if isinstance(cutoff, (int, float)):
        a = 1.0 - math.exp(-TAU * cutoff / RATE)
        for i, v in enumerate(x):
            y += a * (v - y)
            out[i] = y
    else:
        for i, v in enumerate(x):
            a = 1.0 - math.exp(-TAU * cutoff[i] / RATE)
            y += a * (v - y)
            out[i] = y
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, centre, q):
    """Biquad band-pass (0 dB peak); centre may be a per-sample list (coefficients refresh every 32 samples)."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0 = b2 = a1 = a2 = 0.0
    varying = not isinstance(centre, (int, float))
    for i, v in enumerate(x):
        if i == 0 or (varying and i % 32 == 0):
            f = centre[i] if varying else centre
            f = min(f, RATE * 0.45)
            w = TAU * f / RATE
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            b0 = alpha / a0
            b2 = -alpha / a0
            a1 = -2.0 * math.cos(w) / a0
            a2 = (1.0 - alpha) / a0
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def ring(freqs_amps_decays, n, rng=None):
    """Decaying sine partials (metal, bells, clicks)."""
    out = [0.0] * n
    for f, amp, tau in freqs_amps_decays:
        ph = rng.random() if rng else 0.0
        k = math.exp(-1.0 / (tau * RATE))
        v = amp
        w = TAU * f / RATE
        for i in range(n):
            out[i] += v * math.sin(w * i + TAU * ph)
            v *= k
    return out


def soft_clip(x, drive):
    t = math.tanh(drive)
    return [math.tanh(v * drive) / t for v in x]


def click(rng, n, freq, tau, grit=0.5):
    """A short mechanical click: a resonant ping plus a burst of bright noise."""
    env = decay_env(n, 0.0005, tau)
    body = ring([(freq, 1.0, tau * 1.5), (freq * 2.37, 0.5, tau), (freq * 3.91, 0.3, tau * 0.6)], n, rng)
    hiss = highpass(noise(rng, n), 2500)
    return [e * (b + grit * h) for e, b, h in zip(env, body, hiss)]


def sequence(total, events):
    """Lays (time, samples, gain) events on a buffer of `total` seconds."""
    out = silence(total)
    for t, buf, g in events:
        mix_into(out, buf, count(t), g)
    return out


# ---------------------------------------------------------------- voices

VOWELS = {  # formant centres (Hz) and gains
    "u": [(320, 1.0), (800, 0.5), (2300, 0.12)],
    "o": [(500, 1.0), (880, 0.6), (2450, 0.12)],
    "aw": [(590, 1.0), (880, 0.7), (2500, 0.15)],
    "ah": [(720, 1.0), (1100, 0.7), (2500, 0.2)],
    "uh": [(620, 1.0), (1200, 0.55), (2400, 0.15)],
    "eh": [(530, 1.0), (1850, 0.5), (2500, 0.2)],
}


def voice(rng, n, f0, vowel_from, vowel_to, throat=1.0, breath=0.2, vibrato=(0.0, 5.0), growl=0.0, q=6.0):
    """Source-filter voice: a glottal sawtooth plus breath noise through three moving formants."""
    vib_depth, vib_rate = vibrato
    f0s = [0.0] * n
    jitter = 0.0
    for i in range(n):
        t = i / RATE
        jitter += (rng.uniform(-1, 1) * 0.004 - jitter * 0.002)
        base = f0[i] if isinstance(f0, list) else f0
        f0s[i] = base * (1.0 + vib_depth * math.sin(TAU * vib_rate * t) + jitter)
    src = osc(f0s, "saw")
    src = lowpass(src, 3000)
    br = noise(rng, n)
    src = [s + breath * b for s, b in zip(src, br)]
    if growl > 0.0:
        # rough amplitude flutter at 25-40 Hz makes the snarl
        rate = [28.0 + 12.0 * math.sin(TAU * 1.3 * i / RATE) for i in range(n)]
        flutter = osc(rate, "sine")
        src = [s * (1.0 - growl * 0.5 * (1.0 + f)) for s, f in zip(src, flutter)]
    out = [0.0] * n
    a, b = VOWELS[vowel_from], VOWELS[vowel_to]
    for k in range(3):
        fa, ga = a[k]
        fb, gb = b[k]
        centre = [throat * (fa + (fb - fa) * i / max(1, n - 1)) for i in range(n)]
        g = (ga + gb) * 0.5
        band = bandpass(src, centre, q * (1.0 + k * 0.5))
        for i in range(n):
            out[i] += g * band[i]
    return out


# ---------------------------------------------------------------- the clips

def gunshot(rng, dur, crack_hp, crack_tau, body_f0, body_f1, body_tau, body_gain, tail_lp, tail_tau, drive):
    n = count(dur)
    crack = mul(highpass(noise(rng, n), crack_hp), decay_env(n, 0.0004, crack_tau))
    body = mul(osc(sweep(n, body_f0, body_f1, 3.0), "sine"), decay_env(n, 0.001, body_tau))
    tail = mul(lowpass(noise(rng, n), tail_lp), decay_env(n, 0.004, tail_tau))
    x = [c + body_gain * b + 0.6 * t for c, b, t in zip(crack, body, tail)]
    return soft_clip(x, drive)


def pistol_shot(rng):
    return gunshot(rng, 0.45, 1800, 0.012, 900, 140, 0.03, 0.7, 1500, 0.09, 2.5)


def rifle_shot(rng):
    return gunshot(rng, 0.6, 900, 0.02, 500, 70, 0.07, 1.2, 1100, 0.14, 3.5)


def launcher_shot(rng):
    n = count(0.9)
    thump = mul(osc(sweep(n, 130, 38, 2.5), "sine"), decay_env(n, 0.002, 0.16))
    puff = mul(lowpass(noise(rng, n), 700), decay_env(n, 0.003, 0.12))
    whoosh_cut = sweep(n, 2500, 300)
    whoosh = mul(bandpass(noise(rng, n), whoosh_cut, 1.5), adsr(n, 0.08, 0.6))
    tube = ring([(210, 0.25, 0.15), (347, 0.12, 0.1)], n, rng)
    x = [1.3 * a + 0.9 * b + 0.35 * c + d * e for a, b, c, d, e in zip(thump, puff, whoosh, tube, decay_env(n, 0.001, 0.2))]
    return soft_clip(x, 2.0)


def pistol_reload(rng):
    return sequence(1.3, [
        (0.05, click(rng, count(0.08), 2100, 0.012), 0.8),    # release
        (0.12, slide(rng, 0.18, 1800), 0.35),                 # magazine out
        (0.70, click(rng, count(0.1), 1500, 0.02, 0.8), 1.0),  # magazine in
        (1.00, slide(rng, 0.12, 2600), 0.4),                  # slide back
        (1.13, click(rng, count(0.1), 2400, 0.015), 1.0),      # slide home
    ])


def rifle_reload(rng):
    return sequence(2.0, [
        (0.05, click(rng, count(0.1), 1700, 0.015), 0.8),
        (0.15, slide(rng, 0.25, 1400), 0.4),
        (0.95, click(rng, count(0.12), 1100, 0.025, 0.9), 1.0),
        (1.05, click(rng, count(0.08), 1900, 0.012), 0.6),
        (1.50, slide(rng, 0.15, 2200), 0.45),
        (1.64, click(rng, count(0.14), 1300, 0.03, 0.7), 1.0),
        (1.70, click(rng, count(0.1), 2500, 0.015), 0.7),
    ])


def launcher_reload(rng):
    return sequence(2.3, [
        (0.05, click(rng, count(0.12), 900, 0.03), 0.8),
        (0.20, slide(rng, 0.35, 900), 0.5),
        (1.10, thud(rng, 0.3, 110, 0.08), 0.9),
        (1.12, click(rng, count(0.15), 700, 0.04, 0.6), 0.9),
        (1.80, click(rng, count(0.14), 1200, 0.03), 1.0),
        (1.88, click(rng, count(0.1), 1900, 0.02), 0.6),
    ])


def hmg_shot(rng):
    # heavier and lower than the rifle, short enough to run together at 13 rounds a second
    return gunshot(rng, 0.42, 700, 0.016, 380, 55, 0.06, 1.5, 900, 0.1, 4.0)


def sniper_shot(rng):
    # a hard crack and a long rolling tail
    return gunshot(rng, 1.4, 1200, 0.03, 420, 45, 0.09, 1.4, 800, 0.42, 4.5)


def hmg_reload(rng):
    return sequence(2.6, [
        (0.05, click(rng, count(0.12), 1300, 0.02), 0.8),        # cover up
        (0.25, slide(rng, 0.4, 1100), 0.45),                      # belt out
        (1.20, thud(rng, 0.25, 140, 0.06), 0.8),                  # box in
        (1.35, slide(rng, 0.3, 1600), 0.4),                       # belt fed
        (1.90, click(rng, count(0.14), 1000, 0.03, 0.8), 1.0),    # cover shut
        (2.25, click(rng, count(0.12), 2200, 0.015), 0.8),        # charging handle
    ])


def sniper_reload(rng):
    return sequence(1.8, [
        (0.05, click(rng, count(0.1), 1900, 0.015), 0.8),         # bolt up
        (0.15, slide(rng, 0.15, 2400), 0.45),                     # bolt back
        (0.70, click(rng, count(0.1), 1500, 0.02, 0.8), 0.9),     # rounds in
        (1.30, slide(rng, 0.12, 2600), 0.45),                     # bolt forward
        (1.45, click(rng, count(0.12), 2300, 0.015), 1.0),        # bolt down
    ])


def slide(rng, dur, centre):
    n = count(dur)
    return mul(bandpass(noise(rng, n), sweep(n, centre * 0.7, centre * 1.3), 3.0), adsr(n, dur * 0.3, dur * 0.5))


def thud(rng, dur, freq, tau):
    n = count(dur)
    body = mul(osc(sweep(n, freq * 1.8, freq, 3.0), "sine"), decay_env(n, 0.001, tau))
    dull = mul(lowpass(noise(rng, n), 400), decay_env(n, 0.001, tau * 0.7))
    return [b + 0.8 * d for b, d in zip(body, dull)]


def empty_click(rng):
    return sequence(0.15, [(0.005, click(rng, count(0.12), 2800, 0.008, 0.4), 1.0)])


def weapon_draw(rng):
    n = count(0.45)
    rustle = mul(bandpass(noise(rng, n), sweep(n, 900, 2200), 1.2), adsr(n, 0.15, 0.25))
    return sequence(0.45, [(0.0, rustle, 0.4), (0.3, click(rng, count(0.12), 2200, 0.015), 1.0)])


def footstep(rng, variant):
    dur = 0.28
    n = count(dur)
    f = [95, 110, 88, 102][variant]
    heel = thud(rng, dur, f, 0.035)
    scuff_start = count(0.03 + 0.01 * variant)
    m = n - scuff_start
    scuff = mul(bandpass(noise(rng, m), 1600 + 300 * variant, 1.0), decay_env(m, 0.01, 0.04))
    out = scale(heel, 1.0)
    mix_into(out, scuff, scuff_start, 0.35)
    return out


def player_hurt(rng):
    n = count(0.5)
    f0 = sweep(n, 190, 120)
    v = voice(rng, n, f0, "uh", "ah", throat=1.0, breath=0.25, vibrato=(0.01, 6.0))
    return mul(v, adsr(n, 0.02, 0.3))


def player_death(rng):
    n = count(1.4)
    f0 = sweep(n, 170, 75, 0.8)
    v = mul(voice(rng, n, f0, "ah", "o", breath=0.35, vibrato=(0.02, 5.0)), adsr(n, 0.03, 0.9))
    out = scale(v, 1.0)
    mix_into(out, thud(rng, 0.35, 70, 0.09), count(1.0), 1.2)
    return out


def zombie_groan(rng, variant):
    dur = [1.9, 1.6][variant]
    n = count(dur)
    f0 = sweep(n, [92, 80][variant], [70, 86][variant])
    vowels = [("u", "aw"), ("o", "uh")][variant]
    v = voice(rng, n, f0, vowels[0], vowels[1], throat=0.82, breath=0.45, vibrato=(0.045, 4.5 + variant), growl=0.25)
    return mul(v, adsr(n, 0.25, 0.6))


def zombie_attack(rng, variant):
    dur = [0.8, 0.7][variant]
    n = count(dur)
    f0 = sweep(n, [160, 185][variant], [120, 135][variant])
    v = voice(rng, n, f0, "eh", "ah", throat=0.9, breath=0.7, vibrato=(0.03, 9.0), growl=0.8, q=4.0)
    return soft_clip(mul(v, adsr(n, 0.03, 0.3)), 2.5)


def zombie_hurt(rng, variant):
    dur = [0.45, 0.5][variant]
    n = count(dur)
    f0 = sweep(n, [210, 180][variant], [110, 95][variant])
    v = voice(rng, n, f0, "ah", "uh", throat=0.85, breath=0.5, vibrato=(0.02, 7.0), growl=0.5)
    return soft_clip(mul(v, adsr(n, 0.01, 0.3)), 1.8)


def zombie_death(rng):
    n = count(1.8)
    f0 = sweep(n, 140, 55, 0.9)
    v = mul(voice(rng, n, f0, "ah", "u", throat=0.8, breath=0.5, vibrato=(0.05, 4.0), growl=0.45), adsr(n, 0.04, 1.2))
    out = scale(v, 1.0)
    mix_into(out, thud(rng, 0.4, 60, 0.1), count(1.35), 1.0)
    return out


def kit_zombie_groan(rng):
    """The kit zombie's moan on a loop: lower and slower than the others, wavering in pitch."""
    n = count(2.0)
    f0 = [78.0 + 9.0 * math.sin(TAU * i / n) for i in range(n)]
    v = voice(rng, n, f0, "o", "u", throat=0.85, breath=0.5, vibrato=(0.05, 3.5), growl=0.35)
    swell = [0.7 + 0.3 * math.sin(TAU * i / n) for i in range(n)]
    return soft_clip(mul(v, swell), 1.8)


def kit_zombie_strike(rng):
    """The kit zombie's blow landing: a snarl over a dull thud."""
    n = count(0.5)
    f0 = sweep(n, 170, 110)
    v = mul(voice(rng, n, f0, "ah", "uh", throat=0.9, breath=0.8, vibrato=(0.03, 8.0), growl=0.9, q=4.0),
            adsr(n, 0.01, 0.25))
    out = soft_clip(v, 2.2)
    mix_into(out, thud(rng, 0.3, 70, 0.06), 0, 1.0)
    return out


def shooter_ai_shot(rng):
    """The kit riflemen's burst-fire rifle: a short, bright crack with a quick tail."""
    return gunshot(rng, 0.4, 1600, 0.012, 700, 120, 0.04, 0.8, 2200, 0.08, 2.6)


def shooter_ai_reload(rng):
    """Magazine out, magazine in, the bolt pulled: three metal knocks over 1.4 s."""
    out = silence(1.4)
    mix_into(out, click(rng, count(0.08), 1900, 0.02, 0.6), count(0.15), 0.7)
    mix_into(out, slide(rng, 0.18, 1200), count(0.3), 0.5)
    mix_into(out, click(rng, count(0.1), 1500, 0.025, 0.7), count(0.75), 0.9)
    mix_into(out, slide(rng, 0.14, 1700), count(1.05), 0.6)
    mix_into(out, click(rng, count(0.08), 2300, 0.018, 0.5), count(1.2), 0.8)
    return out


def shooter_ai_hurt(rng, variant):
    dur = [0.4, 0.45][variant]
    n = count(dur)
    f0 = sweep(n, [175, 150][variant], [120, 105][variant])
    v = voice(rng, n, f0, "uh", "ah", throat=1.05, breath=0.3, vibrato=(0.012, 6.5))
    return mul(v, adsr(n, 0.01, 0.25))


def shooter_ai_death(rng):
    n = count(1.2)
    f0 = sweep(n, 160, 80, 0.7)
    v = mul(voice(rng, n, f0, "ah", "o", throat=1.05, breath=0.35, vibrato=(0.02, 5.0)), adsr(n, 0.01, 0.8))
    out = scale(v, 1.0)
    mix_into(out, thud(rng, 0.35, 75, 0.08), count(0.9), 1.1)
    return out


def soldier_shot(rng):
    """The soldiers' rifle: drier and thinner than the player's, heard from across the yard."""
    return gunshot(rng, 0.5, 1300, 0.016, 620, 95, 0.05, 0.9, 1800, 0.11, 3.0)


def soldier_death(rng):
    n = count(1.3)
    f0 = sweep(n, 150, 90, 0.7)
    v = mul(voice(rng, n, f0, "ah", "uh", throat=1.0, breath=0.3, vibrato=(0.015, 5.5)), adsr(n, 0.01, 0.8))
    out = scale(v, 1.0)
    mix_into(out, thud(rng, 0.35, 80, 0.08), count(0.95), 1.1)
    return out


def impact_concrete(rng):
    n = count(0.3)
    burst = mul(bandpass(noise(rng, n), 1200, 0.8), decay_env(n, 0.0005, 0.025))
    grit = mul(highpass(noise(rng, n), 3500), decay_env(n, 0.0005, 0.05))
    sprinkle = [0.0] * n
    for _ in range(14):
        at = rng.randint(count(0.02), n - count(0.03))
        mix_into(sprinkle, click(rng, count(0.02), rng.uniform(2500, 5000), 0.003, 1.0), at, rng.uniform(0.1, 0.3))
    return [a + 0.4 * b + c for a, b, c in zip(burst, grit, sprinkle)]


def impact_metal(rng):
    n = count(0.9)
    partials = [(f, a, t) for f, a, t in [(1430, 1.0, 0.25), (2210, 0.7, 0.18), (3390, 0.5, 0.12),
                                         (4870, 0.3, 0.08), (990, 0.4, 0.3)]]
    tone = ring(partials, n, rng)
    hit = mul(highpass(noise(rng, n), 2000), decay_env(n, 0.0003, 0.01))
    env = decay_env(n, 0.0005, 10.0)
    return [e * (t + 1.2 * h) for e, t, h in zip(env, tone, hit)]


def impact_flesh(rng):
    n = count(0.3)
    body = thud(rng, 0.3, 85, 0.04)
    squish = mul(bandpass(noise(rng, n), sweep(n, 900, 350), 2.0), decay_env(n, 0.004, 0.06))
    return [b + 0.9 * s for b, s in zip(body, squish)]


def knife_swing(rng):
    """A blade cutting the air: a quick band of noise that rises and falls in pitch."""
    n = count(0.32)
    centre = [1200.0 + 2600.0 * math.sin(math.pi * i / n) ** 2 for i in range(n)]
    whoosh = mul(bandpass(noise(rng, n), centre, 2.2), adsr(n, 0.09, 0.18))
    return scale(whoosh, 0.8)


def knife_hit(rng):
    """A stab home: a wet slap over a dull knock, with a short scrape of the blade."""
    out = impact_flesh(rng)
    n = count(0.25)
    scrape = mul(bandpass(noise(rng, n), sweep(n, 3200, 1800), 5.0), decay_env(n, 0.002, 0.05))
    mix_into(out, scrape, count(0.01), 0.5)
    return out


def dog_growl(rng):
    """A low rolling growl on a loop: a rough, trembling voice that never opens its mouth."""
    n = count(2.4)
    f0 = [75.0 + 10.0 * math.sin(TAU * 1.3 * i / RATE) for i in range(n)]
    v = voice(rng, n, f0, "u", "o", throat=0.7, breath=0.6, vibrato=(0.08, 23.0), growl=0.8, q=5.0)
    swell = [0.75 + 0.25 * math.sin(TAU * i / n) for i in range(n)]
    return soft_clip(mul(v, swell), 2.0)


def dog_bite(rng):
    """A snarl that ends in the snap of the jaws."""
    n = count(0.42)
    f0 = sweep(n, 260, 170)
    snarl = soft_clip(mul(voice(rng, n, f0, "ah", "aw", throat=0.6, breath=0.7, vibrato=(0.06, 28.0), growl=0.9),
                          adsr(n, 0.02, 0.2)), 2.4)
    mix_into(snarl, click(rng, count(0.08), 1600, 0.01, 0.8), count(0.3), 1.2)
    return snarl


def dog_hurt(rng):
    """A yelp: a high cry falling fast."""
    n = count(0.38)
    f0 = sweep(n, 820, 420, 1.6)
    return mul(voice(rng, n, f0, "eh", "ah", throat=0.5, breath=0.3, vibrato=(0.03, 9.0), growl=0.2), adsr(n, 0.01, 0.25))


def dog_death(rng):
    """A last yelp sinking to a whimper, then the body on the ground."""
    n = count(1.3)
    f0 = sweep(n, 640, 180, 0.8)
    v = mul(voice(rng, n, f0, "eh", "u", throat=0.55, breath=0.45, vibrato=(0.05, 7.0), growl=0.3), adsr(n, 0.02, 0.9))
    mix_into(v, thud(rng, 0.35, 70, 0.08), count(0.95), 0.9)
    return v


def explosion(rng):
    n = count(2.6)
    boom = mul(osc(sweep(n, 90, 28, 2.0), "sine"), decay_env(n, 0.004, 0.35))
    rumble = mul(lowpass(lowpass(noise(rng, n), sweep(n, 2500, 150, 1.5)), 600), decay_env(n, 0.006, 0.7))
    blast = mul(noise(rng, n), decay_env(n, 0.0005, 0.05))
    crackle = [0.0] * n
    for _ in range(40):
        at = rng.randint(count(0.05), count(1.5))
        mix_into(crackle, click(rng, count(0.015), rng.uniform(1500, 4500), 0.002, 1.5), at,
                 rng.uniform(0.05, 0.2) * math.exp(-at / RATE / 0.6))
    x = [1.2 * a + 2.5 * b + 0.5 * c + d for a, b, c, d in zip(boom, rumble, blast, crackle)]
    return soft_clip(x, 2.2)


def turret_shot(rng):
    # a short mechanical bark with a metal clank of the mount after it
    x = gunshot(rng, 0.4, 1200, 0.01, 700, 110, 0.04, 0.9, 1300, 0.07, 3.0)
    clank = ring([(1480, 0.25, 0.05), (2230, 0.15, 0.035), (3110, 0.08, 0.02)], count(0.15), rng)
    mix_into(x, clank, count(0.012), 0.5)
    return x


def turret_explosion(rng):
    # the blast with shards of the housing falling after it
    x = explosion(rng)
    for _ in range(14):
        at = rng.randint(count(0.25), count(1.6))
        shard = ring([(rng.uniform(900, 2600), 0.3, rng.uniform(0.02, 0.06))], count(0.12), rng)
        mix_into(x, shard, at, rng.uniform(0.1, 0.3))
    return x


def helicopter_rotor(rng):
    # one second of blade slaps (a whole number of them, so the loop is seamless) over engine whine
    n = count(1.0)
    slaps = 18
    x = [0.0] * n
    period = n // slaps
    for k in range(slaps):
        mix_into(x, mul(lowpass(noise(rng, period), 400), decay_env(period, 0.002, 0.02)), k * period, 0.9, wrap=True)
    whine = osc([320.0] * n, "saw")
    x = [a + 0.06 * b for a, b in zip(seamless_lowpass(x, 900), seamless_lowpass(whine, 1200))]
    return x


def door_slide(rng):
    # a heavy leaf on rollers: a rumble that swells and fades over the one-second move, a latch at the start
    n = count(1.2)
    rumble = mul(lowpass(noise(rng, n), 180), adsr(n, 0.25, 0.5))
    rollers = mul(bandpass(noise(rng, n), [320 + 40 * math.sin(TAU * 7.0 * i / RATE) for i in range(n)], 4.0), adsr(n, 0.3, 0.5))
    hum = mul(osc([55.0 + 3.0 * math.sin(TAU * 0.8 * i / RATE) for i in range(n)], "tri"), adsr(n, 0.3, 0.6))
    out = [2.5 * a + 0.6 * b + 0.15 * c for a, b, c in zip(rumble, rollers, hum)]
    mix_into(out, click(rng, count(0.15), 900, 0.03, 0.6), 0, 0.5)
    return out


def hit_marker(rng):
    # the tick of a bullet that reached an enemy: short and bright, above the gunfire
    return sequence(0.09, [(0.0, click(rng, count(0.03), 4200, 0.003, 0.3), 0.7),
                           (0.0, tone(2093.0, 0.08, attack=0.001, tau=0.018, harmonics=(1.0, 0.35)), 1.0)])


def tone(freq, dur, shape="sine", attack=0.004, tau=0.1, harmonics=(1.0,)):
    n = count(dur)
    out = [0.0] * n
    for k, a in enumerate(harmonics):
        part = osc([freq * (k + 1)] * n, shape)
        for i in range(n):
            out[i] += a * part[i]
    return mul(out, decay_env(n, attack, tau))


def item_pickup(rng):
    # a rising two-note chime with a soft click: clear over gunfire, short enough to repeat
    return sequence(0.4, [(0.0, click(rng, count(0.02), 2600, 0.003, 0.2), 0.4),
                          (0.0, tone(880.0, 0.2, attack=0.002, tau=0.06, harmonics=(1.0, 0.3, 0.1)), 0.8),
                          (0.08, tone(1318.5, 0.3, attack=0.002, tau=0.09, harmonics=(1.0, 0.3, 0.1)), 1.0)])


def throw_whoosh(rng):
    # an arm swung overhand: a low rush of air that climbs as the hand comes through, then a flick
    n = count(0.45)
    centre = [500.0 + 1900.0 * (i / n) ** 1.6 for i in range(n)]
    rush = mul(bandpass(noise(rng, n), centre, 1.6), adsr(n, 0.22, 0.16))
    return sequence(0.45, [(0.0, rush, 0.9), (0.3, click(rng, count(0.06), 1800, 0.006, 0.6), 0.35)])


def attractor_beep(rng):
    # a loud electronic chirp, three rising pips: a noise made to carry
    pips = [(0.0, 1400.0), (0.16, 1700.0), (0.32, 2100.0)]
    return sequence(0.6, [(t, tone(f, 0.14, attack=0.003, tau=0.05, harmonics=(1.0, 0.5, 0.25)), 1.0) for t, f in pips])


def prop_break(rng):
    # splintering wood: a dull knock, a crack and a scatter of small pieces landing
    n = count(0.9)
    knock = thud(rng, 0.35, 110, 0.05)
    crack = mul(bandpass(noise(rng, n), 1600, 0.9), decay_env(n, 0.0005, 0.05))
    scatter = [0.0] * n
    for _ in range(18):
        at = rng.randint(count(0.05), n - count(0.08))
        mix_into(scatter, click(rng, count(0.05), rng.uniform(600, 2400), 0.01, 0.8), at, rng.uniform(0.1, 0.35))
    out = [0.9 * c + s for c, s in zip(crack, scatter)]
    mix_into(out, knock, 0, 1.0)
    return out


def barricade_board(rng):
    # a plank knocked home: a hollow wooden knock with a short rattle of the nails
    n = count(0.45)
    knock = thud(rng, 0.3, 180, 0.06)
    hollow = mul(bandpass(noise(rng, n), 700, 2.0), decay_env(n, 0.001, 0.05))
    out = [0.0] * n
    mix_into(out, knock, 0, 1.0)
    mix_into(out, hollow, 0, 0.6)
    mix_into(out, click(rng, count(0.05), 2200, 0.008, 0.7), count(0.04), 0.3)
    return out


def barricade_done(rng):
    # the last plank in: two knocks and a low settling chord
    return sequence(0.8, [(0.0, thud(rng, 0.3, 170, 0.06), 1.0), (0.12, thud(rng, 0.3, 150, 0.06), 0.9),
                          (0.2, tone(392.0, 0.55, attack=0.01, tau=0.2, harmonics=(1.0, 0.4, 0.2)), 0.5),
                          (0.2, tone(587.3, 0.55, attack=0.01, tau=0.2, harmonics=(1.0, 0.3, 0.1)), 0.35)])


def ui_click(rng):
    return sequence(0.07, [(0.0, click(rng, count(0.06), 3200, 0.006, 0.2), 1.0)])


def ui_hover(rng):
    """A soft high tick for the pointer passing over a kit menu button."""
    del rng
    return sequence(0.06, [(0.0, tone(1320, 0.05, tau=0.012, harmonics=(1.0, 0.2)), 1.0)])


def ui_press(rng):
    return sequence(0.14, [(0.0, tone(880, 0.12, tau=0.035, harmonics=(1.0, 0.3)), 1.0),
                           (0.0, click(rng, count(0.03), 2600, 0.004, 0.2), 0.5)])


def ui_shop(rng):
    return sequence(0.4, [(0.0, tone(1318.5, 0.2, tau=0.06, harmonics=(1.0, 0.2, 0.1)), 0.8),
                          (0.08, tone(1975.5, 0.3, tau=0.1, harmonics=(1.0, 0.2, 0.1)), 1.0)])


def ui_map(rng):
    n = count(0.4)
    rustle = mul(bandpass(noise(rng, n), sweep(n, 1800, 3500), 1.5), adsr(n, 0.1, 0.25))
    return sequence(0.4, [(0.0, rustle, 0.5), (0.05, tone(523.25, 0.33, tau=0.12, harmonics=(1.0, 0.4)), 0.7)])


def ui_weapon_change(rng):
    return sequence(0.28, [(0.0, click(rng, count(0.1), 1900, 0.012), 0.8),
                           (0.1, click(rng, count(0.12), 2500, 0.015), 1.0)])


def ui_purchase(rng):
    # coins dropping into the till, then a bright rising pair: the weapon is yours
    coins = [(i * 0.045, click(rng, count(0.04), 5200 + 400 * (i % 3), 0.004, 0.2), 0.45) for i in range(5)]
    return sequence(0.6, coins + [(0.18, tone(1568.0, 0.22, tau=0.07, harmonics=(1.0, 0.3, 0.1)), 0.8),
                                  (0.28, tone(2093.0, 0.3, tau=0.1, harmonics=(1.0, 0.3, 0.1)), 1.0)])


def ui_denied(rng):
    # two low falling buzzes: not enough coins
    return sequence(0.42, [(0.0, tone(233.1, 0.16, "square", tau=0.06, harmonics=(1.0, 0.3)), 0.55),
                           (0.19, tone(185.0, 0.2, "square", tau=0.08, harmonics=(1.0, 0.3)), 0.6)])


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def bell_note(freq, dur):
    return tone(freq, dur, attack=0.006, tau=dur * 0.35, harmonics=(1.0, 0.45, 0.2, 0.08))


def level_complete(rng):
    notes = [60, 64, 67, 72, 76, 79, 84]  # C major, rising
    events = [(i * 0.11, bell_note(midi(m), 1.2), 0.6) for i, m in enumerate(notes)]
    chord = [0.0] * count(1.4)
    for m in (72, 76, 79):
        mix_into(chord, bell_note(midi(m), 1.4))
    events.append((0.8, chord, 0.5))
    events.append((0.0, tone(midi(48), 2.2, "sine", 0.01, 0.6), 0.7))
    return sequence(2.3, events)


def level_failed(rng):
    notes = [67, 63, 60, 55]  # C minor, falling
    events = [(i * 0.32, pad_note(midi(m), 0.9, "warm"), 0.7) for i, m in enumerate(notes)]
    chord = [0.0] * count(1.3)
    for m in (48, 51, 55):
        mix_into(chord, pad_note(midi(m), 1.3, "warm"))
    events.append((1.25, chord, 0.55))
    return sequence(2.6, events)


def pad_note(freq, dur, name="soft", detune=0.004, attack=0.02, release=0.4):
    n = count(dur)
    a = wt_osc(freq * (1 - detune), n, name)
    b = wt_osc(freq * (1 + detune), n, name, 0.37)
    return mul([x + y for x, y in zip(a, b)], adsr(n, attack, min(release, dur * 0.8)))


# ---------------------------------------------------------------- music loops

def kick(rng, gain=1.0):
    n = count(0.3)
    return scale(mul(osc(sweep(n, 150, 42, 3.0), "sine"), decay_env(n, 0.001, 0.09)), gain)


def snare(rng):
    n = count(0.22)
    body = mul(osc([185.0] * n, "sine"), decay_env(n, 0.001, 0.04))
    rattle = mul(bandpass(noise(rng, n), 1900, 0.7), decay_env(n, 0.001, 0.06))
    return [0.6 * b + r for b, r in zip(body, rattle)]


def hat(rng, tau=0.02):
    n = count(0.08)
    return mul(highpass(noise(rng, n), 6000), decay_env(n, 0.0005, tau))


def bass_note(freq, dur, cutoff=500):
    n = count(dur)
    x = wt_osc(freq, n, "bass")
    return mul(lowpass(x, cutoff), adsr(n, 0.006, min(0.05, dur * 0.4)))


def music_loop(rng, bpm, chords, bars_per_chord, drums, bass_pattern, pad_gain, pad_name, swell):
    beat = RATE * 60 // bpm  # whole samples per beat keeps the loop seamless
    beats = len(chords) * bars_per_chord * 4
    total = beat * beats
    pad = [0.0] * total
    bass = [0.0] * total
    perc = [0.0] * total
    chord_len = beat * 4 * bars_per_chord
    for c, (root, notes) in enumerate(chords):
        start = c * chord_len
        dur = chord_len / RATE + 0.6  # release rings into the next chord (wraps at the end)
        for m in notes:
            mix_into(pad, pad_note(midi(m), dur, pad_name, 0.005, swell, 0.7), start, 1.0, wrap=True)
        for step, length in bass_pattern:
            mix_into(bass, bass_note(midi(root), length * beat / RATE), start + int(step * beat), 1.0, wrap=True)
        # a second bar of bass per chord when the chord lasts longer
        for bar in range(1, bars_per_chord):
            for step, length in bass_pattern:
                at = start + bar * 4 * beat + int(step * beat)
                mix_into(bass, bass_note(midi(root), length * beat / RATE), at, 1.0, wrap=True)
    hits = {"k": kick(rng), "s": snare(rng), "h": hat(rng), "o": hat(rng, 0.08)}
    for b in range(beats // 4):
        for pattern, key, gain in drums:
            for step, ch in enumerate(pattern):
                if ch == "x":
                    at = b * 4 * beat + step * beat // (len(pattern) // 4)
                    mix_into(perc, hits[key], at, gain, wrap=True)
    pad = seamless_lowpass(pad, 1800)
    return [pad_gain * p + 0.8 * q + r for p, q, r in zip(pad, bass, perc)]


def seamless_lowpass(x, cutoff):
    # filter two passes of the loop and keep the second, so the state at the seam matches the start
    y = lowpass(x + x, cutoff)
    return y[len(x):]


def music_menu(rng):
    chords = [(38, [62, 65, 69]), (34, [62, 65, 70]), (41, [60, 65, 69]), (33, [61, 64, 69])]  # Dm Bb F A
    drums = [("x.......x.......", "k", 0.8), ("........x.......", "s", 0.25), ("..x...x...x...x.", "h", 0.25)]
    bass = [(0, 2.5), (2.5, 1.5)]
    return music_loop(rng, 90, chords, 1, drums, bass, 0.35, "warm", 0.6)


def music_level(rng):
    chords = [(33, [57, 60, 64]), (29, [57, 60, 65]), (26, [57, 62, 65]), (28, [56, 59, 64])]  # Am F Dm E
    drums = [("x.....x.x.......", "k", 1.0), ("....x.......x...", "s", 0.7),
             ("x.x.x.x.x.x.x.x.", "h", 0.3), ("..............x.", "o", 0.25)]
    bass = [(s * 0.5, 0.45) for s in range(8)]
    return music_loop(rng, 126, chords, 2, drums, bass, 0.3, "soft", 0.3)


# name -> (maker, seed, loop)
CLIPS = [
    ("pistol_shot", pistol_shot, 101, False),
    ("rifle_shot", rifle_shot, 102, False),
    ("launcher_shot", launcher_shot, 103, False),
    ("pistol_reload", pistol_reload, 104, False),
    ("rifle_reload", rifle_reload, 105, False),
    ("hmg_shot", hmg_shot, 207, False),
    ("sniper_shot", sniper_shot, 208, False),
    ("hmg_reload", hmg_reload, 209, False),
    ("sniper_reload", sniper_reload, 210, False),
    ("launcher_reload", launcher_reload, 106, False),
    ("empty_click", empty_click, 107, False),
    ("weapon_draw", weapon_draw, 108, False),
    ("footstep_1", lambda r: footstep(r, 0), 201, False),
    ("footstep_2", lambda r: footstep(r, 1), 202, False),
    ("footstep_3", lambda r: footstep(r, 2), 203, False),
    ("footstep_4", lambda r: footstep(r, 3), 204, False),
    ("player_hurt", player_hurt, 205, False),
    ("player_death", player_death, 206, False),
    ("zombie_groan_1", lambda r: zombie_groan(r, 0), 301, False),
    ("zombie_groan_2", lambda r: zombie_groan(r, 1), 302, False),
    ("zombie_attack_1", lambda r: zombie_attack(r, 0), 303, False),
    ("zombie_attack_2", lambda r: zombie_attack(r, 1), 304, False),
    ("zombie_hurt_1", lambda r: zombie_hurt(r, 0), 305, False),
    ("zombie_hurt_2", lambda r: zombie_hurt(r, 1), 306, False),
    ("zombie_death", zombie_death, 307, False),
    ("soldier_shot", soldier_shot, 308, False),
    ("soldier_death", soldier_death, 309, False),
    ("kit_zombie_groan", kit_zombie_groan, 314, True),
    ("kit_zombie_strike", kit_zombie_strike, 315, False),
    ("shooter_ai_shot", shooter_ai_shot, 316, False),
    ("shooter_ai_reload", shooter_ai_reload, 317, False),
    ("shooter_ai_hurt_1", lambda r: shooter_ai_hurt(r, 0), 318, False),
    ("shooter_ai_hurt_2", lambda r: shooter_ai_hurt(r, 1), 319, False),
    ("shooter_ai_death", shooter_ai_death, 320, False),
    ("impact_concrete", impact_concrete, 401, False),
    ("impact_metal", impact_metal, 402, False),
    ("impact_flesh", impact_flesh, 403, False),
    ("explosion", explosion, 404, False),
    ("door_slide", door_slide, 405, False),
    ("hit_marker", hit_marker, 406, False),
    ("knife_swing", knife_swing, 407, False),
    ("knife_hit", knife_hit, 408, False),
    ("item_pickup", item_pickup, 409, False),
    ("prop_break", prop_break, 410, False),
    ("throw_whoosh", throw_whoosh, 411, False),
    ("attractor_beep", attractor_beep, 412, False),
    ("barricade_board", barricade_board, 411, False),
    ("barricade_done", barricade_done, 412, False),
    ("dog_growl", dog_growl, 311, True),
    ("dog_bite", dog_bite, 312, False),
    ("dog_hurt", dog_hurt, 313, False),
    ("dog_death", dog_death, 314, False),
    ("ui_click", ui_click, 501, False),
    ("ui_press", ui_press, 502, False),
    ("ui_shop", ui_shop, 503, False),
    ("ui_map", ui_map, 504, False),
    ("ui_weapon_change", ui_weapon_change, 505, False),
    ("ui_purchase", ui_purchase, 506, False),
    ("ui_denied", ui_denied, 507, False),
    ("ui_hover", ui_hover, 508, False),
    ("level_complete", level_complete, 601, False),
    ("level_failed", level_failed, 602, False),
    ("music_menu", music_menu, 701, True),
    ("music_level", music_level, 702, True),
    ("turret_shot", turret_shot, 801, False),
    ("turret_explosion", turret_explosion, 802, False),
    ("helicopter_rotor", helicopter_rotor, 803, True),
]


# ---------------------------------------------------------------- output

def finish(x, loop):
    """Normalises to -1 dBFS; one-shots get short fades so they start and end on zero."""
    x = list(x)
    if not loop:
        fin = min(len(x) // 4, count(0.002))
        fout = min(len(x) // 4, count(0.015))
        for i in range(fin):
            x[i] *= i / fin
        for i in range(fout):
            x[len(x) - 1 - i] *= i / fout
    peak = max(abs(v) for v in x) or 1.0
    g = PEAK / peak
    return [max(-32767, min(32767, int(round(v * g * 32767)))) for v in x]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def generate(out_dir, only=None):
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for name, maker, seed, loop in CLIPS:
        if only and name not in only:
            continue
        rng = random.Random(seed)
        samples = finish(maker(rng), loop)
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, samples)
        written.append((name + ".wav", len(samples)))
    return written


def read_samples(path):
    with wave.open(path, "rb") as w:
        frames = w.readframes(w.getnframes())
        return w.getparams()[:3], struct.unpack("<%dh" % (len(frames) // 2), frames)


def check(out_dir):
    with tempfile.TemporaryDirectory() as tmp:
        generate(tmp)
        expected = sorted(f for f in os.listdir(tmp) if f.endswith(".wav"))
        present = sorted(f for f in os.listdir(out_dir) if f.endswith(".wav")) if os.path.isdir(out_dir) else []
        problems = []
        for f in sorted(set(present) - set(expected)):
            problems.append("%s: not made by this generator" % f)
        for f in expected:
            mine = os.path.join(out_dir, f)
            if not os.path.exists(mine):
                problems.append("%s: missing" % f)
                continue
            with open(mine, "rb") as a, open(os.path.join(tmp, f), "rb") as b:
                if a.read() == b.read():
                    continue
            # a last-bit rounding difference of another maths library is not a change of the sound
            pa, sa = read_samples(mine)
            pb, sb = read_samples(os.path.join(tmp, f))
            if pa != pb or len(sa) != len(sb) or any(abs(x - y) > 1 for x, y in zip(sa, sb)):
                problems.append("%s: differs from the generator's output" % f)
        for p in problems:
            print("gen_sounds: " + p, file=sys.stderr)
        if problems:
            print("gen_sounds: run python3 tools/gen_sounds.py and commit content/sounds/", file=sys.stderr)
            return 1
        print("gen_sounds: %d clips match" % len(expected))
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare the committed files with a fresh run")
    parser.add_argument("--out", default=OUT_DIR, help="output folder (default content/sounds)")
    parser.add_argument("names", nargs="*", help="only these clips (without .wav)")
    args = parser.parse_args()
    if args.check:
        return check(args.out)
    for f, n in generate(args.out, set(args.names)):
        print("%-24s %6.2f s" % (f, n / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main())

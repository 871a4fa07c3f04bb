"""Writes sound/clic.wav: a short, dry key click (16-bit mono PCM, 44100 Hz, 25 ms).

A click of a plastic key is a sharp transient with a little body: a burst of noise and two
damped partials, all dying within a few milliseconds. The noise is seeded, so the file is the
same on every run.
"""

import math
import os
import random
import struct
import wave

RATE = 44100
DURATION = 0.025
OUT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "sound",
                   "clic.wav")


def samples():
    rng = random.Random(1987)
    n = int(RATE * DURATION)
    previous = 0.0
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.0004)          # 0.4 ms: no pop, still crisp
        noise = rng.random() * 2 - 1
        previous = 0.55 * noise + 0.45 * previous   # soften the hiss a little
        value = (0.55 * previous * math.exp(-t / 0.0018)
                 + 0.45 * math.sin(2 * math.pi * 2300 * t) * math.exp(-t / 0.0035)
                 + 0.25 * math.sin(2 * math.pi * 5200 * t) * math.exp(-t / 0.0016))
        tail = min(1.0, (n - 1 - i) / (0.003 * RATE))   # fade the last 3 ms to silence
        yield attack * tail * value


def main():
    values = list(samples())
    peak = max(abs(v) for v in values)
    data = [round(v / peak * 0.8 * 32767) for v in values]   # peak at -2 dBFS
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with wave.open(OUT, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack(f"<{len(data)}h", *data))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes assets/wavs/nam_input_wav.wav: the reference signal the clone
converter plays through a model (24-bit mono 44100 Hz): a logarithmic sine
sweep from 20 Hz to 20 kHz at -6 dBFS with short fades, half a second long."""
import math
import struct
import sys
from pathlib import Path

RATE = 44100
SECONDS = 0.5
F0, F1 = 20.0, 20000.0
FADE = int(RATE * 0.01)


def samples():
    n = int(RATE * SECONDS)
    k = math.log(F1 / F0)
    for i in range(n):
        t = i / RATE
        phase = 2 * math.pi * F0 * SECONDS / k * (math.exp(t / SECONDS * k) - 1)
        gain = min(1.0, i / FADE, (n - 1 - i) / FADE) * 0.5
        yield int(round(math.sin(phase) * gain * 8388607))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else \
        Path(__file__).resolve().parents[2] / "assets" / "wavs" / "nam_input_wav.wav"
    data = b"".join(struct.pack("<i", s)[:3] for s in samples())
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 3, 3, 24)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + \
        b"data" + struct.pack("<I", len(data)) + data
    out.write_bytes(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the match sound (assets/sounds/match_success.wav): a short two-note
chime, 880 Hz then 1320 Hz, mono 16-bit at 22.05 kHz, soft attack and decay.
Run from the repository root."""
import math
import struct
import wave

RATE = 22050
frames = bytearray()
for freq, dur in ((880, 0.12), (1320, 0.18)):
    n = int(RATE * dur)
    for i in range(n):
        t = i / RATE
        env = min(1.0, i / (0.005 * RATE)) * math.exp(-5.0 * t)
        frames += struct.pack('<h', int(0.6 * 32767 * env * math.sin(2 * math.pi * freq * t)))
with wave.open('assets/sounds/match_success.wav', 'wb') as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(RATE)
    w.writeframes(bytes(frames))

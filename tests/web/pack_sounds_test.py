#!/usr/bin/env python3
"""The web build's sound packing: a packed file decodes, as SDL's IMA ADPCM decoder reads it, to
the sound it came from (every sample there, close to it, no more than a block of silence after),
its header gives the same length, and a file it cannot pack is left byte for byte."""
import math
import os
import pathlib
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "web"))
import pack_sounds  # noqa: E402


def pcm_wav(samples, rate=44100, channels=1):
    body = struct.pack(f"<{len(samples)}h", *samples)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * 2 * channels, 2 * channels, 16)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(body)) + body
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def chunks(data):
    found, at = {}, 12
    while at + 8 <= len(data):
        size = struct.unpack_from("<I", data, at + 4)[0]
        found[data[at:at + 4]] = data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    return found


def decode(data):
    """SDL's reading of a mono IMA ADPCM file: each block's header sample, then its nibbles, the low
    one of a byte first."""
    parts = chunks(data)
    tag, channels, rate, byte_rate, block, bits, _, per_block = struct.unpack("<HHIIHHHH", parts[b"fmt "])
    assert (tag, channels, bits) == (0x11, 1, 4) and per_block == (block - 4) * 2 + 1
    out = []
    body = parts[b"data"]
    assert len(body) % block == 0, "a short last block, which SDL drops"
    for start in range(0, len(body), block):
        sample, index, _ = struct.unpack_from("<hBB", body, start)
        out.append(sample)
        for byte in body[start + 4:start + block]:
            for code in (byte & 15, byte >> 4):
                step = pack_sounds.STEPS[index]
                delta = step >> 3
                delta += step if code & 4 else 0
                delta += step >> 1 if code & 2 else 0
                delta += step >> 2 if code & 1 else 0
                sample = max(-32768, min(32767, sample - delta if code & 8 else sample + delta))
                index = max(0, min(88, index + pack_sounds.INDEX_CHANGE[code & 7]))
                out.append(sample)
    return rate, byte_rate, out


class PackSoundsTest(unittest.TestCase):
    def test_packed_sounds_decode_to_what_they_were(self):
        rate = 44100
        def tone(count, amplitude, hertz, attack, decay):
            return [int(amplitude * min(1, i / attack) * math.exp(-decay * i / rate) *
                        math.sin(2 * math.pi * hertz * (1 + i / rate) * i / rate)) for i in range(count)]
        # Many blocks of a falling chirp, a short pluck (less than a block), a sharp loud onset.
        sounds = {"chirp": tone(rate, 20000, 300, 1, 3), "pluck": tone(400, 6000, 880, 40, 20),
                  "onset": tone(3000, 30000, 150, 8, 2)}
        with tempfile.TemporaryDirectory() as folder:
            for name, samples in sounds.items():
                (pathlib.Path(folder) / f"{name}.wav").write_bytes(pcm_wav(samples))
            pack_sounds.main([folder])
            for name, samples in sounds.items():
                with self.subTest(name):
                    packed = (pathlib.Path(folder) / f"{name}.wav").read_bytes()
                    self.assertLessEqual(len(packed), 0.27 * len(pcm_wav(samples)) + pack_sounds.BLOCK_BYTES + 80)
                    decoded_rate, byte_rate, decoded = decode(packed)
                    self.assertEqual(decoded_rate, rate)
                    self.assertGreaterEqual(len(decoded), len(samples))
                    self.assertLess(len(decoded), len(samples) + pack_sounds.SAMPLES_PER_BLOCK)
                    # The length the game reads from the header: the data's bytes over its byte rate.
                    seconds = len(chunks(packed)[b"data"]) / byte_rate
                    self.assertAlmostEqual(seconds, len(decoded) / rate, delta=0.002)
                    # Measured over what is played: the sound, then silence.
                    expected = samples + [0] * (len(decoded) - len(samples))
                    signal = sum(s * s for s in expected)
                    noise = sum((a - b) ** 2 for a, b in zip(expected, decoded))
                    self.assertGreater(10 * math.log10(signal / max(noise, 1)), 30, "decoded too far from the sound")

    def test_other_files_are_kept_as_they_are(self):
        others = {"stereo": pcm_wav([0, 100] * 400, channels=2), "text": b"not a sound at all"}
        with tempfile.TemporaryDirectory() as folder:
            for name, data in others.items():
                (pathlib.Path(folder) / f"{name}.wav").write_bytes(data)
            pack_sounds.main([folder])
            for name, data in others.items():
                self.assertEqual((pathlib.Path(folder) / f"{name}.wav").read_bytes(), data, name)


if __name__ == "__main__":
    unittest.main()

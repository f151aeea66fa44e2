#!/usr/bin/env python3
"""Rewrites every 16-bit mono PCM .wav under a folder as IMA ADPCM (4 bits a sample, a quarter of
the size; SDL's own WAV loader decodes it when the sound is loaded, so a frame costs the same).
Raw PCM is most of the web download and hardly compresses; any other .wav is left as it is, with
one line. Usage: pack_sounds.py FOLDER"""
import pathlib
import struct
import sys

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73,
         80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494,
         544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499,
         2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487,
         12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_CHANGE = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_BYTES = 256                           # a block: a 4-byte header, then two samples a byte
SAMPLES_PER_BLOCK = (BLOCK_BYTES - 4) * 2 + 1  # the header holds the first sample as it is
IMA_ADPCM = 0x11


def read_pcm(data):
    """(rate, samples) of a 16-bit mono PCM WAV, or None for any other file."""
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    fmt, samples, at = None, None, 12
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if chunk == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", data, at + 8)
        elif chunk == b"data":
            body = data[at + 8:at + 8 + size]
            samples = struct.unpack(f"<{len(body) // 2}h", body[:len(body) // 2 * 2])
        at += 8 + size + (size & 1)
    if fmt is None or samples is None or fmt[0] != 1 or fmt[1] != 1 or fmt[5] != 16:
        return None
    return fmt[2], samples


def encode_block(samples, index):
    """One block from its samples and the step index carried from the block before; returns the
    block's bytes and the index it ends on."""
    header = struct.pack("<hBB", samples[0], index, 0)
    predicted = samples[0]
    codes = []
    for sample in samples[1:]:
        step = STEPS[index]
        difference = sample - predicted
        code = 8 if difference < 0 else 0
        difference = abs(difference)
        delta = step >> 3
        for bit, part in ((4, step), (2, step >> 1), (1, step >> 2)):
            if difference >= part:
                code |= bit
                difference -= part
                delta += part
        predicted = max(-32768, min(32767, predicted - delta if code & 8 else predicted + delta))
        index = max(0, min(88, index + INDEX_CHANGE[code & 7]))
        codes.append(code)
    body = bytes(codes[i] | codes[i + 1] << 4 for i in range(0, len(codes), 2))  # the earlier sample low
    return header + body, index


def encode(rate, samples):
    blocks, index = [], 0
    # SDL drops a short last block, so it is filled with silence; the fact chunk keeps the length.
    padded = samples + (0,) * (-len(samples) % SAMPLES_PER_BLOCK)
    for start in range(0, len(padded), SAMPLES_PER_BLOCK):
        block, index = encode_block(padded[start:start + SAMPLES_PER_BLOCK], index)
        blocks.append(block)
    data = b"".join(blocks)
    fmt = struct.pack("<HHIIHHHH", IMA_ADPCM, 1, rate, rate * BLOCK_BYTES // SAMPLES_PER_BLOCK, BLOCK_BYTES, 4, 2,
                      SAMPLES_PER_BLOCK)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    chunks += b"fact" + struct.pack("<II", 4, len(samples))
    chunks += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def main(arguments):
    for path in sorted(pathlib.Path(arguments[0]).rglob("*.wav")):
        pcm = read_pcm(path.read_bytes())
        if pcm is None:
            print(f"pack_sounds: {path} is not 16-bit mono PCM; kept as it is")
            continue
        path.write_bytes(encode(*pcm))


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/env python3
"""Writes the game's fonts cut down to the characters the game can show: printable ASCII and
every other character in its source and text resources (the browser download stays small)."""
import pathlib
import subprocess
import sys

FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
TEXT_FOLDERS = ["puzzle", "shell", "ads", "services", "app", "resources"]
TEXT_SUFFIXES = {".cpp", ".h", ".json", ".txt", ".xml"}


def characters(source_root):
    found = {chr(code) for code in range(0x20, 0x7F)}
    for folder in TEXT_FOLDERS:
        for path in (source_root / folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found.update(ch for ch in path.read_text(encoding="utf-8", errors="ignore") if ord(ch) > 0x7F)
    return "".join(sorted(found))


def main():
    source_root, out_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out_dir.mkdir(parents=True, exist_ok=True)
    text = characters(source_root)
    for font in FONTS:
        subprocess.run(["pyftsubset", str(FONT_DIR / font), "--text=" + text, "--no-hinting",
                        "--layout-features=", "--output-file=" + str(out_dir / font)], check=True)


if __name__ == "__main__":
    main()

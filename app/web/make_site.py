#!/usr/bin/env python3
"""Writes the folder a static host serves from what the linker wrote (index.html, .js, .wasm,
.data): the game's files under names that carry the build's version (so a host may cache them for
good), the page that loads them, the service worker with the version and its list of files, the
manifest, the icons, and beside every file that compresses its .gz and .br copies.
Usage: make_site.py LINK_DIR ICON_DIR OUT_DIR [--build N]
The build number orders builds (a newer one is larger): by default the time of the source's last
commit, else the time now."""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import time

HERE = pathlib.Path(__file__).resolve().parent
GAME_FILES = ["index.js", "index.wasm", "index.data"]
COMPRESSED_SUFFIXES = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}


def source_build_number():
    try:
        text = subprocess.run(["git", "-C", str(HERE), "log", "-1", "--format=%ct"], capture_output=True, text=True,
                              check=True).stdout.strip()
        return int(text)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return int(time.time())


def fill(template, values):
    for key, value in values.items():
        placeholder = "@" + key + "@"
        if placeholder not in template:
            raise SystemExit(f"make_site: the template has no {placeholder}")
        template = template.replace(placeholder, value)
    return template


def precompress(folder):
    for path in sorted(folder.rglob("*")):
        if path.is_file() and path.suffix in COMPRESSED_SUFFIXES:
            data = path.read_bytes()
            path.with_name(path.name + ".gz").write_bytes(gzip.compress(data, 9, mtime=0))
            subprocess.run(["brotli", "--quality=11", "--force", "--output=" + str(path) + ".br", str(path)],
                           check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("link_dir", type=pathlib.Path)
    parser.add_argument("icon_dir", type=pathlib.Path)
    parser.add_argument("out_dir", type=pathlib.Path)
    parser.add_argument("--build", type=int, default=None)
    args = parser.parse_args()
    build = args.build if args.build is not None else source_build_number()

    page = (args.link_dir / "index.html").read_text(encoding="utf-8")
    digest = hashlib.sha256(str(build).encode() + page.encode())
    for name in GAME_FILES:
        digest.update((args.link_dir / name).read_bytes())
    version = digest.hexdigest()[:12]
    versioned = {name: name.replace("index.", f"index.{version}.", 1) for name in GAME_FILES}

    shutil.rmtree(args.out_dir, ignore_errors=True)
    (args.out_dir / "icons").mkdir(parents=True)
    for name, target in versioned.items():
        shutil.copyfile(args.link_dir / name, args.out_dir / target)
    icons = sorted(path.name for path in args.icon_dir.glob("*.png"))
    for icon in icons:
        shutil.copyfile(args.icon_dir / icon, args.out_dir / "icons" / icon)

    # The page loads the game's script itself, once it has seen that the browser can run it.
    script_tag = '<script async type="text/javascript" src="index.js"></script>'
    if script_tag not in page:
        raise SystemExit("make_site: the linked page does not load index.js as expected")
    page = fill(page.replace(script_tag, ""), {"TINTROVE_VERSION": version, "TINTROVE_BUILD": str(build)})
    (args.out_dir / "index.html").write_text(page, encoding="utf-8")
    # The start page is cached as "./", the address the manifest starts at.
    files = ["./", "manifest.webmanifest"] + list(versioned.values()) + [f"icons/{icon}" for icon in icons]
    worker = fill((HERE / "service_worker.js").read_text(encoding="utf-8"),
                  {"TINTROVE_VERSION": version, "TINTROVE_FILES": json.dumps(files)})
    (args.out_dir / "sw.js").write_text(worker, encoding="utf-8")
    shutil.copyfile(HERE / "manifest.webmanifest", args.out_dir / "manifest.webmanifest")
    precompress(args.out_dir)
    print(f"make_site: build {build}, version {version}, {len(files)} files cached by the worker")


if __name__ == "__main__":
    main()

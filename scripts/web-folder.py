#!/usr/bin/env python3
"""Lays out build-web/: the page, the code, the assets, asset-index.json and files.json.

asset-index.json is what the game reads before its first frame (engine/backend/web/asset_index.h):
the JSON tables whole, each PNG's head (up to its first image data chunk: size and transparency),
the sound clips' names and the folder links. The page's head gets the per-language lists of the
first frame's pictures, which it fetches while the code still loads. files.json lists every
file with its size and content hash, and a version made of them all, for the service worker's
versioned cache.
"""
import argparse
import base64
import hashlib
import json
import os
import shutil
import sys

CODE_FILES = ("tumblorax.js", "tumblorax.wasm")


def png_head(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"web-folder: {path} is not a PNG")
    at = 8
    while at + 8 <= len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        if kind == b"IDAT":
            return data[:at + 8]
        at += 12 + length
    sys.exit(f"web-folder: {path} has no image data")


def copy_tree(source, target, index):
    """Copies files (not links) and records links and what the index needs."""
    for folder, dirs, files in os.walk(source):
        rel_folder = os.path.relpath(folder, source)
        for name in sorted(dirs):
            full = os.path.join(folder, name)
            if os.path.islink(full):
                rel = os.path.normpath(os.path.join(rel_folder, name))
                index["links"].append([rel, os.readlink(full)])
        dirs[:] = [d for d in dirs if not os.path.islink(os.path.join(folder, d))]
        for name in sorted(files):
            full = os.path.join(folder, name)
            if name.startswith(".") or os.path.islink(full):
                continue
            rel = os.path.normpath(os.path.join(rel_folder, name)).replace(os.sep, "/")
            os.makedirs(os.path.join(target, os.path.dirname(rel)), exist_ok=True)
            shutil.copyfile(full, os.path.join(target, rel))
            if name.endswith(".png"):
                index["heads"].append([rel, base64.b64encode(png_head(full)).decode()])
            elif name.endswith(".json"):
                with open(full, encoding="utf-8") as f:
                    index["texts"].append([rel, f.read()])
            elif name.endswith(".wav"):
                index["clips"].append([rel, ""])


def write_first_pictures(first, page):
    """Writes the per-language lists of first-frame pictures into the page's head, which
    fetches them from the start."""
    lists = {}
    if first:
        for lang in sorted(os.listdir(first)):
            with open(os.path.join(first, lang), encoding="utf-8") as f:
                lists[lang] = [line.strip() for line in f if line.strip()]
    if not os.path.isfile(page):
        return
    with open(page, encoding="utf-8") as f:
        html = f.read()
    marker = "{/*first-pictures*/}"
    if marker not in html:
        sys.exit(f"web-folder: {page} has no {marker} to fill in")
    with open(page, "w", encoding="utf-8") as f:
        f.write(html.replace(marker, json.dumps(lists, ensure_ascii=False, separators=(",", ":"))))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--code", required=True)
    parser.add_argument("--first", help="folder of per-language lists of first-frame pictures")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    for name in CODE_FILES:
        shutil.copyfile(os.path.join(args.code, name), os.path.join(args.out, name))
    if os.path.isdir(args.page):
        shutil.copytree(args.page, args.out, dirs_exist_ok=True)
    else:
        print(f"web-folder: no page folder {args.page}; the build has no index.html", file=sys.stderr)

    index = {"texts": [], "heads": [], "clips": [], "links": []}
    copy_tree(args.assets, args.out, index)
    with open(os.path.join(args.out, "asset-index.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, ensure_ascii=False, separators=(",", ":"))
    write_first_pictures(args.first, os.path.join(args.out, "index.html"))

    listing = []
    for folder, _, files in os.walk(args.out):
        for name in files:
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, args.out).replace(os.sep, "/")
            if rel == "files.json":
                continue
            with open(full, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()[:16]
            listing.append({"path": rel, "size": os.path.getsize(full), "hash": digest})
    listing.sort(key=lambda e: e["path"])
    version = hashlib.sha256(
        "".join(f'{e["path"]}:{e["hash"]};' for e in listing).encode()).hexdigest()[:16]
    with open(os.path.join(args.out, "files.json"), "w", encoding="utf-8") as f:
        json.dump({"version": version, "files": listing}, f, indent=1)


if __name__ == "__main__":
    main()

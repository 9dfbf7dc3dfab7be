#!/usr/bin/env python3
"""Lays out build-web/: the page, the code, the assets, asset-index.txt and files.json.

asset-index.txt is what the game reads before its first frame, in place (engine/assets/
asset_catalog.h): the JSON tables whole, each PNG's size, the sound clips' names and the folder
links. The page's head gets the per-language lists of the
first frame's pictures, which it fetches while the code still loads. files.json lists every
file with its size and content hash, and a version made of them all, for the service worker's
versioned cache.
"""
import argparse
import hashlib
import json
import os
import shutil
import sys

CODE_FILES = ("tumblorax.js", "tumblorax.wasm")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit(f"web-folder: {path} is not a PNG")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def index_line(*fields):
    if any("\t" in f or "\n" in f for f in fields):
        sys.exit(f"web-folder: {fields[-1]!r} cannot be listed (a tab or line break in its name)")
    return ("\t".join(fields) + "\n").encode()


def copy_tree(source, target, index):
    """Copies files (not links) and appends to the index what the game reads of them."""
    for folder, dirs, files in os.walk(source):
        rel_folder = os.path.relpath(folder, source)
        for name in sorted(dirs):
            full = os.path.join(folder, name)
            if os.path.islink(full):
                rel = os.path.normpath(os.path.join(rel_folder, name))
                index.append(index_line("link", rel.replace(os.sep, "/"), os.readlink(full)))
        dirs[:] = [d for d in dirs if not os.path.islink(os.path.join(folder, d))]
        for name in sorted(files):
            full = os.path.join(folder, name)
            if name.startswith(".") or os.path.islink(full):
                continue
            rel = os.path.normpath(os.path.join(rel_folder, name)).replace(os.sep, "/")
            os.makedirs(os.path.join(target, os.path.dirname(rel)), exist_ok=True)
            shutil.copyfile(full, os.path.join(target, rel))
            if name.endswith(".png"):
                width, height = png_size(full)
                index.append(index_line("picture", str(width), str(height), rel))
            elif name.endswith(".json"):
                with open(full, "rb") as f:
                    text = f.read()
                index.append(index_line("text", str(len(text)), rel) + text + b"\n")
            elif name.endswith(".wav"):
                index.append(index_line("clip", rel))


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

    index = [b"tumblorax asset index 1\n"]
    copy_tree(args.assets, args.out, index)
    with open(os.path.join(args.out, "asset-index.txt"), "wb") as f:
        f.write(b"".join(index))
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

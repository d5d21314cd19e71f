#!/usr/bin/env python3
"""Packs the asset folder's data files into a few packs the game reads whole, once.

Usage: pack_content.py ASSET_DIR OUT_DIR

Each room's own content (resources/Items/RoomN/, the folders in resources/Rooms/RoomN/ and
resources/BGCompressed/RoomN.json) goes into roomN.pack, every other .json file into
shared.pack (the room scene reads every room's anchors, so those are shared). A file is packed as it is, byte for byte: the game parses it as it would parse the
loose file, so a mistake in it is reported the same way, naming the file. OUT_DIR/index.txt
names the pack of every packed file (engine/core/content_packs.h gives the formats). The packs
are written anew only when their content changed (the index every time: the build goes by its
date), each through a temporary file and a rename, so a game running meanwhile reads either the
old pack or the new one whole.

A picture file written the ordinary way is packed read ahead instead (packed_picture.py), as
"<path>#picture", the index naming its pack under the file's own path: the game makes the
picture from it without parsing JSON, and reads any other use of the file from the loose file.
"""

import os
import re
import sys

from packed_picture import packed_picture

HEADER = b"tidynest pack 1\n"
ROOM_OWN = [re.compile(r"^resources/Items/Room(\d+)/"), re.compile(r"^resources/Rooms/Room(\d+)/[^/]+/"),
            re.compile(r"^resources/BGCompressed/Room(\d+)\.json$")]


def pack_of(path):
    for pattern in ROOM_OWN:
        m = pattern.match(path)
        if m:
            return f"room{int(m.group(1))}.pack"
    return "shared.pack"


def data_files(asset_dir):
    found = []
    for folder, dirs, files in os.walk(asset_dir):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, asset_dir).replace(os.sep, "/")
            if "\t" in rel or "\n" in rel:
                sys.exit(f"pack_content: {rel}: a tab or a line break in a file name")
            found.append(rel)
    return sorted(found)


def write_if_changed(path, data, always=False):
    try:
        if always:
            raise OSError
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    temp = path + ".tmp"
    with open(temp, "wb") as f:
        f.write(data)
    os.replace(temp, path)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    asset_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    packs = {}
    index = []  # (path, pack)
    for rel in data_files(asset_dir):
        with open(os.path.join(asset_dir, rel), "rb") as f:
            data = f.read()
        form = packed_picture(data) if rel.startswith("resources/") else None
        name = pack_of(rel)
        packs.setdefault(name, []).append((rel, data) if form is None else (rel + "#picture", form))
        index.append((rel, name))
    for name, files in packs.items():
        listing = b"".join(f"{rel}\t{len(data)}\n".encode() for rel, data in files)
        write_if_changed(os.path.join(out_dir, name),
                         HEADER + listing + b"\n" + b"".join(data for _, data in files))
    for stale in os.listdir(out_dir):
        if stale.endswith(".pack") and stale not in packs:
            os.remove(os.path.join(out_dir, stale))
    write_if_changed(os.path.join(out_dir, "index.txt"),
                     "".join(f"{name}\t{rel}\n" for rel, name in sorted(index)).encode(), always=True)


if __name__ == "__main__":
    main()

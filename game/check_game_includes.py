#!/usr/bin/env python3
"""Checks that the game's includes run one way.

Folders: a folder of game/ includes only the folders it stands on (declared in
game/CMakeLists.txt as "folder=below,below"), never one above it; the files at game/ itself
(the set-up) may include any folder.
Files: no two files include each other, directly or round a longer loop, where a file is a
header with its source ("room/item.h" and "room/item.cpp" are one).

Usage: check_game_includes.py GAME_DIR state= audio=state ui=audio,ads ...
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([^"]+)"', re.MULTILINE)


def folder_of(unit):
    """The top folder of a unit ("ui/screens/map_scene" -> "ui"), "" for the set-up."""
    return unit.split("/")[0] if "/" in unit else ""


def read_units(game_dir):
    units = {}
    for root, _, files in os.walk(game_dir):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            unit = os.path.splitext(os.path.relpath(path, game_dir))[0].replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                included = {os.path.splitext(h)[0] for h in INCLUDE.findall(f.read())}
            units.setdefault(unit, {})[os.path.relpath(path, game_dir)] = included
    return units


def parse_layers(entries):
    allowed = {}
    for entry in entries:
        folder, _, below = entry.partition("=")
        allowed[folder] = set(filter(None, below.split(",")))
    # What a folder stands on, it stands on through the folders below it too.
    changed = True
    while changed:
        changed = False
        for folder, below in allowed.items():
            more = set().union(*(allowed.get(b, set()) for b in below)) - below
            if more:
                below |= more
                changed = True
    return allowed


def folder_faults(units, allowed):
    faults = []
    for unit, files in sorted(units.items()):
        here = folder_of(unit)
        if here == "":
            continue
        if here not in allowed:
            faults.append(f"game/{here}/ is not declared in the game's folder layers")
            continue
        for path, included in sorted(files.items()):
            for other in sorted(included):
                there = folder_of(other)
                if there != here and there not in allowed[here]:
                    faults.append(f"game/{path} includes \"game/{other}.h\": {here}/ does not "
                                  f"stand on {there or 'the set-up'}/")
    return faults


def loops(units):
    """Every loop of files, each as the list of units round it (Tarjan's components)."""
    edges = {u: sorted(set().union(*files.values()) - {u}) for u, files in units.items()}
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(u):
        index[u] = low[u] = len(index)
        stack.append(u)
        on_stack.add(u)
        for v in edges[u]:
            if v not in units:
                continue
            if v not in index:
                visit(v)
                low[u] = min(low[u], low[v])
            elif v in on_stack:
                low[u] = min(low[u], index[v])
        if low[u] == index[u]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == u:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for u in sorted(units):
        if u not in index:
            visit(u)
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game_dir")
    parser.add_argument("layers", nargs="+", help="folder=the folders it stands on, by commas")
    args = parser.parse_args()
    units = read_units(args.game_dir)
    faults = folder_faults(units, parse_layers(args.layers))
    for loop in loops(units):
        faults.append("these files include each other: " + ", ".join(f"game/{u}" for u in loop))
    if faults:
        print("The game's includes do not run one way:")
        for f in faults:
            print("  " + f)
        return 1
    print(f"the game's includes run one way ({len(units)} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

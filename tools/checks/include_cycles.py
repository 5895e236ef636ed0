#!/usr/bin/env python3
"""Finds include circles between the top folders of src/.

Every quoted include of a file under src/ is an edge from the including file's top folder to the
included file's top folder (src/game/item/Coin.h is in "game"; the files directly in src/, the
controller and the four levels, form "."; the program's entry main.cpp is "main"). A circle between
folders means two layers know each other; the layering in docs/architecture.md allows none.
Sub-folders of one top folder (game/item and game/bullets, platform/sdl and platform/headless) are
parts of one layer and may use each other. Prints each circle
found with one include that makes each of its edges, and exits 1; exits 0 when there is none.

usage: include_cycles.py [SRC_DIR]
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    parts = path.split(os.sep)
    if len(parts) == 1:
        return "main" if parts[0] == "main.cpp" else "."
    return parts[0]


def edges(src):
    out = defaultdict(dict)  # from folder -> to folder -> example "file -> include"
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src)
            here = folder_of(rel)
            with open(full, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    if not os.path.exists(os.path.join(src, target)):
                        continue  # a system or third-party header
                    there = folder_of(target)
                    if there != here and there not in out[here]:
                        out[here][there] = f"{rel} includes {target}"
    return out


def cycles(graph):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                found.append(sorted(comp))

    for v in list(graph):
        if v not in index:
            visit(v)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    graph = edges(src)
    bad = cycles(graph)
    for comp in bad:
        print("include circle between folders: " + ", ".join(comp))
        members = set(comp)
        for a in comp:
            for b, why in sorted(graph[a].items()):
                if b in members:
                    print(f"  {a} -> {b}: {why}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Holds the includes between the folders of src/ to the include table of docs/architecture.md.

Every quoted include of a file under src/ is an edge from the including file's folder to the
included file's folder: the top folder of src/ (src/game/item/Coin.h is in "game"), except that
platform/services counts apart from the rest of platform/ (the SDL and headless layers, one
library); main.cpp is "main". Includes within a folder and its sub-folders are free.

Fails (exit 1) on an edge the table does not list, naming one include that makes it, and on an
include circle between folders (a circle means two layers know each other). A listed edge that no
include makes any more is reported as a note only, so removing code never breaks the check.

usage: include_cycles.py [SRC_DIR] [--table ARCHITECTURE_MD]
       (the table defaults to docs/architecture.md beside SRC_DIR; --no-table checks circles only)
"""
import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
TABLE_HEADING = "### Include table"
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|(.*)\|\s*$")


def folder_of(path):
    parts = path.split("/")
    if len(parts) == 1:
        return "main" if parts[0] == "main.cpp" else "."
    if parts[0] == "platform" and len(parts) > 2 and parts[1] == "services":
        return "platform/services"
    return parts[0]


def edges(src):
    out = defaultdict(dict)  # from folder -> to folder -> example "file includes target"
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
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


def read_table(path):
    """The rows under the include-table heading: folder -> set of folders it may include."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        at = lines.index(TABLE_HEADING)
    except ValueError:
        raise SystemExit(f"{path}: no '{TABLE_HEADING}' section")
    table = {}
    for line in lines[at + 1:]:
        if line.startswith("#"):
            break
        m = ROW.match(line)
        if not m:
            continue
        allowed = set(re.findall(r"`([^`]+)`", m.group(2)))
        if m.group(1) in table:
            raise SystemExit(f"{path}: folder {m.group(1)} has two rows in the include table")
        table[m.group(1)] = allowed
    if not table:
        raise SystemExit(f"{path}: the include table has no rows")
    return table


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


def outside(graph, table):
    """Edges no row allows, each with the include that makes it."""
    bad = []
    for a in sorted(graph):
        for b, why in sorted(graph[a].items()):
            if a not in table:
                bad.append(f"folder {a} has no row in the include table: {why}")
            elif b not in table[a]:
                bad.append(f"{a} -> {b} is not in the include table: {why}")
    return bad


def main(argv):
    parser = argparse.ArgumentParser(description="Holds src/'s includes between folders to the include table.")
    parser.add_argument("src", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src"))
    parser.add_argument("--table", help="the Markdown file with the include table (default: docs/architecture.md beside SRC)")
    parser.add_argument("--no-table", action="store_true", help="check include circles only")
    args = parser.parse_args(argv)
    src = args.src
    table_path = None if args.no_table else (args.table or os.path.join(src, "..", "docs", "architecture.md"))
    graph = edges(src)
    failed = False
    for comp in cycles(graph):
        failed = True
        print("include circle between folders: " + ", ".join(comp))
        members = set(comp)
        for a in comp:
            for b, why in sorted(graph[a].items()):
                if b in members:
                    print(f"  {a} -> {b}: {why}")
    if table_path:
        table = read_table(table_path)
        for line in outside(graph, table):
            failed = True
            print(line)
        for a in sorted(table):
            for b in sorted(table[a] - set(graph.get(a, {}))):
                print(f"note: {a} -> {b} is listed but no include makes it")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

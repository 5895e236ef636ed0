#!/usr/bin/env python3
"""Turns assets/levels/placement-tables.json into the C++ the game's levels are made from.

The file is the only copy of the levels' settings and placement tables: the build writes
  --cpp    the levels' data (levelTables(), declared in src/levels/LevelTables.h)
  --names  the level names in the file's order, the order of play (src/data/LevelNames.h)
  --classes one class a level, named as the level (Desert, City, ...), and their list in that order
Anything malformed stops the build with a message naming the file, the level and the row.
The output depends on the file's contents only (no paths, no dates), so builds are reproducible.

usage: gen_level_tables.py TABLES_JSON --backgrounds SRC/game/backgrounds --cpp OUT.cpp --names OUT.inc
                           --classes OUT.h
"""
import argparse
import json
import math
import os
import re
import sys

NAME = re.compile(r"^[A-Z][A-Za-z0-9]*$")

# Each table, the keys of its rows beyond n, class, x and y, and whether they may be null.
TABLES = {
    "enemyPos": [],
    "itemPos": [],
    "specialItemPos": [("coins", True)],
    "trapPos": [("flames", False), ("width", False), ("height", False)],
    "accessoriesPos": [],
}
SETTINGS = ["levelName", "mapWidth", "mapHeight", "background", "music", "bgSndVol", "bgSndOffset",
            "firstLevel", "numCoinsToGetKey", "doorStart", "doorReturn"]


class TableError(Exception):
    pass


def no_duplicates(pairs):
    out = {}
    for k, v in pairs:
        if k in out:
            raise TableError("the key '%s' appears twice in one object" % k)
        out[k] = v
    return out


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def is_whole(v):
    return is_number(v) and float(v).is_integer()


def number(where, key, v, minimum=None):
    if not is_number(v):
        raise TableError("%s: '%s' must be a number, not %s" % (where, key, json.dumps(v)))
    if minimum is not None and v < minimum:
        raise TableError("%s: '%s' must be at least %s, not %s" % (where, key, minimum, json.dumps(v)))
    return v


def point(where, key, v):
    if not (isinstance(v, list) and len(v) == 2 and all(is_number(c) for c in v)):
        raise TableError("%s: '%s' must be a point [x, y], not %s" % (where, key, json.dumps(v)))
    return v


def exact_keys(where, obj, required, optional=()):
    if not isinstance(obj, dict):
        raise TableError("%s: must be an object, not %s" % (where, json.dumps(obj)))
    missing = [k for k in required if k not in obj]
    if missing:
        raise TableError("%s: '%s' is missing" % (where, missing[0]))
    extra = [k for k in obj if k not in required and k not in optional]
    if extra:
        raise TableError("%s: '%s' is not a key it may have" % (where, extra[0]))


def check_settings(level, s, backgrounds):
    where = "%s.settings" % level
    exact_keys(where, s, SETTINGS)
    if s["levelName"] != level:
        raise TableError("%s: 'levelName' is %s, the level is %s" % (where, json.dumps(s["levelName"]), level))
    number(where, "mapWidth", s["mapWidth"], 1)
    number(where, "mapHeight", s["mapHeight"], 1)
    bg = s["background"]
    if not (isinstance(bg, str) and NAME.match(bg)):
        raise TableError("%s: 'background' must be a class name, not %s" % (where, json.dumps(bg)))
    if not os.path.isfile(os.path.join(backgrounds, bg + ".h")):
        raise TableError("%s: the background %s has no header %s.h in %s" % (where, bg, bg, backgrounds))
    for key in ("music", "firstLevel"):
        if not isinstance(s[key], bool):
            raise TableError("%s: '%s' must be true or false, not %s" % (where, key, json.dumps(s[key])))
    if s["music"]:
        number(where, "bgSndVol", s["bgSndVol"], 0)
        if s["bgSndVol"] > 1:
            raise TableError("%s: 'bgSndVol' must be at most 1, not %s" % (where, json.dumps(s["bgSndVol"])))
        number(where, "bgSndOffset", s["bgSndOffset"], 0)
    else:
        for key in ("bgSndVol", "bgSndOffset"):
            if s[key] is not None:
                raise TableError("%s: '%s' must be null for a level without music" % (where, key))
    if not (is_whole(s["numCoinsToGetKey"]) and s["numCoinsToGetKey"] >= 1):
        raise TableError("%s: 'numCoinsToGetKey' must be a whole number from 1, not %s"
                         % (where, json.dumps(s["numCoinsToGetKey"])))
    point(where, "doorStart", s["doorStart"])
    point(where, "doorReturn", s["doorReturn"])


def check_rows(level, table, rows):
    extra = TABLES[table]
    if not isinstance(rows, list):
        raise TableError("%s.%s: must be a list of rows" % (level, table))
    for i, row in enumerate(rows, 1):
        where = "%s.%s row %d" % (level, table, i)
        exact_keys(where, row, ["n", "class", "x", "y"] + [k for k, _ in extra])
        if row["n"] != i or isinstance(row["n"], bool):
            raise TableError("%s: 'n' is %s; rows are numbered from 1 in order" % (where, json.dumps(row["n"])))
        if not (isinstance(row["class"], str) and NAME.match(row["class"])):
            raise TableError("%s: 'class' must be a class name, not %s" % (where, json.dumps(row["class"])))
        number(where, "x", row["x"])
        number(where, "y", row["y"])
        for key, nullable in extra:
            if row[key] is None and nullable:
                continue
            if key == "coins" and not (is_whole(row[key]) and row[key] >= 0):
                raise TableError("%s: 'coins' must be a whole number from 0 or null, not %s"
                                 % (where, json.dumps(row[key])))
            number(where, key, row[key], 0)


def load(path, backgrounds):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f, object_pairs_hook=no_duplicates)
    except OSError as e:
        raise TableError("cannot be read: %s" % e.strerror)
    except json.JSONDecodeError as e:
        raise TableError("line %d column %d: %s" % (e.lineno, e.colno, e.msg))
    except UnicodeDecodeError:
        raise TableError("is not UTF-8 text")
    if not isinstance(data, dict) or not data:
        raise TableError("must be an object with one entry per level")
    for level, body in data.items():
        if not NAME.match(level):
            raise TableError("'%s' is not a level name (a capital, then letters and digits)" % level)
        exact_keys(level, body, ["settings"], list(TABLES))
        check_settings(level, body["settings"], backgrounds)
        for table in TABLES:
            check_rows(level, table, body.get(table, []))
    return data


def cpp_number(v):
    # repr gives the shortest text that reads back as the same double.
    return str(int(v)) if is_whole(v) and abs(v) < 2 ** 53 else repr(float(v))


def cpp_string(s):
    return json.dumps(s)  # a class or level name: letters and digits only


def cpp_rows(table, rows):
    out = []
    for row in rows:
        args = []
        for key, _ in TABLES[table]:
            if row[key] is not None:
                args.append(cpp_number(row[key]))
        out.append("            {%s, %s, %s, {%s}},\n"
                   % (cpp_string(row["class"]), cpp_number(row["x"]), cpp_number(row["y"]), ", ".join(args)))
    return "".join(out)


def write_cpp(data):
    heads = sorted({body["settings"]["background"] for body in data.values()})
    out = ["// Made by tools/levels/gen_level_tables.py from assets/levels/placement-tables.json: edit that file.\n",
           '#include "levels/LevelTables.h"\n\n']
    out += ['#include "game/backgrounds/%s.h"\n' % h for h in heads]
    out.append("\nnamespace {\n")
    for h in heads:
        out.append("std::shared_ptr<Background> make%s(double mapWidth) { return std::make_shared<%s>(mapWidth); }\n"
                   % (h, h))
    out.append("}  // namespace\n\n")
    out.append("const std::vector<LevelTables>& levelTables() {\n")
    out.append("    // clang-format off\n")
    out.append("    static const std::vector<LevelTables> all = {\n")
    for level, body in data.items():
        s = body["settings"]
        music = ("LevelTables::Music{%s, %s, %s}" % (cpp_string("music_" + level.lower()), cpp_number(s["bgSndVol"]),
                                                     cpp_number(s["bgSndOffset"]))
                 if s["music"] else "std::nullopt")
        out.append("        {%s, %s, %s, make%s, %s,\n" % (cpp_string(level), cpp_number(s["mapWidth"]),
                                                           cpp_number(s["mapHeight"]), s["background"], music))
        out.append("         %s, %s, {%s, %s}, {%s, %s},\n"
                   % ("true" if s["firstLevel"] else "false", cpp_number(s["numCoinsToGetKey"]),
                      cpp_number(s["doorStart"][0]), cpp_number(s["doorStart"][1]),
                      cpp_number(s["doorReturn"][0]), cpp_number(s["doorReturn"][1])))
        for table in TABLES:
            out.append("         {  // %s\n%s         },\n" % (table, cpp_rows(table, body.get(table, []))))
        out.append("        },\n")
    out.append("    };\n")
    out.append("    // clang-format on\n")
    out.append("    return all;\n}\n")
    return "".join(out)


def write_names(data):
    return ("// Made by tools/levels/gen_level_tables.py from assets/levels/placement-tables.json: edit that file.\n"
            + "".join("%s,\n" % cpp_string(level) for level in data))


def write_classes(data):
    out = ["// Made by tools/levels/gen_level_tables.py from assets/levels/placement-tables.json: edit that file.\n",
           "// Each level is a class of its own, named as the level: a TableLevel of its own entry of the tables.\n",
           "#pragma once\n",
           '#include "levels/TableLevel.h"\n']
    for index, level in enumerate(data):
        out.append("\nclass %s final : public TableLevel {\npublic:\n" % level)
        out.append("    static constexpr int INDEX = %d;  // its place in the order of play\n" % index)
        out.append("    explicit %s(LevelHost* game = nullptr) : TableLevel(levelTables()[INDEX], game) {}\n};\n" % level)
    out.append("\n// Calls X(Class) for every level class, in the order of play.\n")
    out.append("#define TEZRIN_LEVEL_CLASSES(X) %s\n" % " ".join("X(%s)" % level for level in data))
    return "".join(out)


def write(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def write_if_changed(path, text):
    # An unchanged file keeps its time, so nothing that includes it builds again.
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    write(path, text)


def main(argv=None):
    ap = argparse.ArgumentParser(description="Make the levels' C++ data from their placement tables")
    ap.add_argument("tables")
    ap.add_argument("--backgrounds", required=True, help="the folder of the background classes' headers")
    ap.add_argument("--cpp", help="where to write the levels' data")
    ap.add_argument("--names", help="where to write the list of level names")
    ap.add_argument("--classes", help="where to write the level classes")
    args = ap.parse_args(argv)
    try:
        data = load(args.tables, args.backgrounds)
    except TableError as e:
        print("%s: %s" % (args.tables, e), file=sys.stderr)
        return 1
    if args.cpp:
        write(args.cpp, write_cpp(data))
    if args.names:
        write_if_changed(args.names, write_names(data))
    if args.classes:
        write_if_changed(args.classes, write_classes(data))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Builds game charts (assets/JSON/<name>.json) from compact melody sources.

Usage:
  chartgen.py [--out-dir DIR] SOURCE...     write DIR/<source stem>.json (default: assets/JSON)
  chartgen.py --check [--out-dir DIR] SOURCE...
                                            exit 1 if any committed chart differs from its source

Source notation (one file per song, '#' starts a comment):

  name: Ode to Joy          song name in the chart header
  slow: 100,5               Star tempo "bpm,ppq" (120 plays the chart at its written pace)
  fast: 140,8               Crown tempo "bpm,ppq"

  then the body, tokens separated by white space, read left to right on the board's grid of rows (a
  row is a quarter of a chart second; at 120 BPM four rows pass each second):

  E5 E5+C4 G4~2             a tile: its notes joined by '+', '~L' makes it L rows high (default 1;
                            2 or more is a hold tile)
  d:E5+C4                   a pair of tiles in one row (the notes are shared out between the two)
  w:C4+E4+G4~2              one wide tile over two columns
  G4+B4@1~2                 '@R' sounds that note R rows after the tile's start (R below its height)
  .  .~2                    a rest of one (or L) rows with no tile
  *                         a marker: the tier rises once the next tile's row is cleared
  x  x~2                    a silent tile

Notes are scientific pitch names, a letter A-G, an optional '#' or 'b' and an octave 1 to 9: the chart
reserves names ending in "0" for its tile keys and names ending in "-1" for markers.
"""

import argparse
import decimal
import json
import pathlib
import re
import sys

TILE_KEY = {"single": "E0", "hold": "C0", "double": "D0", "wide": "F0"}
MARKER_NAME = "C-1"
ROW_SECONDS = decimal.Decimal("0.25")
PITCH = re.compile(r"[A-G][#b]?[1-9]")
TEMPO = re.compile(r"[0-9]+,[0-9]+")
NOTE = re.compile(r"(?P<pitch>[^@]+)(?:@(?P<offset>[0-9]+(?:\.[0-9]+)?))?")


class SourceError(Exception):
    pass


def number_text(value):
    """Plain decimal text for a JSON number, with no exponent and no trailing zeros."""
    return format(value.normalize(), "f")


def parse_rows(text, where):
    if not re.fullmatch(r"[0-9]+", text) or int(text) < 1:
        raise SourceError(f"{where}: height '{text}' is not a whole number of rows above 0")
    return int(text)


def parse_notes(text, rows, where):
    notes = []
    for part in text.split("+"):
        match = NOTE.fullmatch(part)
        if not match or not PITCH.fullmatch(match["pitch"]):
            raise SourceError(f"{where}: '{part}' is not a note such as C5, F#4 or Bb3 (octave 1-9)")
        offset = decimal.Decimal(match["offset"] or "0")
        if offset >= rows:
            raise SourceError(f"{where}: '{part}' starts at or after the end of its {rows}-row tile")
        notes.append((match["pitch"], offset))
    return notes


def parse_source(text, source_name):
    header = {}
    tokens = []
    for number, line in enumerate(text.splitlines(), start=1):
        # A comment's '#' starts a word, so sharps such as F#4 stay notes.
        stripped = re.sub(r"(^|\s)#.*$", "", line).strip()
        if not stripped:
            continue
        field = re.fullmatch(r"(name|slow|fast):\s*(.*)", stripped)
        if field:
            header[field[1]] = (field[2].strip(), f"{source_name}:{number}")
            continue
        tokens.extend((token, f"{source_name}:{number}") for token in stripped.split())
    for key in ("name", "slow", "fast"):
        if key not in header:
            raise SourceError(f"{source_name}: no '{key}:' line")
    for key in ("slow", "fast"):
        if not TEMPO.fullmatch(header[key][0]) or int(header[key][0].split(",")[0]) < 1:
            raise SourceError(f"{header[key][1]}: '{key}' must be 'bpm,ppq' with bpm above 0")
    return header, tokens


def build_entries(tokens):
    """The chart's "notes" array: each tile key followed by its notes, markers where they stand."""
    entries = []
    row = 0
    for token, where in tokens:
        if token == "*":
            entries.append((MARKER_NAME, row * ROW_SECONDS, ROW_SECONDS))
            continue
        kind = "single"
        body = token
        if token[:2] in ("d:", "w:"):
            kind = "double" if token[0] == "d" else "wide"
            body = token[2:]
        head, _, height = body.partition("~")
        rows = parse_rows(height, where) if height else 1
        if head == ".":
            if kind != "single":
                raise SourceError(f"{where}: a rest cannot be a pair or wide")
            row += rows
            continue
        if kind == "single" and rows >= 2:
            kind = "hold"
        start = row * ROW_SECONDS
        entries.append((TILE_KEY[kind], start, rows * ROW_SECONDS))
        if head != "x":
            notes = parse_notes(head, rows, where)
            for pitch, offset in sorted(notes, key=lambda note: note[1]):
                entries.append((pitch, start + offset * ROW_SECONDS, (rows - offset) * ROW_SECONDS))
        row += rows
    return entries


def render_chart(header, entries):
    """The chart text, one entry a line so that charts diff well."""
    head = json.dumps({"name": header["name"][0], "slow": header["slow"][0], "fast": header["fast"][0]},
                      ensure_ascii=False)
    lines = [
        "{",
        f'  "header": {head},',
        '  "tracks": [',
        '    {"notes": [',
    ]
    for index, (name, time, duration) in enumerate(entries):
        comma = "," if index + 1 < len(entries) else ""
        lines.append(f'      {{"name": {json.dumps(name)}, "time": {number_text(time)}, '
                     f'"duration": {number_text(duration)}}}{comma}')
    lines += ["    ]}", "  ]", "}"]
    return "\n".join(lines) + "\n"


def convert(source_path):
    text = source_path.read_text(encoding="utf-8")
    header, tokens = parse_source(text, source_path.name)
    return render_chart(header, build_entries(tokens))


def main(argv):
    repo = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description="Build game charts from melody sources.")
    parser.add_argument("--out-dir", type=pathlib.Path, default=repo / "assets" / "JSON")
    parser.add_argument("--check", action="store_true", help="compare with the committed charts, write nothing")
    parser.add_argument("sources", nargs="+", type=pathlib.Path)
    args = parser.parse_args(argv)

    stale = []
    for source in args.sources:
        try:
            chart = convert(source)
        except (OSError, SourceError) as error:
            print(f"chartgen: {error}", file=sys.stderr)
            return 2
        target = args.out_dir / (source.stem + ".json")
        if args.check:
            if not target.exists() or target.read_text(encoding="utf-8") != chart:
                stale.append(str(target))
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(chart, encoding="utf-8")
    for target in stale:
        print(f"chartgen: {target} is out of date with its source", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Builds the toneless pinyin table of the 6,763 GB2312 hanzi.

Run by hand from the repository root; the output is committed:

    python3 tools/build_pinyin_table.py

Reads Unihan_Readings.txt.bz2 of the unicode-data package. Reading 1 is the
first kMandarin value; kMandarin's other values and the readings of
kHanyuPinyin, kXHC1983 and kTGHZ2013 follow as readings 2.. (in that order,
each once). Tones are removed, ü is written u. data/pinyin/overrides.txt then
sets reading 1 of the characters it lists (the replaced reading stays among
the others). Writes data/pinyin/gb2312_pinyin.txt: UTF-8, one line per hanzi
in GB2312 order, "character<TAB>reading1[,reading2...]".
"""

import bz2
import os
import re
import sys
import unicodedata

UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"
FIELDS = ("kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PINYIN_DIR = os.path.join(ROOT, "data", "pinyin")
SYLLABLE = re.compile(r"^[a-z]+$")


def gb2312_hanzi():
    """The GB2312 hanzi in code order (rows B0..F7, cells A1..FE)."""
    chars = []
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                chars.append(bytes([lead, trail]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def toneless(reading):
    """Drops tone marks and the diaeresis (ǚ -> u, ê -> e), lower case."""
    decomposed = unicodedata.normalize("NFD", reading)
    plain = "".join(c for c in decomposed if unicodedata.category(c) != "Mn").lower()
    if not SYLLABLE.match(plain):
        sys.exit(f"unexpected reading {reading!r}")
    return plain


def field_readings(field, value):
    """Readings of one Unihan field value, in the order given."""
    if field == "kMandarin":
        return value.split()
    readings = []
    for entry in value.split():  # "locator[,locator]:reading[,reading]"
        readings.extend(entry.split(":", 1)[1].split(","))
    return readings


def load_unihan(path, wanted):
    data = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field not in FIELDS:
                continue
            ch = chr(int(code[2:], 16))
            if ch in wanted:
                data.setdefault(ch, {})[field] = value
    return data


def load_overrides(path, wanted):
    overrides = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            ch, reading = line.split("\t")
            if ch not in wanted or not SYLLABLE.match(reading):
                sys.exit(f"overrides.txt line {number}: bad entry {line!r}")
            if ch in overrides and overrides[ch] != reading:
                sys.exit(f"overrides.txt line {number}: {ch} given twice")
            overrides[ch] = reading
    return overrides


def main():
    chars = gb2312_hanzi()
    wanted = set(chars)
    data = load_unihan(UNIHAN, wanted)
    overrides = load_overrides(os.path.join(PINYIN_DIR, "overrides.txt"), wanted)

    missing, changed = [], []
    lines = []
    for ch in chars:
        readings = []
        for field in FIELDS:
            for r in field_readings(field, data.get(ch, {}).get(field, "")):
                r = toneless(r)
                if r not in readings:
                    readings.append(r)
        if not readings and ch not in overrides:
            missing.append(ch)
            continue
        if ch in overrides:
            if readings and readings[0] != overrides[ch]:
                changed.append(f"{ch} {readings[0]}->{overrides[ch]}")
            readings = [overrides[ch]] + [r for r in readings if r != overrides[ch]]
        lines.append(f"{ch}\t{','.join(readings)}\n")

    if missing:
        sys.exit("no reading for: " + "".join(missing) + " (add them to overrides.txt)")
    with open(os.path.join(PINYIN_DIR, "gb2312_pinyin.txt"), "w", encoding="utf-8",
              newline="\n") as f:
        f.writelines(lines)
    print(f"hanzi {len(lines)}, overrides {len(overrides)} "
          f"(reading 1 changed for {len(changed)}: {' '.join(changed)})")


if __name__ == "__main__":
    main()

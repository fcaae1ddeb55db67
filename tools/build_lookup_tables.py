#!/usr/bin/env python3
"""Builds the character look-up tables (five elements, stroke counts).

Run by hand from the repository root; the output is committed:

    python3 tools/build_lookup_tables.py

Needs the Debian packages unicode-data (Unihan, CJKRadicals.txt) and opencc
(the "opencc" command, configuration s2t). Reads data/pinyin/gb2312_pinyin.txt
for the readings of GB2312 hanzi and data/poems/*.txt to rank characters by
use. Writes into data/lookup/: the GBK tables five_element.txt,
kangxi_keyed.txt, kangxi_pairs.txt, kangxi_counts.txt, kangxi_groups.txt,
the UTF-8 table simplified_strokes.txt and README.md (sources, rules and
every pinned value).
"""

import bz2
import collections
import os
import subprocess
import sys

from build_pinyin_table import gb2312_hanzi

UNICODE = "/usr/share/unicode"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "lookup")

ELEMENTS = "金木水火土"
LQ, RQ, COLON, FWSPACE, CHECK = "\u201c", "\u201d", "\uff1a", "\u3000", "\u221a"

# Sizes of the lists.
KEYED_SIZE = 1812
PAIR_SIZE = 915
COUNT_DISTINCT = 3539
OUTSIDE_SIZE = 485

# Radicals that carry an element (Kangxi radical numbers; simplified forms
# such as 钅 share the number).
RADICAL_ELEMENT = {167: "金", 75: "木", 85: "水", 15: "水", 173: "水",
                   86: "火", 72: "火", 32: "土", 46: "土", 112: "土", 102: "土"}

# Pinned values. Every entry is listed in README.md.
FIVE_ELEMENT_PINS = {"林": "木", "海": "水", "中": "火", "乙": "土", "小": "金", "未": "木",
                     "国": "木", "龙": "火", "琤": "金", "珺": "木",
                     "土": "土", "木": "木", "水": "水", "火": "火", "金": "金"}
# Groups given run by run: group -> [(element, characters)], in this order.
GROUP_PINS = {
    1: [("土", "一乙")],
    2: [("金", "匕刀人入厶"), ("水", "勹卜乜"), ("火", "刁丁二力了"), ("土", "又")],
    30: [("金", "爨"), ("水", "骉"), ("火", "鲡馕")],
}
# Groups that hold exactly their pinned runs; the others take every character
# of their count (group 2 after its pinned runs).
CLOSED_GROUPS = (1, 30)
# Characters kept out of the five-element table.
FIVE_ELEMENT_EXCLUDED = "亖"
# Characters placed in a group other than their computed count.
GROUP_OF = {"琤": 12, "珺": 12, "乙": 1, "未": 5, "土": 3, "木": 4, "水": 4, "火": 4, "金": 8}

KANGXI_PINS = {"啊": 16, "哎": 8, "祁": 8, "健": 11, "柏": 9, "金": 8, "罐": 24, "鑫": 24,
               "国": 11, "龙": 16, "泽": 17, "荣": 14, "轩": 10, "炜": 13, "海": 11,
               "林": 8, "钟": 17}
KEYED_FIRST, KEYED_LAST, KEYED_ALSO = "健柏金", "罐", "鑫"
PAIR_FIRST, PAIR_ALSO = "轩泽荣", "国龙钟"
PAIR_TRADITIONAL = {"钟": "鍾"}
# Kept in the count list (its first entries and telling rows).
COUNT_ALSO = "啊阿埃挨哎哀皑祁黛颃炜冲储传从达奋侯受岳"
COUNT_TWICE = "哎冲储传从达奋侯受岳"   # a second entry follows the first
SECOND_COUNT_PINS = {"哎": 11}
COUNT_TAIL = "颃炜"                    # after 黛, out of code order
COUNT_CRLF_AFTER = "祁"


def gbk_outside_hanzi():
    """GBK hanzi outside GB2312 (the GBK/3 and GBK/4 areas), in code order."""
    chars = []
    for lead in range(0x81, 0xFF):
        for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFF)):
            if 0xB0 <= lead <= 0xF7 and trail >= 0xA1:
                continue
            if 0xA1 <= lead <= 0xA9:
                continue
            try:
                ch = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if len(ch) == 1 and 0x4E00 <= ord(ch) <= 0x9FFF:
                chars.append(ch)
    return chars


def gbk(ch):
    return ch.encode("gbk")


def load_unihan(name, fields):
    data = collections.defaultdict(dict)
    with bz2.open(os.path.join(UNICODE, name), "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in fields:
                data[chr(int(code[2:], 16))][field] = value
    return data


def radical_strokes(unihan):
    """Strokes of each Kangxi radical's full form."""
    strokes = {}
    with open(os.path.join(UNICODE, "CJKRadicals.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            number, _, unified = [p.strip() for p in line.split(";")]
            if number.endswith("'"):
                continue
            strokes[int(number)] = int(unihan[chr(int(unified, 16))]["kTotalStrokes"].split()[0])
    return strokes


def radical_of(unihan, ch, field="kRSUnicode"):
    value = unihan.get(ch, {}).get(field)
    if not value:
        return None, None
    radical, residual = value.split()[0].split(".")
    return int(radical.rstrip("'")), int(residual)


def kangxi_radical_of(unihan, ch):
    """The Kangxi dictionary's radical and residual strokes (kRSKangXi);
    Unihan's own radical (kRSUnicode) for a character the dictionary lacks."""
    radical, residual = radical_of(unihan, ch, "kRSKangXi")
    return (radical, residual) if radical is not None else radical_of(unihan, ch)


def kangxi_count(unihan, radicals, ch):
    """Full-form radical strokes plus residual strokes of the character."""
    radical, residual = kangxi_radical_of(unihan, ch)
    if radical is None:
        total = unihan.get(ch, {}).get("kTotalStrokes")
        return int(total.split()[-1]) if total else 0
    return radicals[radical] + residual


def traditional_forms(chars):
    text = "\n".join(chars) + "\n"
    out = subprocess.run(["opencc", "-c", "s2t"], input=text.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    forms = out.split("\n")[:len(chars)]
    result = {}
    for ch, form in zip(chars, forms):
        result[ch] = form if len(form) == 1 else ch
    return result


def load_pinyin():
    readings = {}
    with open(os.path.join(ROOT, "data", "pinyin", "gb2312_pinyin.txt"), encoding="utf-8") as f:
        for line in f:
            ch, values = line.rstrip("\n").split("\t")
            readings[ch] = values.split(",")[0]
    return readings


def toneless(reading):
    import unicodedata
    plain = unicodedata.normalize("NFD", reading)
    return "".join(c for c in plain if unicodedata.category(c) != "Mn").lower()


def initial_element(syllable):
    for ini in ("zh", "ch", "sh"):
        if syllable.startswith(ini):
            return "金"
    first = syllable[:1]
    if first in "gkh":
        return "木"
    if first in "dtnl":
        return "火"
    if first in "zcsrjqx":
        return "金"
    if first in "bpmf":
        return "水"
    return "土"  # zero initial, y, w


def use_counts():
    counts = collections.Counter()
    for name in ("wuyan.txt", "qiyan.txt"):
        with open(os.path.join(ROOT, "data", "poems", name), encoding="utf-8") as f:
            for line in f:
                counts.update(line.strip())
    return counts


def main():
    gb = gb2312_hanzi()
    gb_set = set(gb)
    outside_all = gbk_outside_hanzi()
    unihan = load_unihan("Unihan_IRGSources.txt.bz2", {"kTotalStrokes", "kRSUnicode"})
    for ch, fields in load_unihan("Unihan_RadicalStrokeCounts.txt.bz2", {"kRSKangXi"}).items():
        unihan[ch].update(fields)
    readings_u = load_unihan("Unihan_Readings.txt.bz2", {"kMandarin"})
    radicals = radical_strokes(unihan)
    pinyin = load_pinyin()
    use = use_counts()
    trad = traditional_forms(gb + outside_all)
    trad.update(PAIR_TRADITIONAL)

    def rank_key(ch):
        return (-use[ch], gbk(ch))

    def kangxi(ch):
        if ch in KANGXI_PINS:
            return KANGXI_PINS[ch]
        return kangxi_count(unihan, radicals, trad[ch])

    # Simplified strokes: one value per GB2312 cell, 0 for empty cells.
    stroke_rows = []
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            code = f"{lead:02X}{trail:02X}"
            try:
                ch = bytes([lead, trail]).decode("gb2312")
            except UnicodeDecodeError:
                stroke_rows.append(f"{code}\t\t0\n")
                continue
            total = unihan[ch]["kTotalStrokes"].split()[0]
            stroke_rows.append(f"{code}\t{ch}\t{int(total)}\n")

    # Five-element table.
    outside_traditional = {trad[c] for c in gb if trad[c] != c}
    outside_radicals = [96] + sorted(RADICAL_ELEMENT)
    outside = [c for c in outside_all
               if c not in outside_traditional and readings_u.get(c, {}).get("kMandarin")
               and radical_of(unihan, c)[0] in outside_radicals]
    outside.sort(key=lambda c: (outside_radicals.index(radical_of(unihan, c)[0]), gbk(c)))
    pinned_outside = [c for c in FIVE_ELEMENT_PINS if c not in gb_set]
    outside = pinned_outside + [c for c in outside if c not in pinned_outside]
    outside = sorted(outside[:OUTSIDE_SIZE], key=gbk)

    def element(ch):
        if ch in FIVE_ELEMENT_PINS:
            return FIVE_ELEMENT_PINS[ch]
        radical, _ = radical_of(unihan, ch)
        if radical in RADICAL_ELEMENT:
            return RADICAL_ELEMENT[radical]
        syllable = pinyin.get(ch) or toneless(readings_u[ch]["kMandarin"].split()[0])
        return initial_element(syllable)

    def reading(ch):
        return pinyin.get(ch) or toneless(readings_u[ch]["kMandarin"].split()[0])

    def open_group(n):
        return 1 <= n <= 30 and n not in CLOSED_GROUPS

    # A character whose count has no open group stands in the group of its
    # count as written (吁 by 吁, not by 籲); the pair list then gives its count.
    by_written_form = []

    def group_of(ch):
        if ch in GROUP_OF:
            return GROUP_OF[ch]
        n = kangxi(ch)
        if open_group(n):
            return n
        written = kangxi_count(unihan, radicals, ch)
        if open_group(written):
            by_written_form.append(ch)
            return written
        return None

    pinned_in_groups = {c for runs in GROUP_PINS.values() for _, cs in runs for c in cs}
    groups = {n: {e: [] for e in ELEMENTS} for n in range(1, 31)}
    for ch in gb + outside:
        if ch in FIVE_ELEMENT_EXCLUDED or ch in pinned_in_groups:
            continue
        n = group_of(ch)
        if n is not None:
            groups[n][element(ch)].append(ch)
    lines = []
    for n in range(1, 31):
        runs = [(e, "".join(sorted(groups[n][e], key=lambda c: (reading(c), gbk(c)))))
                for e in ELEMENTS if groups[n][e]]
        runs = GROUP_PINS.get(n, []) + runs
        labelled = [LQ + e + RQ + COLON + cs for e, cs in runs]
        lines.append("{" + str(n) + "}")
        if n < 26:
            lines.extend(labelled)
        else:
            separators = [FWSPACE * 2 + " "] * (len(labelled) - 1)
            if n == 26 and separators:
                separators[0] = FWSPACE * 6
            line = labelled[0] + "".join(s + r for s, r in zip(separators, labelled[1:]))
            if n == 29:
                line += FWSPACE * 2
            lines.append(line)
    five = ("\r\n".join(lines) + "\r\n\r\n").encode("gbk")
    group_table = five
    for e in ELEMENTS:
        group_table = group_table.replace((LQ + e + RQ).encode("gbk"), b"")
    in_five = {c for n in groups for e in groups[n] for c in groups[n][e]} | pinned_in_groups

    # Kangxi lists.
    count_kept = set(COUNT_ALSO)
    pair_eligible = [c for c in sorted(gb, key=rank_key)
                     if trad[c] != c and len(gbk(trad[c])) == 2 and c not in count_kept
                     and c not in PAIR_FIRST + PAIR_ALSO and c not in by_written_form]
    pairs = list(PAIR_FIRST + PAIR_ALSO) + by_written_form
    for c in pair_eligible:
        if len(pairs) >= PAIR_SIZE:
            break
        pairs.append(c)
    # No key may be the traditional form of another entry.
    traditional_of_pairs = {trad[c] for c in pairs}
    pairs = [c for c in pairs if c not in traditional_of_pairs]
    pair_set = set(pairs)
    missing = [c for c in by_written_form if c not in pair_set or len(gbk(trad[c])) != 2]
    if missing:
        sys.exit(f"not in the pair list: {''.join(missing)}")

    keyed_eligible = [c for c in sorted(gb, key=rank_key)
                      if trad[c] == c and kangxi(c) <= 24 and c not in count_kept
                      and c not in pair_set and c not in KEYED_FIRST + KEYED_LAST + KEYED_ALSO]
    keyed = list(KEYED_FIRST + KEYED_ALSO)
    keyed += keyed_eligible[:KEYED_SIZE - len(keyed) - 1]
    keyed.append(KEYED_LAST)
    keyed_set = set(keyed)

    last_in_order = "黛"
    count_eligible = [c for c in sorted(gb, key=rank_key)
                      if c not in keyed_set and c not in pair_set and c not in count_kept
                      and gbk(c) < gbk(last_in_order) and kangxi(c) > 0]
    counted = set(count_kept) | set(count_eligible[:COUNT_DISTINCT - len(count_kept)])
    ordered = sorted((c for c in counted if c not in COUNT_TAIL), key=gbk) + list(COUNT_TAIL)

    def count_field(value):
        text = str(value)
        return text if len(text) == 2 else (text + " " if value % 2 else " " + text)

    entries = []
    for c in ordered:
        entries.append((c, kangxi(c)))
        if c in COUNT_TWICE:
            entries.append((c, SECOND_COUNT_PINS.get(c, int(unihan[c]["kTotalStrokes"].split()[0]))))
    count_text = b""
    for i, (c, value) in enumerate(entries):
        field = count_field(value)
        if c == COUNT_CRLF_AFTER:
            field = str(value) + "\r" if value < 10 else str(value)
            sep = "\n" if value < 10 else "\r\n"
        else:
            sep = " " if i + 1 < len(entries) else ""
        count_text += (c + field + sep).encode("gbk")

    keyed_text = "".join(f"{CHECK}{c}|{kangxi(c)}|" for c in keyed).encode("gbk")
    pair_text = "".join(f"{CHECK}{c}|{trad[c]}|{kangxi(c)}|" for c in pairs).encode("gbk")

    os.makedirs(OUT, exist_ok=True)
    for name, data in (("five_element.txt", five), ("kangxi_keyed.txt", keyed_text),
                       ("kangxi_pairs.txt", pair_text), ("kangxi_counts.txt", count_text),
                       ("kangxi_groups.txt", group_table)):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    with open(os.path.join(OUT, "simplified_strokes.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.writelines(stroke_rows)

    labels = {e: five.count((LQ + e + RQ).encode("gbk")) for e in ELEMENTS}
    outside_in = len([c for c in outside if c in in_five])
    stats = {
        "five_element.txt": f"{len(five)} bytes, {len(in_five)} characters "
                            f"({outside_in} outside GB2312), labels "
                            + ", ".join(f"{e} {labels[e]}" for e in ELEMENTS),
        "kangxi_groups.txt": f"{len(group_table)} bytes",
        "kangxi_keyed.txt": f"{len(keyed_text)} bytes, {len(keyed)} entries",
        "kangxi_pairs.txt": f"{len(pair_text)} bytes, {len(pairs)} entries",
        "kangxi_counts.txt": f"{len(count_text)} bytes, {len(entries)} entries "
                             f"({len(ordered)} characters)",
        "simplified_strokes.txt": f"{len(stroke_rows)} cells",
    }
    def natural_element(ch):
        radical, _ = radical_of(unihan, ch)
        return RADICAL_ELEMENT.get(radical) or initial_element(reading(ch))

    computed = {
        "element": {c: natural_element(c) for c in FIVE_ELEMENT_PINS},
        "kangxi": {c: kangxi_count(unihan, radicals, trad[c]) for c in KANGXI_PINS},
        "group": {c: kangxi_count(unihan, radicals, trad[c]) for c in GROUP_OF},
        "traditional": {c: traditional_forms([c])[c] for c in PAIR_TRADITIONAL},
    }
    placement = {
        "without_kangxi": " ".join(c for c in gb if radical_of(unihan, trad[c], "kRSKangXi")[0] is None),
        "by_written_form": ", ".join(f"{c} → {trad[c]} {kangxi(c)}" for c in by_written_form),
        "written_example": f"{by_written_form[0]} {group_of(by_written_form[0])}",
        "left_out": " ".join(c for c in gb if c not in in_five and c not in FIVE_ELEMENT_EXCLUDED),
    }
    write_readme(stats, computed, placement)
    for name, text in stats.items():
        print(f"{name}: {text}")


def write_readme(stats, computed, placement):
    def pins(mapping, rule=None):
        # "(rule: x)" marks a pin that differs from what the rules give.
        def one(k, v):
            if rule is not None and str(rule[k]) != str(v):
                return f"{k} {v} (rule: {rule[k]})"
            return f"{k} {v}"
        return ", ".join(one(k, v) for k, v in mapping.items())

    groups = "; ".join(
        f"group {n}: " + " ".join(f"{e} {cs}" for e, cs in runs) for n, runs in GROUP_PINS.items())
    text = f"""# Character look-up tables

Made by `python3 tools/build_lookup_tables.py` (run from the repository root); do not edit by
hand. The build embeds every file in the program (`lunavex_embed`, cmake/embed.cmake). The GBK files keep the
byte layouts the look-up code reads.

## Sources and licences

- Unihan (Debian package `unicode-data`, Unicode 15.0, Unicode licence):
  `Unihan_IRGSources.txt` (kTotalStrokes, kRSUnicode), `Unihan_RadicalStrokeCounts.txt`
  (kRSKangXi: the radical and residual strokes under which the Kangxi dictionary files a
  character), `Unihan_Readings.txt` (kMandarin, for hanzi outside GB2312) and `CJKRadicals.txt`
  (the full form of every Kangxi radical).
- OpenCC 1.1 (Debian package `opencc`, Apache-2.0), configuration s2t, one character at a time:
  traditional forms.
- `data/pinyin/gb2312_pinyin.txt` (reading 1 of GB2312 hanzi) and `data/poems/*.txt` (how often a
  character is used, to choose the characters of the Kangxi lists).

## Files

| file | what it holds | size |
|---|---|---|
| `five_element.txt` | GBK; groups "{{n}}" (n = Kangxi strokes, 1..30), runs "“金”：" + characters | {stats["five_element.txt"]} |
| `kangxi_groups.txt` | GBK; `five_element.txt` with each label's quotes and element removed | {stats["kangxi_groups.txt"]} |
| `kangxi_keyed.txt` | GBK; "√" + character + "\\|" + count + "\\|", back to back | {stats["kangxi_keyed.txt"]} |
| `kangxi_pairs.txt` | GBK; "√" + simplified + "\\|" + traditional + "\\|" + count + "\\|" | {stats["kangxi_pairs.txt"]} |
| `kangxi_counts.txt` | GBK; character + two-byte count + one separator, GB2312 order | {stats["kangxi_counts.txt"]} |
| `simplified_strokes.txt` | UTF-8; "code<TAB>character<TAB>strokes" for every cell B0A1..F7FE | {stats["simplified_strokes.txt"]} |

## Rules

- Simplified strokes: the first kTotalStrokes value; the five empty cells D7FA..D7FE hold 0.
- Kangxi strokes of a character: those of its traditional form (OpenCC s2t; the character itself
  when it has none), counted as the full-form strokes of the radical under which the Kangxi
  dictionary files it (kRSKangXi; 氵 counts as 水 4, 扌 as 手 4, 艹 as 艸 6, 钅 as 金 8, ...) plus
  its residual strokes there: 成 7 (戈 4 + 3), 城 10, 研 11, 万 → 萬 15 (艸 6 + 9). A form the
  dictionary lacks (of the GB2312 hanzi: {placement["without_kangxi"]}) takes Unihan's own
  radical (kRSUnicode).
- Five elements: the element of the character's radical (金/钅 金; 木 木; 水/氵/冫/雨 水;
  火/灬/日 火; 土/山/石/田 土); otherwise the five-tone class of the initial of reading 1
  (g k h 木; d t n l 火; zero initial, y, w 土; z c s zh ch sh r j q x 金; b p m f 水).
  Groups 1 and 30 hold exactly their pinned runs; group 2 holds its pinned runs and then the
  other GB2312 hanzi of count 2 (七 八 九 十 乃 ...); groups 3 to 29 every character of their
  count. A character whose count has no such group ({placement["by_written_form"]})
  stands in the group of its count as written, by the same rule ({placement["written_example"]}),
  and the pair list carries it with the count of its traditional form. GB2312 hanzi left out:
  {placement["left_out"]}.
  The table holds those GB2312 hanzi plus {OUTSIDE_SIZE} GBK hanzi
  outside GB2312 (radical 玉 first, then the radicals above, each in code order; with a
  Mandarin reading; not the traditional form of a GB2312 hanzi), grouped by Kangxi count; runs in the order 金 木 水 火 土, characters by reading
  and code. Groups 26 to 30 hold their runs on one line, separated by two full-width spaces and an
  ASCII space (once by six full-width spaces); the line of group 29 ends in two full-width spaces.
- Pair list: the most used GB2312 hanzi whose traditional form differs, none of them the
  traditional form of another key. Keyed list: the most used GB2312 hanzi without another
  traditional form and with a count of at most 24. Count list: the most used of the other GB2312
  hanzi before 黛 in code order, in code order; the rest are answered by the group table.

## Overrides (pinned values)

A value marked "(rule: x)" replaces the value x that the rules above give; the others confirm it.

- Five elements: {pins(FIVE_ELEMENT_PINS, computed["element"])}; {FIVE_ELEMENT_EXCLUDED} is left out of the table.
- Groups given run by run, exactly: {groups}.
- Group placement: {pins(GROUP_OF, computed["group"])} (琤 stands in a 金 run before 珺 in a 木 run).
- Kangxi counts: {pins(KANGXI_PINS, computed["kangxi"])}.
- Traditional form in the pair list: {pins(PAIR_TRADITIONAL, computed["traditional"])}.
- Keyed list begins with {" ".join(KEYED_FIRST)}, holds {KEYED_ALSO}, ends with {KEYED_LAST}.
- Pair list begins with {" ".join(PAIR_FIRST)}, holds {" ".join(PAIR_ALSO)}.
- Count list holds {COUNT_ALSO}; a second entry follows the first for
  {" ".join(COUNT_TWICE)} (its value: the simplified strokes; 哎 11); {" ".join(COUNT_TAIL)}
  stand last, after 黛; the entry of {COUNT_CRLF_AFTER} is followed by CRLF.
"""
    with open(os.path.join(OUT, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    sys.exit(main())

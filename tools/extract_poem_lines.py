#!/usr/bin/env python3
"""Extracts the five- and seven-character Tang poem lines for the poem database.

Run by hand from the repository root; the output is committed:

    python3 tools/extract_poem_lines.py

It fetches the npm package chinese-poetry@2.0.1 (MIT) into a temporary folder
with `npm pack`, reads dist/quantangshi/poet.tang.*.json (file order by the
number in the name, then poem order, then line order), splits every paragraph
at Chinese and ASCII punctuation, converts the pieces to simplified characters
with OpenCC (t2s), and keeps the unique pieces (first occurrence) of exactly 5
or 7 characters that are all GB2312 hanzi. Writes data/poems/wuyan.txt and
data/poems/qiyan.txt (UTF-8, one line each, "\\n" endings) and prints the counts.
Needs python3, npm and the opencc command.
"""

import json
import os
import re
import string
import subprocess
import sys
import tarfile
import tempfile
import unicodedata

PACKAGE = "chinese-poetry@2.0.1"
POEM_GLOB = re.compile(r"^package/dist/quantangshi/poet\.tang\.(\d+)\.json$")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "data", "poems")


def is_separator(ch):
    """Punctuation (any Unicode P* class, ASCII punctuation) and blanks cut lines."""
    return ch in string.punctuation or ch.isspace() or unicodedata.category(ch).startswith("P")


def split_paragraph(paragraph):
    pieces, current = [], []
    for ch in paragraph:
        if is_separator(ch):
            if current:
                pieces.append("".join(current))
            current = []
        else:
            current.append(ch)
    if current:
        pieces.append("".join(current))
    return pieces


def is_gb2312_hanzi(ch):
    try:
        b = ch.encode("gb2312")
    except UnicodeEncodeError:
        return False
    return len(b) == 2 and 0xB0 <= b[0] <= 0xF7 and 0xA1 <= b[1] <= 0xFE


def fetch_package(work):
    subprocess.run(["npm", "pack", PACKAGE, "--silent"], cwd=work, check=True,
                   stdout=subprocess.DEVNULL)
    tgz = [f for f in os.listdir(work) if f.endswith(".tgz")]
    if len(tgz) != 1:
        sys.exit("npm pack gave no single archive")
    return os.path.join(work, tgz[0])


def read_pieces(tgz):
    """All punctuation-cut pieces in corpus order (traditional characters)."""
    pieces = []
    with tarfile.open(tgz) as tar:
        members = []
        for m in tar.getmembers():
            match = POEM_GLOB.match(m.name)
            if match:
                members.append((int(match.group(1)), m))
        members.sort(key=lambda x: x[0])
        for _, m in members:
            poems = json.load(tar.extractfile(m))
            for poem in poems:
                for paragraph in poem.get("paragraphs", []):
                    pieces.extend(split_paragraph(paragraph))
    return pieces, len(members)


def to_simplified(pieces, work):
    """OpenCC t2s on every piece, one piece a line."""
    src = os.path.join(work, "pieces.txt")
    dst = os.path.join(work, "pieces_s.txt")
    with open(src, "w", encoding="utf-8", newline="\n") as f:
        for p in pieces:
            f.write(p + "\n")
    subprocess.run(["opencc", "-c", "t2s.json", "-i", src, "-o", dst], check=True)
    with open(dst, encoding="utf-8", newline="\n") as f:
        out = f.read().split("\n")
    if out and out[-1] == "":
        out.pop()
    if len(out) != len(pieces):
        sys.exit("OpenCC changed the number of lines")
    return out


def main():
    with tempfile.TemporaryDirectory() as work:
        tgz = fetch_package(work)
        pieces, file_count = read_pieces(tgz)
        simplified = to_simplified(pieces, work)

    kept = {5: [], 7: []}
    seen = set()
    for line in simplified:
        if len(line) in kept and line not in seen and all(is_gb2312_hanzi(c) for c in line):
            seen.add(line)
            kept[len(line)].append(line)

    os.makedirs(OUT_DIR, exist_ok=True)
    for name, length in (("wuyan.txt", 5), ("qiyan.txt", 7)):
        with open(os.path.join(OUT_DIR, name), "w", encoding="utf-8", newline="\n") as f:
            for line in kept[length]:
                f.write(line + "\n")
    print(f"files {file_count}, pieces {len(pieces)}, "
          f"wuyan {len(kept[5])}, qiyan {len(kept[7])}")


if __name__ == "__main__":
    main()

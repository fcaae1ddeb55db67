#!/usr/bin/env python3
"""Builds the dictionary index and the surname index of the reference windows.

Run by hand from the repository root; the output is committed:

    python3 tools/build_reference_indexes.py

Writes two GBK files with CRLF line ends under data/reference/:

- dictionary_index.txt: 21,082 lines "key|page.html". The double-byte keys
  are taken from the GBK code page itself (all GB2312 hanzi, all of GBK/3,
  GBK/4 but for part of its private-use tail FE50..FEA0, and a few symbol
  rows); fifteen ASCII keys and one empty key complete it. Page numbers fall
  strictly from 25725 to 1604: every four-digit number from 9999 down is
  used, the five-digit ones leave gaps drawn by a seeded generator.
- surname_index.txt: 538 lines "|surname|2009_05_27_N.htm", composed from
  the single and compound surnames of the classical surname primer (public
  domain), a few common surnames missing from it, and Manchu and Xianbei
  clan names of three to five characters.

Every count, size and fixed line the program relies on is checked before
anything is written; a failed check writes nothing.
"""

import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "data", "reference")
CRLF = b"\r\n"

# ---------------------------------------------------------------- dictionary

DICT_LINES = 21082
DICT_BYTES = 307818
FIRST_PAGE = 25725
LAST_PAGE = 1604
# Lines (1-based) and pages that are fixed; the four-digit block fixes the
# lines of the pages below 10000.
FIXED_PAGES = {1: 25725, 2: 25724, 3: 25722}
LONG_LINE = 8832            # 龙: page 14777
LONG_PAGE = 14777
LAST_FIVE_DIGIT_LINE = DICT_LINES - (9999 - LAST_PAGE + 1)  # then 9999 .. 1604
EMPTY_KEY_PAGE = 10469
TELLING = {"中": 1617, "国": 9910, "一": 1665, "龙": 14777}
# Single ASCII keys: twelve punctuation characters and two letters. "/" is
# not among them: it only occurs doubled, as the key "//" of line 3.
ASCII_KEYS = [b"]", b"(", b"{", b"#", b".", b")", b"[", b"}", b"!", b",", b";", b"?", b"Y", b"e"]
PRIVATE_USE_KEYS = [b for b in (bytes([0xFE, t]) for t in range(0x50, 0x8F))
                    if b[1] not in (0x7C, 0x7F)]


def double_byte_keys():
    """Double-byte keys in code order."""
    keys = []
    # GBK/3: leads 81..A0, trails 40..FE without 7F.
    for lead in range(0x81, 0xA1):
        keys += [bytes([lead, t]) for t in range(0x40, 0xFF) if t != 0x7F]
    # Symbols: A1A2..A1B5, full-width digits and letters.
    keys += [bytes([0xA1, t]) for t in range(0xA2, 0xB6)]
    keys += [bytes([0xA3, t]) for t in range(0xB0, 0xBA)]
    keys += [bytes([0xA3, t]) for t in range(0xC1, 0xDB)]
    keys += [bytes([0xA3, t]) for t in range(0xE1, 0xFB)]
    # GBK/4 (leads AA..FE, trails 40..A0 without 7F) and GB2312 hanzi (leads
    # B0..F7, trails A1..FE, row D7 ends at F9), merged in code order.
    for lead in range(0xAA, 0xFF):
        for t in range(0x40, 0xA1):
            if t == 0x7F or (lead == 0xFE and t >= 0x50):
                continue
            keys.append(bytes([lead, t]))
        if lead == 0xFE:
            keys += PRIVATE_USE_KEYS
        if 0xB0 <= lead <= 0xF7:
            end = 0xFA if lead == 0xD7 else 0xFF
            keys += [bytes([lead, t]) for t in range(0xA1, end)]
    keys.sort()
    for key in keys:
        if key in PRIVATE_USE_KEYS:
            continue
        try:
            key.decode("gbk")
        except UnicodeDecodeError:
            sys.exit("not a GBK character: " + key.hex())
    return keys


def page_numbers():
    """Page of every line, index 0 = line 1."""
    rng = random.Random(20091)
    pages = [0] * (DICT_LINES + 1)
    for line, page in FIXED_PAGES.items():
        pages[line] = page

    def fall(first_line, last_line, first_page, last_page):
        steps = last_line - first_line
        twos = set(rng.sample(range(steps), (first_page - last_page) - steps))
        page = first_page
        for i in range(steps):
            page -= 2 if i in twos else 1
            pages[first_line + 1 + i] = page

    fall(3, LONG_LINE, FIXED_PAGES[3], LONG_PAGE)
    fall(LONG_LINE, LAST_FIVE_DIGIT_LINE, LONG_PAGE, 10000)
    for line in range(LAST_FIVE_DIGIT_LINE + 1, DICT_LINES + 1):
        pages[line] = 9999 - (line - LAST_FIVE_DIGIT_LINE - 1)
    return pages[1:]


def dictionary_index():
    pages = page_numbers()
    line_of_page = {p: i + 1 for i, p in enumerate(pages)}
    placed = {3: b"//", line_of_page[EMPTY_KEY_PAGE]: b""}
    for char, page in TELLING.items():
        placed[line_of_page[page]] = char.encode("gbk")
    for i, key in enumerate(ASCII_KEYS):
        line = 700 + 1450 * i
        while line in placed:
            line += 1
        placed[line] = key
    fixed_keys = set(placed.values())
    rest = iter(k for k in double_byte_keys() if k not in fixed_keys)
    lines = []
    for line in range(1, DICT_LINES + 1):
        key = placed[line] if line in placed else next(rest)
        lines.append(key + b"|" + str(pages[line - 1]).encode() + b".html" + CRLF)
    if next(rest, None) is not None:
        sys.exit("dictionary: keys left over")
    return b"".join(lines)


def check_dictionary(data):
    lines = data.split(CRLF)
    if lines[-1] != b"":
        sys.exit("dictionary: last line lacks CRLF")
    lines = lines[:-1]
    keys, pages = [], []
    for line in lines:
        key, sep, name = line.rpartition(b"|")
        if not sep or not name.endswith(b".html"):
            sys.exit("dictionary: bad line %r" % line)
        digits = name[:-5]
        if not digits.isdigit() or len(digits) not in (4, 5):
            sys.exit("dictionary: bad page %r" % line)
        keys.append(key)
        pages.append(int(digits))
    double = [k for k in keys if len(k) == 2 and k[0] >= 0x81]
    ascii_keys = [k for k in keys if k and all(b < 0x80 for b in k)]
    checks = [
        (len(data), DICT_BYTES),
        (len(lines), DICT_LINES),
        (len(double), 21066),
        (sum(1 for k in double if k[0] == 0xFE and 0x50 <= k[1] <= 0xA0), 61),
        (sum(1 for k in double if k[1] == 0x7C), 116),
        (len(ascii_keys), 15),
        (keys.count(b""), 1),
        (len(set(keys)), DICT_LINES),
        (pages[0], FIRST_PAGE),
        (pages[-1], LAST_PAGE),
        (all(a > b for a, b in zip(pages, pages[1:])), True),
        (lines[2], b"//|25722.html"),
        (b"|10469.html" in lines, True),
    ]
    for char, page in TELLING.items():
        checks.append((char.encode("gbk") + b"|%d.html" % page in lines, True))
    for got, want in checks:
        if got != want:
            sys.exit("dictionary check failed: %r != %r" % (got, want))


# ----------------------------------------------------------------- surnames

SURNAME_LINES = 538
SURNAME_BYTES = 13014
# The primer's single surnames in its order (its two forms of 郁 are one in
# simplified writing), then its later single surnames.
PRIMER_SINGLE = (
    "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章"
    "云苏潘葛奚范彭郎鲁韦昌马苗凤花方俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤滕殷罗毕郝邬安常"
    "乐于时傅皮卞齐康伍余元卜顾孟平黄和穆萧尹姚邵湛汪祁毛禹狄米贝明臧计伏成戴谈宋茅庞"
    "熊纪舒屈项祝董梁杜阮蓝闵席季麻强贾路娄危江童颜郭梅盛林刁钟徐邱骆高夏蔡田樊胡凌霍"
    "虞万支柯昝管卢莫经房裘缪干解应宗丁宣贲邓郁单杭洪包诸左石崔吉钮龚程嵇邢滑裴陆荣翁"
    "荀羊於惠甄曲家封芮羿储靳汲邴糜松井段富巫乌焦巴弓牧隗山谷车侯宓蓬全郗班仰秋仲伊宫"
    "宁仇栾暴甘钭厉戎祖武符刘景詹束龙叶幸司韶郜黎蓟薄印宿白怀蒲邰从鄂索咸籍赖卓蔺屠蒙"
    "池乔阴胥能苍双闻莘党翟谭贡劳逄姬申扶堵冉宰郦雍郤璩桑桂濮牛寿通边扈燕冀郏浦尚农温"
    "别庄晏柴瞿阎充慕连茹习宦艾鱼容向古易慎戈廖庾终暨居衡步都耿满弘匡国文寇广禄阙东欧"
    "殳沃利蔚越夔隆师巩厍聂晁勾敖融冷訾辛阚那简饶空曾毋沙乜养鞠须丰巢关蒯相查后荆红游"
    "竺权逯盖益桓公"
    "晋楚闫法汝鄢涂钦岳帅缑亢况郈有琴商牟佘佴墨哈谯笪年爱阳佟言福"
)
# Common surnames the primer lacks.
EXTRA_SINGLE = "覃仝揭禤练冼谌邝粟庹付代来区栗"
PRIMER_COMPOUND = (
    "万俟 司马 上官 夏侯 诸葛 闻人 东方 赫连 皇甫 尉迟 公羊 澹台 公冶 宗政 濮阳 淳于 单于 "
    "太叔 申屠 公孙 仲孙 轩辕 令狐 钟离 宇文 慕容 鲜于 闾丘 司徒 司空 亓官 司寇 仉督 子车 "
    "颛孙 端木 巫马 公西 漆雕 乐正 壤驷 公良 拓跋 夹谷 宰父 谷梁 段干 百里 东郭 南门 呼延 "
    "归海 羊舌 微生 梁丘 左丘 东门 西门 伯赏 南宫 第五"
).split()
CLAN_NAMES = (
    "钮祜禄 瓜尔佳 赫舍里 他塔喇 舒穆禄 萨克达 郭络罗 索绰络 侯莫陈 步六孤 "
    "讷殷富察 爱新觉罗 叶赫那拉 西林觉罗 富察 依尔觉悟罗 伊雨根觉罗"
).split()
# Lines (1-based) whose surname is fixed; four surnames stand twice.
SURNAME_FIXED = {
    330: "仰", 331: "仰", 384: "茹", 385: "茹", 388: "曲", 389: "曲",
    400: "长孙", 412: "欧阳", 487: "蒲", 488: "蒲", 529: "盐", 538: "盐氏",
}
FIRST_EIGHT = "赵钱孙李周吴郑王"
SINGLE_BLOCK_END = 399


def surname_index():
    fixed = set(SURNAME_FIXED.values())
    singles = []
    for c in PRIMER_SINGLE + EXTRA_SINGLE:
        if c not in singles and c not in fixed and c != "欧":
            singles.append(c)
    free_lines = [n for n in range(1, SINGLE_BLOCK_END + 1) if n not in SURNAME_FIXED]
    names = dict(SURNAME_FIXED)
    for n, s in zip(free_lines, singles):
        names[n] = s
    # After the single block: compound surnames, the clan names (讷殷富察
    # before 富察), then the remaining single surnames with 欧 after 欧阳.
    later = [s for s in PRIMER_COMPOUND if s not in fixed] + CLAN_NAMES
    later += ["欧"] + singles[len(free_lines):]
    free_lines = [n for n in range(SINGLE_BLOCK_END + 1, SURNAME_LINES + 1) if n not in SURNAME_FIXED]
    if len(later) != len(free_lines):
        sys.exit("surnames: %d names for %d lines" % (len(later), len(free_lines)))
    for n, s in zip(free_lines, later):
        names[n] = s
    out = b""
    for n in range(1, SURNAME_LINES + 1):
        out += b"|" + names[n].encode("gbk") + b"|" + b"2009_05_27_%d.htm" % n + CRLF
    return out


def check_surnames(data):
    lines = data.split(CRLF)
    if lines[-1] != b"":
        sys.exit("surnames: last line lacks CRLF")
    lines = lines[:-1]
    names = []
    for n, line in enumerate(lines, 1):
        parts = line.split(b"|")
        if len(parts) != 3 or parts[0] != b"" or parts[2] != b"2009_05_27_%d.htm" % n:
            sys.exit("surnames: bad line %r" % line)
        names.append(parts[1].decode("gbk"))
    by_length = [sum(1 for s in names if len(s) == k) for k in range(1, 6)]
    dupes = sorted({s for s in names if names.count(s) > 1})
    checks = [
        (len(data), SURNAME_BYTES),
        (len(lines), SURNAME_LINES),
        (by_length, [457, 65, 10, 4, 2]),
        ("".join(names[:8]), FIRST_EIGHT),
        (all(len(s) == 1 for s in names[:SINGLE_BLOCK_END]), True),
        (names.index("长孙") + 1, 400),
        (min(n for n, s in enumerate(names, 1) if len(s) == 2), 400),
        (dupes, sorted(["仰", "茹", "曲", "蒲"])),
        (names.index("欧") > names.index("欧阳"), True),
        (names.index("富察") > names.index("讷殷富察"), True),
        ({"司马", "诸葛", "依尔觉悟罗", "伊雨根觉罗"} <= set(names), True),
        ("小丽" in names, False),
    ]
    for line, name in SURNAME_FIXED.items():
        checks.append((names[line - 1], name))
    for got, want in checks:
        if got != want:
            sys.exit("surname check failed: %r != %r" % (got, want))


def main():
    dictionary = dictionary_index()
    check_dictionary(dictionary)
    surnames = surname_index()
    check_surnames(surnames)
    os.makedirs(OUT_DIR, exist_ok=True)
    with open(os.path.join(OUT_DIR, "dictionary_index.txt"), "wb") as f:
        f.write(dictionary)
    with open(os.path.join(OUT_DIR, "surname_index.txt"), "wb") as f:
        f.write(surnames)


if __name__ == "__main__":
    main()

"""Cutting of the corpus's paragraphs into poem lines, on the corpus's own shapes."""

import importlib.util
import json
import os
import shutil
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                    "extract_poem_lines.py")
_loader = importlib.util.spec_from_file_location("extract_poem_lines", TOOL)
tool = importlib.util.module_from_spec(_loader)
_loader.loader.exec_module(tool)


class VerseParagraphsTest(unittest.TestCase):
    def verse(self, paragraphs, title="詩"):
        return tool.verse_paragraphs(title, paragraphs)

    def test_note_running_over_paragraphs_is_left_out(self):
        paragraphs = [
            "毫（鶴）立蛇形勢未休，五天文字鬼神愁。",
            "（〖1〗這首詩雖不見《全唐詩》和《全唐詩逸》，在敦煌本沒有出現以前，是曾經廣泛流傳的。",
            "一三○八年河南登封縣的刻石，又題玄宗，不作太宗。",
            "石刻資料見於王昶的《金石萃編》卷一三七，錄附於後。",
            "）。",
            "支那弟子無言語，穿耳胡僧笑點頭。",
        ]
        self.assertEqual(self.verse(paragraphs),
                         ["毫立蛇形勢未休，五天文字鬼神愁。", "支那弟子無言語，穿耳胡僧笑點頭。"])

    def test_unclosed_note_runs_to_the_poem_end_only(self):
        first = ["道是燒丹地，依然雲水居。", "（《古今圖書集成·山川典》三○二《九鯉湖部》。", "高歌對明月"]
        self.assertEqual(self.verse(first), ["道是燒丹地，依然雲水居。"])
        self.assertEqual(self.verse(["山空人去後，夢醒客去初。"]), ["山空人去後，夢醒客去初。"])

    def test_reference_notes_outside_brackets_are_left_out(self):
        cases = [
            ("見《太平廣記》卷四八九引。", []),
            ("」〖4〗《苕溪漁隱叢話前集》卷五引東坡云：「予都下見有人", []),
            ("右詩五十九首，鈔寫在伯二五五五卷，按其內容和編次。", []),
            # 卷 in verse, without a citing word, is verse.
            ("夜潮分卷三江月，曉騎齊驅九陌塵。", ["夜潮分卷三江月，曉騎齊驅九陌塵。"]),
            ("童子解吟《長恨曲》，胡兒能唱《琵琶篇》。", ["童子解吟《長恨曲》，胡兒能唱《琵琶篇》。"]),
        ]
        for paragraph, expected in cases:
            with self.subTest(paragraph=paragraph):
                self.assertEqual(self.verse([paragraph]), expected)

    def test_marks_inside_verse(self):
        cases = [
            # restored characters keep the character
            (["[爽]節在重九，物華新雨餘。"], ["爽節在重九，物華新雨餘。"]),
            (["德邁娥臺敞，仁高[姒]幄披。"], ["德邁娥臺敞，仁高姒幄披。"]),
            (["因知越范蠡，湖海意[何如]。"], ["因知越范蠡，湖海意何如。"]),
            # parenthesised variant readings go
            (["闌風長雨（一作「東風細雨」）秋紛紛，四海（一作「萬里」）八荒同一雲。"],
             ["闌風長雨秋紛紛，四海八荒同一雲。"]),
            # a footnote mark goes when its note carries the same mark
            (["寧知猗（椅）[一]（原卷作「椅」）梧鳳，亦欲此栖宿！", "（[一]俞平伯先生云：「『猗梧』當作『椅梧』。", "）。"],
             ["寧知猗梧鳳，亦欲此栖宿！"]),
            # a bracketed numeral without a note is a restored character
            (["匈奴不敢出，漠北開[三]甲煙。"], ["匈奴不敢出，漠北開三甲煙。"]),
            # a character composed in braces is one unknown character
            (["貞寂慮兮淮山幽，憐芳若兮{臨/手}中洲。"], ["貞寂慮兮淮山幽，憐芳若兮□中洲。"]),
            # a footnote mark in 〖〗 goes
            (["長安〖1〗桂殿倚空城，每至黃昏愁轉盈。"], ["長安桂殿倚空城，每至黃昏愁轉盈。"]),
        ]
        for paragraphs, expected in cases:
            with self.subTest(paragraphs=paragraphs):
                self.assertEqual(self.verse(paragraphs), expected)

    def test_editors_essays_are_left_out(self):
        counts = {}
        self.assertEqual(tool.verse_paragraphs("前言", ["它在中國詩壇上，也在世界詩歌史上。"], counts), [])
        self.assertEqual(counts, {"essay": 1})
        self.assertEqual(self.verse(["它在中國詩壇上，也在世界詩歌史上。"], "詠史"),
                         ["它在中國詩壇上，也在世界詩歌史上。"])

    def test_counts_of_left_out_paragraphs(self):
        counts = {}
        tool.verse_paragraphs("詩", ["春眠不覺曉，處處聞啼鳥。", "（見《全唐詩》卷一六○。", "）。",
                                     "《宋詩紀事》卷五收陳詩七首。"], counts)
        self.assertEqual(counts, {"bracketed": 1, "reference": 1})


class ExtractTest(unittest.TestCase):
    """The whole tool on a small unpacked package: order, first occurrence, t2s, lengths."""

    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        folder = os.path.join(self.work, "package", "dist", "quantangshi")
        os.makedirs(folder)
        files = {
            # the number orders the files, not the name
            "poet.tang.1000.json": [{"title": "乙", "paragraphs": ["邏人（一作「叉」）橫鳥道，江祖出魚梁。"]}],
            "poet.tang.0.json": [
                {"title": "甲", "paragraphs": ["[爽]節在重九，物華新雨餘。",
                                               "（「魂」，伯二五六七卷作「魄」。", "）江祖出魚梁。"]},
                {"title": "丙", "paragraphs": ["三冬季月景[龍]年，萬乘觀風出灞川。",
                                               "（〖1〗至大元年〖一三○八〗中元日立石，德淵刻。",
                                               "〖2〗按石本以外，鈔本的流傳應該更多。", "）。"]},
            ],
            "poet.tang.200.json": [{"title": "前言", "paragraphs": ["唐詩選本多，明中期以後。"]}],
            "poet.song.0.json": [{"title": "宋", "paragraphs": ["不取宋詩句"]}],
        }
        for name, poems in files.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                json.dump(poems, f, ensure_ascii=False)

    def test_lines_written(self):
        out = os.path.join(self.work, "out")
        file_count, _, _, counts = tool.extract(os.path.join(self.work, "package"), out)
        self.assertEqual(file_count, 3)
        self.assertEqual(counts, {"essay": 1, "bracketed": 3})
        with open(os.path.join(out, "wuyan.txt"), encoding="utf-8", newline="") as f:
            self.assertEqual(f.read(), "爽节在重九\n物华新雨余\n江祖出鱼梁\n逻人横鸟道\n")
        with open(os.path.join(out, "qiyan.txt"), encoding="utf-8", newline="") as f:
            self.assertEqual(f.read(), "三冬季月景龙年\n万乘观风出灞川\n")


if __name__ == "__main__":
    unittest.main()

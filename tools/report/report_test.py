#!/usr/bin/python3
"""The report's counts over a small mix of a local record and a collector's lines."""
import importlib.machinery
import json
import os
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.machinery.SourceFileLoader("report", os.path.join(HERE, "report"))
report = types.ModuleType("report")  # the script has no .py ending, so it is loaded by hand
report.__file__ = loader.path
loader.exec_module(report)


def local(name, parameters=None):
    return {"service": "firebase", "name": name, "parameters": parameters or {}}


def collected(install, session, name, parameters=None):
    return {"event": name, "parameters": parameters or {}, "install": install, "session": session}


class ReportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        record = [local("start_game_1"), local("undo"), local("win_game_1", {"pours": 3.0, "seconds": 9.5, "shortest": 1.0}),
                  local("start_game_2"), local("use_hint"), local("board_stuck", {"level": 2}), {"service": "facebook", "name": "undo"}]
        lines = [collected("a", 1, "start_game_1"), collected("a", 1, "win_game_1", {"pours": 1, "seconds": 2.5, "shortest": 1}),
                 collected("a", 1, "start_game_2"), collected("a", 1, "win_game_2", {"pours": 7, "seconds": 20, "shortest": "?"}),
                 collected("a", 2, "start_game_11"), collected("a", 2, "watchads_morebottle"),
                 collected("a", 2, "hint_Reward__show_success", {"Network": "unity", "Format": "RewardVideo"}),
                 collected("a", 2, "gameover_full__show_success", {"Network": "google", "Format": "Interstitial"})]
        self.paths = [os.path.join(self.dir.name, "analytics.jsonl"), os.path.join(self.dir.name, "collector.ndjson")]
        for path, items in zip(self.paths, (record, lines)):
            with open(path, "w") as file:
                file.write("\n".join(json.dumps(item) for item in items) + "\nnot json\n")

    def tearDown(self):
        self.dir.cleanup()

    def test_counts_per_level_player_and_session(self):
        counts = report.tally(report.read_players(self.paths))
        self.assertEqual(dict(counts.reached), {1: 2, 2: 2, 11: 1})
        self.assertEqual(dict(counts.won), {1: 2, 2: 1})
        self.assertEqual(dict(counts.uses["undo"]), {1: 1}, "the Facebook copy is not counted again")
        self.assertEqual(dict(counts.uses["hint"]), {2: 1})
        self.assertEqual(dict(counts.uses["extra tube"]), {11: 1})
        self.assertEqual(dict(counts.stuck), {2: 1})
        self.assertEqual(dict(counts.ads), {("RewardVideo", "unity"): 1, ("Interstitial", "google"): 1})
        self.assertEqual(counts.sessions, 3, "the local record's one and the install's two")
        self.assertEqual(dict(counts.rewarded), {"hint": 1})

    def test_the_wins_pours_and_seconds_per_level_from_both_inputs(self):
        wins = report.tally(report.read_players(self.paths)).wins
        self.assertEqual({level: dict(values) for level, values in wins.items()},
                         {1: {"pours": [3.0, 1], "seconds": [9.5, 2.5], "shortest": [1.0, 1]},
                          2: {"pours": [7], "seconds": [20]}}, "a shortest that is no number is left out")

    def test_the_plots_show_only_levels_with_events(self):
        shown = []
        real_bars = report.bars
        report.bars = lambda title, labels, *rest, **options: shown.append((title, labels)) or real_bars(title, labels, *rest, **options)
        try:
            report.plots(report.read_players(self.paths))
        finally:
            report.bars = real_bars
        levels = dict(shown)
        self.assertEqual(levels["Players per level"], ["1", "2", "11"], "no empty levels 3 to 10")
        self.assertEqual(levels["Pours per won level (medians)"], ["1", "2"])

    def test_a_plot_with_nothing_to_show_says_so(self):
        real_png = report.png
        report.png = lambda figure: [text.get_text() for axes in figure.axes for text in axes.texts]
        try:
            sections, _ = report.plots(report.read_players(self.paths[1:]))  # the collector's lines: no stuck notice
        finally:
            report.png = real_png
        said = dict(sections)
        self.assertEqual(said["Stuck notices per level"], [report.NO_DATA])
        self.assertEqual(said["Level funnel: players reaching each level, and where they stop"], [])

    def test_the_page_holds_every_plot_inline(self):
        out = os.path.join(self.dir.name, "report.html")
        sys.argv = ["report", *self.paths, "--out", out]
        report.main()
        with open(out) as page:
            text = page.read()
        self.assertEqual(text.count("src='data:image/png;base64,"), 6)
        self.assertNotIn("http", text.replace("<!doctype html>", ""), "nothing is fetched from elsewhere")


if __name__ == "__main__":
    unittest.main()

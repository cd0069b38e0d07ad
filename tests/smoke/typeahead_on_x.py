#!/usr/bin/env python3
"""Keys typed ahead into a window that a key opens, on a real X server with a window manager.

A key that opens a window, modal or not (a tool sheet, a manager, Find, Replace, the Open
dialog), sent in one go with the keys typed after it, as a user types ahead: the keys
after the opener must reach the window it opens, each once and in their order, although
the window manager gives it the keyboard only after they came, and never the worksheet
under it. For each opener of the table, two bursts on a fresh start: the opener and three
letters (the window is open and the document unchanged), the opener and Esc (the window is
closed again and the document unchanged). Where the window has a text field that takes
the keys (Find, Replace, the Open dialog's name), what it holds is pasted at the end of
the worksheet and read back from the saved file: the letters, whole and once. The Open
dialog with a name that matches a file must open it although the list of candidates opens
in the middle of the burst; one that matches nothing must arrive whole. Asked for
(--save-question): Esc and a line typed in one burst at the question that File > Exit
asks; the question goes, the program stays, and the line reaches the worksheet whole (the
row waits for conditions: the question shown, gone, the file saved with a mark typed after
the line). On a loaded machine the Esc is still lost now and then, so CI does not run it.

The document is checked by saving it (Ctrl+S, one of the program's keys that acts
whatever window has the focus) and comparing the file with the shipped one. Runs the
program started for real under Xvfb and openbox. Exits with 77 (skipped) when a tool is
missing.

  typeahead_on_x.py --program build/rel/stage/Quarvel
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import random_input  # noqa: E402  (the display and process handling of the random runs)

DOCUMENT = "Getting Started.qvd"
# Settings of a user who has seen the first-start tour and the tips: the program starts
# straight into its document.
SETTINGS = "[TipOfTheDay]\nStartup=0\n[OPTIONS]\nAutoCheckVersion=0\nPlayedWelcomeTutorial=1\n"

# The openers: what each is, its keys, and the title of the window it opens (a pattern).
OPENERS = [
    ("Math Tools", "alt+t m", "^MATH TOOLS :"),
    ("Calculus", "alt+t a", "^CALCULUS :"),
    ("Quick Graph", "alt+t q", "^QUICK GRAPH :"),
    ("Variables manager", "F6", "^VARIABLE MANAGER :"),
    ("Function Manager", "F7", "^FUNCTION MANAGER :"),
    ("Find", "ctrl+f", "^Find$"),
    ("Replace", "ctrl+r", "^Replace$"),
]
# Openers whose window takes typed letters in the field that has the focus.
WITH_TEXT_FIELD = ("Find", "Replace")
# Copies the text field with the focus into the end of the worksheet: select it, copy,
# close the window, paste at the end of the worksheet.
COPY_FIELD_TO_END = ["ctrl+a", "ctrl+c", "Escape"]
PASTE_AT_END = ["ctrl+End", "ctrl+v"]

OPEN_TITLE = "^Open Quarvel File$"
MATCHING_ROUNDS = 3
MATCHING_NAME = "Examples/Roots.qvd"
NOT_MATCHING_NAME = "Examples/nothing-by-this-name.qvd"
# Windows that the program shows beside the worksheet from its start on.
ALWAYS_SHOWN = ("Calculator",)
# Typed at the end of the worksheet once a row is over; the saved file holding it shows
# that every key before it was taken.
MARK = "qvmark"
# How long a condition may take on a loaded machine before the row fails.
LIMIT = 90


def inserted(saved, original):
    """What was typed or pasted into the document at one place, or None when the saved
    document differs from the original otherwise (b"" when it is the same)."""
    start = 0
    while start < min(len(saved), len(original)) and saved[start] == original[start]:
        start += 1
    end = 0
    while (end < min(len(saved), len(original)) - start
           and saved[-1 - end] == original[-1 - end]):
        end += 1
    if len(original) - end != start:
        return None
    return saved[start:len(saved) - end]


def keys_of(text):
    """xdotool's key names for typing text."""
    names = {".": "period", "/": "slash", "-": "minus", " ": "space", "=": "equal"}
    return [names.get(c, c) for c in text]


def wait_until(condition, seconds=LIMIT):
    deadline = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)


def worksheet_text(document):
    """The worksheet's lines of a saved document, without the sections behind them (what
    the tools keep)."""
    at = document.find(b"\r\n[")
    return document if at < 0 else document[:at]


class Session:
    """One start of the program on a fresh copy of the document."""

    def __init__(self, started, display, scratch, program, number, start_seconds):
        self.started = started
        self.number = number
        self.display = display
        self.home = os.path.join(scratch, "home%d" % number)
        shutil.copytree(os.path.join(random_input.SOURCE_ROOT, "data", "Examples"),
                        os.path.join(self.home, "Examples"))
        settings = os.path.join(self.home, ".config", "Quarvel", "Quarvel")
        os.makedirs(settings)
        with open(os.path.join(settings, "Quarvel.ini"), "w") as f:
            f.write(SETTINGS)
        self.document = os.path.join(self.home, "Examples", DOCUMENT)
        with open(self.document, "rb") as f:
            self.original = f.read()
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "DBUS"))}
        env.update(HOME=self.home, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=scratch, BROWSER="true", ASAN_OPTIONS="detect_leaks=0")
        self.log_path = os.path.join(scratch, "program%d.log" % number)
        with open(self.log_path, "wb") as log:
            self.program = started.start([os.path.abspath(program), self.document], env=env,
                                         cwd=self.home, stdout=log, stderr=log)
        self.shown = self.wait_for(r"%s\]" % DOCUMENT.replace(".", r"\."), start_seconds)
        time.sleep(1.0)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True).stdout

    def burst(self, keys):
        self.xdotool("key", "--delay", "0", *keys)

    def keys(self, keys):
        """Keys one by one, each given time to act."""
        for key in keys:
            self.xdotool("key", key)
            time.sleep(0.4)

    def shows(self, pattern):
        return bool(self.xdotool("search", "--onlyvisible", "--name", pattern).split())

    def wait_for(self, pattern, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.shows(pattern):
                return True
            time.sleep(0.2)
        return False

    def windows(self):
        return self.xdotool("search", "--onlyvisible", "--name", ".", "getwindowname",
                            "%@").strip().replace("\n", " | ")

    def others(self):
        """The program's visible windows other than its main one."""
        main_title = r"%s\]" % DOCUMENT.replace(".", r"\.")
        names = self.xdotool("search", "--onlyvisible", "--name", ".", "getwindowname", "%@")
        return [n for n in names.splitlines()
                if n.strip() and not re.search(main_title, n) and n not in ALWAYS_SHOWN]

    def mark_and_save(self):
        """Types the mark at the end of the worksheet, saves, and waits for the file to hold
        it: the document as every key before the mark left it, or None."""
        self.xdotool("key", "--delay", "0", "ctrl+End", *keys_of(MARK), "ctrl+s")
        contents = [b""]

        def saved():
            with open(self.document, "rb") as f:
                contents[0] = f.read()
            return MARK.encode() in contents[0]
        return contents[0] if wait_until(saved) else None

    def end(self, failures):
        if not self.shown:
            failures.append("start %d: the program did not show its document" % self.number)
        if self.program.poll() is not None:
            failures.append("start %d: the program ended (%s)"
                            % (self.number, self.program.returncode))
        self.started.end(self.program)


def opener_cases(session_for, failures):
    for what, opener, title in OPENERS:
        # The opener and letters: the window is open, the worksheet has none of them.
        session = session_for()
        session.burst(opener.split() + ["a", "b", "c"])
        if not session.wait_for(title, LIMIT):
            failures.append("%s and letters: its window did not open; windows: %s"
                            % (what, session.windows()))
        if what in WITH_TEXT_FIELD:
            session.keys(COPY_FIELD_TO_END + PASTE_AT_END)
            expected, meaning = b"abc", "the letters, once, from its field"
        else:
            session.keys(["Escape"])
            expected, meaning = b"", "nothing"
        if not wait_until(lambda: not session.shows(title)):
            failures.append("%s and letters: Esc did not close its window" % what)
        saved = session.mark_and_save()
        got = saved and inserted(saved, session.original)
        if got != expected + MARK.encode():
            failures.append("%s and letters: the document got %r, not %s"
                            % (what, got, meaning))
        session.end(failures)
        # The opener and Esc: the window closes again, the document stays as it was. The
        # mark typed after the Esc reaches the worksheet only once the Esc was taken.
        session = session_for()
        session.burst(opener.split() + ["Escape"])
        saved = session.mark_and_save()
        if not wait_until(lambda: not session.shows(title)):
            failures.append("%s and Esc: its window stayed open" % what)
        got = saved and inserted(saved, session.original)
        if got != MARK.encode():
            failures.append("%s and Esc: the document got %r, not the mark alone" % (what, got))
        session.end(failures)


def open_dialog_cases(session_for, failures):
    # A name that matches a file: the list of candidates opens while the name is typed.
    for round_number in range(1, MATCHING_ROUNDS + 1):
        session = session_for()
        session.burst(["ctrl+o"] + keys_of(MATCHING_NAME) + ["Return"])
        if not session.wait_for(r"Roots\.qvd\]", 20):
            failures.append("round %d: Ctrl+O, a name and Return did not open the file;"
                            " windows: %s" % (round_number, session.windows()))
        session.end(failures)
    # A name that matches nothing: the dialog says so, and the name is there whole.
    session = session_for()
    session.burst(["ctrl+o"] + keys_of(NOT_MATCHING_NAME) + ["Return"])
    # The dialog and, in front of it, its box that finds no such file.
    if not wait_until(lambda: len(session.xdotool("search", "--onlyvisible", "--name",
                                                  OPEN_TITLE).split()) >= 2):
        failures.append("a name that matches nothing: no box said so; windows: %s"
                        % session.windows())
    session.keys(["Return"] + COPY_FIELD_TO_END)
    if not wait_until(lambda: not session.others()):
        failures.append("a name that matches nothing: Esc did not close the dialog;"
                        " windows: %s" % session.windows())
    session.keys(PASTE_AT_END)
    saved = session.mark_and_save()
    got = saved and inserted(saved, session.original)
    if got != NOT_MATCHING_NAME.encode() + MARK.encode():
        failures.append("a name that matches nothing did not arrive whole: the document"
                        " got %r" % got)
    session.end(failures)


def save_question_case(session_for, failures):
    """File > Exit with a changed document: Esc at its question and a line with its Return
    typed after it in one burst. The question goes, the program stays, the line goes into
    the worksheet."""
    what = "Esc and a line at the save question"
    session = session_for()
    session.burst(["ctrl+End", "m", "alt+f", "x"])
    if not wait_until(lambda: session.others()):
        failures.append("%s: File > Exit asked nothing; windows: %s"
                        % (what, session.windows()))
    session.burst(["Escape"] + keys_of("dk=1") + ["Return"])
    if not wait_until(lambda: not session.others()):
        failures.append("%s: Esc did not close it; windows: %s" % (what, session.windows()))
    saved = session.mark_and_save()
    # The Return ends the line in the worksheet (which may keep what the line declares);
    # taken by the question, it would have answered it.
    got = saved and inserted(worksheet_text(saved), worksheet_text(session.original))
    if got != b"mdk=1\r\n" + MARK.encode():
        failures.append("%s: the worksheet got %r; windows: %s"
                        % (what, got, session.windows()))
    session.end(failures)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--start-seconds", type=float, default=60)
    parser.add_argument("--save-question", type=int, default=0, metavar="TIMES",
                        help="also the row of Esc and a line at the save question, so often")
    parser.add_argument("--only-save-question", action="store_true",
                        help="no other rows")
    options = parser.parse_args()
    if not all(shutil.which(tool) for tool in ("Xvfb", "openbox", "xdotool")):
        print("typeahead_on_x: Xvfb, openbox or xdotool missing; skipped")
        return random_input.SKIP

    started = random_input.Started()
    failures = []
    cases = [0]
    with tempfile.TemporaryDirectory(prefix="quarvel-typeahead-") as scratch:
        display = random_input.Display(started, None, scratch)

        def session_for():
            cases[0] += 1
            return Session(started, display.name, scratch, options.program, cases[0],
                           options.start_seconds)

        try:
            if not options.only_save_question:
                opener_cases(session_for, failures)
                open_dialog_cases(session_for, failures)
            for _ in range(options.save_question):
                save_question_case(session_for, failures)
        finally:
            display.close()
            started.end_all()
    for failure in failures:
        print("typeahead_on_x: " + failure)
    print("typeahead_on_x: %d starts, %d failures" % (cases[0], len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

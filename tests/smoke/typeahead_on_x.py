#!/usr/bin/env python3
"""Keys typed ahead into a window that a key opens, on a real X server with a window manager.

A key that opens a window, modal or not (a tool sheet, a manager, Find, Replace, the file
dialogs, Options, Font, Print, About, the help), sent in one go with the keys typed after
it, as a user types ahead: the keys after the opener must reach the window it opens, each
once and in their order, although the window manager gives it the keyboard only after they
came, and never the worksheet under it. Each row sends one burst: the opener with letters,
with Esc, or with letters and Return; the same with the window already open behind the
worksheet; Tools > Fractions, which opens nothing, with a line behind it; Ctrl+O and a name
typed while the window manager is stopped; Esc and a line typed at File > Exit's question;
Esc and a line in each dialog chosen from a menu after the help window was shown once; and
save questions answered with their letters and keys behind them (Ctrl+F4 N or Y and
letters, File > Exit with two changed documents and N N, Window > Close All with three and
N N N); F9's Quick Graph question answered with N; and documents opened with Ctrl+O, the
whole path and Return, with a line and Ctrl+S typed behind (a worksheet of 100 000 lines,
which the test writes, opened over the worksheet and from the empty main window, and a
small one from the empty main window): the document on disk must hold its text whole and
the line at its end; and the opening of a document of 1 000 000 lines (handed over by a
second start, or with Ctrl+O) cancelled with a click on its progress window's Cancel, or
with Esc, after keys were typed during it: the worksheet must stay as it was. An Esc row
fails when its window is still open after the Esc, before anything else is closed.

Every check waits for a condition with a generous limit (a window shown, gone, the file
saved), never for a fixed time: at the end of a row the keys close what is open, type a
mark of the row's own at the end of the worksheet and save (Ctrl+S, one of the program's
keys, queued behind every key before it), and the row waits until the file holds the mark.
The worksheet must then differ from what the row before left by what the row expects and
the mark alone. Where the window has a text field that takes the keys (Find, Replace, the
file dialogs), what it holds is copied to the end of the worksheet first: the letters,
whole and once. A row that leaves the program as it found it (no window but the worksheet's,
the worksheet with the keyboard) hands the same start to the next row; after a failure the
next row starts the program afresh.

By default the rows that the program passes reliably run; --all runs the whole table (the
rows that fail now and then among them, marked "(opt-in)" by --list). Runs the program
started for real under Xvfb and openbox. Exits with 77 (skipped) when a tool is missing.

  typeahead_on_x.py --program build/release/stage/Quarvel [--all] [--rows Find] [--repeat 5]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import random_input  # noqa: E402  (the display and process handling of the random runs)

DOCUMENT = "Getting Started.qvd"
# The main window with the worksheet in front (its title names the graph window instead
# when that is in front).
MAIN_TITLE = r"\[MATH EDITOR - .*%s\]" % re.escape(DOCUMENT)
# Settings of a user who has seen the first-start tour and the tips: the program starts
# straight into its document.
SETTINGS = "[TipOfTheDay]\nStartup=0\n[OPTIONS]\nAutoCheckVersion=0\nPlayedWelcomeTutorial=1\n"
# Windows that the program shows beside the worksheet from its start on.
ALWAYS_SHOWN = ("Calculator",)
# How long a condition may take on a loaded machine before the row fails.
LIMIT = 60


class Opener:
    """A key that opens a window, and how that window takes the keys typed behind it."""

    def __init__(self, what, keys, title, field=False, behind=False, after_return=None,
                 no_return=False, field_again=True, back=()):
        self.what = what
        self.keys = keys.split()
        # The title of the window it opens (a pattern).
        self.title = title
        # The window's focus is a text field that takes typed letters.
        self.field = field
        # The window stays beside the worksheet, which can come in front of it.
        self.behind = behind
        # Brought in front again by its key, the window has the focus in its text field.
        self.field_again = field_again
        # What letters and Return leave shown: a pattern and how many windows bear it (a
        # box that tells what went wrong over its window may bear the window's title), or
        # None for nothing but the worksheet.
        self.after_return = after_return
        # Return would act outside the program (save a file under the letters, print).
        self.no_return = no_return
        # The keys that bring the worksheet back in front once the window has closed (Graph
        # Setup leaves the graph window in front).
        self.back = list(back)


# What Return leaves shown after letters that name nothing: Find's box that says so, the
# Open dialog's box with the dialog's title over it.
NOT_FOUND = ("^Quarvel$", 1)
OPEN_TITLE = "^Open Quarvel File$"
OPEN_MISSING = (OPEN_TITLE, 2)
PREVIEW = r"^QUARVEL \(PREVIEW MATH EDITOR\)$"
HELP_TITLE = "^The Math Editor$"
QUICK_GRAPH_QUESTION = "^Try The Quick Graph Utility$"
# The main window with the graph window in the worksheet's place.
GRAPH_WINDOW_TITLE = r"\[GRAPH WINDOW - "
OPENERS = [
    Opener("Math Tools", "alt+t m", "^MATH TOOLS :", behind=True),
    Opener("Calculus", "alt+t a", "^CALCULUS :", behind=True),
    Opener("Quick Graph", "alt+t q", "^QUICK GRAPH :", behind=True),
    Opener("Variables Manager", "F6", "^VARIABLE MANAGER :", field=True, behind=True,
           after_return=("^VARIABLES MANAGER$", 1)),
    Opener("Function Manager", "F7", "^FUNCTION MANAGER :", field=True, behind=True,
           after_return=("^Function Manager$", 1)),
    Opener("Function Library", "F8", "^MATH LIBRARY :", field=True, field_again=False,
           after_return=("^MATH LIBRARY :", 1), behind=True),
    Opener("Function Library by menu", "alt+t l", "^MATH LIBRARY :", field=True,
           after_return=("^MATH LIBRARY :", 1)),
    Opener("Function Manager by menu", "alt+t u", "^FUNCTION MANAGER :",
           after_return=("^Function Manager$", 1)),
    Opener("Graph Setup", "alt+g g", "^GRAPH SETUP :", back=["F9"],
           after_return=("^GRAPH SETUP :", 1)),
    Opener("Find", "ctrl+f", "^Find$", field=True, behind=True, after_return=NOT_FOUND),
    Opener("Find by menu", "alt+e f", "^Find$", field=True, after_return=NOT_FOUND),
    Opener("Replace", "ctrl+r", "^Replace$", field=True, behind=True, after_return=NOT_FOUND),
    Opener("Replace by menu", "alt+e r", "^Replace$", field=True, after_return=NOT_FOUND),
    Opener("Open", "ctrl+o", OPEN_TITLE, field=True, after_return=OPEN_MISSING),
    Opener("Open by menu", "alt+f o", OPEN_TITLE, field=True,
           after_return=OPEN_MISSING),
    Opener("Examples", "alt+f e", "^Open Quarvel Example File$", field=True,
           after_return=("^Open Quarvel Example File$", 2)),
    Opener("Save As", "alt+f a", "^Save As$", field=True, no_return=True),
    Opener("Options", "alt+s o", "^Options$"),
    Opener("Font", "alt+s f", "^Select Font$"),
    Opener("Print", "ctrl+p", "^Print$", no_return=True),
    Opener("Print by menu", "alt+f p", "^Print$", no_return=True),
    Opener("Print Preview", "alt+f v", PREVIEW, after_return=(PREVIEW, 1)),
    Opener("Page Setup", "alt+f r", "^Page Setup$"),
    Opener("Tip of the Day", "alt+h t", "^Tip of the day$"),
    Opener("Tutorials", "alt+h u", "^Play Tutorial Media File$", no_return=True),
    Opener("About", "alt+h a", "^About Quarvel$"),
    Opener("Help", "F1", HELP_TITLE, behind=True, after_return=(HELP_TITLE, 1)),
    Opener("Help Contents", "alt+h c", "^Quarvel Help$", behind=True,
           after_return=("^Quarvel Help$", 1)),
]
# Typed behind an opener; the last letter changes from row to row, so that a field copied
# to the clipboard is never taken for the copy of the row before.
LETTERS = ["z", "q"]
LAST_LETTERS = "kjxwv"
# The last letter of the letters typed before Return, which must name nothing: no row
# pastes it into the worksheet, where Find would find the letters that an earlier row left.
RETURN_LAST_LETTER = "y"
# Copies the text field with the focus to the clipboard; the window closes after it.
COPY_FIELD = ["ctrl+a", "ctrl+c"]

MATCHING_NAME = "Examples/Roots.qvd"
NOT_MATCHING_NAME = "Examples/nothing-by-this-name.qvd"
STOPPED_NAME = ("stopped", "-name.qvd")
# How long the window manager stays stopped around the burst (it is the user typing on
# while nothing shows, not a decision).
STOPPED_SECONDS = 1.5

# A worksheet as long as the table that Insert Ans. of a Quick Calc of 100 000 points
# leaves (about 4 MB), which takes the program a while to open: the keys typed behind the
# Return that opens it come while it loads.
LARGE_DOCUMENT = "large.qvd"
LARGE_LINES = 100000
SMALL_DOCUMENT = "small.qvd"
# A worksheet of 1 000 000 lines, whose load goes on for a while after its progress window
# shows: the Cancel clicked there while the program is held still lands before it ends.
HUGE_DOCUMENT = "huge.qvd"
HUGE_LINES = 1000000
# The progress window of an opening, and where its Cancel is: centred across, this many
# pixels above its bottom (the button is 26 high, 12 above the bottom of the window of 110,
# resources/dialogs_shell.cpp).
OPENING_TITLE = "^Opening "
CANCEL_ABOVE_BOTTOM = 25
# Typed while an opening that is then cancelled goes on: in the worksheet, the Return would
# add a line.
TYPED_DURING_OPENING = ["z", "z", "Return"]
# The line typed at the end of an opened document, and what the worksheet holds after it
# once its Return has evaluated it.
LINE_TYPED = "w9=9"
LINE_EVALUATED = b"w9=9\r\n"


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
    names = {".": "period", "/": "slash", "-": "minus", " ": "space", "=": "equal",
             "_": "underscore"}
    return [names.get(c, c) for c in text]


def worksheet_text(document):
    """The worksheet's lines of a saved document, without the sections behind them (what
    the tools keep, which opening a tool or its Return may change)."""
    at = document.find(b"\r\n[")
    return document if at < 0 else document[:at]


def wait_until(condition, seconds=None):
    deadline = time.monotonic() + (LIMIT if seconds is None else seconds)
    while True:
        if condition():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)


class RowFailed(Exception):
    pass


class Session:
    """One start of the program on a fresh copy of the document, kept for the rows after
    as long as each leaves it as it found it."""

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
        # What the worksheet held after the last row (the document as saved then).
        self.last = self.original
        # A runtime folder of its own: the start can hand its document over to no other
        # start of the program (one still ending, or the socket one left behind).
        runtime = os.path.join(scratch, "runtime%d" % number)
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "DBUS"))}
        env.update(HOME=self.home, DISPLAY=display.name, QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=runtime, BROWSER="true", ASAN_OPTIONS="detect_leaks=0")
        # A second start of the program with the same folders hands its file over to this one.
        self.env = env
        self.program_path = os.path.abspath(program)
        self.log_path = os.path.join(scratch, "program%d.log" % number)
        with open(self.log_path, "wb") as log:
            self.program = started.start([self.program_path, self.document], env=env,
                                         cwd=self.home, stdout=log, stderr=log)
        # The program has started once its document window has the keyboard.
        self.main = None
        self.shown = wait_until(self.found_main, start_seconds) and wait_until(
            self.at_worksheet, start_seconds)
        self.marks = 0
        # The program ended as a row asked (File > Exit).
        self.ended = False

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args],
                              env=dict(os.environ, DISPLAY=self.display.name),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True).stdout

    def burst(self, keys):
        self.xdotool("key", "--delay", "0", *keys)

    def active(self):
        return self.xdotool("getactivewindow", "getwindowname").strip()

    def ids(self, pattern, pid=None):
        """The visible windows whose title matches, of process `pid` only where it is given."""
        owner = ["--all", "--pid", str(pid)] if pid is not None else []
        return [int(i) for i in self.xdotool("search", "--onlyvisible", *owner, "--name",
                                             pattern).split()]

    def found_main(self):
        found = self.ids(MAIN_TITLE)
        self.main = found[0] if found else None
        return bool(found)

    def others(self):
        """The ids and titles of the program's visible windows other than its main one and
        those always shown, the newest last."""
        found = []
        for window in sorted(self.ids(".")):
            name = self.xdotool("getwindowname", str(window)).strip()
            if name and window != self.main and name not in ALWAYS_SHOWN:
                found.append((window, name))
        return found

    def at_worksheet(self):
        """Nothing open but the worksheet, which has the keyboard."""
        return bool(re.search(MAIN_TITLE, self.active())) and not self.others()

    def windows(self):
        names = self.xdotool("search", "--onlyvisible", "--name", ".", "getwindowname", "%@")
        return "%s (the keyboard in %r)" % (" | ".join(names.split("\n")[:-1]) or "none",
                                           self.active())

    def close_others(self):
        """Closes each window but the main one, the newest first (Esc into it), until none
        is shown; True when none is, False as soon as one stays."""
        while True:
            shown = self.others()
            if not shown:
                return True
            window, _name = shown[-1]
            self.xdotool("windowactivate", "--sync", str(window))
            self.xdotool("key", "Escape")
            if not wait_until(lambda: window not in [w for w, _ in self.others()]):
                return False

    def to_worksheet(self):
        """Brings the worksheet in front of the windows beside it."""
        self.xdotool("windowactivate", str(self.main))
        return wait_until(lambda: re.search(MAIN_TITLE, self.active()))

    def mark_and_save(self, before=()):
        """Types `before` and a mark of its own at the end of the worksheet, saves, and
        waits for the file to hold the mark: the document as every key before the mark left
        it, or None; and the mark."""
        self.marks += 1
        mark = "qvm%dq" % self.marks
        self.burst(list(before) + ["ctrl+End"] + keys_of(mark) + ["ctrl+s"])
        contents = [b""]

        def saved():
            with open(self.document, "rb") as f:
                contents[0] = f.read()
            return mark.encode() in contents[0]
        return (contents[0] if wait_until(saved) else None), mark.encode()

    def check_document(self, row, expected, before=()):
        """The worksheet holds `expected` and the mark at its end, and else what the row
        before left; the program is back at its worksheet."""
        if not wait_until(self.at_worksheet):
            raise RowFailed("%s: the program did not come back to its worksheet; windows: %s"
                            % (row, self.windows()))
        saved, mark = self.mark_and_save(before)
        if saved is None:
            raise RowFailed("%s: the document was not saved with the mark typed after the"
                            " row's keys; windows: %s" % (row, self.windows()))
        got = inserted(worksheet_text(saved), worksheet_text(self.last))
        if got is None:
            old, new = worksheet_text(self.last), worksheet_text(saved)
            at = next((i for i, (a, b) in enumerate(zip(new, old)) if a != b), 0)
            raise RowFailed("%s: the worksheet changed in more than one place, first at %d: "
                            "%r, was %r (expected %r and the mark at its end)"
                            % (row, at, new[at:at + 60], old[at:at + 60], expected))
        self.last = saved
        if got != expected + mark:
            raise RowFailed("%s: the worksheet got %r, expected %r and the mark %r"
                            % (row, got, expected, mark))
        if not wait_until(self.at_worksheet):
            raise RowFailed("%s: the program did not come back to its worksheet; windows: %s"
                            % (row, self.windows()))

    def close_only_document(self, row):
        """Closes the worksheet (the only document, saved as the row before left it): the
        main window is left empty, with the keyboard."""
        self.burst(["ctrl+F4"])
        if not wait_until(lambda: not self.ids("MATH EDITOR") and not self.others()):
            raise RowFailed("%s: the document did not close; windows: %s"
                            % (row, self.windows()))

    def check_line_saved(self, row, path, before):
        """The document at `path`, opened by the row's keys, was saved with its text whole
        and the typed line at its end."""
        def saved():
            with open(path, "rb") as f:
                return f.read() != before
        if not wait_until(saved):
            raise RowFailed("%s: %s was not saved; windows: %s"
                            % (row, os.path.basename(path), self.windows()))
        with open(path, "rb") as f:
            text = worksheet_text(f.read())
        expected = worksheet_text(before) + b"\r\n" + LINE_EVALUATED
        if text != expected:
            at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b),
                      min(len(text), len(expected)))
            raise RowFailed("%s: %s holds %r at %d, expected %r (its text whole and the line"
                            " at its end)" % (row, os.path.basename(path), text[at:at + 60], at,
                                               expected[at:at + 60]))

    def expect_shown(self, row, pattern, why, count=1, pid=None):
        """Waits until `count` windows whose title matches show (of process `pid` only where
        it is given), and returns the ids that look found."""
        found = []

        def shown():
            found[:] = self.ids(pattern, pid)
            return len(found) >= count
        if not wait_until(shown):
            raise RowFailed("%s: %s (%s%s) did not show; windows: %s"
                            % (row, why, pattern, "" if count == 1 else " %d times" % count,
                               self.windows()))
        return found

    def copy_field_to_end(self, row, title):
        """Copies the text field with the focus, closes what is open, and pastes the copy at
        the end of the worksheet (the keys that check_document types first)."""
        self.burst(COPY_FIELD)
        # The copy is taken before the window goes: its Esc comes after the keys above.
        if not self.close_others():
            raise RowFailed("%s: the windows did not close; windows: %s"
                            % (row, self.windows()))
        return ["ctrl+End", "ctrl+v"]

    def alive(self):
        return self.program.poll() is None

    def end(self, failures):
        if not self.shown:
            failures.append("start %d: the program did not show its document" % self.number)
        if self.program.poll() is not None and not self.ended:
            failures.append("start %d: the program ended (%s); its output: %s"
                            % (self.number, self.program.returncode, self.log_path))
        self.started.end(self.program)


class Row:
    """One burst and what it must leave; `run` raises RowFailed with what happened."""

    def __init__(self, name, run, fresh=False, unfocused_titles=()):
        self.name = name
        self.run = run
        self.default = name not in OPT_IN
        # The row leaves the program changed (another document, a mode): a start of its own.
        self.fresh = fresh
        # The titles of the windows that the window manager leaves without the keyboard
        # when it shows them: the row runs on a display of its own whose window manager
        # has that rule.
        self.unfocused_titles = tuple(unfocused_titles)


def letters_for(session):
    return LETTERS + [LAST_LETTERS[session.marks % len(LAST_LETTERS)]]


def opener_row(opener, follow, behind):
    def run(session, row):
        if behind:
            session.burst(opener.keys)
            session.expect_shown(row, opener.title, "its window, opened first,")
            if not session.to_worksheet():
                raise RowFailed("%s: the worksheet did not come in front of its window;"
                                " windows: %s" % (row, session.windows()))
        letters = letters_for(session)
        keys = {"letters": letters, "Esc": ["Escape"],
                "letters and Return": LETTERS + [RETURN_LAST_LETTER, "Return"]}
        session.burst(opener.keys + keys[follow])
        before = []
        if follow == "letters":
            session.expect_shown(row, opener.title, "its window")
            if opener.field and (opener.field_again or not behind):
                before = session.copy_field_to_end(row, opener.title)
        elif follow == "letters and Return" and opener.after_return:
            session.expect_shown(row, opener.after_return[0], "what Return leaves shown",
                                 opener.after_return[1])
        elif follow == "Esc" and not wait_until(lambda: not session.ids(opener.title)):
            # Checked before anything else is closed: a lost Esc fails the row.
            raise RowFailed("%s: Esc did not close its window; windows: %s"
                            % (row, session.windows()))
        if not session.close_others():
            raise RowFailed("%s: the windows did not close; windows: %s"
                            % (row, session.windows()))
        if opener.back:
            session.burst(opener.back)
        expected = "".join(letters).encode() if before else b""
        session.check_document(row, expected, before)
    return run


def open_matching_name(session, row):
    """A name that matches a file and Return: the list of candidates opens while the name is
    typed, and the file opens."""
    session.burst(["ctrl+o"] + keys_of(MATCHING_NAME) + ["Return"])
    session.expect_shown(row, r"Roots\.qvd\]", "the file's window")


def open_not_matching_name(session, row):
    """A name that matches nothing and Return: the dialog says so, and the name is there
    whole."""
    session.burst(["ctrl+o"] + keys_of(NOT_MATCHING_NAME) + ["Return"])
    session.expect_shown(row, OPEN_TITLE, "the dialog and its box that no file"
                         " matches", 2)
    # Esc into the box; the dialog with the name has the keyboard again.
    window = max(session.ids(OPEN_TITLE))
    session.xdotool("windowactivate", "--sync", str(window))
    session.xdotool("key", "Escape")
    if not wait_until(lambda: len(session.ids(OPEN_TITLE)) == 1):
        raise RowFailed("%s: the box did not close; windows: %s" % (row, session.windows()))
    before = session.copy_field_to_end(row, OPEN_TITLE)
    session.check_document(row, NOT_MATCHING_NAME.encode(), before)


def stopped_window_manager(session, row):
    """Ctrl+O and a name, typed in two parts while the window manager is stopped: the Open
    dialog shows once it runs again, with the whole name."""
    manager = session.display.openbox
    manager.send_signal(signal.SIGSTOP)
    try:
        session.burst(["ctrl+o"] + keys_of(STOPPED_NAME[0]))
        time.sleep(STOPPED_SECONDS)  # the user goes on typing while nothing shows
        session.burst(keys_of(STOPPED_NAME[1]))
        time.sleep(STOPPED_SECONDS)
    finally:
        manager.send_signal(signal.SIGCONT)
    session.expect_shown(row, OPEN_TITLE, "the Open dialog")
    before = session.copy_field_to_end(row, OPEN_TITLE)
    session.check_document(row, "".join(STOPPED_NAME).encode(), before)


def write_document(folder, name, lines, sections):
    """Writes the document `name` into `folder`, of a table of `lines` lines or, with None, of
    two, with `sections` (those of a saved document) behind its worksheet; its path and bytes.
    The worksheet's last line is a comment, which the Return typed behind Ctrl+End leaves as
    it is."""
    if lines:
        lines = [b"x=%.9f   f (x)=%.12f" % (i / 1000, (i / 1000) ** 2 - 1) for i in range(lines)]
    else:
        lines = [b"a=2", b"b=a*3"]
    contents = b"\r\n".join(lines + [b"// the end"]) + sections
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(contents)
    return path, contents


def open_and_type_line(path):
    """Ctrl+O, the whole path, Return, and behind it a line at the end of the document and
    Ctrl+S: the burst of a user who opens a document and types on."""
    return (["ctrl+o"] + keys_of(path) + ["Return", "ctrl+End", "Return"] + keys_of(LINE_TYPED)
            + ["Return", "ctrl+s"])


def opened_and_typed(large, from_empty):
    """A document opened by Ctrl+O and its path, with a line and Ctrl+S typed behind the
    Return in the same burst: the keys wait until the document is open, with its caret at
    its start, and then act there in their order; the document on disk gets the line at its
    end and keeps all it held. From the empty main window (every document closed), the
    keys typed behind Ctrl+O reach the Open dialog's name field whole."""
    def run(session, row):
        sections = session.original[len(worksheet_text(session.original)):]
        path, before = (write_document(session.home, LARGE_DOCUMENT, LARGE_LINES, sections)
                        if large else write_document(session.home, SMALL_DOCUMENT, None, sections))
        if from_empty:
            session.close_only_document(row)
        session.burst(open_and_type_line(path))
        session.check_line_saved(row, path, before)
    return run


def cancelled_opening(handed_over, by_escape):
    """A large document opened over the worksheet (handed over by a second start of the
    program, or with Ctrl+O, its path and Return), with keys typed while its progress window
    shows and then a click on its Cancel, or Esc: the keys belonged to the opening, which made
    no document, and go nowhere; the worksheet stays as it was, and the keys typed after the
    opening (the mark) reach it. The program is held still (stopped) from the moment the
    progress window shows until the keys and the click are sent, so that both come during the
    load however fast it goes."""
    def run(session, row):
        sections = session.original[len(worksheet_text(session.original)):]
        path, _ = write_document(session.home, HUGE_DOCUMENT, HUGE_LINES, sections)
        second = None
        if handed_over:
            second = session.started.start([session.program_path, path], env=session.env,
                                           cwd=session.home, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
        else:
            session.burst(["ctrl+o"] + keys_of(path) + ["Return"])
        # The program's own progress window: a second start that hands the document over
        # is another process, and whatever it shows on its way is not the opening.
        window = session.expect_shown(row, OPENING_TITLE, "the opening's progress window",
                                      pid=session.program.pid)[0]
        session.program.send_signal(signal.SIGSTOP)
        try:
            if by_escape:
                session.burst(TYPED_DURING_OPENING + ["Escape"])
            else:
                place = dict(line.split("=") for line in session.xdotool(
                    "getwindowgeometry", "--shell", str(window)).split())
                session.burst(TYPED_DURING_OPENING)
                # Within the window: the place xdotool gives for a window framed by the
                # window manager is off by its title bar.
                session.xdotool("mousemove", "--window", str(window),
                                str(int(place["WIDTH"]) // 2),
                                str(int(place["HEIGHT"]) - CANCEL_ABOVE_BOTTOM), "click", "1")
        finally:
            session.program.send_signal(signal.SIGCONT)
        if second is not None and not wait_until(lambda: second.poll() is not None):
            raise RowFailed("%s: the second start did not end" % row)
        if not wait_until(lambda: not session.ids(OPENING_TITLE)):
            raise RowFailed("%s: the progress window stayed; windows: %s"
                            % (row, session.windows()))
        if session.ids(re.escape(HUGE_DOCUMENT) + r"\]"):
            raise RowFailed("%s: the document opened: the %s did not reach its Cancel;"
                            " windows: %s" % (row, "Esc" if by_escape else "click",
                                              session.windows()))
        session.check_document(row, b"")
    return run


def quick_graph_offer_answered_no(session, row):
    """F9 in a document without a graph asks whether to try the Quick Graph utility; the N
    typed behind F9 answers No, as a box's letter does: the question goes and the graph
    window takes the worksheet's place (with Graph Setup beside it), and F9 brings the
    worksheet back."""
    session.burst(["F9", "n"])
    if not wait_until(lambda: not session.ids(QUICK_GRAPH_QUESTION) and re.search(
            GRAPH_WINDOW_TITLE, session.xdotool("getwindowname", str(session.main)))):
        raise RowFailed("%s: the question did not take its answer, or the graph window did"
                        " not show; windows: %s" % (row, session.windows()))
    session.burst(["F9"])
    session.check_document(row, b"")


def fractions(follow):
    """Tools > Fractions chosen with its menu keys opens no window: what is typed behind it
    goes into the worksheet in its order."""
    def run(session, row):
        keys = {"letters": (["k"], b"k"), "Esc": (["Escape", "k"], b"k"),
                "letters and Return": (["k", "Return"], b"k\r\n")}[follow]
        session.burst(["ctrl+End", "alt+t", "f"] + keys[0])
        session.check_document(row, keys[1])
    return run


def save_question(session, row):
    """File > Exit with a changed document: Esc at its question and a line with its Return
    typed after it in one burst. The question goes, the program stays, and the line goes
    into the worksheet (its Return, taken by the question, would have answered it)."""
    session.burst(["ctrl+End", "m", "alt+f", "x"])
    if not wait_until(lambda: session.others()):
        raise RowFailed("%s: File > Exit asked nothing; windows: %s" % (row, session.windows()))
    session.burst(["Escape"] + keys_of("dk=1") + ["Return"])
    if not wait_until(lambda: not session.others()):
        raise RowFailed("%s: Esc did not close it; windows: %s" % (row, session.windows()))
    session.check_document(row, b"mdk=1\r\n")


def front_changes(session, keys):
    """Sends `keys`, which bring another document in front, and waits until the main
    window's title names it."""
    before = session.xdotool("getwindowname", str(session.main)).strip()
    session.burst(keys)
    return wait_until(
        lambda: session.xdotool("getwindowname", str(session.main)).strip() != before)


def after_help(opener):
    """A dialog chosen from a menu after the help window was shown and closed with Esc: Esc
    into the dialog and a line typed behind it in the same burst. The dialog goes and the
    line reaches the worksheet whole."""
    def run(session, row):
        session.burst(["F1"])
        session.expect_shown(row, HELP_TITLE, "the help window")
        session.burst(["Escape"])
        if not wait_until(lambda: not session.ids(HELP_TITLE)):
            raise RowFailed("%s: Esc did not close the help window; windows: %s"
                            % (row, session.windows()))
        if not wait_until(session.at_worksheet):
            raise RowFailed("%s: the worksheet did not get the keyboard back; windows: %s"
                            % (row, session.windows()))
        line = keys_of("k1=1") + ["Return"]
        session.burst(["ctrl+End"] + opener.keys + ["Escape"] + line)
        if not wait_until(lambda: not session.ids(opener.title)):
            raise RowFailed("%s: Esc did not close its window; windows: %s"
                            % (row, session.windows()))
        if not session.close_others():
            raise RowFailed("%s: the windows did not close; windows: %s"
                            % (row, session.windows()))
        session.burst(opener.back)
        session.check_document(row, b"k1=1\r\n")
    return run


def new_changed_document(session, row):
    """Ctrl+N: a new document in front, which the next letter typed changes."""
    if not front_changes(session, ["ctrl+n"]):
        raise RowFailed("%s: Ctrl+N showed no new document; windows: %s"
                        % (row, session.windows()))


def close_answered(answer):
    """Ctrl+F4 on a changed document in front of the worksheet, its save question answered
    with its letter (or Tab to No and Return) and letters typed behind, in one burst: the
    document closes (saved for Yes) and the letters go into the worksheet that comes in
    front."""
    keys = {"y": ["y"], "n": ["n"], "Tab Return": ["Tab", "Return"]}[answer]

    def run(session, row):
        session.burst(["ctrl+End"])
        named = os.path.join(session.home, MATCHING_NAME)
        with open(named, "rb") as f:
            named_before = f.read()
        if answer == "y":
            # Opened once its loading is over (its progress window refuses keys meanwhile).
            if not (front_changes(session, ["ctrl+o"] + keys_of(named) + ["Return"])
                    and wait_until(lambda: not session.others() and
                                   os.path.basename(MATCHING_NAME) in session.active())):
                raise RowFailed("%s: %s did not open; windows: %s"
                                % (row, MATCHING_NAME, session.windows()))
        else:
            new_changed_document(session, row)
        letters = letters_for(session)
        session.burst(["ctrl+End", "m", "ctrl+F4"] + keys + letters)
        session.check_document(row, "".join(letters).encode())
        with open(named, "rb") as f:
            got = inserted(worksheet_text(f.read()), worksheet_text(named_before))
        if got != (b"m" if answer == "y" else b""):
            raise RowFailed("%s: %s got %r" % (row, MATCHING_NAME, got))
    return run


def left_unfocused(opener):
    """A window that the window manager shows without giving it the keyboard (a rule of
    the user's): the letters and Ctrl+S typed behind its key stay where the keyboard and
    the caret are, in the worksheet, which saves them; the window stays open."""
    def run(session, row):
        letters = letters_for(session)
        session.burst(["ctrl+End"] + opener.keys + letters + ["ctrl+s"])
        session.expect_shown(row, opener.title, "its window")
        typed = "".join(letters).encode()

        def saved():
            with open(session.document, "rb") as f:
                return worksheet_text(f.read()).endswith(typed)
        if not wait_until(saved):
            raise RowFailed("%s: the letters and Ctrl+S did not reach the worksheet; windows:"
                            " %s" % (row, session.windows()))
        if not session.close_others():
            raise RowFailed("%s: the windows did not close; windows: %s"
                            % (row, session.windows()))
        session.check_document(row, typed)
    return run


def exit_answered(session, row):
    """File > Exit with two changed documents, both questions answered No in the burst
    that chose Exit: the program ends, the document on file as it was."""
    session.burst(["ctrl+End", "m"])
    new_changed_document(session, row)
    session.burst(["m", "alt+f", "x", "n", "n"])
    if not wait_until(lambda: not session.alive()):
        raise RowFailed("%s: the program did not end; windows: %s" % (row, session.windows()))
    session.ended = True
    if session.program.returncode != 0:
        raise RowFailed("%s: the program ended with %s" % (row, session.program.returncode))
    with open(session.document, "rb") as f:
        if f.read() != session.last:
            raise RowFailed("%s: the document on file changed" % row)


def close_all_answered(session, row):
    """Window > Close All with three changed documents, each question answered No in the
    burst that chose Close All: every document closes unsaved, no question stays."""
    session.burst(["ctrl+End", "m"])
    for _ in range(2):
        new_changed_document(session, row)
        session.burst(["m"])
    session.burst(["alt+w", "a", "n", "n", "n"])
    if not wait_until(lambda: not session.others() and not session.ids("MATH EDITOR")):
        raise RowFailed("%s: the documents did not all close; windows: %s"
                        % (row, session.windows()))
    with open(session.document, "rb") as f:
        if f.read() != session.last:
            raise RowFailed("%s: the document on file changed" % row)


FOLLOW_UPS = ("letters", "Esc", "letters and Return")
# Rows that the program fails now and then, with what happens then; they run only with
# --all.
OPT_IN = {}


def all_rows():
    rows = []
    for opener in OPENERS:
        for follow in FOLLOW_UPS:
            if follow == "letters and Return" and opener.no_return:
                continue
            rows.append(Row("%s and %s" % (opener.what, follow),
                            opener_row(opener, follow, False)))
        if opener.behind:
            for follow in FOLLOW_UPS[:2]:
                rows.append(Row("%s (open behind) and %s" % (opener.what, follow),
                                opener_row(opener, follow, True)))
    for follow in FOLLOW_UPS:
        rows.append(Row("Fractions and %s" % follow, fractions(follow), fresh=True))
    rows.append(Row("Open a name that matches nothing", open_not_matching_name))
    rows.append(Row("Open a name that matches a file", open_matching_name, fresh=True))
    rows.append(Row("Open a name with the window manager stopped", stopped_window_manager))
    rows.append(Row("Esc and a line at the save question", save_question, fresh=True))
    for large, from_empty, what in (
            (True, False, "Open a large document with a document open"),
            (True, True, "Open a large document from the empty main window"),
            (False, True, "Open a small document from the empty main window")):
        rows.append(Row("%s, a line and Ctrl+S" % what, opened_and_typed(large, from_empty),
                        fresh=True))
    for handed_over, what in ((True, "handed over by a second start"),
                              (False, "opened with Ctrl+O")):
        for by_escape, stop in ((False, "Cancel"), (True, "Esc")):
            rows.append(Row("Keys typed while a large document %s opens, then %s"
                            % (what, stop), cancelled_opening(handed_over, by_escape)))
    rows.append(Row("F9 and N at the Quick Graph question", quick_graph_offer_answered_no))
    for opener in OPENERS:
        if opener.keys[0].startswith("alt+") and not opener.back:
            rows.append(Row("%s after the help, Esc and a line" % opener.what,
                            after_help(opener)))
    rows.append(Row("Ctrl+F4, No and letters", close_answered("n")))
    rows.append(Row("Ctrl+F4, Yes and letters", close_answered("y")))
    rows.append(Row("Ctrl+F4, Tab Return and letters", close_answered("Tab Return")))
    rows.append(Row("Exit with two changed documents and No No", exit_answered, fresh=True))
    rows.append(Row("Close All with three changed documents and No No No", close_all_answered,
                    fresh=True))
    for opener in OPENERS:
        if opener.title == "^Find$":
            rows.append(Row("%s left unfocused by the window manager, letters and Ctrl+S"
                            % opener.what, left_unfocused(opener), unfocused_titles=("Find",)))
    return rows


def main():
    global LIMIT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--start-seconds", type=float, default=120)
    parser.add_argument("--all", action="store_true",
                        help="the whole table, also the rows the program fails now and then")
    parser.add_argument("--rows", nargs="*",
                        help="only the rows whose names hold one of these words")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--limit", type=float, default=LIMIT,
                        help="seconds a condition may take before its row fails")
    parser.add_argument("--list", action="store_true", help="lists the rows and ends")
    parser.add_argument("--display", type=int,
                        help="the display number for Xvfb (default: the first free one); the rows"
                        " under a window manager rule take the numbers after it")
    options = parser.parse_args()
    LIMIT = options.limit
    rows = [row for row in all_rows() if options.all or options.rows or row.default]
    if options.rows:
        rows = [row for row in rows if any(word in row.name for word in options.rows)]
    if options.list:
        for row in rows:
            why = OPT_IN.get(row.name, "")
            print(row.name + ("" if row.default else " (opt-in: %s)" % why))
        return 0
    if not all(shutil.which(tool) for tool in ("Xvfb", "openbox", "xdotool")):
        print("typeahead_on_x: Xvfb, openbox or xdotool missing; skipped")
        return random_input.SKIP

    started = random_input.Started()
    failures = []
    starts = [0]
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="quarvel-typeahead-") as scratch:
        # The rows under a window manager rule run on a display of their own, on a free
        # number.
        displays = {(): random_input.Display(started, options.display, scratch)}

        def new_session(display):
            starts[0] += 1
            return Session(started, display, scratch, options.program, starts[0],
                           options.start_seconds)

        session = None
        try:
            for _ in range(options.repeat):
                for row in rows:
                    if row.unfocused_titles not in displays:
                        # The display number after the last one taken, when one was given.
                        number = (None if options.display is None
                                  else options.display + len(displays))
                        displays[row.unfocused_titles] = random_input.Display(
                            started, number, scratch, row.unfocused_titles)
                    display = displays[row.unfocused_titles]
                    if session is not None and (row.fresh or not session.alive() or
                                                session.display is not display):
                        session.end(failures)
                        session = None
                    if session is None:
                        session = new_session(display)
                    print("typeahead_on_x: %6.1f s, start %d: %s"
                          % (time.monotonic() - began, session.number, row.name), flush=True)
                    try:
                        if not session.shown:
                            raise RowFailed("%s: the program did not show its document"
                                            % row.name)
                        row.run(session, row.name)
                    except RowFailed as failure:
                        print("typeahead_on_x: FAILED " + str(failure), flush=True)
                        failures.append(str(failure))
                        session.end(failures)
                        session = None
                    if row.fresh and session is not None:
                        session.end(failures)
                        session = None
        finally:
            if session is not None:
                session.end(failures)
            for display in displays.values():
                display.close()
            started.end_all()
    for failure in failures:
        print("typeahead_on_x: " + failure)
    print("typeahead_on_x: %d rows, %d starts, %d failures, %.0f s"
          % (len(rows) * options.repeat, starts[0], len(failures), time.monotonic() - began))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

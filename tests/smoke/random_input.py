#!/usr/bin/env python3
"""Random input for the whole program, as a hurried user gives it.

Starts Xvfb and openbox on a display of their own, starts the program on a copy of one of
the shipped examples with a private home and scratch folder, and drives it with xdotool:
keys, key combinations and menu mnemonics, clicks, double clicks and drags anywhere on the
screen, and short statements, one action every 50-150 ms. A share of the actions are bursts:
several keys sent in one go, as a user types ahead while the program is busy, so that they
reach the program one right after the other before anything repaints (global keys, window
switches, closers such as Ctrl+F4, File > Close, Window > Close All and File > Exit, and
answers such as Enter, Esc and arrows), often right after a key that opens a graph, a sheet
or a box; some bursts are a key that opens a window (a tool sheet, a manager, Find,
Replace, the Open dialog) with keys meant for that window right behind it. Now and then a scene opens a document and types a close right before what makes
a page ask (F9 on a copy of the 2-D graphs example whose graph fails, a click on Build
Graph, OK or Apply in its Graph Setup, a click on Remove on the Matrices page with a cell
that holds no value, a click on Solve in the Function Solver opened from the Function
Library or the Function Manager); half the seeds switch the quick-graph offer off for it.
Another kind of scene starts a step that runs on (the Quick Graph's simulation of several
curves, a long differentiation, a long Quick Calc) and rebuilds the graph and types closes
(Ctrl+F4, Window > Close All, File > Exit) while it runs. Now and then the run checks that
keys typed ahead leave the document alone: with a fresh document in front it saves it,
sends an opener and letters in one burst, closes what opened and saves again; when the
opener's window opened, the two must be the same. With --mix meddling, the steps that run
on are every tool's long computation (integration, differentiation, roots, Quick Calc and
its graph, the Quick Graph in 2-D with and without a family of curves and in 3-D, a graph
build, the simulation, Curve Fitting's Graph Ans), and while one runs the graphs are
deleted, the variables it steps and the functions it evaluates deleted or declared anew,
the document saved, and its sheet, the page or all windows closed. The
actions come from a seeded generator, so a seed gives the same actions again; each run writes them to a log that --replay plays back (a log can be cut down by
hand to reduce a fault).

A run fails on
  - a crash: the program dies of a signal or exits with a status other than 0 (a plain
    exit, e.g. after Alt+F4, starts the program again and the actions go on),
  - a sanitizer report in the program's error output (the sanitizer build stops at the
    first one),
  - a hang: the program answers no window-manager ping for --hang-seconds.
  - a document changed by letters typed ahead for a window that opened (the check above),
  - a saved document whose declarations hold a range that neither its example nor the
    meddlings declared: a running computation's, saved in the user's variable.
On failure it prints the seed, the actions, the error output and the program's crash
report, keeps them with a one-line signature of the fault (its kind and the program's
innermost frames) in the --out folder and exits with 1. A missing tool exits with 77
(skipped). At the end it prints a table of the seeds, minutes, actions, bursts, crashes,
hangs and sanitizer reports, each failure's signature, and how many seeds found each.

The program cannot write outside its scratch folder: it runs in a mount namespace of its own
where every other file system is read-only (when the system allows namespaces; otherwise
the run goes on with a warning). It runs on copies of the shipped files, and the run checks
that the source tree's data folder is unchanged. Everything started is ended at the end,
and dies with this script if it is killed.

Examples:
  random_input.py --program build/rel/stage/Quarvel --seed 7 --display 28
  random_input.py --program build/test/stage/Quarvel --seeds 100-199 --minutes 30 --keep-going
  random_input.py --program build/rel/stage/Quarvel --seeds 5000- --minutes 60 --keep-going \
      --bursts 0.3 --jobs 3 --display 41
  random_input.py --program build/test/stage/Quarvel --seeds 9000- --minutes 15 --keep-going \
      --bursts 0.3 --mix meddling
  random_input.py --program build/rel/stage/Quarvel --replay out/seed-7/actions.log
"""

import argparse
import ctypes
import ctypes.util
import itertools
import json
import os
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCREEN = (1600, 1000)
SKIP = 77

SANITIZER_MARKS = (
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "ERROR: UndefinedBehaviorSanitizer",
    "SUMMARY: UndefinedBehaviorSanitizer",
    "runtime error:",
)

# ---------------------------------------------------------------------------------------
# The actions


PLAIN_KEYS = (
    [chr(c) for c in range(ord("a"), ord("z") + 1)]
    + [str(d) for d in range(10)]
    + "plus minus asterisk slash asciicircum equal period comma space".split()
    + "parenleft parenright bracketleft bracketright braceleft braceright".split()
    + ["Return"] * 4
    + ["Tab"] * 3
    + ["Escape"] * 4
    + ["BackSpace"] * 2
    + ["Delete"] * 2
    + "Left Right Up Down Home End Prior Next Insert".split()
    + ["F%d" % n for n in range(1, 13)]
)

COMBINATIONS = (
    ["ctrl+%s" % c for c in "abcdefghijklnoprstuvwxyz"]
    + ["alt+%s" % c for c in "abcdefghijklmnopqrstuvwxyz"]
    + ["ctrl+%s" % k for k in ("F4", "F6", "Tab", "Home", "End", "Left", "Right", "Insert")]
    + ["shift+%s" % k for k in ("F10", "Tab", "Left", "Right", "Up", "Down", "Insert", "Delete")]
    + ["alt+Down", "alt+Up", "ctrl+shift+Tab", "ctrl+shift+z", "ctrl+c", "ctrl+v", "ctrl+x"]
    + ["shift+F10"] * 3
)

STATEMENTS = [
    "x=3.5", "f[x]=x^2", "1/0", "SIN[", "{1,2", "BASECON[255,16]", "10^400", "GCD[12,18]",
    "PI", "MEDIAN[{}]", "ERF[0.5]", "f[2]", "x+1", "SQRT[-1]", "y=x*2", "g[t]=SIN[t]/t",
    "MEAN[{1,2,3}]", "LN[0]", "2^0.5", "COMB[10,3]", "ROUND[2.5]", "(1+2", "3*(4-5)",
    "ABS[-3]", "z=1+2i", "x", "LOG[8,2]", "EXP[1]", "FLOOR[-2.5]", "RAND[0,1]",
]


# Keys a burst is made of. An entry with a blank is a menu and its letter.
BURST_GLOBAL_KEYS = (
    "F1 F5 F6 F7 F8 F9 F9 F9 F11 F12 shift+F1".split()
    + "ctrl+F6 ctrl+Tab ctrl+Tab ctrl+shift+Tab ctrl+n ctrl+s ctrl+s ctrl+p ctrl+o".split()
)
BURST_CLOSERS = (
    ["ctrl+F4"] * 3 + ["ctrl+w"] * 2 + ["alt+f c"] * 2 + ["alt+w a"] * 2 + ["alt+f x", "alt+F4"]
)
BURST_ANSWERS = (
    ["Return"] * 4 + ["Escape"] * 4 + "alt+n alt+y alt+c Tab space".split()
    + "Left Right Up Down a x y 1 equal".split()
)
# Keys that open a graph, a sheet or a box: the graph window (F9, and Alt+N for No when it
# asks whether to set up a graph), the managers and the function library, the tool sheets,
# Graph Setup, the Options sheet, the Open and Print dialogs.
OPENERS = (
    ["F9"] * 3 + ["F9 alt+n"] * 3 + "F6 F7 F8 ctrl+o ctrl+p".split()
    + ["alt+t a", "alt+t m", "alt+t q", "alt+g g", "alt+s o", "alt+s f", "alt+f v"]
)
# How often an opener is followed by a burst, typed while what it opens builds.
BURST_AFTER_OPENER = 0.5
OPENER_SHARE = 0.04

# Keys that open a window, modal or not, with the title of the window (a pattern), and
# the keys that a burst sends right behind one of them: they are meant for that window.
TYPEAHEAD_OPENERS = [
    ("alt+t m", "^MATH TOOLS :"),
    ("alt+t a", "^CALCULUS :"),
    ("alt+t q", "^QUICK GRAPH :"),
    ("F6", "^VARIABLE MANAGER :"),
    ("F7", "^FUNCTION MANAGER :"),
    ("ctrl+f", "^Find$"),
    ("ctrl+r", "^Replace$"),
    ("ctrl+o", "^Open Quarvel File$"),
]
TYPED_BEHIND_OPENER = "a b c x 1 2 Escape Escape Right Right Left Tab BackSpace Return".split()
TYPEAHEAD_SHARE = 0.03
# Now and then the run checks the rule: with a fresh document in front, an opener and
# letters in one burst, then Esc; when the window opened, the document saved before and
# after must be the same.
TYPEAHEAD_CHECK_SHARE = 0.012
# How long a step of the check may take on a loaded machine (a window shown or gone, a save).
CHECK_SECONDS = 30
TYPEAHEAD_CHECK_DOCUMENT = "Getting Started.qvd"

# A close typed just before something that makes a page ask (a box whose loop lets the
# close in): F9 on a document whose graph fails to build, the same in Graph Setup (a click
# on Build Graph, OK or Apply), and a click on Remove on the Matrices page with a cell that
# holds no value. Each scene opens its document first, then makes the page ready (the box
# that the failing graph shows when Graph Setup opens its graph window is answered). The
# close is typed into the main window (a sheet keeps its keys, and a click into the graph
# window leaves them there), clicked on its title bar, which the sheets leave free.
FAILING_GRAPH = "Failing Graph.qvd"
SCENE_CLOSERS = ["ctrl+F4", "alt+f c", "alt+w a", "alt+f x"]
MAIN_WINDOW_FREE_SPOT = "200 click 1 %d 8" % (SCREEN[0] // 2)
GRAPH_SETUP_READY = ["700 keys alt+g g", "900 key Return", MAIN_WINDOW_FREE_SPOT]
MATRICES_READY = ["1000 keys alt+t m", "300 press matrices-tab", "100 press matrix-cell",
                  "50 key ctrl+a", "200 type 1/", MAIN_WINDOW_FREE_SPOT]
SCENES = (
    [(FAILING_GRAPH, [], "F9")] * 2
    + [(FAILING_GRAPH, GRAPH_SETUP_READY, "@" + button)
       for button in ("build-graph", "graph-ok", "graph-apply")]
    + [("Matrices.qvd", MATRICES_READY, "@remove-matrix")]
)
# The Function Library (F8 or the Tools menu) and the Function Manager (F7 or the Tools
# menu, on a document with functions) open the Function Solver on a function; a click on
# its Solve with no parameter, or with one that cannot be computed, shows a box whose loop
# lets in the close typed just before it.
LIBRARY_PICK = ["300 press library-category", "300 press library-function",
                "800 press library-solve"]
MANAGER_PICK = ["300 press manager-function", "100 key Down", "800 press manager-solve"]
SOLVER_PARAMETERS = [[], ["200 press solver-parameter", "100 type 1/"]]
SCENES += [
    (document, [opener] + pick + parameter + [MAIN_WINDOW_FREE_SPOT], "@solver-solve")
    for document, opener, pick in (
        ("Getting Started.qvd", "900 keys F8", LIBRARY_PICK),
        ("Getting Started.qvd", "900 keys alt+t l", LIBRARY_PICK),
        ("2-D Graphs.qvd", "900 keys F7", MANAGER_PICK),
        ("2-D Graphs.qvd", "900 keys alt+t u", MANAGER_PICK))
    for parameter in SOLVER_PARAMETERS]
SCENE_SHARE = 0.012

# A step that runs on while the user goes on: the Quick Graph's simulation of a function of
# two variables drawn as several curves (Graph F(x), Enter for a new graph, Simulate), a
# long differentiation on the Calculus sheet and a long Quick Calc on the Math Tools sheet. While it runs, the graph is rebuilt (Build
# Graph in Graph Setup, F9 F9) and closes are typed, each a moment apart, so that they run
# inside the step's own message pumps.
def typed_into(button, text):
    return ["100 press " + button, "50 key ctrl+a", "100 type " + text]


SCREEN_MIDDLE = "300 click 1 %d %d" % (SCREEN[0] // 2, SCREEN[1] // 2)


def sheet_page(menu_keys, tab, focus=SCREEN_MIDDLE):
    """The lines that open a sheet through its menu keys and choose a page's tab, after a
    click that gives the main window the keys (in the middle of the screen, or on its title
    bar, which no sheet covers)."""
    return [focus, "1200 keys " + menu_keys, "400 press " + tab]


def range_typed(prefix, variable, start, end, points):
    """A variable's row of a page: its name, start, end and number of points."""
    return (typed_into(prefix + "variable", variable) if variable else []) + (
        typed_into(prefix + "start", start) + typed_into(prefix + "end", end)
        + typed_into(prefix + "points", points))


def quick_graph_ready(tab, function, first, second=None, focus=SCREEN_MIDDLE):
    """The Quick Graph's page with its function and variables typed in; a 2-D family of
    curves (second) shows the second variable's row with Advanced first."""
    lines = sheet_page("alt+t q", tab, focus)
    if second and tab == "quick-2d-tab":
        lines.append("300 press quick-advanced")
    lines += typed_into("quick-function", function) + range_typed("quick-", *first)
    if second:
        variable, start, end, count = second
        lines += (typed_into("quick-second-variable", variable)
                  + typed_into("quick-second-start", start) + typed_into("quick-second-end", end)
                  + typed_into("quick-curves", count))
    return lines


def differentiation_ready(function, focus=SCREEN_MIDDLE):
    return (sheet_page("alt+t a", "differentiation-tab", focus)
            + typed_into("differentiation-function", function)
            + typed_into("differentiation-start", "-20") + typed_into("differentiation-end", "20")
            + typed_into("differentiation-steps", "5000") + ["300 press differentiate"])


def quick_calc_ready(function, points, focus=SCREEN_MIDDLE):
    return (sheet_page("alt+t m", "quickcalc-tab", focus)
            + typed_into("quickcalc-function", function)
            + range_typed("quickcalc-", "x", "0", "1", points) + ["300 press quickcalc-compute"])


def simulation_ready(focus=SCREEN_MIDDLE):
    return (quick_graph_ready("quick-2d-tab", "a*SIN[x]", ("x", "-3", "3", "60"),
                              ("a", "1", "5", "6"), focus)
            + ["4000 press quick-graph", "1500 key Return", "500 press quick-simulate"])


SIMULATION_READY = simulation_ready()
COMPUTATION_READY = differentiation_ready("SIN[x]*EXP[x/7]")
QUICK_CALC_READY = quick_calc_ready("x*x", "400000")
RUNNING_STEPS = [("2-D Graphs.qvd", SIMULATION_READY), ("2-D Graphs.qvd", COMPUTATION_READY),
                 ("Getting Started.qvd", QUICK_CALC_READY)]
# What is typed while the step runs: a rebuild of the graph, the graph window's key twice,
# a close (the step asks nothing, so the close goes through at once or waits for it).
DURING_STEP = (
    [["900 keys alt+g g", "300 press build-graph"]] * 2
    + [["900 keys alt+g g", MAIN_WINDOW_FREE_SPOT, "%d burst %s @build-graph"]] * 2
    + [["%d burst F9 F9"]] * 2
    + [["%d burst %s"]] * 2
    + [[MAIN_WINDOW_FREE_SPOT, "%d keys alt+g g"]])
RUNNING_SHARE = 0.006

# The meddling mix (--mix meddling; the fixed seeds do not run it): a long computation in
# each tool that lets messages run while it computes, opened through its menu keys and
# started with its button, and while it runs, what frees or changes what it uses: the graphs
# deleted on Graph Setup's Graphs page, the variables it steps and the functions it
# evaluates deleted in their managers or declared anew in the worksheet, its sheet, the
# page or all windows closed, the program ended. Each comes a moment after the one before,
# inside the computation's own message pumps; what the computation holds is refused with a
# box, which the Enter that follows answers. Each step: its document, the lines that start
# it, the variables it steps, the functions it evaluates with a definition of each anew.
# The sheets are opened with the main window's title bar clicked first: a sheet that an
# earlier step left open would keep the menu keys.
TITLE = MAIN_WINDOW_FREE_SPOT
F_OF_X = [("f", "f[x] = x^3")]
MEDDLED_QUICK_GRAPH = ["1500 press quick-graph"]
MEDDLED_STEPS = [
    ("2-D Graphs.qvd",
     sheet_page("alt+t a", "integration-tab", TITLE)
     + typed_into("integration-function", "ABS[f[x]]") + typed_into("integration-variable", "x")
     + typed_into("integration-upper", "1000000") + typed_into("integration-lower", "0")
     + ["300 press integrate"], ["x"], F_OF_X),
    ("2-D Graphs.qvd", differentiation_ready("f[x]*EXP[x/7]", TITLE), ["x"], F_OF_X),
    ("2-D Graphs.qvd",
     sheet_page("alt+t m", "rootfinder-tab", TITLE) + typed_into("rootfinder-function", "f[x]-0.5")
     + range_typed("rootfinder-", "x", "0", "1000", "200000") + ["300 press rootfinder-compute"],
     ["x"], F_OF_X),
    ("2-D Graphs.qvd", quick_calc_ready("f[x]*x", "400000", TITLE), ["x"], F_OF_X),
    # Quick Calc's Graph: a short table first, then its graph, a new one (Enter).
    ("2-D Graphs.qvd", quick_calc_ready("f[x]*x", "1000", TITLE)
     + ["12000 press quickcalc-graph", "300 key Return"], ["x"], F_OF_X),
    ("2-D Graphs.qvd",
     quick_graph_ready("quick-2d-tab", "f[x]*x", ("x", "0", "1", "300000"), focus=TITLE)
     + ["100 press quick-clear-second"] + MEDDLED_QUICK_GRAPH, ["x"], F_OF_X),
    ("2-D Graphs.qvd",
     quick_graph_ready("quick-2d-tab", "f[x]*a", ("x", "0", "1", "300000"), ("a", "1", "3", "3"),
                       TITLE) + MEDDLED_QUICK_GRAPH, ["x", "a"], F_OF_X),
    ("3-D Graphs.qvd",
     quick_graph_ready("quick-3d-tab", "h[x,y]", ("x", "0", "1", "300"), ("y", "0", "1", "300"),
                       TITLE) + MEDDLED_QUICK_GRAPH, ["x", "y"], [("h", "h[x,y] = x+y")]),
    # A graph build: a graph made on the Quick Graph (Enter for a new one), built again in
    # Graph Setup.
    ("2-D Graphs.qvd",
     quick_graph_ready("quick-2d-tab", "f[x]*x", ("x", "0", "1", "3000"), focus=TITLE)
     + ["100 press quick-clear-second", "10000 press quick-graph", "1000 key Return", TITLE,
        "900 keys alt+g g", "300 press build-graph"], ["x"], F_OF_X),
    ("2-D Graphs.qvd", simulation_ready(TITLE), ["x", "a"], F_OF_X),
    # Curve Fitting's Graph Ans: the example's points fitted first.
    ("Curve Fit.qvd", sheet_page("alt+t m", "curvefitter-tab", TITLE)
     + ["2000 press curvefitter-compute", "1000 press curvefitter-graph", "500 key Return"],
     ["x"], [("fit", "fit[x] = 2*x")]),
]
# What is typed while the step runs: {variable} is one of the variables it steps,
# {function} one of the functions it evaluates and {definition} that function anew,
# {closer} one of the closers, {delay} a moment. The keys go to the main window (its title
# bar clicked), but for Alt+F4, which closes the sheet that has them.
MEDDLINGS = (
    [[TITLE, "900 keys alt+g g", "300 press graph-delete", "300 key Return",
      "300 press graph-delete", "300 key Return"]] * 2
    + [[TITLE, "700 keys F6", "100 type {variable}", "300 press variable-delete",
        "300 key Return", "200 key Escape"]] * 2
    + [[TITLE, "100 keys ctrl+End Return", "100 line {variable} = 0, 100, 50"]]
    + [[TITLE, "700 keys F7", "100 type {function}", "300 press function-delete",
        "300 key Return", "200 key Escape"]] * 2
    + [[TITLE, "100 keys ctrl+End Return", "100 line {definition}"]]
    + [["{delay} key alt+F4"]]
    + [[TITLE, "{delay} burst {closer}"]] * 3
    + [[TITLE, "{delay} burst F9 F9"]]
    + [[TITLE, "{delay} keys ctrl+s"]])
MEDDLING_SHARE = 0.05
# The one range the meddlings declare; any other range in a saved document that its
# example did not hold is a running computation's, saved in the user's variable.
MEDDLED_RANGE = ("0", "100", "50")

# The buttons that scenes click, by the title of the sheet they are on and their place in
# its client area (the sheets' own layouts at the default font, read from screenshots).
LIBRARY = "^MATH LIBRARY :"
MANAGER = "^FUNCTION MANAGER :"
VARIABLE_MANAGER = "^VARIABLE MANAGER :"
SOLVER = "^Mathematical Function Solver"
QUICK_GRAPH = "^QUICK GRAPH :"
CALCULUS = "^CALCULUS :"
MATH_TOOLS = "MATH TOOLS"
GRAPH_SETUP = "GRAPH SETUP"
SHEET_BUTTONS = {
    "build-graph": (GRAPH_SETUP, 472, 230),
    "graph-ok": (GRAPH_SETUP, 412, 442),
    "graph-apply": (GRAPH_SETUP, 576, 442),
    "matrices-tab": (MATH_TOOLS, 323, 24),
    "matrix-cell": (MATH_TOOLS, 95, 91),
    "remove-matrix": (MATH_TOOLS, 826, 73),
    "library-category": (LIBRARY, 50, 79),
    "library-function": (LIBRARY, 265, 64),
    "library-solve": (LIBRARY, 317, 277),
    "manager-function": (MANAGER, 120, 38),
    "manager-solve": (MANAGER, 327, 77),
    "solver-parameter": (SOLVER, 304, 215),
    "solver-solve": (SOLVER, 543, 343),
    "quick-2d-tab": (QUICK_GRAPH, 78, 23),
    "quick-advanced": (QUICK_GRAPH, 39, 214),
    "quick-function": (QUICK_GRAPH, 212, 88),
    "quick-variable": (QUICK_GRAPH, 79, 136),
    "quick-start": (QUICK_GRAPH, 221, 136),
    "quick-end": (QUICK_GRAPH, 352, 136),
    "quick-points": (QUICK_GRAPH, 459, 136),
    "quick-second-variable": (QUICK_GRAPH, 79, 185),
    "quick-second-start": (QUICK_GRAPH, 221, 185),
    "quick-second-end": (QUICK_GRAPH, 352, 185),
    "quick-curves": (QUICK_GRAPH, 459, 185),
    "quick-graph": (QUICK_GRAPH, 84, 438),
    "quick-simulate": (QUICK_GRAPH, 538, 214),
    "differentiation-tab": (CALCULUS, 156, 23),
    "differentiation-function": (CALCULUS, 212, 74),
    "differentiation-start": (CALCULUS, 221, 123),
    "differentiation-end": (CALCULUS, 352, 123),
    "differentiation-steps": (CALCULUS, 459, 123),
    "differentiate": (CALCULUS, 75, 362),
    "quickcalc-tab": (MATH_TOOLS, 54, 24),
    "quickcalc-function": (MATH_TOOLS, 215, 88),
    "quickcalc-variable": (MATH_TOOLS, 80, 137),
    "quickcalc-start": (MATH_TOOLS, 220, 137),
    "quickcalc-end": (MATH_TOOLS, 352, 137),
    "quickcalc-points": (MATH_TOOLS, 459, 137),
    "quickcalc-compute": (MATH_TOOLS, 74, 390),
    "quickcalc-graph": (MATH_TOOLS, 287, 390),
    "integration-tab": (CALCULUS, 56, 23),
    "integration-function": (CALCULUS, 240, 74),
    "integration-variable": (CALCULUS, 163, 143),
    "integration-upper": (CALCULUS, 313, 143),
    "integration-lower": (CALCULUS, 433, 143),
    "integrate": (CALCULUS, 403, 318),
    "rootfinder-tab": (MATH_TOOLS, 145, 24),
    "rootfinder-function": (MATH_TOOLS, 263, 100),
    "rootfinder-variable": (MATH_TOOLS, 90, 148),
    "rootfinder-start": (MATH_TOOLS, 221, 148),
    "rootfinder-end": (MATH_TOOLS, 352, 148),
    "rootfinder-points": (MATH_TOOLS, 459, 148),
    "rootfinder-compute": (MATH_TOOLS, 75, 388),
    "curvefitter-tab": (MATH_TOOLS, 237, 24),
    "curvefitter-compute": (MATH_TOOLS, 358, 419),
    "curvefitter-graph": (MATH_TOOLS, 560, 419),
    "quick-3d-tab": (QUICK_GRAPH, 215, 23),
    "quick-clear-second": (QUICK_GRAPH, 572, 184),
    "graph-delete": (GRAPH_SETUP, 562, 75),
    "already-open-ok": ("^Open Quarvel File$", 500, 76),
    "variable-delete": (VARIABLE_MANAGER, 148, 77),
    "function-delete": (MANAGER, 148, 77),
}
# Stands for the window id of the sheet with the given title in a command line; the run
# looks the sheet up just before the command goes (without it the click is left out).
SHEET_WINDOW = "{sheet:%s}"


def burst_keys(rng):
    """Two to eight keys or menu choices, drawn from the global keys, the closers and the
    answers."""
    keys = []
    for _ in range(rng.randint(2, 8)):
        roll = rng.random()
        group = (BURST_GLOBAL_KEYS if roll < 0.35 else BURST_CLOSERS if roll < 0.6
                 else BURST_ANSWERS)
        keys.extend(rng.choice(group).split())
    return keys


def burst_action(rng):
    return "%d burst %s" % (rng.randint(50, 150), " ".join(burst_keys(rng)))


def typeahead_action(rng, openers=None):
    """A burst of an opener (of TYPEAHEAD_OPENERS unless given) and one to four keys meant
    for the window it opens."""
    opener = rng.choice(openers or [keys for keys, _ in TYPEAHEAD_OPENERS])
    keys = [rng.choice(TYPED_BEHIND_OPENER) for _ in range(rng.randint(1, 4))]
    return "%d burst %s %s" % (rng.randint(300, 700), opener, " ".join(keys))


def typeahead_check_actions(rng):
    """The log lines of a check that keys typed ahead into an opening window leave the
    document alone."""
    opener, title = rng.choice(TYPEAHEAD_OPENERS)
    return ["%d open %s" % (rng.randint(50, 150), TYPEAHEAD_CHECK_DOCUMENT),
            "%d typeahead %s | %s | %s" % (rng.randint(100, 300), TYPEAHEAD_CHECK_DOCUMENT,
                                          opener, title)]


def scene_actions(rng):
    """The log lines of one scene: its document opened, what asks made ready, then a
    burst of a close and what asks (a sheet's closer, Alt+F4, now and then)."""
    document, ready, ask = rng.choice(SCENES)
    closer = rng.choice(SCENE_CLOSERS + (["alt+F4"] if ready else []))
    # Alt+F4 closes the sheet, which has the keys until the main window is clicked.
    ready = [line for line in ready if closer != "alt+F4" or line != MAIN_WINDOW_FREE_SPOT]
    lines = ["%d open %s" % (rng.randint(50, 150), document)] + ready
    lines.append("%d burst %s %s" % (rng.randint(300, 600), closer, ask))
    return lines


def sheet_click(name):
    """xdotool's arguments for a click on a sheet's button (see SHEET_BUTTONS)."""
    title, x, y = SHEET_BUTTONS[name]
    return ["mousemove", "--window", SHEET_WINDOW % title, str(x), str(y), "click", "1"]


def running_step_actions(rng):
    """The log lines of a step that runs on: its document opened, the step started, then
    one to three things typed while it runs (it may run on into the next actions)."""
    document, ready = rng.choice(RUNNING_STEPS)
    lines = ["%d open %s" % (rng.randint(50, 150), document)] + ready
    for _ in range(rng.randint(1, 3)):
        for line in rng.choice(DURING_STEP):
            if line.count("%") == 2:
                line = line % (rng.randint(300, 900), rng.choice(SCENE_CLOSERS))
            elif "%" in line:
                line = line % rng.randint(300, 900)
            lines.append(line)
    return lines


def declared_ranges(path):
    """The (low, high, points) of each variable range in a document's declarations."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return set()
    section = re.search(r"^\[DECLARED VARIABLES\]\r?\n(.*?)(?=^\[|\Z)", text, re.M | re.S)
    if not section:
        return set()
    return set(re.findall(r"\(([^,()]+),([^,()]+),(\d+),", section.group(1)))


def saved_run_ranges(home):
    """The saved documents of the run whose declarations hold a range that neither their
    example nor the meddlings declared, each with that range."""
    found = []
    folder = os.path.join(home, "Examples")
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        shipped = declared_ranges(os.path.join(SOURCE_ROOT, "data", "Examples", name))
        foreign = declared_ranges(os.path.join(folder, name)) - shipped - {MEDDLED_RANGE}
        if foreign:
            found.append("%s: %s" % (name, sorted(foreign)))
    return found


def meddled_document(document):
    """The lines that open a step's document: when it is open already, the box that says so
    is answered, or it would keep the keys that start the step."""
    return ["1000 open " + document, "300 press already-open-ok"]


def meddled_step_actions(rng):
    """The log lines of a tool's long computation and one to three meddlings while it runs
    (it may run on into the next actions)."""
    document, ready, variables, functions = rng.choice(MEDDLED_STEPS)
    lines = meddled_document(document) + ready
    for _ in range(rng.randint(1, 3)):
        function, definition = rng.choice(functions)
        fill = {"delay": rng.randint(300, 900), "closer": rng.choice(SCENE_CLOSERS),
                "variable": rng.choice(variables), "function": function,
                "definition": definition}
        lines += [line.format(**fill) for line in rng.choice(MEDDLINGS)]
    return lines


# Each mix of actions: the share of the steps that run on, and what makes one's lines.
# Every key and menu path that opens a window, and Tools > Fractions, which opens none:
# the openers mix types ahead behind each of them, and checks now and then that keys typed
# ahead of a window leave the document alone.
EVERY_OPENER = [opener for opener, _ in TYPEAHEAD_OPENERS] + [
    "alt+t u", "alt+t l", "alt+t f", "alt+s o", "alt+s f", "alt+h a", "alt+h u", "alt+f v",
    "alt+f e", "alt+f a", "alt+g g", "F1"]
EVERY_OPENER_SHARE = 0.12
EVERY_OPENER_CHECKS = 0.25


def every_opener_actions(rng):
    if rng.random() < EVERY_OPENER_CHECKS:
        return typeahead_check_actions(rng)
    return typeahead_action(rng, EVERY_OPENER)


MIXES = {"plain": (RUNNING_SHARE, running_step_actions),
         "meddling": (MEDDLING_SHARE, meddled_step_actions),
         "openers": (EVERY_OPENER_SHARE, every_opener_actions)}


def random_action(rng, bursts, after_opener=False, mix="plain"):
    """One action as a log line: '<delay ms> <kind> <arguments>' (a scene: several lines,
    one per action). bursts is the share of actions that are bursts; right after an
    opener a burst comes more often."""
    step_share, step_actions = MIXES[mix]
    if after_opener and rng.random() < BURST_AFTER_OPENER:
        return burst_action(rng)
    roll = rng.random()
    if roll < bursts:
        return burst_action(rng)
    if roll < bursts + SCENE_SHARE:
        return scene_actions(rng)
    if roll < bursts + SCENE_SHARE + OPENER_SHARE:
        # What opens takes a moment; the next burst comes while it is under way or after.
        return "%d keys %s" % (rng.randint(20, 400), rng.choice(OPENERS))
    if roll < bursts + SCENE_SHARE + OPENER_SHARE + step_share:
        return step_actions(rng)
    roll -= bursts + SCENE_SHARE + OPENER_SHARE + step_share
    if roll < TYPEAHEAD_SHARE:
        return typeahead_action(rng)
    if roll < TYPEAHEAD_SHARE + TYPEAHEAD_CHECK_SHARE:
        return typeahead_check_actions(rng)
    return single_action(rng)


def single_action(rng):
    delay = rng.randint(50, 150)
    roll = rng.random()
    w, h = SCREEN
    if roll < 0.40:
        action = "key " + rng.choice(PLAIN_KEYS)
    elif roll < 0.55:
        action = "key " + rng.choice(COMBINATIONS)
    elif roll < 0.555:
        action = "key alt+F4"
    elif roll < 0.565:
        action = "key ctrl+n"
    elif roll < 0.575:
        action = "open " + rng.choice(examples())
    elif roll < 0.70:
        kind = "line" if rng.random() < 0.7 else "type"
        action = "%s %s" % (kind, rng.choice(STATEMENTS))
    elif roll < 0.82:
        action = "click 1 %d %d" % (rng.randrange(w), rng.randrange(h))
    elif roll < 0.89:
        action = "click 3 %d %d" % (rng.randrange(w), rng.randrange(h))
    elif roll < 0.94:
        action = "dclick %d %d" % (rng.randrange(w), rng.randrange(h))
    else:
        action = "drag %d %d %d %d" % (
            rng.randrange(w), rng.randrange(h), rng.randrange(w), rng.randrange(h))
    return "%d %s" % (delay, action)


def seeded_actions(rng, count, bursts, mix="plain"):
    after_opener = False
    produced = 0
    while produced < count:
        action = random_action(rng, bursts, after_opener, mix)
        for line in action if isinstance(action, list) else [action]:
            yield line
            produced += 1
        after_opener = not isinstance(action, list) and action.split(" ", 2)[1] == "keys"


def xdotool_commands(action, home="~"):
    """The xdotool command lines of one logged action (without its delay). xdotool's
    type takes every argument after it as text, so a typed line ends in a second command."""
    kind, _, rest = action.partition(" ")
    if kind == "key":
        return [["key", "--delay", "0", rest]]
    if kind == "burst":
        # All in one go: the program gets them queued, one right after the other. A word
        # with @ is a click on a sheet's button, in the same xdotool call.
        command = ["key", "--delay", "0"]
        for word in rest.split():
            command += sheet_click(word[1:]) if word.startswith("@") else [word]
        return [command]
    if kind == "press":
        return [sheet_click(rest)]
    if kind == "typeahead":
        return []  # the run types it and checks the document (Run.typeahead_check)
    if kind == "keys":
        # A menu needs its letter after it has opened.
        return [["key", "--delay", "100"] + rest.split()]
    if kind in ("type", "line"):
        commands = [["type", "--delay", "8", "--", rest]]
        if kind == "line":
            commands.append(["key", "Return"])
        return commands
    if kind == "open":
        # The Open dialog of the File menu, given the path of an example's copy.
        path = os.path.join(home, "Examples", rest)
        return [["key", "ctrl+o"], ["sleep", "0.7"], ["key", "ctrl+a"],
                ["type", "--delay", "4", "--", path], ["key", "Return"]]
    numbers = [int(n) for n in rest.split()]
    if kind == "click":
        button, x, y = numbers
        return [["mousemove", str(x), str(y), "click", str(button)]]
    if kind == "dclick":
        x, y = numbers
        return [["mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "60", "1"]]
    if kind == "drag":
        x1, y1, x2, y2 = numbers
        mx, my = (x1 + x2) // 2, (y1 + y2) // 2
        return [["mousemove", str(x1), str(y1), "mousedown", "1", "sleep", "0.03",
                 "mousemove", str(mx), str(my), "sleep", "0.03",
                 "mousemove", str(x2), str(y2), "sleep", "0.03", "mouseup", "1"]]
    raise ValueError("unknown action: " + action)


# ---------------------------------------------------------------------------------------
# Processes that die with this script


def _die_with_parent():
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


class Started:
    """The processes this script started, each in a session of its own; all ended at exit."""

    def __init__(self):
        self.processes = []

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, start_new_session=True, preexec_fn=_die_with_parent,
                                   **kwargs)
        self.processes.append(process)
        return process

    def end(self, process, grace=3.0):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(grace)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        else:
            # Whatever the process left in its session goes too.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        if process in self.processes:
            self.processes.remove(process)

    def end_all(self):
        for process in reversed(list(self.processes)):
            self.end(process, grace=1.0)


# ---------------------------------------------------------------------------------------
# Asking the program whether it still answers: the window manager's ping


class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessage),
                ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
# The answer goes to the root window for the clients that select its structure (Qt) or its
# children's structure (as the window-manager protocol says) there.
STRUCTURE_NOTIFY_MASKS = (1 << 17) | (1 << 19)
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)


class Pinger:
    """Sends _NET_WM_PING to the program's top-level windows and collects the answers,
    which the program gives from its event loop (a modal loop answers too)."""

    def __init__(self, display):
        name = ctypes.util.find_library("X11")
        if not name:
            raise OSError("libX11 not found")
        x = ctypes.CDLL(name)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XEvent)]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler(_ignore_errors)
        self.x = x
        self.display = x.XOpenDisplay(display.encode())
        if not self.display:
            raise OSError("cannot open display " + display)
        self.root = x.XDefaultRootWindow(self.display)
        atom = lambda n: x.XInternAtom(self.display, n.encode(), 0)
        self.protocols = atom("WM_PROTOCOLS")
        self.ping = atom("_NET_WM_PING")
        self.client_list = atom("_NET_CLIENT_LIST")
        self.pid_atom = atom("_NET_WM_PID")
        x.XSelectInput(self.display, self.root, STRUCTURE_NOTIFY_MASKS)
        x.XFlush(self.display)
        self.token = 0
        self.answered = 0

    def close(self):
        if self.display:
            self.x.XCloseDisplay(self.display)
            self.display = None

    def _longs(self, window, prop):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.x.XGetWindowProperty(self.display, window, prop, 0, 1024, 0, 0,
                                     ctypes.byref(kind), ctypes.byref(fmt),
                                     ctypes.byref(count), ctypes.byref(after),
                                     ctypes.byref(data)) != 0 or not data.value:
            return []
        values = []
        if fmt.value == 32:
            array = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
            values = [array[i] for i in range(count.value)]
        self.x.XFree(data)
        return values

    def windows_of(self, pid):
        return [w for w in self._longs(self.root, self.client_list)
                if self._longs(w, self.pid_atom)[:1] == [pid]]

    def send(self, pid):
        """Pings each window of the process; returns how many were pinged."""
        self.drain()
        windows = self.windows_of(pid)
        if not windows:
            return 0
        self.token += 1
        for window in windows:
            event = XEvent()
            event.xclient.type = CLIENT_MESSAGE
            event.xclient.window = window
            event.xclient.message_type = self.protocols
            event.xclient.format = 32
            event.xclient.l[0] = self.ping
            event.xclient.l[1] = self.token
            event.xclient.l[2] = window
            self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)
        return len(windows)

    def drain(self):
        """Reads the events waiting; returns True when an answer to the last ping came."""
        event = XEvent()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))
            message = event.xclient
            if (event.type == CLIENT_MESSAGE and message.message_type == self.protocols
                    and message.l[0] == self.ping):
                self.answered = max(self.answered, message.l[1])
        return self.answered == self.token


# ---------------------------------------------------------------------------------------
# The display


OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <theme><titleLayout>LMC</titleLayout></theme>
  <keyboard/>
  <mouse>
    <doubleClickTime>400</doubleClickTime>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Maximize">
      <mousebind button="Left" action="Click"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""
# No key bindings and nothing on the desktop: a click beside the program starts nothing,
# and no window can be iconified out of reach.


def openbox_rc(unfocused_titles=()):
    """The window manager's settings; it gives no window whose title is one of
    `unfocused_titles` the keyboard when it first shows it (a rule a user may set, as
    window managers that guard against windows taking the keyboard do on their own)."""
    if not unfocused_titles:
        return OPENBOX_RC
    rules = "".join('    <application title="%s"><focus>no</focus></application>\n' % title
                    for title in unfocused_titles)
    return OPENBOX_RC.replace("</openbox_config>",
                              "  <applications>\n%s  </applications>\n</openbox_config>"
                              % rules)


class Display:
    def __init__(self, started, number, folder, unfocused_titles=()):
        self.started = started
        self.folder = folder
        self.unfocused_titles = tuple(unfocused_titles)
        rc = os.path.join(folder, "openbox-rc%s.xml" % "".join(
            "-" + title for title in self.unfocused_titles))
        with open(rc, "w") as f:
            f.write(openbox_rc(self.unfocused_titles))
        geometry = "%dx%dx24" % SCREEN
        args = ["Xvfb"] + ([":%s" % number] if number is not None else [])
        if number is not None and os.path.exists("/tmp/.X%s-lock" % number):
            raise RuntimeError("display :%s is in use" % number)
        # Xvfb names its display on the pipe once it takes connections (a client that
        # comes earlier may miss the events of the root window).
        read, write = os.pipe()
        self.xvfb = started.start(
            args + ["-screen", "0", geometry, "-nolisten", "tcp", "-displayfd", str(write)],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start (display in use?)")
        self.name = ":%s" % number
        self.pinger = None
        deadline = time.monotonic() + 20
        while self.pinger is None:
            if self.xvfb.poll() is not None:
                raise RuntimeError("Xvfb on %s ended (display in use?)" % self.name)
            try:
                self.pinger = Pinger(self.name)
            except OSError:
                if time.monotonic() > deadline:
                    raise RuntimeError("Xvfb on %s does not answer" % self.name)
                time.sleep(0.2)
        env = dict(os.environ, DISPLAY=self.name, HOME=folder)
        self.openbox = started.start(["openbox", "--sm-disable", "--config-file", rc], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def alive(self):
        return self.xvfb.poll() is None and self.openbox.poll() is None

    def close(self):
        if self.pinger:
            self.pinger.close()
        self.started.end(self.openbox)
        self.started.end(self.xvfb)


# ---------------------------------------------------------------------------------------
# The program's private folders and its sandbox


def tree_state(folder):
    state = []
    for base, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            st = os.lstat(path)
            state.append((path, st.st_size, st.st_mtime_ns))
    return state


def prepare_scratch(scratch, program):
    """A program folder (the program linked or copied, the shipped files copied), a home
    with copies of the examples, a temporary folder and a stand-in for the desktop's
    opener, so that no browser or mail program starts."""
    stage = os.path.dirname(os.path.realpath(program))
    prog = os.path.join(scratch, "program")
    os.makedirs(prog)
    executable = os.path.join(prog, os.path.basename(program))
    try:
        os.link(os.path.realpath(program), executable)
    except OSError:
        shutil.copy2(os.path.realpath(program), executable)
    for name in sorted(os.listdir(stage)):
        source = os.path.join(stage, name)
        if name == os.path.basename(program) or not os.path.exists(source):
            continue
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(prog, name), symlinks=False)
        elif not os.access(source, os.X_OK):
            shutil.copy2(source, os.path.join(prog, name))
    home = os.path.join(scratch, "home")
    shutil.copytree(os.path.join(SOURCE_ROOT, "data", "Examples"), os.path.join(home, "Examples"))
    write_failing_graph(os.path.join(home, "Examples"))
    for sub in ("tmp", "run", "bin"):
        os.makedirs(os.path.join(scratch, sub), mode=0o700)
    opener = os.path.join(scratch, "bin", "xdg-open")
    with open(opener, "w") as f:
        f.write("#!/bin/sh\necho \"xdg-open $*\" >>\"$HOME/opened.txt\"\n")
    os.chmod(opener, 0o755)
    return executable, home


KEPT_MOUNT_OPTIONS = ("nosuid", "nodev", "noexec", "noatime", "nodiratime", "relatime",
                      "strictatime")


def sandboxed(scratch, command):
    """The command line that runs command in a mount namespace of its own where every file
    system is read-only but the scratch folder; the sandbox checks that before the program
    starts, and the program still dies with this script."""
    steps = ["set -e", "mount --bind %s %s" % (shlex.quote(scratch), shlex.quote(scratch))]
    with open("/proc/self/mountinfo") as info:
        for line in info:
            fields = line.split()
            target, options = fields[4].replace("\\040", " "), fields[5].split(",")
            if target.startswith(("/proc", "/sys", "/dev")):
                continue
            flags = ["remount", "bind", "ro"] + [o for o in options if o in KEPT_MOUNT_OPTIONS]
            steps.append("mount -o %s %s 2>/dev/null || true" % (",".join(flags),
                                                               shlex.quote(target)))
    probe = shlex.quote(os.path.join(SOURCE_ROOT, "data", ".random-input-probe"))
    steps.append("if ( : >%s ) 2>/dev/null; then rm -f %s; "
                 "echo 'random_input: the sandbox left the source tree writable' >&2; "
                 "exit 125; fi" % (probe, probe))
    # Entering the user namespace forgot that the program dies with this script.
    death = "setpriv --pdeathsig KILL -- " if shutil.which("setpriv") else ""
    steps.append("exec %s\"$@\"" % death)
    return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
            "\n".join(steps), "sandbox"] + command


def sandbox_works():
    unshare = shutil.which("unshare")
    if not unshare:
        return False
    result = subprocess.run([unshare, "--user", "--map-root-user", "--mount", "true"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return result.returncode == 0


# ---------------------------------------------------------------------------------------
# One run


def sanitizer_report(text):
    for mark in SANITIZER_MARKS:
        at = text.find(mark)
        if at >= 0:
            start = text.rfind("\n==", 0, at)
            start = text.rfind("\n", 0, at) if start < 0 else start
            return text[max(start, 0):].strip()
    return None


def crash_reports(home):
    found = []
    for base, _, files in os.walk(home):
        for name in files:
            if name == "QuarvelExceptions.txt":
                with open(os.path.join(base, name), errors="replace") as f:
                    found.append(f.read())
    return "\n".join(found)


class Result:
    def __init__(self):
        # "crash", "hang", "sanitizer", "data changed", "typed into the document"
        self.failure = None
        self.detail = ""
        self.actions = 0
        self.bursts = 0
        self.starts = 0
        self.checks = 0  # typed-ahead checks whose window opened


class Run:
    def __init__(self, options, display, started, sandbox):
        self.options = options
        self.display = display
        self.started = started
        self.sandbox = sandbox
        # The marks the type-ahead checks typed (each its own).
        self.marks = 0

    def start_program(self, executable, env, document, stderr_path):
        command = [executable, document]
        if self.sandbox:
            command = sandboxed(self.scratch, command)
        stderr = open(stderr_path, "ab")
        try:
            return self.started.start(command, env=env, cwd=env["HOME"],
                                      stdout=stderr, stderr=stderr)
        finally:
            stderr.close()

    def program_env(self, home):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "DBUS"))}
        env.update(
            HOME=home,
            DISPLAY=self.display.name,
            TMPDIR=os.path.join(self.scratch, "tmp"),
            XDG_RUNTIME_DIR=os.path.join(self.scratch, "run"),
            PATH=os.path.join(self.scratch, "bin") + os.pathsep + os.environ.get("PATH", ""),
            QT_QPA_PLATFORM="xcb",
            BROWSER="true",
            PULSE_SERVER="unix:/nonexistent/quarvel-random-input",
            ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=0:handle_abort=1:"
                         "allocator_may_return_null=1:symbolize=1" +
                         (":" + self.options.asan_options if self.options.asan_options else ""),
            UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1",
        )
        return env

    def execute(self, label, header, actions, log_path):
        """Runs the program through the actions; actions is an iterator of log lines."""
        options = self.options
        result = Result()
        self.scratch = tempfile.mkdtemp(prefix="qv-random-input-", dir=options.scratch_root)
        data_before = tree_state(os.path.join(SOURCE_ROOT, "data"))
        try:
            executable, home = prepare_scratch(self.scratch, options.program)
            env = self.program_env(home)
            document = os.path.join(home, "Examples", header["example"])
            stderr_path = os.path.join(self.scratch, "stderr.txt")
            log = open(log_path, "w")
            offer = header.get("graph-offer", "on")
            if offer == "off":
                settings = os.path.join(home, ".config", "Quarvel", "Quarvel")
                os.makedirs(settings)
                with open(os.path.join(settings, "Quarvel.ini"), "w") as f:
                    f.write("[OPTIONS]\nTryQuickGraphDialog=0\n")
            log.write("# seed %s, mix %s\nexample %s\ngraph-offer %s\n" % (
                header.get("seed", "-"), header.get("mix", "-"), header["example"], offer))
            log.flush()
            deadline = time.monotonic() + options.seconds if options.seconds else None
            program = None
            pinger = self.display.pinger
            while True:
                if program is None or program.poll() is not None:
                    if program is not None:
                        code = program.returncode
                        self.started.end(program)
                        if code != 0:
                            result.failure = "crash"
                            result.detail = describe_exit(code)
                            break
                        if result.starts >= 30:
                            break
                        log.write("# the program ended normally; started again\n")
                    program = self.start_program(executable, env, document, stderr_path)
                    result.starts += 1
                    if not self.wait_for_window(program, pinger):
                        if program.poll() is not None:
                            continue
                        result.failure = "hang"
                        result.detail = "no window %ds after the start" % options.start_seconds
                        break
                    last_answer = time.monotonic()
                    windows = pinger.send(program.pid)
                    last_ping = time.monotonic()
                now = time.monotonic()
                if pinger.drain():
                    last_answer = now
                if now - last_answer > options.hang_seconds:
                    result.failure = "hang"
                    result.detail = "no answer to a ping for %.0f s (%d windows)\n%s" % (
                        now - last_answer, windows, stacks_of(program.pid))
                    break
                if now - last_ping > 1.0:
                    # The sanitizer build stops at its first report; a report that let it
                    # go on ends the run here.
                    if sanitizer_report(read_text(stderr_path)):
                        result.failure = "sanitizer"
                        # It writes the stacks before it ends.
                        try:
                            program.wait(options.start_seconds)
                        except subprocess.TimeoutExpired:
                            pass
                        break
                    if pinger.answered == pinger.token:
                        # With no window (a moment while one closes and the next opens)
                        # none is pinged; a long time without one counts as a hang too,
                        # since the user can do nothing then.
                        windows = pinger.send(program.pid)
                    last_ping = now
                if not self.display.alive():
                    raise RuntimeError("Xvfb or openbox ended")
                if deadline and now > deadline:
                    break
                line = next(actions, None)
                if line is None:
                    break
                delay, action = line.split(" ", 1)
                log.write(line + "\n")
                log.flush()
                if action.startswith("typeahead "):
                    self.typeahead_check(action[len("typeahead "):], home, result)
                    if result.failure:
                        break
                for command in xdotool_commands(action, home):
                    command = self.with_sheet_windows(command)
                    if command:
                        subprocess.run(["xdotool"] + command,
                                       env=dict(os.environ, DISPLAY=self.display.name),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                result.actions += 1
                result.bursts += action.startswith("burst ")
                time.sleep(int(delay) / 1000.0)
            # A fault in the last action shows a moment later.
            if result.failure is None and program is not None:
                settle = time.monotonic() + 1.0
                while time.monotonic() < settle and program.poll() is None:
                    time.sleep(0.1)
                if program.poll() is not None and program.returncode != 0:
                    result.failure = "crash"
                    result.detail = describe_exit(program.returncode)
            if program is not None:
                self.started.end(program)
            log.close()
            saved_run_state = saved_run_ranges(home)
            if result.failure is None and saved_run_state:
                result.failure = "run state saved"
                result.detail = "; ".join(saved_run_state)
            stderr_text = read_text(stderr_path)
            report = sanitizer_report(stderr_text)
            if report:
                result.failure = "sanitizer"
                result.detail = report
            elif result.failure == "crash":
                result.detail += "\n" + crash_reports(home) + "\n" + stderr_text[-6000:]
            if result.failure:
                out = os.path.dirname(log_path)
                shutil.copy(stderr_path, os.path.join(out, "stderr.txt"))
                with open(os.path.join(out, "crash-report.txt"), "w") as f:
                    f.write(crash_reports(home))
        finally:
            shutil.rmtree(self.scratch, ignore_errors=True)
        if tree_state(os.path.join(SOURCE_ROOT, "data")) != data_before:
            result.failure = "data changed"
            result.detail = "the source tree's data folder changed during the run"
        return result

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display.name),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True).stdout

    def typeahead_check(self, rest, home, result):
        """An opener and letters in one burst, with the document in front and the keyboard
        in the main window: when the opener's window opened, the letters were meant for it
        and the document, saved before and after, must differ by the mark typed after it
        alone. Otherwise (the run left a box open, the document did not come to the front,
        a save did not come) nothing is checked. Every step waits for a condition (a file
        holding a mark, a window shown or gone), never for a fixed time."""
        document, opener, title = [part.strip() for part in rest.split("|")]
        path = os.path.join(home, "Examples", document)

        def in_front():
            active = self.xdotool("getactivewindow", "getwindowname").strip()
            return active.startswith("Quarvel - [") and active.endswith(document + "]")

        def shown():
            return bool(self.xdotool("search", "--onlyvisible", "--name", title).split())

        if not in_front():
            return
        before, _ = self.saved_with_mark(path)
        self.xdotool("key", "--delay", "0", *opener.split(), "q", "z", "x")
        opened = wait_for(shown, CHECK_SECONDS)
        for _ in range(3):
            if not shown():
                break
            self.xdotool("key", "Escape")
            wait_for(lambda: not shown(), CHECK_SECONDS)
        if not opened or before is None or not wait_for(in_front, CHECK_SECONDS):
            return
        after, mark = self.saved_with_mark(path)
        if after is None:
            return
        result.checks += 1
        if after.replace(mark, b"", 1) != before:
            result.failure = "typed into the document"
            result.detail = ("%s and letters in one burst: its window opened, and the letters"
                             " changed the document under it" % opener)

    def saved_with_mark(self, path):
        """Types a mark of its own at the end of the worksheet in front and saves: the file
        once it holds the mark (None when it does not come to hold it), and the mark."""
        self.marks += 1
        mark = "qvm%dq" % self.marks
        self.xdotool("key", "--delay", "0", "ctrl+End", *mark, "ctrl+s")
        contents = [None]

        def saved():
            contents[0] = read_bytes(path)
            return contents[0] is not None and mark.encode() in contents[0]
        return (contents[0] if wait_for(saved, CHECK_SECONDS) else None), mark.encode()

    def with_sheet_windows(self, command):
        """The command with each sheet's window id in place of its stand-in; a click on a
        sheet that is not open is left out."""
        result = []
        at = 0
        while at < len(command):
            word = command[at]
            prefix, suffix = SHEET_WINDOW.split("%s")
            if not (word.startswith(prefix) and word.endswith(suffix)):
                result.append(word)
                at += 1
                continue
            title = word[len(prefix):-len(suffix)]
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", title],
                env=dict(os.environ, DISPLAY=self.display.name), stdout=subprocess.PIPE,
                stderr=subprocess.DEVNULL, text=True).stdout.split()
            if found:
                # The newest of several such sheets, the one in front.
                result.append(max(found, key=int))
                at += 1
            else:
                # "mousemove --window <id> x y click 1": its seven words go.
                del result[-2:]
                at += 5
        return result

    def wait_for_window(self, program, pinger):
        deadline = time.monotonic() + self.options.start_seconds
        while time.monotonic() < deadline:
            if program.poll() is not None:
                return False
            if pinger.windows_of(program.pid):
                time.sleep(0.5)
                return True
            time.sleep(0.2)
        return False


def stacks_of(pid):
    """The stacks of a hanging program's threads, when a debugger is there."""
    if not shutil.which("gdb"):
        return ""
    try:
        return subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 40"],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              errors="replace", timeout=120).stdout
    except subprocess.TimeoutExpired:
        return ""


def wait_for(condition, seconds):
    """Whether `condition` holds within `seconds`, looked at every tenth of a second."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def read_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def read_text(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def describe_exit(code):
    if code < 0:
        try:
            return "ended by signal %s" % signal.Signals(-code).name
        except ValueError:
            return "ended by signal %d" % -code
    return "exited with status %d" % code


# ---------------------------------------------------------------------------------------
# Seeds, replays and the report


def write_failing_graph(folder):
    """A copy of the 2-D graphs example whose f[x] cannot be computed anywhere: in its
    text, its declarations and its graph's function, so that building the graph fails."""
    with open(os.path.join(folder, "2-D Graphs.qvd"), "rb") as f:
        content = f.read()
    for old, new in ((b"f[x] = SIN[x]", b"f[x] = 1/(x-x)"), (b"f[x]=SIN[x]", b"f[x]=1/(x-x)")):
        content = content.replace(old, new)
    with open(os.path.join(folder, FAILING_GRAPH), "wb") as f:
        f.write(content)


def examples():
    folder = os.path.join(SOURCE_ROOT, "data", "Examples")
    return sorted(n for n in os.listdir(folder) if n.endswith(".qvd"))


def seed_actions(seed, count, bursts, mix="plain"):
    rng = random.Random(seed)
    example = rng.choice(examples())
    # Half the runs switch the quick-graph offer off, so that F9 builds the graph at once.
    offer = "off" if rng.random() < 0.5 else "on"
    header = {"seed": seed, "example": example, "graph-offer": offer, "mix": mix}
    return header, seeded_actions(rng, count, bursts, mix)


def replay_actions(path):
    header, lines = {}, []
    with open(path) as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                match = re.match(r"# seed (\d+)", line)
                if match:
                    header["seed"] = int(match.group(1))
                continue
            if line.startswith("example "):
                header["example"] = line[len("example "):]
                continue
            if line.startswith("graph-offer "):
                header["graph-offer"] = line[len("graph-offer "):]
                continue
            delay, action = line.split(" ", 1)
            int(delay)
            xdotool_commands(action)  # refuses what it does not know
            lines.append(line)
    if "example" not in header:
        header["example"] = examples()[0]
    return header, iter(lines)


def parse_seeds(text):
    """The seeds of e.g. 1,2,5-9 or 100- (open-ended), in order, produced as needed."""
    parts = []
    for part in text.split(","):
        if "-" in part:
            first, last = part.split("-", 1)
            parts.append(range(int(first), int(last) + 1) if last else itertools.count(int(first)))
        elif part:
            parts.append([int(part)])
    return itertools.chain.from_iterable(parts)


# ---------------------------------------------------------------------------------------
# Signatures and the summary


def frame_name(name):
    """A function's name without its parameter lists, so that one fault reads the same in
    every report."""
    out, depth = [], 0
    for c in name:
        if c == "(":
            if depth == 0:
                while out and out[-1] == " ":
                    out.pop()
                out.append("()")
            depth += 1
        elif c == ")":
            depth = max(depth - 1, 0)
        elif depth == 0:
            out.append(c)
    return "".join(out).replace(" const", "").strip()


def demangled(names):
    if not names or not shutil.which("c++filt"):
        return names
    result = subprocess.run(["c++filt"], input="\n".join(names), stdout=subprocess.PIPE,
                            text=True, errors="replace")
    lines = result.stdout.splitlines()
    return lines if len(lines) == len(names) else names


# A source path in a stack: absolute, or relative to the source root as the build writes
# its debug paths (./shell/main.cpp, shell/main.cpp). A library's "(/usr/lib/...+0x10)"
# is none.
SOURCE_PATH = r"((?:/|\.\.?/|[\w.+-]+/)\S+)"


def own_frame(path):
    return not path.startswith(("/usr/", "/lib")) and "sanitizer" not in path


def signature(failure, detail, crash_report):
    """What a fault looks like in short: its kind and the program's own innermost frames."""
    frames, kind = [], failure
    if failure == "sanitizer":
        match = re.search(r"ERROR: (\w+Sanitizer): ([\w-]+)", detail)
        if match:
            kind = match.group(2)
        elif "runtime error:" in detail:
            kind = "runtime error"
        for name, path in re.findall(r"#\d+ 0x[0-9a-f]+ in (.+?) " + SOURCE_PATH, detail):
            if own_frame(path):
                frames.append(frame_name(name))
    elif failure == "crash":
        kind = detail.split("\n", 1)[0]
        walk = crash_report.split("(Using Unwind Tables)", 1)
        if len(walk) == 2:
            stack = re.split(r"\r?\n\r?\n", walk[1].strip("\r\n"), maxsplit=1)[0]
            # The innermost frame with a name, then the program's own frames: the
            # libraries' frames in between say little about where the fault is.
            named = re.findall(r"^\S+ (\S+)  (\S+)\+0x", stack, re.M)
            picked = [name for i, (module, name) in enumerate(named)
                      if i == 0 or own_frame(module)]
            frames = [frame_name(n) for n in demangled(picked)]
    elif failure == "hang":
        main = detail.split("\nThread ")[-1] if "\nThread " in detail else detail
        for name, path in re.findall(r"#\d+ +(?:0x[0-9a-f]+ in )?(.+?) at " + SOURCE_PATH,
                                     main):
            if own_frame(path):
                frames.append(frame_name(name))
    return "%s: %s" % (kind, " < ".join(frames[:4]) if frames else "(no frames)")


def seed_span(labels):
    seeds = sorted(int(l[len("seed-"):]) for l in labels if l.startswith("seed-"))
    if not seeds:
        return "%d runs" % len(labels)
    return "%d-%d (%d runs)" % (seeds[0], seeds[-1], len(seeds))


def print_summary(program, totals, minutes):
    print("random_input summary: %s" % program)
    header = ("seeds", "minutes", "actions", "bursts", "crashes", "hangs", "sanitizer reports",
              "typed-ahead checks", "documents changed by them")
    row = (seed_span(totals["labels"]), "%.1f" % minutes, str(totals["actions"]),
           str(totals["bursts"]), str(totals["crash"]), str(totals["hang"]),
           str(totals["sanitizer"]), str(totals["checks"]),
           str(totals["typed into the document"]))
    widths = [max(len(a), len(b)) for a, b in zip(header, row)]
    for cells in (header, ["-" * w for w in widths], row):
        print("| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |")
    if totals["data changed"]:
        print("THE SOURCE TREE'S DATA FOLDER CHANGED")
    for label, failure, sig in totals["failures"]:
        print("  %s  %s  %s" % (label, failure, sig))
    # The same fault found by several seeds counts once here.
    seen = {}
    for label, failure, sig in totals["failures"]:
        seen.setdefault(sig, []).append(label)
    if len(seen) < len(totals["failures"]):
        print("random_input: %d signatures:" % len(seen))
        for sig, labels in sorted(seen.items(), key=lambda item: -len(item[1])):
            print("  %3d x  %s" % (len(labels), sig))
    sys.stdout.flush()


def new_totals():
    return {"labels": [], "actions": 0, "bursts": 0, "crash": 0, "hang": 0, "sanitizer": 0,
            "data changed": 0, "checks": 0, "typed into the document": 0,
            "run state saved": 0, "failures": []}


def run_jobs(options, started):
    """Runs --jobs copies of this script side by side, each on its own display and its share
    of the seeds, for the same minutes, and adds up what they found."""
    totals = new_totals()
    folder = tempfile.mkdtemp(prefix="qv-random-input-jobs-", dir=options.scratch_root)
    children = []
    missing = False
    try:
        for job in range(options.jobs):
            args = [sys.executable, os.path.abspath(__file__), "--job-of",
                    "%d/%d" % (job, options.jobs), "--summary-json",
                    os.path.join(folder, "job-%d.json" % job)]
            skip = False
            for arg in sys.argv[1:]:
                if skip:
                    skip = False
                    continue
                if arg in ("--jobs", "--display"):
                    skip = True
                    continue
                if arg.startswith(("--jobs=", "--display=")):
                    continue
                args.append(arg)
            if options.display is not None:
                args += ["--display", str(int(options.display) + job)]
            children.append(started.start(args))
        for child in children:
            child.wait()
        for job in range(options.jobs):
            try:
                with open(os.path.join(folder, "job-%d.json" % job)) as f:
                    part = json.load(f)
            except (OSError, ValueError):
                print("random_input: job %d left no summary" % job)
                missing = True
                continue
            for key, value in part.items():
                totals[key] = totals[key] + value
    finally:
        # Each job ends its own display and program and clears its folders.
        for child in children:
            started.end(child, grace=20.0)
        shutil.rmtree(folder, ignore_errors=True)
    return totals, missing or any(c.returncode != 0 for c in children)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", help="the program to drive (its stage folder's Quarvel)")
    parser.add_argument("--seed", type=int, help="one seed (default: a random one)")
    parser.add_argument("--seeds", help="seeds to run in turn, e.g. 1,2,5-9 or 100-")
    parser.add_argument("--replay", help="an actions log to play back")
    parser.add_argument("--actions", type=int, default=400, help="actions per seed")
    parser.add_argument("--bursts", type=float, default=0.08,
                        help="the share of actions that are bursts of keys sent in one go "
                             "(besides those that follow a key that opens something)")
    parser.add_argument("--mix", choices=sorted(MIXES), default="plain",
                        help="the steps that run on: plain (a simulation, a differentiation "
                             "and a Quick Calc, with rebuilds and closes) or meddling (every "
                             "tool's long computation, with graphs, variables and functions "
                             "deleted and pages closed under it) or openers (every key "
                             "and menu path that opens a window, with keys typed behind it)")
    parser.add_argument("--seconds", type=float, default=0, help="at most this long per seed")
    parser.add_argument("--minutes", type=float, default=0, help="stop starting seeds after")
    parser.add_argument("--hang-seconds", type=float, default=30)
    parser.add_argument("--start-seconds", type=float, default=120)
    parser.add_argument("--display", default=os.environ.get("QV_RANDOM_INPUT_DISPLAY"),
                        help="display number for Xvfb (default: $QV_RANDOM_INPUT_DISPLAY, "
                             "else a free one); with --jobs the first of consecutive ones")
    parser.add_argument("--jobs", type=int, default=1,
                        help="programs driven side by side, each on its own display and "
                             "every jobs-th seed")
    parser.add_argument("--out", default="random-input-out", help="folder for failure logs")
    parser.add_argument("--scratch-root", default=None, help="where scratch folders go")
    parser.add_argument("--keep-going", action="store_true", help="go on after a failure")
    parser.add_argument("--asan-options", help="more AddressSanitizer options, e.g. "
                        "fast_unwind_on_malloc=0 for whole stacks of a free")
    parser.add_argument("--no-sandbox", action="store_true")
    parser.add_argument("--job-of", help=argparse.SUPPRESS)
    parser.add_argument("--summary-json", help=argparse.SUPPRESS)
    options = parser.parse_args()

    if not options.program or not os.access(options.program, os.X_OK):
        parser.error("--program must name the program")
    others = OPENER_SHARE + SCENE_SHARE + MIXES[options.mix][0]
    if not 0 <= options.bursts <= 1 - others:
        parser.error("--bursts must lie between 0 and %g" % (1 - others))
    if options.jobs < 1 or (options.jobs > 1 and options.replay):
        parser.error("--jobs must be 1 or more, and 1 for a replay")
    missing = [t for t in ("Xvfb", "openbox", "xdotool") if not shutil.which(t)]
    if missing:
        print("random_input: skipped, missing " + ", ".join(missing))
        return SKIP

    started = Started()
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, lambda *_: sys.exit(2))
    began = time.monotonic()
    if options.jobs > 1:
        totals, failed = run_jobs(options, started)
        print_summary(options.program, totals, (time.monotonic() - began) / 60)
        return 1 if failed or totals["failures"] or totals["data changed"] else 0

    sandbox = not options.no_sandbox and sandbox_works()
    if not sandbox:
        print("random_input: warning: no mount namespace; the program runs unconfined "
              "(on copies, in a private home)")

    if options.replay:
        runs = iter([("replay", lambda: replay_actions(options.replay))])
    else:
        seeds = parse_seeds(options.seeds) if options.seeds else iter([
            options.seed if options.seed is not None else random.randrange(1 << 31)])
        if options.job_of:
            job, jobs = (int(n) for n in options.job_of.split("/"))
            seeds = itertools.islice(seeds, job, None, jobs)
        runs = (("seed-%d" % s,
                 lambda s=s: seed_actions(s, options.actions, options.bursts, options.mix))
                for s in seeds)

    os.makedirs(options.out, exist_ok=True)
    totals = new_totals()
    folder = tempfile.mkdtemp(prefix="qv-random-input-x-", dir=options.scratch_root)
    display = None
    try:
        display = Display(started, options.display, folder)
        for label, make in runs:
            if options.minutes and time.monotonic() - began > options.minutes * 60:
                break
            header, actions = make()
            out = os.path.join(options.out, label)
            os.makedirs(out, exist_ok=True)
            log_path = os.path.join(out, "actions.log")
            if not display.alive():
                display.close()
                display = Display(started, options.display, folder)
            result = Run(options, display, started, sandbox).execute(label, header, actions,
                                                                    log_path)
            totals["labels"].append(label)
            totals["actions"] += result.actions
            totals["bursts"] += result.bursts
            totals["checks"] += result.checks
            status = result.failure or "ok"
            print("random_input: %s on %s: %s after %d actions (%d starts)" % (
                label, header["example"], status, result.actions, result.starts), flush=True)
            if result.failure:
                totals[result.failure] += 1
                sig = signature(result.failure, result.detail,
                                read_text(os.path.join(out, "crash-report.txt")))
                totals["failures"].append((label, result.failure, sig))
                with open(os.path.join(out, "signature.txt"), "w") as f:
                    f.write(sig + "\n")
                print("---- seed %s, actions in %s:" % (header.get("seed", "-"), log_path))
                print(read_text(log_path))
                print("---- %s: %s" % (result.failure, result.detail))
                print("---- signature: " + sig)
                print("---- replay: %s --program %s --replay %s" % (
                    sys.argv[0], options.program, log_path), flush=True)
                if not options.keep_going:
                    break
            else:
                shutil.rmtree(out, ignore_errors=True)
    finally:
        if display:
            display.close()
        started.end_all()
        shutil.rmtree(folder, ignore_errors=True)
        if options.summary_json:
            with open(options.summary_json, "w") as f:
                json.dump(totals, f)
    if not options.job_of:
        print_summary(options.program, totals, (time.monotonic() - began) / 60)
    return 1 if totals["failures"] or totals["data changed"] else 0


if __name__ == "__main__":
    sys.exit(main())

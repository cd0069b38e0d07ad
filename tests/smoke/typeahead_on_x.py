#!/usr/bin/env python3
"""Keys typed ahead into the Open dialog, on a real X server with a window manager.

Ctrl+O, a file's name and Return, sent at once as a user types them ahead, must open that
file: the name reaches the dialog although the window manager gives it the keyboard only
after the first keys came, and the Return right behind the name opens the file although
the dialog's list of candidates opens at that moment. Runs the program started for real
under Xvfb and openbox, a few times from a fresh start (the first dialog of a run is the
slowest to open). Exits with 77 (skipped) when a tool is missing.

  typeahead_on_x.py --program build/rel/stage/Quarvel
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import random_input  # noqa: E402  (the display and process handling of the random runs)

ROUNDS = 3
# Settings of a user who has seen the first-start tour and the tips: the program starts
# straight into its document.
SETTINGS = "[TipOfTheDay]\nStartup=0\n[OPTIONS]\nAutoCheckVersion=0\nPlayedWelcomeTutorial=1\n"


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout


def wait_for_title(display, pattern, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if xdotool(display, "search", "--onlyvisible", "--name", pattern).split():
            return True
        time.sleep(0.2)
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--start-seconds", type=float, default=60)
    options = parser.parse_args()
    if not all(shutil.which(tool) for tool in ("Xvfb", "openbox", "xdotool")):
        print("typeahead_on_x: Xvfb, openbox or xdotool missing; skipped")
        return random_input.SKIP

    started = random_input.Started()
    failures = []
    with tempfile.TemporaryDirectory(prefix="quarvel-typeahead-") as scratch:
        display = random_input.Display(started, None, scratch)
        try:
            for round_number in range(1, ROUNDS + 1):
                home = os.path.join(scratch, "home%d" % round_number)
                shutil.copytree(os.path.join(random_input.SOURCE_ROOT, "data", "Examples"),
                                os.path.join(home, "Examples"))
                settings = os.path.join(home, ".config", "Quarvel", "Quarvel")
                os.makedirs(settings)
                with open(os.path.join(settings, "Quarvel.ini"), "w") as f:
                    f.write(SETTINGS)
                env = {k: v for k, v in os.environ.items()
                       if not k.startswith(("XDG_", "QT_", "DBUS"))}
                env.update(HOME=home, DISPLAY=display.name, QT_QPA_PLATFORM="xcb",
                           XDG_RUNTIME_DIR=scratch, BROWSER="true",
                           ASAN_OPTIONS="detect_leaks=0")
                log_path = os.path.join(scratch, "program%d.log" % round_number)
                with open(log_path, "wb") as log:
                    program = started.start(
                        [os.path.abspath(options.program), os.path.join(home, "Examples", "Getting Started.qvd")],
                        env=env, cwd=home, stdout=log, stderr=log)
                if not wait_for_title(display.name, r"Getting Started\.qvd\]",
                                      options.start_seconds):
                    failures.append("round %d: the program did not show its document"
                                    % round_number)
                    started.end(program)
                    continue
                time.sleep(1.0)
                xdotool(display.name, "key", "ctrl+o", "type", "Examples/Roots.qvd")
                xdotool(display.name, "key", "Return")
                if not wait_for_title(display.name, r"Roots\.qvd\]", 20):
                    failures.append("round %d: Ctrl+O, a name and Return did not open the file;"
                                    " windows: %s" % (round_number, xdotool(
                                        display.name, "search", "--onlyvisible", "--name", ".",
                                        "getwindowname", "%@").strip().replace("\n", " | ")))
                if program.poll() is not None:
                    failures.append("round %d: the program ended (%s)"
                                    % (round_number, program.returncode))
                started.end(program)
        finally:
            display.close()
            started.end_all()
    for failure in failures:
        print("typeahead_on_x: " + failure)
    print("typeahead_on_x: %d of %d rounds opened the file typed ahead"
          % (ROUNDS - len(failures), ROUNDS))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3




import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import random_input  # noqa: E402

# A sanitizer report as the program writes it, with its frames' paths in the given form.
ASAN = """==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x6 at pc 0x7
READ of size 8 at 0x6 thread T0
    #0 0x7f in QGuiApplicationPrivate::processKeyEvent(Event*) (/usr/lib/x86_64-linux-gnu/libQt6Gui.so.6+0x1)
    #1 0x55 in TGraphsPage::BuildGraph(bool) {p}graphs/setup/graphspage.cpp:120:9
    #2 0x56 in TGraphsPage::SetupWindow() const {p}graphs/setup/graphspage.cpp:80:5
    #3 0x57 in __interceptor_free ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:52
    #4 0x58 in qv::Run(int, char**) {p}shell/main.cpp:12:3
"""
ASAN_FRAMES = "TGraphsPage::BuildGraph() < TGraphsPage::SetupWindow() < qv::Run()"

# A hang: gdb's backtrace of the main thread.
HANG = """Thread 1 (Thread 0x7f "Quarvel"):
#0  0x00007f in poll () from /lib/x86_64-linux-gnu/libc.so.6
#1  0x000055 in TKeyCommandQueue::Run (this=0x1) at {p}platform/owl/keycommandqueue.cpp:60
#2  TApplication::MessageLoop (this=0x2) at {p}platform/owl/application.cpp:300
"""
HANG_FRAMES = "TKeyCommandQueue::Run() < TApplication::MessageLoop()"


class Signature(unittest.TestCase):
    def test_frames_are_read_whatever_form_their_paths_take(self):
        cases = [
            ("absolute", "/work/quarvel/"),
            ("relative to the source root, as the build writes them", "./"),
            ("relative without a dot", ""),
        ]
        for form, prefix in cases:
            with self.subTest(form):
                self.assertEqual(
                    random_input.signature("sanitizer", ASAN.format(p=prefix), ""),
                    "heap-use-after-free: " + ASAN_FRAMES)
                self.assertEqual(random_input.signature("hang", HANG.format(p=prefix), ""),
                                 "hang: " + HANG_FRAMES)

    def test_a_stack_of_libraries_only_has_no_frames(self):
        report = ("==1==ERROR: AddressSanitizer: SEGV on unknown address\n"
                  "    #0 0x7f in QObject::event(QEvent*) (/usr/lib/libQt6Core.so.6+0x1)\n")
        self.assertEqual(random_input.signature("sanitizer", report, ""), "SEGV: (no frames)")


class SheetClicks(unittest.TestCase):
    def test_a_burst_clicks_a_sheets_button_in_the_same_xdotool_call(self):
        cases = [
            ("burst alt+w a @build-graph",
             [["key", "--delay", "0", "alt+w", "a", "mousemove", "--window",
               "{sheet:GRAPH SETUP}", "472", "230", "click", "1"]]),
            ("burst alt+f c @remove-matrix",
             [["key", "--delay", "0", "alt+f", "c", "mousemove", "--window",
               "{sheet:MATH TOOLS}", "826", "73", "click", "1"]]),
            ("press matrices-tab",
             [["mousemove", "--window", "{sheet:MATH TOOLS}", "323", "24", "click", "1"]]),
        ]
        for action, commands in cases:
            with self.subTest(action):
                self.assertEqual(random_input.xdotool_commands(action), commands)

    def test_every_scene_clicks_only_buttons_the_table_knows(self):
        for _, ready, ask in random_input.SCENES:
            for line in ready + ["0 burst ctrl+F4 " + ask]:
                with self.subTest(line):
                    random_input.xdotool_commands(line.split(" ", 1)[1])
        for seed in range(200):
            for step_actions in (random_input.running_step_actions,
                                 random_input.meddled_step_actions):
                for line in step_actions(random_input.random.Random(seed)):
                    with self.subTest(line):
                        random_input.xdotool_commands(line.split(" ", 1)[1])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""./test.sh leaves nothing it started running when it ends early: not the jobs it runs in
the background (the fuzz run, the sanitizer build's tests), nor what those jobs started in
turn; and unless it is killed outright, it prints what its jobs printed and removes its
temporary files. The script runs in a scratch folder beside stand-ins for the steps it
calls: the fuzz run and ctest each print a line and start a tree of processes (a child with
a child of its own), and the stand-in for cmake ends the run early once they are up, in
these ways:

- the sanitizer build fails (set -e ends the script);
- the sanitizer build's tests fail (ctest prints a line and fails at once);
- a signal while the release build runs: SIGINT to the script's process group, as a
  terminal's Ctrl-C sends it; SIGKILL to the group, as a runner's time limit or
  `timeout -s KILL` sends it; SIGTERM or SIGHUP to the script alone.

Each way runs with the script leading its process group (started from a terminal), and
some also with the script inside its caller's group (started by timeout, which leads its
own group, as a runner's shell does), or leading a group that holds the program it is
piped into (`./test.sh | tee log`), which must keep running and get everything. Each time
every process of the trees must be gone once the script has ended.

Usage: test_script_stops_jobs_test.py"""
import os, pathlib, signal, subprocess, sys, tempfile, time

root = pathlib.Path(__file__).resolve().parents[2]

# Prints that it is up, starts a child that starts a child of its own, notes every pid
# under pids/NAME, says it is up with ready/NAME and waits: a tree of processes like a fuzz
# run or a ctest run.
TREE = r"""#!/usr/bin/env bash
here=$(cd "$(dirname "$0")" && pwd)
name=$1
echo "$name is up"
bash -c 'sleep 300 & echo $! >>"$1"; wait' inner "$here/pids/$name" &
echo $! >>"$here/pids/$name"
sleep 300 &
echo $! >>"$here/pids/$name"
echo $$ >>"$here/pids/$name"
touch "$here/ready/$name"
wait
"""

# ctest: a tree, or when the tests fail, a line and a failure once the fuzz run is up.
CTEST = r"""#!/usr/bin/env bash
here=$(cd "$(dirname "$0")/.." && pwd)
[[ $STUB_MODE == "failing tests" ]] || exec "$here/tree" ctest
while [[ ! -e $here/ready/fuzz ]]; do sleep 0.05; done
echo "ctest: a test failed"
echo $$ >>"$here/pids/ctest"
touch "$here/ready/ctest"
exit 8
"""

# cmake: configuring succeeds; the sanitizer build fails or succeeds by STUB_MODE once the
# fuzz run is up; the release build waits until the tests run and then blocks, or ends
# when the tests fail.
CMAKE = r"""#!/usr/bin/env bash
here=$(cd "$(dirname "$0")/.." && pwd)
await() { while [[ ! -e $here/ready/$1 ]]; do sleep 0.05; done; }
[[ $1 == --build ]] || exit 0
case $2 in
  build/test)
    await fuzz
    [[ $STUB_MODE != "failing build" ]] ;;
  *)
    await fuzz
    await ctest
    [[ $STUB_MODE != "failing tests" ]] || exit 0
    echo $$ >>"$here/pids/release"
    touch "$here/ready/release"
    exec sleep 300 ;;
esac
"""

# How the run ends: STUB_MODE, and the signal sent while the release build runs with whom
# it goes to, the script's process group or the script alone.
FAILING_BUILD = ("failing build", None, None)
FAILING_TESTS = ("failing tests", None, None)
CTRL_C = ("signal", signal.SIGINT, "group")
GROUP_KILLED = ("signal", signal.SIGKILL, "group")
TERMINATED = ("signal", signal.SIGTERM, "script")
HUNG_UP = ("signal", signal.SIGHUP, "script")


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(0o755)


def alive(pid, folder):
    """Whether the process runs and is one that the run in `folder` started: its pid may
    have gone to another process since (a zombie has no environment)."""
    try:
        environment = pathlib.Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
    except OSError:
        return False
    return f"TMPDIR={folder / 'tmp'}".encode() in environment


def comm(pid):
    """The name of the program a process runs, or None once it has gone."""
    try:
        return pathlib.Path(f"/proc/{pid}/comm").read_text().strip()
    except OSError:
        return None


def child(process):
    """The first child of a process (the script that timeout started), or None when the
    process ends first."""
    children = f"/proc/{process.pid}/task/{process.pid}/children"
    while process.poll() is None:
        pids = pathlib.Path(children).read_text().split()
        if pids:
            return int(pids[0])
        time.sleep(0.01)
    return None


def pids_of(folder):
    """The pids of every process the stand-ins started, by the tree that holds them."""
    return {file.name: [int(line) for line in file.read_text().split()]
            for file in (folder / "pids").iterdir()}


# How the script is started: leading its process group, inside its caller's (timeout's), or
# leading a group that also holds the program its output is piped into.
LEADS = "leading its group"
INSIDE = "inside its caller's group"
PIPED = "leading its group, piped into cat"
COMMANDS = {LEADS: ["{script}"], INSIDE: ["timeout", "600", "{script}"],
            PIPED: ["bash", "-c", 'set -m -o pipefail; "$0" | cat', "{script}"]}


def run_and_end(folder, end, place):
    """Runs the script in `folder` until it has ended the way `end` says; its exit status
    (a signal's is negative) and what it printed."""
    mode, signal_number, target = end
    environment = dict(os.environ, PATH=f"{folder / 'bin'}:{os.environ['PATH']}",
                       STUB_MODE=mode, QV_FUZZ_SECONDS="5", TMPDIR=str(folder / "tmp"))
    command = [word.format(script=folder / "test.sh") for word in COMMANDS[place]]
    # The output goes to a file: a job that outlives the script may hold a pipe open.
    with open(folder / "output", "wb") as output:
        process = subprocess.Popen(command, cwd=folder, env=environment, stdout=output,
                                   stderr=subprocess.STDOUT, start_new_session=True)
    try:
        if signal_number:
            script = process.pid if place == LEADS else child(process)
            while not (folder / "ready" / "release").exists() and process.poll() is None:
                time.sleep(0.05)
            # The stand-in marks itself ready and then becomes the build that blocks: a
            # Ctrl-C that came in between would reach its shell, which holds the signal
            # until it next looks and so loses it when it becomes the build.
            release = pids_of(folder).get("release", [None])[0]
            while comm(release) not in ("sleep", None) and process.poll() is None:
                time.sleep(0.01)
            if process.poll() is None:
                if target == "group":
                    os.killpg(process.pid, signal_number)
                else:
                    os.kill(script, signal_number)
        status = process.wait(timeout=120)
    except subprocess.TimeoutExpired:
        status = None
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
    return status, (folder / "output").read_text(errors="replace")


def run(end, place):
    mode, signal_number, target = end
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        write(folder / "test.sh", (root / "test.sh").read_text())
        for step in ("install-dependencies", "check-layers", "check-sources-alone",
                     "run-clazy"):
            write(folder / "scripts" / step, "#!/bin/sh\nexit 0\n")
        write(folder / "tree", TREE)
        write(folder / "fuzz" / "run.sh", '#!/bin/sh\nexec "$(dirname "$0")/../tree" fuzz\n')
        write(folder / "bin" / "ctest", CTEST)
        write(folder / "bin" / "cmake", CMAKE)
        for name in ("pids", "ready", "tmp"):
            (folder / name).mkdir()
        left = []
        try:
            status, output = run_and_end(folder, end, place)
            trees = pids_of(folder)
            # The signals are sent as the script ends; give the processes a moment to go.
            for _ in range(200):
                left = [pid for pids in trees.values() for pid in pids if alive(pid, folder)]
                if not left:
                    break
                time.sleep(0.05)
        finally:
            for pid in [pid for pids in pids_of(folder).values() for pid in pids]:
                if alive(pid, folder):
                    os.kill(pid, signal.SIGKILL)
        expected_trees = {"fuzz"} if mode == "failing build" else \
            {"fuzz", "ctest"} if mode == "failing tests" else {"fuzz", "ctest", "release"}
        failures = []
        if status is None:
            failures.append("the script did not end")
        elif status == 0:
            failures.append("the script ended with success")
        if not expected_trees <= trees.keys():
            failures.append(f"only {sorted(trees)} were started")
        if left:
            failures.append(f"processes {left} outlived the script")
        # Killed outright, the script can neither print nor remove anything.
        if signal_number != signal.SIGKILL:
            said = ["fuzz is up"] + (["ctest is up"] if mode == "signal" else []) + \
                (["ctest: a test failed"] if mode == "failing tests" else [])
            missing = [line for line in said if line not in output]
            if missing:
                failures.append(f"the output lacks {missing}")
            left_files = sorted(path.name for path in (folder / "tmp").iterdir())
            if left_files:
                failures.append(f"temporary files {left_files} were left")
        if failures:
            how = f"{signal.Signals(signal_number).name} to the {target}" \
                if signal_number else mode
            print(f"{how}, {place}: " + "; ".join(failures) + "\n" + output)
        return not failures


# Started in the background of a shell without job control, this test may have SIGINT
# ignored, which the script would inherit and keep: it takes a Ctrl-C as from a terminal.
signal.signal(signal.SIGINT, signal.default_int_handler)
# Stopped with SIGTERM (by ctest's time limit, or a test.sh that stops what it started),
# the test still ends the runs it started, which are in sessions of their own.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
ROWS = [(FAILING_BUILD, LEADS), (FAILING_BUILD, INSIDE), (FAILING_TESTS, LEADS),
        (FAILING_TESTS, PIPED), (CTRL_C, LEADS), (GROUP_KILLED, LEADS), (GROUP_KILLED, INSIDE),
        (TERMINATED, LEADS), (HUNG_UP, INSIDE)]
ok = all([run(end, place) for end, place in ROWS])
sys.exit(0 if ok else 1)

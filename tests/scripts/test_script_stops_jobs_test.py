#!/usr/bin/env python3
"""./test.sh leaves nothing it started running when it ends early: not the jobs it runs in
the background (the fuzz run, the sanitizer build's tests), nor what those jobs started in
turn. The script runs in a scratch folder beside stand-ins for the steps it calls: the fuzz
run and ctest each start a tree of processes (a child with a child of its own), and the
stand-in for cmake ends the run early once they are up, in two ways:

- the sanitizer build fails (set -e ends the script);
- Ctrl-C while the release build runs (SIGINT to the script's process group, as a
  terminal sends it; the jobs, in groups of their own, do not get it).

Each time every process of the trees must be gone once the script has ended.

Usage: test_script_stops_jobs_test.py"""
import os, pathlib, signal, subprocess, sys, tempfile, time

root = pathlib.Path(__file__).resolve().parents[2]

# Starts a child that starts a child of its own, notes every pid under pids/NAME, says it
# is up with ready/NAME and waits: a tree of processes like a fuzz run or a ctest run.
TREE = r"""#!/usr/bin/env bash
here=$(cd "$(dirname "$0")" && pwd)
name=$1
bash -c 'sleep 300 & echo $! >>"$1"; wait' inner "$here/pids/$name" &
echo $! >>"$here/pids/$name"
sleep 300 &
echo $! >>"$here/pids/$name"
echo $$ >>"$here/pids/$name"
touch "$here/ready/$name"
wait
"""

# cmake: configuring succeeds; the sanitizer build fails or succeeds by STUB_MODE once the
# fuzz run is up; the release build waits until the tests run and then blocks.
CMAKE = r"""#!/usr/bin/env bash
here=$(cd "$(dirname "$0")/.." && pwd)
await() { while [[ ! -e $here/ready/$1 ]]; do sleep 0.05; done; }
[[ $1 == --build ]] || exit 0
case $2 in
  build/test)
    await fuzz
    [[ $STUB_MODE == interrupt ]] ;;
  *)
    await fuzz
    await ctest
    echo $$ >>"$here/pids/release"
    touch "$here/ready/release"
    exec sleep 300 ;;
esac
"""


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(0o755)


def alive(pid):
    """Whether the process runs (a zombie has ended)."""
    try:
        stat = pathlib.Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    return stat.rsplit(")", 1)[1].split()[0] != "Z"


def comm(pid):
    """The name of the program a process runs, or None once it has gone."""
    try:
        return pathlib.Path(f"/proc/{pid}/comm").read_text().strip()
    except OSError:
        return None


def run(mode):
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        write(folder / "test.sh", (root / "test.sh").read_text())
        for step in ("install-dependencies", "check-layers", "check-sources-alone",
                     "run-clazy"):
            write(folder / "scripts" / step, "#!/bin/sh\nexit 0\n")
        write(folder / "tree", TREE)
        write(folder / "fuzz" / "run.sh", '#!/bin/sh\nexec "$(dirname "$0")/../tree" fuzz\n')
        write(folder / "bin" / "ctest", '#!/bin/sh\nexec "$(dirname "$0")/../tree" ctest\n')
        write(folder / "bin" / "cmake", CMAKE)
        (folder / "pids").mkdir()
        (folder / "ready").mkdir()
        environment = dict(os.environ, PATH=f"{folder / 'bin'}:{os.environ['PATH']}",
                           STUB_MODE=mode, QV_FUZZ_SECONDS="5")
        script = subprocess.Popen([str(folder / "test.sh")], cwd=folder, env=environment,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  start_new_session=True)
        try:
            if mode == "interrupt":
                while not (folder / "ready" / "release").exists() and script.poll() is None:
                    time.sleep(0.05)
                # The stand-in marks itself ready and then becomes the build that blocks:
                # a Ctrl-C that came in between would reach its shell, which holds the
                # signal until it next looks and so loses it when it becomes the build.
                release = int((folder / "pids" / "release").read_text().split()[0])
                while comm(release) not in ("sleep", None) and script.poll() is None:
                    time.sleep(0.01)
                os.killpg(script.pid, signal.SIGINT)
            output, _ = script.communicate(timeout=120)
        finally:
            if script.poll() is None:
                os.killpg(script.pid, signal.SIGKILL)
        pids = [int(line) for file in (folder / "pids").iterdir()
                for line in file.read_text().split()]
        expected_trees = {"fuzz", "ctest", "release"} if mode == "interrupt" else {"fuzz"}
        started = {file.name for file in (folder / "pids").iterdir()}
        failures = []
        if script.returncode == 0:
            failures.append("the script ended with success")
        if not expected_trees <= started:
            failures.append(f"only {sorted(started)} were started")
        # The signals are sent as the script ends; give the processes a moment to go.
        for _ in range(200):
            left = [pid for pid in pids if alive(pid)]
            if not left:
                break
            time.sleep(0.05)
        if left:
            failures.append(f"processes {left} outlived the script")
            for pid in left:
                os.kill(pid, signal.SIGKILL)
        if failures:
            print(f"{mode}: " + "; ".join(failures) + "\n" + output.decode(errors="replace"))
        return not failures


ok = all([run("failing build"), run("interrupt")])
sys.exit(0 if ok else 1)

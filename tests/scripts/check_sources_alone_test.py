#!/usr/bin/env python3
"""Runs scripts/check-sources-alone on a unity batch of two small sources, in a folder of its
own with a pass cache of its own: a source that lacks an include fails, a fixed one passes
and is remembered, a source edited between its preprocessing and its parse is never
remembered as passed for text that was not parsed, and a source whose files did not change
passes without being preprocessed while a changed one is checked again.

Usage: check_sources_alone_test.py <C++ compiler>"""
import json, os, pathlib, stat, subprocess, sys, tempfile

script = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-sources-alone"
compiler = sys.argv[1]

FIRST = "#include <string>\nstd::string first() { return \"a\"; }\n"
# Uses std::string without including it: it compiles only behind the first source.
LACKING = "std::string second() { return \"b\"; }\n"
FIXED = "#include <string>\n" + LACKING


def check(folder, compiler_path):
    """The script's exit status and output over the batch, with the given compiler."""
    build = folder / "build"
    batch = build / "Unity" / "unity_0_cxx.cxx"
    batch.parent.mkdir(parents=True, exist_ok=True)
    batch.write_text(f'#include "{folder / "first.cpp"}"\n#include "{folder / "second.cpp"}"\n')
    command = [str(compiler_path), "-std=c++20", "-o", "unity.o", "-c", str(batch)]
    (build / "compile_commands.json").write_text(
        json.dumps([{"directory": str(build), "arguments": command, "file": str(batch)}]))
    environment = dict(os.environ, QV_CHECK_CACHE=str(folder / "cache"), QV_CHECK_JOBS="1")
    done = subprocess.run([str(script), str(build)], env=environment, capture_output=True,
                          text=True)
    return done.returncode, done.stdout + done.stderr


def marks(folder):
    """The marks of text that passed (the lists of each source's files lie in a folder)."""
    cache = folder / "cache"
    return sorted(p for p in cache.iterdir() if p.is_file()) if cache.exists() else []


def settle(*files):
    """Dates files a minute back, as files not edited while a check runs are."""
    past = os.stat(files[0]).st_mtime - 60
    for file in files:
        os.utime(file, (past, past))


def compiler_that_refuses_to_preprocess(folder):
    """A compiler that fails whenever it is asked to preprocess."""
    refusing = folder / "refusing-compiler"
    refusing.write_text(
        "#!/bin/sh\n"
        'case " $* " in *" -E "*) echo "preprocessed again" >&2; exit 9 ;; esac\n'
        f'exec "{compiler}" "$@"\n')
    refusing.chmod(refusing.stat().st_mode | stat.S_IXUSR)
    return refusing


def expect(condition, what, output):
    if not condition:
        print(f"FAILED: {what}\n{output}")
        sys.exit(1)


def main():
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        (folder / "first.cpp").write_text(FIRST)
        second = folder / "second.cpp"

        second.write_text(LACKING)
        status, output = check(folder, compiler)
        expect(status != 0 and "second.cpp" in output,
               "a source that lacks an include fails, named", output)
        expect(not marks(folder), "nothing is remembered for a failed source", output)

        second.write_text(FIXED)
        status, output = check(folder, compiler)
        expect(status == 0, "the fixed source passes", output)
        expect(len(marks(folder)) == 1, "the passed source is remembered once", output)
        status, output = check(folder, compiler)
        expect(status == 0 and len(marks(folder)) == 1, "a second run passes by its mark", output)

        # A compiler that repairs the source right after preprocessing it: an edit that lands
        # while the check runs. The text that was preprocessed lacks the include; only that
        # text may decide, and nothing may be remembered for it.
        second.write_text(LACKING)
        editing = folder / "editing-compiler"
        editing.write_text(
            "#!/bin/sh\n"
            f'"{compiler}" "$@"\n'
            "status=$?\n"
            f'case " $* " in *" -E "*) printf \'%s\' \'{FIXED}\' > "{second}" ;; esac\n'
            "exit $status\n")
        editing.chmod(editing.stat().st_mode | stat.S_IXUSR)
        status, output = check(folder, editing)
        expect(second.read_text() == FIXED, "the compiler edited the source", output)
        expect(status != 0, "the text preprocessed before the edit fails", output)
        expect(len(marks(folder)) == 1, "no mark for text that was not parsed", output)

        second.write_text(LACKING)
        status, output = check(folder, compiler)
        expect(status != 0, "the lacking source still fails after the edit", output)

        # A source none of whose files changed since it passed is not preprocessed again;
        # one whose text changed, though not its date, is.
        second.write_text(FIXED)
        settle(folder / "first.cpp", second)
        status, output = check(folder, compiler)
        expect(status == 0, "the settled fixed source passes", output)
        refusing = compiler_that_refuses_to_preprocess(folder)
        status, output = check(folder, refusing)
        expect(status == 0, "an unchanged source passes without preprocessing", output)
        second.write_text(LACKING)
        settle(folder / "first.cpp", second)
        status, output = check(folder, refusing)
        expect(status != 0 and "preprocessed again" in output,
               "a changed source is preprocessed again", output)
        status, output = check(folder, compiler)
        expect(status != 0 and "second.cpp" in output, "and it fails again", output)
    print("check-sources-alone: its marks name exactly the text that passed")


main()

#!/usr/bin/env python3
"""The library preloaded into the compilers (cmake/compiler-hugepages.c) asks for huge pages
for large private anonymous mappings and for nothing else, and a compiler under it writes
the same object as without it. Exits 77 (skipped) where the kernel has no transparent huge
pages.

Usage: compiler_hugepages_test.py <compiler-hugepages.so> <C++ compiler>"""
import json, os, pathlib, subprocess, sys, tempfile

library, compiler = sys.argv[1], sys.argv[2]

# Maps each case in a process with the library preloaded, and reports whether the kernel
# holds the area as asking for huge pages ("hg" among its flags in /proc/self/smaps).
PROBE = r"""
import ctypes, json, sys
libc = ctypes.CDLL(None, use_errno=True)
libc.mmap.restype = ctypes.c_void_p
libc.mmap.argtypes = (ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int,
                      ctypes.c_int, ctypes.c_long)
# Linux's values on x86-64 and arm64.
READ_WRITE, NONE = 3, 0
SHARED, PRIVATE, ANONYMOUS, STACK = 0x01, 0x02, 0x20, 0x20000
MIB = 1 << 20
backing = open(sys.argv[1], "rb")
cases = {
    "4 MiB private anonymous": (4 * MIB, READ_WRITE, PRIVATE | ANONYMOUS, -1),
    "64 KiB private anonymous": (64 << 10, READ_WRITE, PRIVATE | ANONYMOUS, -1),
    "4 MiB shared anonymous": (4 * MIB, READ_WRITE, SHARED | ANONYMOUS, -1),
    "4 MiB thread stack": (4 * MIB, READ_WRITE, PRIVATE | ANONYMOUS | STACK, -1),
    "4 MiB reserved, inaccessible": (4 * MIB, NONE, PRIVATE | ANONYMOUS, -1),
    "4 MiB of a file": (4 * MIB, READ_WRITE, PRIVATE, backing.fileno()),
}
addresses = {}
for name, (length, protection, flags, file) in cases.items():
    address = libc.mmap(None, length, protection, flags, file, 0)
    assert address not in (None, ctypes.c_void_p(-1).value), name
    addresses[name] = address

def asks_for_huge_pages(address):
    inside = False
    for line in open("/proc/self/smaps"):
        first = line.split()[0]
        if "-" in first and not first.endswith(":"):
            start, end = (int(part, 16) for part in first.split("-"))
            inside = start <= address < end
        elif inside and first == "VmFlags:":
            return "hg" in line.split()[1:]
    raise AssertionError(f"no area holds {address:#x}")

print(json.dumps({name: asks_for_huge_pages(address) for name, address in addresses.items()}))
"""

EXPECTED = {
    "4 MiB private anonymous": True,
    "64 KiB private anonymous": False,
    "4 MiB shared anonymous": False,
    "4 MiB thread stack": False,
    "4 MiB reserved, inaccessible": False,
    "4 MiB of a file": False,
}

SOURCE = """#include <map>
#include <string>
std::map<std::string, int> counts(const std::string& text) {
  std::map<std::string, int> result;
  for (char c : text) ++result[std::string(1, c)];
  return result;
}
"""


def main():
    if not pathlib.Path("/sys/kernel/mm/transparent_hugepage").is_dir():
        print("compiler_hugepages_test: this kernel has no transparent huge pages")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        backing = folder / "backing"
        backing.write_bytes(bytes(4 << 20))
        probed = subprocess.run([sys.executable, "-c", PROBE, str(backing)],
                                env=dict(os.environ, LD_PRELOAD=library), capture_output=True,
                                text=True)
        if probed.returncode != 0:
            print(probed.stderr)
            return 1
        asked = json.loads(probed.stdout)
        for name, expected in EXPECTED.items():
            if asked[name] != expected:
                failures.append(f"{name}: asks for huge pages {asked[name]}, expected {expected}")

        source = folder / "counts.cpp"
        source.write_text(SOURCE)
        objects = {}
        for preload in ("", library):
            target = folder / ("with.o" if preload else "without.o")
            done = subprocess.run([compiler, "-O2", "-c", str(source), "-o", str(target)],
                                  env=dict(os.environ, LD_PRELOAD=preload), capture_output=True,
                                  text=True)
            if done.returncode != 0:
                failures.append(f"the compile {'with' if preload else 'without'} the library "
                                f"failed: {done.stderr}")
            objects[bool(preload)] = target.read_bytes() if target.exists() else None
        if objects[True] != objects[False]:
            failures.append("the compiler wrote another object with the library preloaded")
    for failure in failures:
        print("compiler_hugepages_test:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

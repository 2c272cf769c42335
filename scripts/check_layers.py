#!/usr/bin/env python3
"""The layer order, judged by what the compiler resolves.

A file of a layer (or of that layer's tests) may include headers of its own layer and the layers below
it. Every source and header of each layer folder and of tests/<layer> is run through the compiler's
preprocessor, which resolves each include the way the build does (relative paths, "..", macros, line
continuations, any file suffix); a directly included header that resolves into a higher layer's folder is
an error naming the file and the line of the include.

Usage: scripts/check_layers.py [--compiler CXX] [ROOT]   (ROOT defaults to the source tree)
Exit status 1 on an upward include, 2 when the compiler cannot be run.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

LAYERS = ["engine", "sdk", "foundation", "gamedata", "services", "gameplay", "metagame", "app"]
SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".ipp", ".cpp", ".cc", ".cxx")
# g++ and clang++ word a header they cannot find differently.
MISSING = re.compile(r"fatal error: (?:'([^']+)' file not found|([^:\s]+): No such file or directory)")
MARKER = re.compile(r'^# (\d+) "((?:[^"\\]|\\.)*)"((?: \d)*)$')


def layer_of(root, path):
    """The index of the layer whose folder (or test folder) holds path, or None outside every layer."""
    rel = os.path.relpath(path, root).split(os.sep)
    if rel[0] == "tests" and len(rel) > 1:
        rel = rel[1:]
    return LAYERS.index(rel[0]) if rel[0] in LAYERS else None


def sources(root):
    for layer in LAYERS:
        for top in (os.path.join(root, layer), os.path.join(root, "tests", layer)):
            for folder, _, names in os.walk(top):
                for name in sorted(names):
                    if name.endswith(SUFFIXES):
                        yield os.path.join(folder, name)


def system_flags():
    """Include folders of the libraries whose headers are not on the default path, so that a full
    preprocessor run (used only to find a line) gets past their includes."""
    if not shutil.which("pkg-config"):
        return []
    run = subprocess.run(["pkg-config", "--cflags-only-I", "sdl2"], capture_output=True, text=True)
    return run.stdout.split() if run.returncode == 0 else []


class Checker:
    def __init__(self, root, compiler):
        self.root = os.path.realpath(root)
        self.compiler = compiler
        self.base = [compiler, "-std=c++20", "-x", "c++", "-I", self.root,
                     "-I", os.path.join(self.root, "tests")]
        self.system = system_flags()

    def direct_includes(self, path):
        """The headers path includes itself, as the compiler resolved them (-H lists each header with
        its depth; missing ones are let through by -MG and are outside the tree anyway)."""
        run = subprocess.run(self.base + ["-MM", "-MG", "-H", path, "-o", os.devnull],
                             cwd=self.root, capture_output=True, text=True)
        found = []
        for line in run.stderr.splitlines():
            if line.startswith(". "):
                found.append(os.path.realpath(os.path.join(self.root, line[2:])))
        return found

    def include_lines(self, path):
        """The line of each of path's own includes, by the header it reached, from the preprocessor's
        line markers. A full run stops at the first header it cannot find, so each missing one gets an
        empty stand-in in a scratch folder searched last, and the run is repeated."""
        main = os.path.realpath(path)
        with tempfile.TemporaryDirectory() as scratch:
            inside = os.path.realpath(scratch)
            for _ in range(100):
                run = subprocess.run(self.base + self.system + ["-idirafter", scratch, "-E", path],
                                     cwd=self.root, capture_output=True, text=True)
                missing = MISSING.search(run.stderr)
                if run.returncode == 0 or not missing:
                    break
                stand_in = os.path.join(scratch, missing.group(1) or missing.group(2))
                # A name through ".." or an absolute one would put the stand-in outside the scratch folder.
                if os.path.commonpath([inside, os.path.realpath(stand_in)]) != inside:
                    break
                if os.path.exists(stand_in):
                    break
                os.makedirs(os.path.dirname(stand_in), exist_ok=True)
                open(stand_in, "w").close()
        lines = {}
        current, line = None, 0
        for text in run.stdout.splitlines():
            marker = MARKER.match(text)
            if not marker:
                line += 1
                continue
            target = os.path.realpath(os.path.join(self.root, marker.group(2)))
            entering = "1" in marker.group(3).split()
            if entering and current == main:
                lines.setdefault(target, line)
            current, line = target, int(marker.group(1))
        return lines

    def check(self, path):
        own = layer_of(self.root, path)
        upward = []
        for header in self.direct_includes(path):
            theirs = layer_of(self.root, header)
            if theirs is not None and theirs > own:
                upward.append(header)
        lines = self.include_lines(path) if upward else {}
        return [(os.path.relpath(path, self.root), lines.get(header, 0), os.path.relpath(header, self.root),
                 LAYERS[own]) for header in upward]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--compiler", default=os.environ.get("CXX", "c++"))
    args = parser.parse_args()
    if not shutil.which(args.compiler):
        print(f"layer check: cannot run the compiler {args.compiler}", file=sys.stderr)
        return 2
    checker = Checker(args.root, args.compiler)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        results = list(pool.map(checker.check, sources(checker.root)))
    errors = [e for result in results for e in result]
    for path, line, header, layer in errors:
        print(f"error: {path}:{line}: includes {header}")
        print(f"  the {layer} layer must not include a header of a higher layer")
    if not errors:
        print("layer check: no upward include")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

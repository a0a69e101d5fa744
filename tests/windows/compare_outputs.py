#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tavrin-report.exe and tavrin-catalogue.exe under Wine against the Linux build, byte for byte.

Every case runs both programs in a folder of its own with the same files, arguments and
standard input, and compares standard output, standard error, the exit status and, where the
program writes files, their bytes. The cases: the report, --explain and --table of several
entry sets; --batch of a few thousand seeded random cases (from a file and from standard
input); the size, wall and grade lists; entries files with odd line ends and Ctrl-Z; missing,
truncated, garbled and misplaced data files; data files whose texts hold LF, CR and Ctrl-Z;
usage errors; the catalogue's dump and build, good and refused; and a comma locale (a German
locale compiled with localedef for Linux, the same name in the environment for Wine).

    compare_outputs.py LINUX_CLI_DIR WINDOWS_CLI_DIR SAMPLE_DIR WINE_RUN [--cases N] [--seed S]

Prints one line per group and a summary; exits 1 when any case differs (the first differences
are shown), 0 otherwise.
"""
import argparse
import csv
import io
import os
import random
import shutil
import subprocess
import sys
import tempfile

PIPE_FILE = "PipeData 01.dbs"
ALLOY_FILE = "SSMaterialData 01.dbs"
PIPE_RECORD = 77


class Programs:
    def __init__(self, linux_dir, windows_dir, wine_run):
        self.linux_dir = os.path.abspath(linux_dir)
        self.windows_dir = os.path.abspath(windows_dir)
        self.wine_run = os.path.abspath(wine_run)

    def command(self, system, program):
        if system == "linux":
            return [os.path.join(self.linux_dir, program)]
        return [self.wine_run, os.path.join(self.windows_dir, program + ".exe")]


class Comparison:
    def __init__(self, programs, scratch):
        self.programs = programs
        self.scratch = scratch
        self.cases = 0
        self.bytes = 0
        self.differences = []
        self.group_cases = 0

    def run(self, system, program, args, folder, stdin, env):
        environment = dict(os.environ)
        environment.pop("NO_COLOR", None)
        environment["TERM"] = "dumb"
        environment.update(env.get(system, {}) if isinstance(env, dict) and system in env else {})
        done = subprocess.run(self.programs.command(system, program) + args, cwd=folder, input=stdin,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment, timeout=600)
        return done.returncode, done.stdout, done.stderr

    def case(self, name, program, args, files=None, stdin=b"", env=None, written=()):
        """Runs the case on both systems, each in a fresh copy of `files` (name -> bytes or
        None for a folder), and compares what they give."""
        outcomes = {}
        for system in ("linux", "windows"):
            folder = tempfile.mkdtemp(prefix=system + "-", dir=self.scratch)
            for file_name, content in (files or {}).items():
                path = os.path.join(folder, file_name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                if content is None:
                    os.makedirs(path, exist_ok=True)
                else:
                    with open(path, "wb") as f:
                        f.write(content)
            status, out, err = self.run(system, program, args, folder, stdin, env or {})
            results = {"status": status, "stdout": out, "stderr": err}
            for file_name in written:
                path = os.path.join(folder, file_name)
                results[file_name] = open(path, "rb").read() if os.path.isfile(path) else None
            outcomes[system] = results
            shutil.rmtree(folder, ignore_errors=True)
        self.cases += 1
        self.group_cases += 1
        linux, windows = outcomes["linux"], outcomes["windows"]
        for key in linux:
            self.bytes += len(linux[key]) if isinstance(linux[key], bytes) else 0
            if linux[key] != windows[key]:
                self.differences.append((name, key, linux[key], windows[key]))
        return linux

    def group(self, title):
        if self.group_cases:
            print(f"  {self.group_cases} cases")
        print(title, flush=True)
        self.group_cases = 0


def entries_text(entries, line_end=b"\r\n"):
    return line_end.join(e.encode("latin-1") for e in entries) + line_end


def read_sample(sample):
    return {name: open(os.path.join(sample, name), "rb").read() for name in (PIPE_FILE, ALLOY_FILE)}


def list_lines(comparison, catalogue, args):
    out = comparison.case("list " + " ".join(args), "tavrin-report", args, catalogue)["stdout"]
    return [line for line in out.decode("latin-1").split("\n") if line]


def random_number(rng):
    choice = rng.random()
    if choice < 0.03:
        return rng.choice(["", "abc", "1,5", "1e5000", "-", ".", "1e-5000", " 7 ", "0x10"])
    if choice < 0.06:
        return rng.choice(["0", "-0", "-1", "1e300", "1e-300"])
    digits = rng.randint(0, 6)
    value = rng.uniform(0, 10 ** rng.randint(0, 4))
    return f"{value:.{digits}f}"


def batch_cases(rng, count, sizes, walls, grades, materials):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["case", "size", "material", "grade", "wall", "insulation_thickness_mm", "insulation_density",
                     "fluid_density", "pipe_length_m", "max_deflection_mm", "elastic_modulus_gpa",
                     "allowable_stress_mpa"])
    for i in range(count):
        material = rng.choice(materials)
        size = rng.choice(sizes.get(material) or ["2"])
        wall = rng.choice(walls.get(size) or ["STD"])
        if rng.random() < 0.02:
            size = rng.choice(["99", "", "2 1/2x"])
        if rng.random() < 0.02:
            wall = rng.choice(["SCH 999", "", "0"])
        writer.writerow([f"c{i}", size, material, rng.choice(grades + [""]), wall] +
                        [random_number(rng) for _ in range(7)])
    return out.getvalue().encode("latin-1")


def comma_locale(scratch):
    """A German locale compiled into a folder of its own, as the Linux tests make it."""
    folder = os.path.join(scratch, "locales")
    name = "de_DE.ISO-8859-1"
    os.makedirs(folder, exist_ok=True)
    try:
        # localedef ends with status 1 for mere warnings while still writing the locale.
        subprocess.run(["localedef", "-i", "de_DE", "-f", "ISO-8859-1", os.path.join(folder, name)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except OSError:
        return None
    if not os.path.isdir(os.path.join(folder, name)):
        return None
    # Wine takes the user's locale from the same name (LOCPATH only keeps its shell quiet).
    return {"linux": {"LOCPATH": folder, "LC_ALL": name}, "windows": {"LOCPATH": folder, "LC_ALL": name}}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("linux_dir")
    parser.add_argument("windows_dir")
    parser.add_argument("sample")
    parser.add_argument("wine_run")
    parser.add_argument("--cases", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=20261218)
    options = parser.parse_args()
    rng = random.Random(options.seed)
    scratch = tempfile.mkdtemp(prefix="tavrin-compare-")
    comparison = Comparison(Programs(options.linux_dir, options.windows_dir, options.wine_run), scratch)
    sample = read_sample(options.sample)
    # Wine starts its services with the first program of a session, and they keep that
    # program's standard output and error open: a first run whose output is not waited for.
    subprocess.run(comparison.programs.command("windows", "tavrin-report") + ["--version"], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    try:
        run_cases(comparison, sample, rng, options.cases, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"  {comparison.group_cases} cases")
    print(f"compared {comparison.cases} cases, {comparison.bytes} bytes of output from the Linux build; "
          f"{len(comparison.differences)} differences")
    for name, key, linux, windows in comparison.differences[:10]:
        print(f"DIFFERENT {name}: {key}\n  linux:   {linux!r:.300}\n  windows: {windows!r:.300}")
    return 1 if comparison.differences else 0


def run_cases(comparison, sample, rng, count, scratch):
    report = "tavrin-report"
    catalogue_program = "tavrin-catalogue"
    entry_sets = [
        ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "5", "207", "70"],
        ["2", "Carbon Steel", "TP304", "STD", "50", "0.2", "1", "12", "5", "207", "70"],  # over-stressed
        ["1 1/2", "Stainless Steel", "TP316", "SCH 40S", "25", "0.15", "0.8", "4.5", "3.25", "193", "115"],
        ["8", "Carbon Steel", "", "8.18", "0", "0", "1.2", "6", "10", "200", "138"],
        ["2", "Carbon Steel", "TP304", "XYZ", "0", "0.1", "1", "3", "5", "207", "70"],  # no such wall
        ["99", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "5", "207", "70"],  # no such size
        ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "1,5", "5", "207", "70"],  # not a number
        ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "0", "207", "70"],  # zero deflection
        ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "1e4000", "5", "207", "70"],  # overflow
        ["3/4", "Stainless Steel", "TP304L", "10S", "12.5", "0.12", "1", "2.25", "1.5", "193", "115"],
    ]

    comparison.group("report, --explain and --table of each entry set")
    for i, entries in enumerate(entry_sets):
        files = dict(sample, **{"case.ini": entries_text(entries)})
        for mode in ([], ["--explain"], ["--table"], ["--color=always"]):
            comparison.case(f"entries {i} {mode}", report, mode + ["case.ini"], files)
        comparison.case(f"entries {i} from TVR01.ini", report, [], dict(sample, **{"TVR01.ini": entries_text(entries)}))
        comparison.case(f"entries {i} on standard input", report, ["-"], sample, stdin=entries_text(entries, b"\n"))

    comparison.group("entries files: line ends, Ctrl-Z, short and long files, NUL")
    base = entry_sets[0]
    texts = {
        "LF only": entries_text(base, b"\n"),
        "lone CR": b"\r".join(e.encode() for e in base) + b"\r\n",
        "no final line end": entries_text(base)[:-2],
        "Ctrl-Z inside": entries_text(base[:5]) + b"\x1a" + entries_text(base[5:]),
        "seven lines": entries_text(base[:7]),
        "fifteen lines": entries_text(base + ["x", "y", "z", "w"]),
        "NUL in a number": entries_text(base[:7] + ["3\0"] + base[8:]),
        "Latin-1 bytes": entries_text(base[:3] + ["S\xe9h 40"] + base[4:]),
        "empty": b"",
    }
    for name, text in texts.items():
        comparison.case("entries " + name, report, ["case.ini"], dict(sample, **{"case.ini": text}))

    comparison.group("size, wall and grade lists")
    materials = ["Carbon Steel", "Stainless Steel"]
    sizes = {m: list_lines(comparison, sample, ["--sizes", m]) for m in materials}
    for material in ["Alloy Steel", "carbon steel", ""]:
        comparison.case("sizes " + material, report, ["--sizes", material], sample)
    walls = {}
    for size in sorted(set(sizes["Carbon Steel"] + sizes["Stainless Steel"])):
        walls[size] = list_lines(comparison, sample, ["--walls", size])
    grades = list_lines(comparison, sample, ["--grades"])

    comparison.group(f"--batch of {count} seeded random cases")
    cases = batch_cases(rng, count, sizes, walls, grades, materials + ["Alloy Steel"])
    comparison.case("batch file", report, ["--batch", "cases.csv"], dict(sample, **{"cases.csv": cases}))
    comparison.case("batch standard input", report, ["--batch=-"], sample, stdin=cases[: len(cases) // 3])
    comparison.case("batch malformed", report, ["--batch", "bad.csv"], dict(sample, **{"bad.csv": b"size,what\r\n"}))

    comparison.group("missing, truncated, garbled and misplaced data files")
    entries = {"case.ini": entries_text(base)}
    pipes, alloys = sample[PIPE_FILE], sample[ALLOY_FILE]
    garbled = bytes(rng.randrange(256) for _ in range(PIPE_RECORD * 40))
    crafted = {
        "no data files": dict(entries),
        "no alloy file": dict(entries, **{PIPE_FILE: pipes}),
        "pipes cut mid-record": dict(entries, **{PIPE_FILE: pipes[: PIPE_RECORD * 30 + 40], ALLOY_FILE: alloys}),
        "pipes of a few bytes": dict(entries, **{PIPE_FILE: pipes[:10], ALLOY_FILE: alloys}),
        "alloys cut": dict(entries, **{PIPE_FILE: pipes, ALLOY_FILE: alloys[:100]}),
        "garbled pipes": dict(entries, **{PIPE_FILE: garbled, ALLOY_FILE: alloys}),
        "folder in place of the pipes": dict(entries, **{PIPE_FILE: None, ALLOY_FILE: alloys}),
        "folder in place of the entries": dict(sample, **{"case.ini": None}),
    }
    for name, files in crafted.items():
        for mode in ([], ["--table"], ["--sizes", "Carbon Steel"], ["--grades"]):
            comparison.case(f"{name} {mode}", report, mode + (["case.ini"] if not mode or mode == ["--table"] else []),
                            files)
    comparison.case("missing entries file", report, ["missing.ini"], sample)
    comparison.case("entries in a missing folder", report, ["nofolder/case.ini"], sample)
    comparison.case("-C to a missing folder", report, ["-C", "nofolder", "case.ini"], dict(entries))

    comparison.group("data files whose texts hold LF, CR and Ctrl-Z")
    tricky_pipes = ("nps,outside_diameter,wall_thickness,unit_weight,api_designation,identification,schedule\r\n"
                    "2,60.3,3.91,5.44,-,\"S\nTD\",40\r\n"
                    "2,60.3,5.54,7.48,\"X\rS\",XS,80\r\n"
                    "2,60.3,8.74,11.11,-,\"\x1aXXS\",160\r\n"
                    "3,88.9,5.49,11.29,-,STD,\"4\r\n0\"\r\n").encode("latin-1")
    tricky_grades = "spare_text,grade_name,weight_percent\r\n\"a\nb\",\"TP\x1a304\",1.02\r\n,TP316,1.66\r\n".encode(
        "latin-1")
    csv_files = {"pipes.csv": tricky_pipes, "grades.csv": tricky_grades}
    built = comparison.case("build from tricky CSV", catalogue_program, ["build", "pipes.csv", "grades.csv", "out"],
                            csv_files, written=("out/" + PIPE_FILE, "out/" + ALLOY_FILE))
    tricky = {PIPE_FILE: built["out/" + PIPE_FILE], ALLOY_FILE: built["out/" + ALLOY_FILE]}
    if tricky[PIPE_FILE] is None or tricky[ALLOY_FILE] is None:
        comparison.differences.append(("build from tricky CSV", "no data files", b"", b""))
        return
    for args in (["--sizes", "Carbon Steel"], ["--walls", "2"], ["--grades"], ["--table", "case.ini"],
                 ["case.ini"]):
        comparison.case(f"tricky data {args}", report, args, dict(tricky, **entries))
    for name in (PIPE_FILE, ALLOY_FILE):
        comparison.case("dump tricky " + name, catalogue_program, ["dump", name], tricky)

    comparison.group("tavrin-catalogue: dump and build")
    for name in (PIPE_FILE, ALLOY_FILE):
        comparison.case("dump " + name, catalogue_program, ["dump", name], sample)
    comparison.case("dump of a cut file", catalogue_program, ["dump", PIPE_FILE],
                    {PIPE_FILE: pipes[: PIPE_RECORD * 3 + 5]})
    comparison.case("dump of an unknown kind", catalogue_program, ["dump", "odd.dbs"], {"odd.dbs": b"x" * (77 * 84)})
    comparison.case("dump of a missing file", catalogue_program, ["dump", "missing.dbs"], {})
    sample_csv = {"pipes.csv": open(os.path.join(os.path.dirname(__file__), "../../catalogue/pipes.csv"), "rb").read(),
                  "grades.csv": open(os.path.join(os.path.dirname(__file__), "../../catalogue/grades.csv"), "rb").read()}
    comparison.case("build the sample", catalogue_program, ["build", "pipes.csv", "grades.csv", "out"], sample_csv,
                    written=("out/" + PIPE_FILE, "out/" + ALLOY_FILE))
    comparison.case("build over older files", catalogue_program, ["-C", "here", "build", "pipes.csv", "grades.csv", "."],
                    {"here/" + k: v for k, v in dict(sample_csv, **{PIPE_FILE: b"old", ALLOY_FILE: b"old"}).items()},
                    written=("here/" + PIPE_FILE, "here/" + ALLOY_FILE))
    bad_csv = dict(sample_csv, **{"pipes.csv": sample_csv["pipes.csv"] + b"2,sixty,3.91,5.44,-,STD,40\n"})
    comparison.case("build refused", catalogue_program, ["build", "pipes.csv", "grades.csv", "out"], bad_csv,
                    written=("out/" + PIPE_FILE,))
    comparison.case("build over a folder", catalogue_program, ["build", "pipes.csv", "grades.csv", "out"],
                    dict(sample_csv, **{"out/" + PIPE_FILE: None}), written=("out/" + ALLOY_FILE,))
    comparison.case("build from a missing file", catalogue_program, ["build", "none.csv", "grades.csv", "out"],
                    sample_csv)

    comparison.group("usage, help and version")
    for args in (["--bogus"], ["-x"], ["--sizes"], ["--table=yes"], ["--color=blue"], ["a", "b"], ["--help"],
                 ["--version"], ["--table", "--explain"], ["--expl", "case.ini"]):
        comparison.case(f"report {args}", report, args, dict(sample, **entries))
    for args in ([], ["--help"], ["--version"], ["frob"], ["dump"], ["dump", "a", "b"], ["-x"]):
        comparison.case(f"catalogue {args}", catalogue_program, args, {})

    locale = comma_locale(scratch)
    comparison.group("a comma locale" + ("" if locale else ": skipped, no localedef or de_DE locale source"))
    if locale:
        comma_entries = ["2", "Carbon Steel", "TP304", "STD", "0", "0,1", "1", "3", "5", "207", "70"]
        files = dict(sample, **{"case.ini": entries_text(comma_entries)})
        for mode in ([], ["--explain"], ["--table"]):
            out = comparison.case(f"comma {mode}", report, mode + ["case.ini"], files, env=locale)["stdout"]
            if mode == [] and b"= 22,809" not in out: # equal outputs prove nothing if neither took the comma
                comparison.differences.append(("comma locale", "not in effect", out, b""))
        comparison.case("comma walls", report, ["--walls", "2"], sample, env=locale)
        some_cases = b"\r\n".join(cases.split(b"\r\n")[:301]) + b"\r\n"
        comparison.case("comma batch", report, ["--batch", "cases.csv"], dict(sample, **{"cases.csv": some_cases}),
                        env=locale)


if __name__ == "__main__":
    sys.exit(main())

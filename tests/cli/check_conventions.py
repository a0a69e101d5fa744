#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The command-line conventions of the three programs, one table row per case: each program is
run as a user runs it (its own process, standard output a pipe, /dev/full or a terminal) and its
status, standard output and standard error are compared.

usage: check_conventions.py TAVRIN_REPORT TAVRIN_CATALOGUE CATALOGUE_DIR [TAVRIN]
"""
import os
import pty
import shutil
import subprocess
import sys
import tempfile

report, catalogue, catalogue_dir = sys.argv[1:4]
window = sys.argv[4] if len(sys.argv) > 4 else None
LICENCE = b"License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"


def entries(length="1", deflection="5"):
    values = ["2", "Carbon Steel", "", "STD", "0", "0.1", "1", length, deflection, "207", "70"]
    return b"".join(v.encode("latin-1") + b"\r\n" for v in values)


def usage(program, line):
    return f"{program}: {line}\nTry '{program} --help' for more information.\n".encode()


def version(program):
    return f"{program} (Tavrin) 2.0b\n".encode() + LICENCE


OVER_STRESSED = entries(deflection="50")
PIPES_HEADER = b"nps,outside_diameter,wall_thickness,unit_weight,api_designation,identification,schedule\n"
GRADES = b"spare_text,grade_name,weight_percent\n,TP304,1.02\n"

# name, program, arguments, standard input, environment, standard output ("pipe", "full" or
# "tty"), status, standard error (exact bytes), what standard output must hold (bytes it starts
# with, or a function of the output).
cases = [
    ("bad option", report, ["--bogus"], b"", {}, "pipe", 2, usage("tavrin-report", "unrecognized option '--bogus'"),
     b""),
    ("bad option", catalogue, ["-x"], b"", {}, "pipe", 2, usage("tavrin-catalogue", "invalid option -- 'x'"), b""),
    ("missing value", report, ["--sizes"], b"", {}, "pipe", 2,
     usage("tavrin-report", "option '--sizes' requires an argument"), b""),
    ("missing value", report, ["--grades", "--walls"], b"", {}, "pipe", 2,
     usage("tavrin-report", "option '--walls' requires an argument"), b""),
    ("value not allowed", report, ["--explain=yes"], b"", {}, "pipe", 2,
     usage("tavrin-report", "option '--explain' doesn't allow an argument"), b""),
    ("-- ends the options", report, ["--", "-case.ini"], b"", {}, "pipe", 0, b"",
     lambda out: out.count(b"\n") == 27),
    ("-- ends the options", catalogue, ["dump", "--", "-x.dbs"], b"", {}, "pipe", 1,
     b"tavrin-catalogue: -x.dbs: No such file or directory\n", b""),
    ("--help", report, ["--table", "--help"], b"", {}, "pipe", 0, b"", b"Usage: tavrin-report [OPTION]... [ENTRIES]\n"),
    ("--help", catalogue, ["--help"], b"", {}, "pipe", 0, b"", b"Usage: tavrin-catalogue build "),
    ("--version", report, ["--version"], b"", {}, "pipe", 0, b"", lambda out: out == version("tavrin-report")),
    ("--version", catalogue, ["--version"], b"", {}, "pipe", 0, b"", lambda out: out == version("tavrin-catalogue")),
    (">/dev/full", report, ["--sizes", "Carbon Steel"], b"", {}, "full", 1,
     b"tavrin-report: write error: No space left on device\n", b""),
    (">/dev/full", report, ["--table", "-"], entries(), {}, "full", 1,
     b"tavrin-report: write error: No space left on device\n", b""),
    (">/dev/full", catalogue, ["dump", "PipeData 01.dbs"], b"", {}, "full", 1,
     b"tavrin-catalogue: write error: No space left on device\n", b""),
    (">/dev/full", catalogue, ["--version"], b"", {}, "full", 1,
     b"tavrin-catalogue: write error: No space left on device\n", b""),
    ("NUL in an entry", report, ["-"], entries(length="5\0"), {}, "pipe", 1,
     b"tavrin-report: '5\0' is not a valid floating point value.\n", b""),
    ("NUL in a catalogue field", catalogue, ["build", "nul.csv", "grades.csv", "out"], b"", {}, "pipe", 1,
     b'tavrin-catalogue: nul.csv:2: unit_weight "5.44\0kg" is not a number\n', b""),
    ("a file message names its file", report, ["nodir/case.ini"], b"", {}, "pipe", 1,
     b"tavrin-report: nodir/case.ini: Invalid filename.\n", b""),
    ("a file message names its file", report, ["missing.ini"], b"", {}, "pipe", 1,
     b"tavrin-report: missing.ini: File not found.\n", b""),
    ("a file message names its file", report, ["--grades"], b"", {"TAVRIN_TEST_EMPTY_FOLDER": "1"}, "pipe", 1,
     b"tavrin-report: SSMaterialData 01.dbs: File not found.\n", b""),
    ("a file message names its file", catalogue, ["build", "headerless.csv", "grades.csv", "out"], b"", {}, "pipe", 1,
     b'tavrin-catalogue: headerless.csv:1: header "2,60.3,3.91,5.44,-,STD,40", expected "' +
     PIPES_HEADER.rstrip(b"\n") + b'"\n', b""),
    ("colour on a terminal", report, ["-"], OVER_STRESSED, {}, "tty", 0, b"", lambda out: b"\x1b[31m" in out),
    ("NO_COLOR", report, ["-"], OVER_STRESSED, {"NO_COLOR": "1"}, "tty", 0, b"", lambda out: b"\x1b" not in out),
    ("TERM=dumb", report, ["-"], OVER_STRESSED, {"TERM": "dumb"}, "tty", 0, b"", lambda out: b"\x1b" not in out),
    ("--color=always beats NO_COLOR", report, ["--color=never", "--color=always", "-"], OVER_STRESSED,
     {"NO_COLOR": "1"}, "pipe", 0, b"", lambda out: b"\x1b[31m" in out),
]
if window:
    # The window's own two options need no display.
    cases += [
        ("--help", window, ["--help"], b"", {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""}, "pipe", 0,
         b"", b"Usage: tavrin [options] [ENTRIES | CASES]\n"),
        ("--version", window, ["--version"], b"", {"DISPLAY": "", "QT_QPA_PLATFORM": ""}, "pipe", 0, b"",
         lambda out: out == version("tavrin")),
        (">/dev/full", window, ["--version"], b"", {}, "full", 1, b"tavrin: write error: No space left on device\n",
         b""),
        # Without a display, or with one that cannot be opened, the window says so and ends
        # with status 1 (Qt alone would abort).
        ("no display", window, [], b"", {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""}, "pipe", 1,
         lambda err: err.startswith(b"tavrin: no display: "), b""),
        ("a display that cannot be opened", window, [], b"",
         {"DISPLAY": ":9731", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": "", "XAUTHORITY": "/nonexistent"}, "pipe", 1,
         lambda err: err.startswith(b"tavrin: ") or b"\ntavrin: " in err,
         b""),
    ]


def run(program, args, stdin, env, stdout, cwd):
    environment = dict(os.environ, LC_ALL="C")
    for name in ("NO_COLOR", "TERM"):
        environment.pop(name, None)
    environment["TERM"] = "xterm"
    environment.update(env)
    if stdout == "tty":
        master, slave = pty.openpty()
        proc = subprocess.run([program] + args, input=stdin, stdout=slave, stderr=subprocess.PIPE, cwd=cwd,
                              env=environment, check=False)
        os.close(slave)
        out = b""
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # EIO: the terminal's other side is closed and everything was read
                break
            if not chunk:
                break
            out += chunk
        os.close(master)
        return proc.returncode, out.replace(b"\r\n", b"\n"), proc.stderr
    if stdout == "full":
        with open("/dev/full", "wb") as full:
            proc = subprocess.run([program] + args, input=stdin, stdout=full, stderr=subprocess.PIPE, cwd=cwd,
                                  env=environment, check=False)
        return proc.returncode, b"", proc.stderr
    proc = subprocess.run([program] + args, input=stdin, capture_output=True, cwd=cwd, env=environment, check=False)
    return proc.returncode, proc.stdout, proc.stderr


failures = 0
with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as empty:
    for name in ("PipeData 01.dbs", "SSMaterialData 01.dbs"):
        shutil.copy(os.path.join(catalogue_dir, name), work)
    with open(os.path.join(work, "-case.ini"), "wb") as f:
        f.write(entries())
    files = {"nul.csv": PIPES_HEADER + b"2,60.3,3.91,5.44\0kg,-,STD,40\n", "grades.csv": GRADES,
             "headerless.csv": b"2,60.3,3.91,5.44,-,STD,40\n"}
    for file, content in files.items():
        with open(os.path.join(work, file), "wb") as f:
            f.write(content)
    for name, program, args, stdin, env, stdout, status, err, out_check in cases:
        env = dict(env)
        cwd = empty if env.pop("TAVRIN_TEST_EMPTY_FOLDER", None) else work
        got_status, got_out, got_err = run(program, args, stdin, env, stdout, cwd)
        if window and program == window:
            # Qt may warn about its run-time folder; the program's own lines come last.
            got_err = b"".join(line for line in got_err.splitlines(keepends=True)
                               if not line.startswith(b"QStandardPaths:"))
        ok_out = out_check(got_out) if callable(out_check) else got_out.startswith(out_check) and (
            out_check != b"" or got_out == b"")
        ok_err = err(got_err) if callable(err) else got_err == err
        ok = got_status == status and ok_err and ok_out
        label = f"{os.path.basename(program)} {' '.join(args)}: {name}"
        print(("ok: " if ok else "FAILED: ") + label)
        if not ok:
            failures += 1
            print(f"  status {got_status} (expected {status})\n  stderr {got_err!r}\n  expected {err!r}\n"
                  f"  stdout {got_out[:300]!r}")
    if os.path.exists(os.path.join(work, "out")):
        print("FAILED: a refused build wrote its output folder")
        failures += 1
print(f"{len(cases)} cases, {failures} failed")
sys.exit(1 if failures else 0)

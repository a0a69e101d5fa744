#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Hostile input to the three programs, each run in a process of its own as a user runs it:
standard input that cannot be read, endless input, a device or a named pipe given as a file to
read (refused without waiting on it: only regular files and standard input are read), a file
name that is empty, CSV with a UTF-8
byte-order mark, and a batch far larger than the memory the process may use. Every run must end
within a few seconds with its one prefixed message and its status, never with an abort.

Unless --no-memory-limit is given (a sanitizer build, whose shadow memory needs a vast address
space), every run has its address space limited to 1,000,000 KiB, as `ulimit -v 1000000` does,
the streamed batch 32 MiB. A run has 5 seconds, the streamed batch (43 MB through a debug
build) and the window's sheet (Qt's start on a busy machine) 20; a sanitizer build 60.

usage: check_hostile_input.py [--no-memory-limit] TAVRIN_REPORT TAVRIN_CATALOGUE CATALOGUE_DIR [TAVRIN]
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile

args = sys.argv[1:]
memory_limit = "--no-memory-limit" not in args
args = [a for a in args if a != "--no-memory-limit"]
seconds = 5 if memory_limit else 60
report, catalogue, catalogue_dir = args[:3]
window = args[3] if len(args) > 3 else None

KIB = 1024
MIB = 1024 * KIB
ENTRIES = b"".join(v + b"\r\n" for v in [b"2", b"Carbon Steel", b"", b"STD", b"0", b"0.1", b"1", b"1", b"5", b"207",
                                         b"70"])
COLUMNS = (b"size,material,grade,wall,insulation_thickness_mm,insulation_density,fluid_density,pipe_length_m,"
           b"max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa")
CASE = b"2,Carbon Steel,,STD,0,0.1,1,3,5,207,70"
MARK = b"\xef\xbb\xbf"
PIPES = (b"nps,outside_diameter,wall_thickness,unit_weight,api_designation,identification,schedule\n"
         b"2,60.3,3.91,5.44,-,STD,40\n")
GRADES = b"spare_text,grade_name,weight_percent\n,TP304,1.02\n"


def run(argv, stdin, limit, cwd, timeout):
    """Runs argv with standard input as `stdin` says: bytes, "closed", "write-only", "folder" or
    a path to read from; returns (status, stdout, stderr)."""
    environment = dict(os.environ, LC_ALL="C")
    environment.pop("QT_QPA_PLATFORM", None)
    environment.pop("XDG_RUNTIME_DIR", None)  # Qt would warn: the sheet must keep that to itself

    def prepare():
        if memory_limit:
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        if stdin == "closed":
            os.close(0)

    opened = None
    data = None
    if stdin == "write-only":
        opened = open(os.devnull, "wb")
    elif stdin == "folder":
        opened = os.open(cwd, os.O_RDONLY | os.O_DIRECTORY)
    elif isinstance(stdin, str) and stdin != "closed":
        opened = open(stdin, "rb")
    elif isinstance(stdin, bytes):
        data = stdin
    try:
        proc = subprocess.run(argv, input=data, stdin=None if data is not None else opened,
                              capture_output=True, cwd=cwd, env=environment, preexec_fn=prepare, timeout=timeout,
                              check=False)
    finally:
        if isinstance(opened, int):
            os.close(opened)
        elif opened:
            opened.close()
    return proc.returncode, proc.stdout, proc.stderr


def big_batch():
    # 48 cases, each named by 900 KB: 43 MB of CASES, far more than the 32 MiB the run may use,
    # each record well within the bound of one.
    return b"case," + COLUMNS + b"\n" + b"".join(b"x" * 900_000 + b"," + CASE + b"\n" for _ in range(48))


# name, program, arguments, standard input, memory limit, status, standard error (exact), check
# of standard output.
LIMIT = 1_000_000 * KIB
no_output = lambda out: out == b""
cases = [
    ("closed standard input", report, ["-"], "closed", LIMIT, 1, b"tavrin-report: -: I/O error 9.\n", no_output),
    ("write-only standard input", report, ["--table", "-"], "write-only", LIMIT, 1,
     b"tavrin-report: -: File access denied.\n", no_output),
    ("a folder as standard input", report, ["--explain", "-"], "folder", LIMIT, 1,
     b"tavrin-report: -: File access denied.\n", no_output),
    ("closed standard input", report, ["--batch=-"], "closed", LIMIT, 1, b"tavrin-report: -: I/O error 9.\n",
     no_output),
    ("write-only standard input", report, ["--batch", "-"], "write-only", LIMIT, 1,
     b"tavrin-report: -: File access denied.\n", no_output),
    ("a folder as standard input", report, ["--batch=-"], "folder", LIMIT, 1,
     b"tavrin-report: -: File access denied.\n", no_output),
    ("standard input unused", catalogue, ["build", "pipes.csv", "grades.csv", "out"], "closed", LIMIT, 0, b"",
     no_output),
    ("a device named as the entries", report, ["/dev/zero"], b"", LIMIT, 1,
     b"tavrin-report: /dev/zero: File access denied.\n", no_output),
    ("a named pipe without writer as the entries", report, ["fifo.ini"], b"", LIMIT, 1,
     b"tavrin-report: fifo.ini: File access denied.\n", no_output),
    ("endless entries", report, ["-"], "/dev/zero", LIMIT, 1, b"tavrin-report: -:1: Line longer than 1 MiB.\n",
     no_output),
    ("a device named as the entries", report, ["--table", "/dev/zero"], b"", LIMIT, 1,
     b"tavrin-report: /dev/zero: File access denied.\n", no_output),
    ("endless fifth line", report, ["-"], "endless-fifth.ini", LIMIT, 1,
     b"tavrin-report: -:5: Line longer than 1 MiB.\n", no_output),
    ("a device named as the cases", report, ["--batch=/dev/zero"], b"", LIMIT, 1,
     b"tavrin-report: /dev/zero: File access denied.\n", no_output),
    ("a named pipe without writer as the cases", report, ["--batch=fifo.ini"], b"", LIMIT, 1,
     b"tavrin-report: fifo.ini: File access denied.\n", no_output),
    ("endless cases", report, ["--batch=-"], "/dev/zero", LIMIT, 2, b"tavrin-report: -:1: record longer than 1 MiB\n",
     no_output),
    ("a device named as a catalogue source", catalogue, ["build", "/dev/zero", "grades.csv", "out"], b"", LIMIT, 1,
     b"tavrin-catalogue: /dev/zero: File access denied\n", no_output),
    ("a named pipe without writer as a catalogue source", catalogue, ["build", "fifo.ini", "grades.csv", "out"], b"",
     LIMIT, 1, b"tavrin-catalogue: fifo.ini: File access denied\n", no_output),
    ("a batch larger than memory streams", report, ["--batch=-"], big_batch(), 32 * MIB, 0, b"",
     lambda out: out.count(b"\n") == 49 and out.endswith(b",no,1.156,\n")),
    ("byte-order mark", report, ["--batch=-"], MARK + COLUMNS + b"\r\n" + CASE + b"\r\n", LIMIT, 0, b"",
     lambda out: out.startswith(b"size,wall,") and out.count(b"\n") == 2),
    ("byte-order mark", catalogue, ["build", "marked-pipes.csv", "marked-grades.csv", "out"], b"", LIMIT, 0, b"",
     no_output),
    ("empty file name", report, [""], b"", LIMIT, 1, b"tavrin-report: '': File not found.\n", no_output),
    ("empty file name", report, ["--batch="], b"", LIMIT, 1, b"tavrin-report: '': File not found.\n", no_output),
    ("empty file name", catalogue, ["build", "", "grades.csv", "out"], b"", LIMIT, 1,
     b"tavrin-catalogue: '': File not found\n", no_output),
]
if window:
    cases += [
        ("closed standard input", window, ["--sheet", "sheet.pdf", "-"], "closed", LIMIT, 1,
         b"tavrin: -: I/O error 9.\n", no_output),
        ("a folder as standard input", window, ["--sheet", "sheet.pdf", "-"], "folder", LIMIT, 1,
         b"tavrin: -: File access denied.\n", no_output),
        ("a device named as the entries", window, ["--sheet", "sheet.pdf", "/dev/zero"], b"", LIMIT, 1,
         b"tavrin: /dev/zero: File access denied.\n", no_output),
        ("a named pipe without writer as the entries", window, ["--sheet", "sheet.pdf", "fifo.ini"], b"", LIMIT, 1,
         b"tavrin: fifo.ini: File access denied.\n", no_output),
        ("endless entries", window, ["--sheet", "sheet.pdf", "-"], "/dev/zero", LIMIT, 1,
         b"tavrin: -:1: Line longer than 1 MiB.\n", no_output),
        ("empty file name", window, ["--sheet", "sheet.pdf", ""], b"", LIMIT, 1, b"tavrin: '': File not found.\n",
         no_output),
    ]

failures = 0
with tempfile.TemporaryDirectory() as work:
    for name in ("PipeData 01.dbs", "SSMaterialData 01.dbs"):
        shutil.copy(os.path.join(catalogue_dir, name), work)
    files = {"pipes.csv": PIPES, "grades.csv": GRADES, "marked-pipes.csv": MARK + PIPES,
             "marked-grades.csv": MARK + GRADES}
    for file, content in files.items():
        with open(os.path.join(work, file), "wb") as f:
            f.write(content)
    # Four good lines, then a fifth without end: a hole of a gigabyte that takes no disk space.
    with open(os.path.join(work, "endless-fifth.ini"), "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in ENTRIES.split(b"\r\n")[:4]))
        f.truncate(f.tell() + 1024 * MIB)
    # A named pipe that nobody writes: opening it to read would wait for ever.
    os.mkfifo(os.path.join(work, "fifo.ini"))
    for name, program, argv, stdin, limit, status, err, out_check in cases:
        stdin = os.path.join(work, stdin) if isinstance(stdin, str) and stdin.endswith("-fifth.ini") else stdin
        shutil.rmtree(os.path.join(work, "out"), ignore_errors=True)
        label = f"{os.path.basename(program)} {' '.join(repr(a) if a == '' else a for a in argv)}: {name}"
        timeout = seconds if seconds > 5 or (program != window and limit == LIMIT) else 20
        try:
            got_status, got_out, got_err = run([program] + argv, stdin, limit, work, timeout)
        except subprocess.TimeoutExpired:
            print(f"FAILED: {label}: still running after {timeout} seconds")
            failures += 1
            continue
        ok = got_status == status and got_err == err and out_check(got_out)
        if program == window:
            ok = ok and not os.path.exists(os.path.join(work, "sheet.pdf"))
        print(("ok: " if ok else "FAILED: ") + label)
        if not ok:
            failures += 1
            print(f"  status {got_status} (expected {status})\n  stderr {got_err[:300]!r}\n  expected {err!r}\n"
                  f"  stdout {got_out[:200]!r}")
print(f"{len(cases)} cases, {failures} failed")
sys.exit(1 if failures else 0)

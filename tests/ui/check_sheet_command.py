#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tavrin --sheet without a display, on the sample catalogue: the PDF's text (pdftotext) holds
the entries, the 27 report lines and every worked step; a failing run says what tavrin-report
says, with its exit status, and writes no file; usage errors end with status 2; -C DIR runs it
in DIR.

usage: check_sheet_command.py TAVRIN TAVRIN_REPORT WORK_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

tavrin, report, work = sys.argv[1:4]
scratch = tempfile.mkdtemp()
for name in ("PipeData 01.dbs", "SSMaterialData 01.dbs"):
    shutil.copy(os.path.join(work, name), scratch)
# No display and no platform chosen: the program must choose one itself. No run-time folder
# either, which Qt would warn about: standard error must hold the program's own messages alone.
env = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")}


def run(*args, encoding="latin-1", cwd=None):
    r = subprocess.run(list(args), cwd=cwd or scratch, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       check=False, timeout=60)
    return r.returncode, r.stdout.decode(encoding), r.stderr.decode(encoding)


def write_entries(name, entries):
    with open(os.path.join(scratch, name), "wb") as f:
        f.write("".join(e + "\r\n" for e in entries).encode("latin-1"))


def words(text):
    return re.sub(r"\s+", " ", text).strip()


good = ["2", "Carbon Steel", "TP304", "STD", "25", "0.2", "1", "1.5", "30", "207", "70"]
write_entries("case.ini", good)
status, out, err = run(tavrin, "--sheet", "sheet.pdf", "case.ini")
assert status == 0 and err == "", (status, err)
pdf = os.path.join(scratch, "sheet.pdf")
with open(pdf, "rb") as f:
    assert f.read(5) == b"%PDF-"
text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], stdout=subprocess.PIPE, check=True).stdout.decode()
flat = words(text)

captions = ["N.P.S. (Inch)", "Pipe Material", "AS / SS Material", "Wall Thk. (mm)", "Insul. Thck. (mm)",
            "Insul. Density", "Fluid Density", "Pipe Length (m)", "Max. Deflection (mm)", "Mod. of Elast. (GPa)",
            "Allow. Stress (MPa)"]
for caption, entry in zip(captions, good):
    assert words(caption + " " + entry) in flat, (caption, entry)
for name in ("PipeData 01.dbs", "SSMaterialData 01.dbs", "2.0b", scratch):
    assert name in flat, name
assert "OVER-STRESS" in flat
assert re.search(r"Page 1 of (\d+)", flat)

# -C DIR: started elsewhere, the program reads the catalogue and the entries in DIR and writes
# the sheet there; given before or after --sheet. A folder that cannot be entered is said, with
# status 1, and nothing is written.
elsewhere = tempfile.mkdtemp()
for args in (["-C", scratch, "--sheet", "in-dir.pdf", "case.ini"],
             ["--sheet=in-dir.pdf", "--directory=" + scratch, "case.ini"],
             ["-C", "/", "-C", scratch.lstrip("/"), "--sheet", "in-dir.pdf", "case.ini"]):
    status, out, err = run(tavrin, *args, cwd=elsewhere)
    assert status == 0 and err == "", (args, status, err)
    assert os.path.exists(os.path.join(scratch, "in-dir.pdf")), args
    os.remove(os.path.join(scratch, "in-dir.pdf"))
assert os.listdir(elsewhere) == []
for folder, reason in (("no such folder", "No such file or directory"), ("case.ini", "Not a directory")):
    status, out, err = run(tavrin, "-C", folder, "--sheet", "x.pdf", "case.ini")
    assert (status, err) == (1, "tavrin: " + folder + ": " + reason + "\n"), (folder, status, err)
    assert not os.path.exists(os.path.join(scratch, "x.pdf"))
# Without -C, the folder it is started in: there is no catalogue here.
status, out, err = run(tavrin, "--sheet", "x.pdf", os.path.join(scratch, "case.ini"), cwd=elsewhere)
assert (status, err) == (1, "tavrin: PipeData 01.dbs: File not found.\n"), (status, err)
shutil.rmtree(elsewhere)

# The report and the worked steps, as tavrin-report --explain prints them (the steps' symbols
# in UTF-8; the sample catalogue's texts are ASCII).
status, explained, _ = run(report, "--color=never", "--explain", "case.ini", encoding="utf-8")
assert status == 0
lines = explained.split("\n")
report_lines, steps = lines[:27], [line for line in lines[28:] if line]
assert len(steps) > 20
for line in report_lines + steps:
    assert words(line) in flat, line

# A failing run: the message and status of tavrin-report, and no file.
failing = {
    "size.ini": ["99"] + good[1:],                       # no such size: "Error in input data."
    "length.ini": good[:7] + ["1,5"] + good[8:],         # not a number
    "zero.ini": good[:7] + ["0"] + good[8:],             # division by zero
    "missing.ini": None,                                 # no entries file
}
for name, entries in failing.items():
    if entries is not None:
        write_entries(name, entries)
    expected = run(report, "--color=never", name)
    expected = (expected[0], expected[1], expected[2].replace("tavrin-report: ", "tavrin: "))
    got = run(tavrin, "--sheet", "failed.pdf", name)
    assert expected[0] == 1, (name, expected)
    assert (got[0], got[2]) == (expected[0], expected[2]), (name, got, expected)
    assert not os.path.exists(os.path.join(scratch, "failed.pdf")), name

# An output file that cannot be written: the program's message alone, none of Qt's painter.
status, _, err = run(tavrin, "--sheet", "no such folder/sheet.pdf", "case.ini")
assert (status, err) == (1, 'tavrin: Cannot write "no such folder/sheet.pdf".\n'), (status, err)

# Usage errors.
for args in (["--sheet"], ["--sheet", "a.pdf", "case.ini", "more.ini"], ["--sheet", "a.pdf", "--colour"]):
    status, _, err = run(tavrin, *args)
    assert status == 2 and err.startswith("tavrin: ") and "usage: tavrin --sheet OUT.pdf [ENTRIES]" in err, (args, err)

shutil.rmtree(scratch)
print("ok")

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tavrin --sheet without a display, on the sample catalogue: the PDF's text (pdftotext) holds
the entries, the 27 report lines and every worked step; page 1 holds the title block (from the
options, else the remembered Sheet Details) and the verdict; every footer names the case; the
pages are filled (pdftoppm); a failing run says what tavrin-report says, with its exit status,
and writes no file; usage errors end with status 2; -C DIR runs it in DIR.

usage: check_sheet_command.py TAVRIN TAVRIN_REPORT WORK_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless_scratch import headless_env, scratch_with_catalogue  # noqa: E402

tavrin, report, work = sys.argv[1:4]
scratch = scratch_with_catalogue(work)
env = headless_env(scratch)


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


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, check=True).stdout.decode()
    return int(re.search(r"Pages:\s+(\d+)", info).group(1))


def page_text(pdf, page):
    return words(subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), "-layout", "-enc", "UTF-8", pdf, "-"],
                                stdout=subprocess.PIPE, check=True).stdout.decode())


def filled(pdf, page):
    """How much of the page's body (between the top margin and the footer) is used, 0 to 1: the
    lowest dark row of the page rendered in grey, A4 with 15 mm margins and a 10 mm footer."""
    pgm = subprocess.run(["pdftoppm", "-gray", "-r", "30", "-f", str(page), "-l", str(page), pdf],
                         stdout=subprocess.PIPE, check=True).stdout
    magic, width, height, _maxval, pixels = pgm.split(maxsplit=4)
    assert magic == b"P5"
    width, height = int(width), int(height)
    per_mm = height / 297.0
    top, bottom = int(15 * per_mm), int((297 - 15 - 10) * per_mm) - 1
    lowest = top
    for row in range(top, bottom):
        if min(pixels[row * width:(row + 1) * width]) < 160:
            lowest = row
    return (lowest - top) / (bottom - top)


def figure(line):
    return line.rsplit("= ", 1)[1].strip()


# The title block, the verdict and the footers, for cases within and over the allowable stress
# and of few and many walls.
cases = {
    "over.ini": (good, 'Footer: 2" STD, Carbon Steel, length 1.5 m'),
    "stainless.ini": (["4", "Stainless Steel", "TP316", "SCH 10S", "50", "0.1", "1", "3", "10", "193", "100"],
                      'Footer: 4" SCH 10S, Stainless Steel TP316, length 3 m'),
    "small.ini": (["1/2", "Carbon Steel", "TP304", "XS", "0", "0.1", "1", "0.8", "2", "207", "70"],
                  'Footer: 1/2" XS, Carbon Steel, length 0.8 m'),
}
details = ["--project", "Rack 7 cooling water", "--calculation", "CW-0412", "--revision", "B",
           "--prepared-by", "A. Engineer", "--date", "2026-12-15"]
for name, (entries, footer) in cases.items():
    write_entries(name, entries)
    status, _, err = run(tavrin, "--sheet", "case.pdf", *details, name)
    assert status == 0 and err == "", (name, status, err)
    case_pdf = os.path.join(scratch, "case.pdf")
    status, out, _ = run(report, "--color=never", name)
    lines = out.split("\n")
    stress, ratio = figure(lines[8]), figure(lines[9])
    over = float(ratio) >= 100
    first = page_text(case_pdf, 1)
    for text in ("Project", "Calculation / line no.", "Revision", "Prepared by", "Checked by", "Date",
                 "Rack 7 cooling water", "CW-0412", "A. Engineer", "2026-12-15"):
        assert text in first, (name, text)
    assert "(none)" not in first
    verdict = ("OVER-STRESS: stress ratio %s %%" % ratio) if over else \
        ("Within the allowable stress: stress ratio %s %%" % ratio)
    assert verdict in first, (name, verdict, first[:600])
    assert ("bending stress of %s MPa" % stress) in first, name
    assert re.search(r"Minimum length for the allowable stress: \d+\.\d{3} m", first), name
    assert first.index(verdict) < first.index("Entries"), name
    pages = page_count(case_pdf)
    footer_case = footer.split(": ", 1)[1]
    for page in range(1, pages + 1):
        text = page_text(case_pdf, page)
        assert footer_case in text and ("Calc. CW-0412, Rev. B — Page %d of %d" % (page, pages)) in text, \
            (name, page)
        used = filled(case_pdf, page)
        # No page but the last is left a quarter empty, and the last is not nearly empty.
        assert used >= (0.25 if page == pages else 0.75), (name, page, pages, used)
    whole = words(subprocess.run(["pdftotext", "-enc", "UTF-8", case_pdf, "-"], stdout=subprocess.PIPE,
                                 check=True).stdout.decode())
    assert "lines 9 and 10" not in whole
    if over:
        assert "OVER-STRESS: the bending stress reaches or exceeds the allowable stress" in whole

# Pushed the other way (a negative deflection): the stress ratio keeps its sign, and its
# magnitude makes the verdict on page 1.
write_entries("pushed.ini", ["2", "Carbon Steel", "TP304", "STD", "0", "0", "0", "3", "-50", "207", "70"])
status, _, err = run(tavrin, "--sheet", "pushed.pdf", "pushed.ini")
assert status == 0 and err == "", (status, err)
first = page_text(os.path.join(scratch, "pushed.pdf"), 1)
assert "OVER-STRESS: stress ratio -148.596 %" in first and "Within the allowable stress" not in first, first[:600]

# The verdict says why there is no minimum length: no deflection, or a formula that fails.
for name, entries, expected in [
        ("nodeflection.ini", ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "1.5", "0", "207", "70"],
         "No minimum length for the allowable stress (no deflection)."),
        ("negativemodulus.ini", ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "1.5", "5", "-207", "70"],
         "The minimum length for the allowable stress cannot be computed from these entries.")]:
    write_entries(name, entries)
    status, _, err = run(tavrin, "--sheet", "case.pdf", name)
    assert status == 0 and err == "", (name, status, err)
    assert expected in words(page_text(os.path.join(scratch, "case.pdf"), 1)), (name, expected)

# Fields not given are the remembered Sheet Details; an option overrides one.
os.makedirs(os.path.join(scratch, "config", "tavrin"))
with open(os.path.join(scratch, "config", "tavrin", "sheet.ini"), "w") as f:
    f.write("[sheet]\nproject=Remembered plant\nchecked_by=B. Checker\n")
status, _, err = run(tavrin, "--sheet", "remembered.pdf", "--revision", "C", "case.ini")
assert status == 0, err
first = page_text(os.path.join(scratch, "remembered.pdf"), 1)
assert "Remembered plant" in first and "B. Checker" in first and " C " in first, first[:400]
status, _, err = run(tavrin, "--sheet", "override.pdf", "--project", "Given plant", "case.ini")
first = page_text(os.path.join(scratch, "override.pdf"), 1)
assert "Given plant" in first and "Remembered plant" not in first and "B. Checker" in first

# Long texts: an entry is shown as typed up to 300 characters, the rest elided with a mark, and
# a title-block field wraps to at most three lines, elided after them. Entries of 900,000
# characters each (within the reader's line bound) are done within run()'s time-out: the
# layout takes time linear in what it shows (these took minutes when every character was laid
# out).
padded = "0" * 900000
write_entries("long.ini", good[:4] + [padded + e for e in good[4:]])
project = "North Refinery Unit 5 Revamp - " + "cooling water rack " * 40
status, _, err = run(tavrin, "--sheet", "long.pdf", "--project", project, "long.ini")
assert status == 0 and err == "", (status, err)
long_pdf = os.path.join(scratch, "long.pdf")
raw = subprocess.run(["pdftotext", "-enc", "UTF-8", long_pdf, "-"], stdout=subprocess.PIPE,
                     check=True).stdout.decode()
compact = re.sub(r"\s+", "", raw)
shown = "0" * 300 + "\u2026"
assert "allowablestressof" + shown + "MPa." in compact, compact[:2000]
assert "pipelength" + shown + "m)" in compact
assert re.search("0{301}", compact) is None
# Each of the seven long entries in the table: its cell's lines hold 300 zeros, then the mark
# on a line of its own, in the column "As typed".
table_lines = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", long_pdf, "-"], stdout=subprocess.PIPE,
                             check=True).stdout.decode().split("\n")
cells = []
for n, line in enumerate(table_lines):
    if line.strip() == "\u2026" and line.index("\u2026") > 20:
        zeros, up = 0, n - 1
        while up >= 0 and re.search(r"(^| )0+( |$)", table_lines[up]):
            zeros += len(re.search(r"(?:^| )(0+)(?: |$)", table_lines[up]).group(1))
            if not table_lines[up].startswith(" "):
                break  # the line of the entry's caption
            up -= 1
        cells.append(zeros)
assert cells == [300] * 7, cells
layout = subprocess.run(["pdftotext", "-layout", "-f", "1", "-l", "1", "-enc", "UTF-8", long_pdf, "-"],
                        stdout=subprocess.PIPE, check=True).stdout.decode()
block = layout[layout.index("Project"):layout.index("Prepared by")]
assert "North Refinery Unit 5 Revamp - cooling water rack" in words(block), block
project_lines = [line for line in block.split("\n") if "cooling water" in line or "rack" in line]
assert 2 <= len(project_lines) <= 3 and project_lines[-1].rstrip().endswith("\u2026"), project_lines
for page in range(1, page_count(long_pdf) + 1):
    text = page_text(long_pdf, page)
    assert "Page %d of %d" % (page, page_count(long_pdf)) in text and "Tavrin 2.0b" in text, (page, text[-300:])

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

# An output file that cannot be written: the program's message alone, none of Qt's painter,
# naming the file with the run time's message, as a file that cannot be read is.
status, _, err = run(tavrin, "--sheet", "no such folder/sheet.pdf", "case.ini")
assert (status, err) == (1, 'tavrin: no such folder/sheet.pdf: Invalid filename.\n'), (status, err)

# Usage errors.
for args in (["--sheet"], ["--sheet", "a.pdf", "case.ini", "more.ini"], ["--sheet", "a.pdf", "--colour"],
             ["--sheet", "a.pdf", "--project"], ["--sheet", "a.pdf", "--date", "1", "--date", "2", "case.ini"]):
    status, _, err = run(tavrin, *args)
    assert status == 2 and err.startswith("tavrin: ") and "usage: tavrin --sheet OUT.pdf [OPTION...] [ENTRIES]" in err, \
        (args, err)

shutil.rmtree(scratch)
print("ok")

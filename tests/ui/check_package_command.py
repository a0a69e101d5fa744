#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tavrin --package without a display, on the sample catalogue, for a CASES file of 20 cases of
which one fails and two are over-stressed (as tavrin-report --batch finds them):

- the exit status is --batch's (1: a case failed) and the failing case is said on standard error;
- the summary lists every case in the order of the file, with --batch's figures, the failing
  case with its message and no sheet, the over-stressed ones marked OVER-STRESS in words;
- the page count (pdfinfo) is the cover, the summary's pages and each calculated case's sheet
  as tavrin --sheet writes it alone; each sheet's pages carry its case in the footer;
- every page's footer says "Page n of N" with the calculation number and revision;
- the cases read from standard input give the same package; all cases calculated: status 0;
- --units=us (or the remembered Sheet Details' units): the summary's figures are those of
  tavrin-report --batch --units=us (psi, ft) and every sheet is in US units; --units=metric
  overrides remembered US units;
- a malformed CASES file: status 2, --batch's FILE:LINE message, nothing written (an old OUT
  stays as it was); OUT that is the CASES file is refused with status 2 and left as it was.

usage: check_package_command.py TAVRIN TAVRIN_REPORT WORK_DIR
"""
import csv
import io
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless_scratch import headless_env, scratch_with_catalogue  # noqa: E402

tavrin, report, work = sys.argv[1:4]
scratch = scratch_with_catalogue(work)
env = headless_env(scratch)


def run(*args, stdin=b""):
    r = subprocess.run(list(args), cwd=scratch, env=env, input=stdin, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, check=False, timeout=600)
    return r.returncode, r.stdout, r.stderr.decode("latin-1")


def words(text):
    return re.sub(r"\s+", " ", text).strip()


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, check=True).stdout.decode()
    return int(re.search(r"Pages:\s+(\d+)", info).group(1))


def pdf_pages(pdf):
    """The text of every page (pdftotext -layout; pages end in form feeds)."""
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], stdout=subprocess.PIPE,
                          check=True).stdout.decode()
    pages = text.split("\f")
    return pages[:-1] if pages and not pages[-1].strip() else pages


columns = ["case", "size", "material", "grade", "wall", "insulation_thickness_mm", "insulation_density",
           "fluid_density", "pipe_length_m", "max_deflection_mm", "elastic_modulus_gpa", "allowable_stress_mpa"]
sizes = ["1/2", "3/4", "1", "1 1/2", "2", "3", "4", "6", "8", "10"]
cases = []
for n in range(20):
    size = sizes[n % len(sizes)]
    stainless = n % 4 == 3
    cases.append(["L-%02d" % (n + 1), size, "Stainless Steel" if stainless else "Carbon Steel",
                  "TP316" if stainless else "TP304", "STD" if n % 3 else "XS", "25", "0.2", "1", "6", "10",
                  "193" if stainless else "207", "100" if stainless else "70"])
cases[4] = ["L-05", "2", "Carbon Steel", "TP304", "STD", "25", "0.2", "1", "1.5", "30", "207", "70"]  # over
cases[11] = ["L-12", "6", "Carbon Steel", "TP304", "STD", "0", "0", "1", "2", "40", "207", "70"]  # over
cases[8] = ["L-09", "2", "Carbon Steel", "TP304", "XXX", "0", "0", "1", "3", "5", "207", "70"]  # no such wall
cases[15][0] = ""  # a case without a name: named by its row (the header is row 1)


def csv_text(rows):
    buffer = io.StringIO(newline="")
    writer = csv.writer(buffer, lineterminator="\r\n")
    writer.writerow(columns)
    writer.writerows(rows)
    return buffer.getvalue().encode("latin-1")


with open(os.path.join(scratch, "cases.csv"), "wb") as f:
    f.write(csv_text(cases))

# What --batch makes of the same file: the figures, the verdicts, the one failure.
status, out, err = run(report, "--batch", "cases.csv")
assert status == 1 and err == "", (status, err)
batch = list(csv.DictReader(io.StringIO(out.decode("latin-1"), newline="")))
assert len(batch) == 20
failing = [i for i, row in enumerate(batch) if row["error"]]
over = [i for i, row in enumerate(batch) if row["over_stress"] == "yes"]
assert failing == [8] and batch[8]["error"] == "Error in input data.", failing
assert over == [4, 11], over
labels = [c[0] or "row %d" % (i + 2) for i, c in enumerate(cases)]

details = ["--calculation", "CW-0412", "--revision", "B", "--project", "Rack 7 cooling water"]
status, _, err = run(tavrin, "--package", "package.pdf", *details, "cases.csv")
assert status == 1, (status, err)
assert err == "tavrin: cases.csv: L-09 not calculated: Error in input data.\n", err
pdf = os.path.join(scratch, "package.pdf")
with open(pdf, "rb") as f:
    first_package = f.read()
assert first_package.startswith(b"%PDF-")
assert [n for n in os.listdir(scratch) if n.startswith("package")] == ["package.pdf"]  # no temporary left
pages = pdf_pages(pdf)
total = page_count(pdf)
assert len(pages) == total, (len(pages), total)

# Every footer: the package's number and revision, "Page n of N".
for n, text in enumerate(pages, 1):
    assert ("Calc. CW-0412, Rev. B \u2014 Page %d of %d" % (n, total)) in words(text), (n, words(text)[-300:])

# The cover: the title block, what is checked, the verdict in words and figures.
cover = words(pages[0])
assert "Calculation Package" in cover and "Rack 7 cooling water" in cover and "CW-0412" in cover
assert "OVER-STRESS: 2 of 20 legs are over-stressed." in cover, cover
assert "20 legs: 17 within the allowable stress, 2 over-stressed, 1 not calculated." in cover, cover
largest = max((abs(float(r["stress_ratio_percent"])), r["stress_ratio_percent"], i)
              for i, r in enumerate(batch) if not r["error"])
assert ("Largest stress ratio: %s %%, leg \"%s\" (row %d)." % (largest[1], labels[largest[2]], largest[2] + 2)) \
    in cover, (largest, cover)
assert "What this package checks" in cover

# The summary: its pages are those whose footer names it.
summary_pages = [n for n, text in enumerate(pages) if "Summary: 20 legs" in words(text)]
assert summary_pages and summary_pages == list(range(1, 1 + len(summary_pages))), summary_pages
summary_lines = []
for n in summary_pages:
    assert all(w in pages[n] for w in ("Case", "Size", "Deflection", "Verdict", "Sheet")), n  # the header
    summary_lines += pages[n].split("\n")
# Each case on a line of its own that starts with its label, in the order of the file, with
# --batch's figures; the failing one with its message, the over-stressed ones in words.
found = []
for line in summary_lines:
    for i, label in enumerate(labels):
        if line.strip().startswith(label + " ") and i not in found:
            found.append(i)
            row = batch[i]
            if i in failing:
                assert "NOT CALCULATED: Error in input data." in line, line
            else:
                for key in ("bending_stress_mpa", "stress_ratio_percent", "min_length_m"):
                    assert row[key] in line, (label, key, row[key], line)
                assert ("OVER-STRESS" in line) == (i in over), line
            break
assert found == list(range(20)), found

# Then one sheet for each case calculated, as tavrin --sheet writes it alone, in order.
sheets_from = 1 + len(summary_pages)
expected_pages = 1 + len(summary_pages)
page = sheets_from
for i, case in enumerate(cases):
    if i in failing:
        assert not any(labels[i] + ":" in words(text) for text in pages[sheets_from:]), labels[i]
        continue
    with open(os.path.join(scratch, "one.ini"), "wb") as f:
        f.write("".join(e + "\r\n" for e in [case[1], case[2], case[3], case[4]] + case[5:]).encode("latin-1"))
    status, _, err = run(tavrin, "--sheet", "one.pdf", *details, "one.ini")
    assert status == 0, err
    alone = page_count(os.path.join(scratch, "one.pdf"))
    expected_pages += alone
    first = words(pages[page])
    assert "Calculation Sheet" in first, (i, page, first[:200])
    verdict = "OVER-STRESS: stress ratio" if i in over else "Within the allowable stress: stress ratio"
    assert (verdict + " " + batch[i]["stress_ratio_percent"] + " %") in first, (i, first[:800])
    for k in range(alone):
        assert (labels[i] + ": ") in words(pages[page + k]), (i, page + k)
    page += alone
assert page == total and total == expected_pages, (page, total, expected_pages)
print("package of 20 cases: %d pages (cover 1, summary %d, sheets %d)" % (total, len(summary_pages),
                                                                          total - 1 - len(summary_pages)))

# A summary that runs over several pages: its header on each, every case in order; no case is
# calculated (no such wall), so there are no sheets and the package is the cover and the summary.
many = [["M-%03d" % n, "2", "Carbon Steel", "", "XXX", "0", "0", "1", "3", "5", "207", "70"] for n in range(1, 121)]
with open(os.path.join(scratch, "many.csv"), "wb") as f:
    f.write(csv_text(many))
status, _, err = run(tavrin, "--package", "many.pdf", "many.csv")
assert status == 1 and err.count("not calculated: Error in input data.") == 120, (status, err[:300])
many_pages = pdf_pages(os.path.join(scratch, "many.pdf"))
assert len(many_pages) >= 3, len(many_pages)
assert "NOT COMPLETE: 120 of 120 legs not calculated" in words(many_pages[0])
assert "No leg was calculated." in words(many_pages[0])
seen = []
for n, text in enumerate(many_pages[1:], 2):
    assert all(w in text for w in ("Case", "Size", "Deflection", "Verdict", "Sheet")), n
    assert ("Page %d of %d" % (n, len(many_pages))) in words(text), n
    seen += re.findall(r"^\s*(M-\d{3}) .*NOT CALCULATED: Error in input data\.", text, re.M)
assert seen == [m[0] for m in many], seen

# The same cases from standard input give the same pages.
status, _, err = run(tavrin, "--package", "stdin.pdf", *details, "-", stdin=csv_text(cases))
assert status == 1 and "L-09 not calculated" in err, (status, err)
assert page_count(os.path.join(scratch, "stdin.pdf")) == total

# Every case calculated: status 0, nothing said.
good = [c for i, c in enumerate(cases) if i not in failing][:5]
with open(os.path.join(scratch, "good.csv"), "wb") as f:
    f.write(csv_text(good))
status, _, err = run(tavrin, "--package", "good.pdf", "good.csv")
assert status == 0 and err == "", (status, err)

# --units=us: the summary's figures are --batch --units=us's (psi, ft), the entries converted,
# and every sheet is in US units; without --units the remembered Sheet Details' units, which
# --units=metric overrides.
status, out, err = run(report, "--units=us", "--batch", "good.csv")
assert status == 0 and err == "", (status, err)
batch_us = list(csv.DictReader(io.StringIO(out.decode("latin-1"), newline="")))
good_labels = [c[0] for c in good]


def summary_and_sheets(pdf_name):
    package_pages = pdf_pages(os.path.join(scratch, pdf_name))
    summary = [text for text in package_pages if "Summary: %d legs" % len(good) in words(text)]
    sheets = [words(text) for text in package_pages if "Calculation Sheet" in words(text)]
    assert summary and len(sheets) == len(good), (len(summary), len(sheets))
    return "\n".join(summary), sheets


for options, remembered in ((["--units=us"], None), ([], "us"), (["--units=us"], "metric")):
    config = os.path.join(scratch, "config", "tavrin")
    os.makedirs(config, exist_ok=True)
    if remembered:
        with open(os.path.join(config, "sheet.ini"), "w") as f:
            f.write("[sheet]\nunits=%s\n" % remembered)
    status, _, err = run(tavrin, "--package", "us.pdf", *options, "good.csv")
    assert status == 0 and err == "", (options, status, err)
    summary, sheets = summary_and_sheets("us.pdf")
    assert "(psi)" in summary and "(ft)" in summary and "(MPa)" not in summary, (options, summary)
    lines = summary.split("\n")
    for label, row in zip(good_labels, batch_us):
        line = next(l for l in lines if l.strip().startswith(label + " "))
        for key in ("bending_stress_psi", "stress_ratio_percent", "min_length_ft"):
            assert row[key] in line, (options, label, key, row[key], line)
    for sheet in sheets:
        assert "Results in US customary units" in sheet and " psi" in sheet, (options, sheet[:800])
        assert "MPa as typed" in sheet, (options, sheet[:800])
    if remembered:
        os.remove(os.path.join(config, "sheet.ini"))
# The remembered US units, overridden by --units=metric: MPa again.
with open(os.path.join(scratch, "config", "tavrin", "sheet.ini"), "w") as f:
    f.write("[sheet]\nunits=us\n")
status, _, err = run(tavrin, "--package", "metric.pdf", "--units=metric", "good.csv")
assert status == 0 and err == "", (status, err)
summary, sheets = summary_and_sheets("metric.pdf")
assert "(MPa)" in summary and "(psi)" not in summary, summary
assert not any("Results in US customary units" in sheet for sheet in sheets)
os.remove(os.path.join(scratch, "config", "tavrin", "sheet.ini"))

# A malformed CASES file: --batch's message and status, and nothing written over the old package.
malformed = {
    "badrow.csv": csv_text(cases[:6]) + b"L-07,2,Carbon Steel\r\n" + csv_text(cases[7:]).split(b"\r\n", 1)[1],
    "badheader.csv": csv_text(cases).replace(b"pipe_length_m", b"length", 1),
    "badquote.csv": csv_text(cases[:3]) + b'"L-04,2,Carbon Steel,TP304,STD,0,0,1,3,5,207,70\r\n',
}
for name, text in malformed.items():
    with open(os.path.join(scratch, name), "wb") as f:
        f.write(text)
    expected_status, _, expected_err = run(report, "--batch", name)
    status, _, err = run(tavrin, "--package", "package.pdf", name)
    assert expected_status == 2 and status == 2, (name, expected_status, status)
    assert err == expected_err.replace("tavrin-report: ", "tavrin: "), (name, err, expected_err)
    assert re.match(r"tavrin: %s:\d+: " % re.escape(name), err), err
    with open(pdf, "rb") as f:
        assert f.read() == first_package, name
assert sorted(n for n in os.listdir(scratch) if n.startswith("package")) == ["package.pdf"]

# OUT that is the CASES file or a data file: refused, left as it was.
for out in ("cases.csv", "PipeData 01.dbs"):
    with open(os.path.join(scratch, out), "rb") as f:
        before = f.read()
    status, _, err = run(tavrin, "--package", out, "cases.csv")
    assert status == 2 and "the package is not written over it" in err, (out, status, err)
    with open(os.path.join(scratch, out), "rb") as f:
        assert f.read() == before, out

# Usage errors.
for args in (["--package", "a.pdf"], ["--package", "a.pdf", "a.csv", "b.csv"],
             ["--package", "a.pdf", "--sheet", "b.pdf", "a.csv"]):
    status, _, err = run(tavrin, *args)
    assert status == 2 and err.startswith("tavrin: ") and "usage: tavrin --" in err, (args, status, err)

shutil.rmtree(scratch)
print("ok")

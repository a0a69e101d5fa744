#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tavrin-report --batch on the sample catalogue: written with Python's csv module, read back
with it, one result row per case in input order with the inputs as given; failing cases carry
their message and make the exit status 1; a malformed file is refused with FILE:LINE, status 2.

usage: check_batch_csv.py TAVRIN_REPORT WORK_DIR
"""
import csv
import io
import os
import subprocess
import sys
import tempfile

report, work = sys.argv[1], sys.argv[2]
entries = ["size", "material", "grade", "wall", "insulation_thickness_mm", "insulation_density", "fluid_density",
           "pipe_length_m", "max_deflection_mm", "elastic_modulus_gpa", "allowable_stress_mpa"]
# The columns in another order than the entries', with a name for each case.
columns = ["case"] + entries[::-1]
cases = [
    # name, entries, expected error
    ("two inch", ["2", "Carbon Steel", "", "STD", "0", "0.1", "1", "3", "5", "207", "70"], ""),
    ("no such wall", ["2", "Carbon Steel", "", "XXX", "0", "0.1", "1", "3", "5", "207", "70"],
     "Error in input data."),
    ("length, mistyped", ["2", "Carbon Steel", "", "STD", "0", "0.1", "1", "3m", "5", "207", "70"],
     "'3m' is not a valid floating point value."),
    ("zero length", ["2", "Carbon Steel", "", "STD", "0", "0.1", "1", "0", "5", "207", "70"],
     "Floating point division by zero."),
    ('stainless "316"', ["3/4", "Stainless Steel", "TP316", "SCH 40S", "25", "0.2", "1", "2", "40", "193", "100"], ""),
]


def run(args, text):
    return subprocess.run([report] + args, cwd=work, input=text.encode("latin-1"), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, check=False)


buffer = io.StringIO(newline="")
writer = csv.writer(buffer, lineterminator="\r\n")
writer.writerow(columns)
for name, values, _ in cases:
    writer.writerow([name] + values[::-1])
batch = buffer.getvalue()

with tempfile.TemporaryDirectory() as scratch:
    path = os.path.join(scratch, "cases.csv")
    with open(path, "w", newline="", encoding="latin-1") as f:
        f.write(batch)
    from_file = run(["--batch", path], "")
from_stdin = run(["--batch=-"], batch)
assert from_file.stdout == from_stdin.stdout, "the file and standard input give the same table"

assert from_stdin.returncode == 1, (from_stdin.returncode, from_stdin.stderr)
assert from_stdin.stderr == b"", from_stdin.stderr
rows = list(csv.DictReader(io.StringIO(from_stdin.stdout.decode("latin-1"), newline="")))
assert len(rows) == len(cases), rows
for row, (name, values, error) in zip(rows, cases):
    assert row["case"] == name, (row["case"], name)
    assert [row[c] for c in entries] == values, row
    assert row["error"] == error, (name, row["error"])
    assert (row["total_weight_kgf"] == "") == bool(error), row
    if not error:
        assert row["over_stress"] in ("yes", "no") and float(row["stress_ratio_percent"]) > 0, row

# Every case calculated: status 0; without a case column, the results have none.
good = "\r\n".join([",".join(entries), "2,Carbon Steel,,STD,0,0.1,1,3,5,207,70"]) + "\r\n"
all_good = run(["--batch", "-"], good)
assert all_good.returncode == 0, all_good.stderr
header = next(csv.reader(io.StringIO(all_good.stdout.decode())))
assert header[:2] == ["size", "wall"] and header[-1] == "error", header

# The verdict and the minimum length: a pipe pushed the other way is over-stressed by the
# magnitude of its ratio, its figures keeping their signs; a minimum length that cannot be
# computed (modulus and allowable stress of opposite signs) leaves that field empty and the
# rest of the row, which counts as calculated.
verdicts = "\r\n".join([",".join(entries), "2,Carbon Steel,,STD,0,0.1,1,3,-50,207,70",
                         "2,Carbon Steel,,STD,0,0.1,1,3,5,207,-50", "2,Carbon Steel,,STD,0,0.1,1,3,-5,207,70"]) + "\r\n"
judged = run(["--batch", "-"], verdicts)
assert judged.returncode == 0, (judged.returncode, judged.stdout, judged.stderr)
pushed, no_minimum, within = list(csv.DictReader(io.StringIO(judged.stdout.decode("latin-1"), newline="")))
assert (pushed["bending_stress_mpa"], pushed["stress_ratio_percent"], pushed["over_stress"]) == \
    ("-104.018", "-148.596", "yes"), pushed
assert pushed["min_length_m"] != "" and pushed["error"] == "", pushed
assert no_minimum["min_length_m"] == "" and no_minimum["error"] == "", no_minimum
figures = header[header.index("outside_diameter_mm"):header.index("min_length_m")]
assert len(figures) == 8 and all(no_minimum[c] != "" for c in figures), no_minimum
assert float(no_minimum["stress_ratio_percent"]) < 0 and no_minimum["over_stress"] == "no", no_minimum
assert within["over_stress"] == "no" and float(within["stress_ratio_percent"]) < 0, within

# Malformed files: FILE:LINE: reason, status 2; the cases stream, so a fault in a record after
# the header comes after the rows of the cases before it (here none: the header line alone).
header_line = all_good.stdout.split(b"\n")[0] + b"\n"
malformed = [
    ("", "-:1: no header row", b""),
    ("\r\n".join([",".join(entries[:-1]), "2"]), '-:1: column "allowable_stress_mpa" missing', b""),
    ("\r\n".join([",".join(entries + ["colour"])]), '-:1: unknown column "colour"', b""),
    (",".join(entries) + "\r\n" + "2,Carbon Steel\r\n", "-:2: 2 fields, expected 11", header_line),
    (",".join(entries) + '\r\n2,"Carbon Steel,,STD,0,0.1,1,3,5,207,70\r\n', "-:2: quoted field not closed",
     header_line),
]
for text, message, out in malformed:
    refused = run(["--batch", "-"], text)
    assert refused.returncode == 2, (message, refused.returncode)
    assert refused.stdout == out, refused.stdout
    assert refused.stderr.decode() == "tavrin-report: " + message + "\n", refused.stderr
print(f"{len(rows)} cases read back in order, {sum(1 for c in cases if c[2])} failing; "
      f"{len(malformed)} malformed files refused")

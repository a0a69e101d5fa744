#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads tavrin-report --table on the sample catalogue back with Python's csv module.

usage: check_table_csv.py TAVRIN_REPORT WORK_DIR
"""
import csv
import io
import subprocess
import sys

report, work = sys.argv[1], sys.argv[2]
entries = "\r\n".join(["2", "Carbon Steel", "", "STD", "25", "0.2", "1", "6", "30", "207", "70"]) + "\r\n"
run = subprocess.run([report, "--table", "--color=always", "-"], cwd=work, input=entries.encode(),
                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
assert run.returncode == 0, run.stderr.decode()
text = run.stdout.decode("latin-1")
assert "\r" not in text and text.endswith("\n")

rows = list(csv.reader(io.StringIO(text.replace("\x1b[31m", "").replace("\x1b[0m", ""), newline="")))
header = rows[0]
inputs = ["material", "grade", "insulation_thickness_mm", "insulation_density", "fluid_density", "pipe_length_m",
          "max_deflection_mm", "elastic_modulus_gpa", "allowable_stress_mpa"]
results = ["outside_diameter_mm", "wall_thickness_mm", "total_weight_kgf", "deflection_force_kgf",
           "deflection_moment_kgfm", "bending_stress_mpa", "stress_ratio_percent", "over_stress", "min_length_m"]
assert header == ["size", "wall"] + inputs + results + ["error"], header
assert len(rows) > 100, len(rows)
pairs = [(row[0], row[1]) for row in rows[1:]]
assert len(pairs) == len(set(pairs)), "a size and wall listed twice"
case_inputs = ["Carbon Steel", "", "25", "0.2", "1", "6", "30", "207", "70"]
over = 0
for row in rows[1:]:
    record = dict(zip(header, row))
    assert len(row) == len(header), row
    assert [record[c] for c in inputs] == case_inputs, row
    if record["error"]:
        assert all(record[c] == "" for c in results), row
        continue
    ratio = float(record["stress_ratio_percent"])
    for c in results:
        if c != "over_stress":
            float(record[c])
    assert record["over_stress"] == ("yes" if ratio >= 100 else "no") or abs(ratio - 100) < 0.001, row
    over += record["over_stress"] == "yes"
assert over > 0, "the case was chosen to over-stress some pipes"
red = [line for line in text.split("\n") if line.startswith("\x1b[31m")]
assert len(red) == over, (len(red), over)
print(f"{len(rows) - 1} rows read back, {over} over-stressed")

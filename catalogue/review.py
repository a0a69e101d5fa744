#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reviews the reference pipe and grade tables and writes the catalogue's CSV sources.

Usage: catalogue/review.py REFERENCE_DIR [OUTDIR]   (OUTDIR defaults to this folder)

Checks every pipe row: unit weight against the plain-end formula
kg/m = 0.0246615 x (D - T) x T rounded to 2 decimals (tolerance 0.005), the size text
against the 44 sizes the program knows, the schedule against the 18 wall keys, the
identification, the stainless/carbon marking, field capacities and number texts.
Rows that fail are listed on stderr and dropped; nothing is changed silently.
"""
import csv
import sys
from decimal import Decimal, ROUND_HALF_UP
from pathlib import Path

SIZES = ["1/8", "1/4", "3/8", "1/2", "3/4", "1", "1 1/4", "1 1/2", "2", "2 1/2", "3",
         "3 1/2", "4", "5", "6", "8", "10", "12", "14", "16", "18", "20", "22", "24", "26",
         "28", "30", "32", "34", "36", "38", "40", "42", "44", "46", "48", "52", "56", "60",
         "64", "68", "72", "76", "80"]
IDENTIFICATIONS = ["STD", "XS", "XXS"]
SCHEDULES = ["5", "5S", "10", "10S", "20", "30", "40", "40S", "60", "80", "80S", "100",
             "120", "140", "160"]
STAINLESS = {"5S", "10S", "40S", "80S"}
FACTOR = Decimal("0.0246615")
CARBON_DENSITY = Decimal("7.85")


def number(text):
    """A plain decimal as the program reads it: digits, optional '.' and digits."""
    body = text[1:] if text[:1] == "-" else text
    parts = body.split(".")
    if len(parts) > 2 or not all(p.isdigit() or p == "" for p in parts) or body in ("", "."):
        raise ValueError(f"not a number text: {text!r}")
    return Decimal(text)


def review_pipes(path, problems):
    out = []
    with open(path, newline="") as f:
        for line, row in enumerate(csv.DictReader(f), start=2):
            where = f"{path}:{line}"
            try:
                od, wall, weight = (number(row[k]) for k in ("od_mm", "wall_mm", "kg_per_m"))
            except ValueError as e:
                problems.append(f"{where}: dropped, {e}")
                continue
            formula = (FACTOR * (od - wall) * wall).quantize(Decimal("0.01"), ROUND_HALF_UP)
            if abs(formula - weight) > Decimal("0.005"):
                problems.append(f"{where}: dropped, unit weight {weight} vs formula {formula}")
                continue
            if row["nps"] not in SIZES:
                problems.append(f"{where}: dropped, size {row['nps']!r} not in the size table")
                continue
            if row["schedule"] not in SCHEDULES + [""]:
                problems.append(f"{where}: dropped, schedule {row['schedule']!r} not a wall key")
                continue
            if row["identification"] not in IDENTIFICATIONS + [""]:
                problems.append(f"{where}: dropped, identification {row['identification']!r}")
                continue
            stainless = row["schedule"] in STAINLESS
            if stainless != (row["standard"] == "B36.19M") or (stainless and row["identification"]):
                problems.append(f"{where}: dropped, stainless marking does not fit {row['standard']}")
                continue
            if not wall < od / 2:
                problems.append(f"{where}: dropped, wall {wall} not below half of OD {od}")
                continue
            rec = [row["nps"], row["od_mm"], row["wall_mm"], row["kg_per_m"], "-",
                   row["identification"], row["schedule"]]
            if any(len(v) > 10 for v in rec):
                problems.append(f"{where}: dropped, a field longer than 10 characters")
                continue
            out.append(rec)
    return out


def review_grades(path, problems):
    out = []
    with open(path, newline="") as f:
        for line, row in enumerate(csv.DictReader(f), start=2):
            where = f"{path}:{line}"
            density = Decimal(row["basis"].split()[1])
            expected = ((density / CARBON_DENSITY - 1) * 100).quantize(Decimal("0.01"), ROUND_HALF_UP)
            if expected != number(row["weight_percent"]):
                problems.append(f"{where}: dropped, {row['weight_percent']} vs density-based {expected}")
                continue
            spare = f"density {density} g/cm3"
            if len(spare) > 30 or len(row["grade"]) > 41 or len(row["weight_percent"]) > 10:
                problems.append(f"{where}: dropped, a field longer than its capacity")
                continue
            out.append([spare, row["grade"], row["weight_percent"]])
    return out


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    ref = Path(sys.argv[1])
    outdir = Path(sys.argv[2]) if len(sys.argv) == 3 else Path(__file__).parent
    problems = []
    pipes = review_pipes(ref / "pipes.csv", problems)
    grades = review_grades(ref / "grades.csv", problems)
    for p in problems:
        print(p, file=sys.stderr)
    with open(outdir / "pipes.csv", "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["nps", "outside_diameter", "wall_thickness", "unit_weight",
                    "api_designation", "identification", "schedule"])
        w.writerows(pipes)
    with open(outdir / "grades.csv", "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["spare_text", "grade_name", "weight_percent"])
        w.writerows(grades)
    print(f"{len(pipes)} pipe rows, {len(grades)} grade rows, {len(problems)} dropped",
          file=sys.stderr)


if __name__ == "__main__":
    main()

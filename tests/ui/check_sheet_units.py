#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tavrin --sheet --units=us, on the sample catalogue: the 4" SCH 10S TP316 case with 50 mm of
insulation (density 0.1), water-filled, 3 m long, 10 mm tip deflection, 193 GPa, 100 MPa. Its
figures are worked here by hand in US units, line by line from the definitions (1 in = 25.4 mm,
1 lb = 0.45359237 kg, gn = 9.80665 m/s², 1 psi = 1 lbf/in²), in 40-digit decimal arithmetic;
the PDF's text (pdftotext) must show each of them with its unit, the entries both ways and the
27-line report as it was. --units=metric and no --units (the remembered Sheet Details: none)
give a sheet without US figures; a bad value is a usage error.

usage: check_sheet_units.py TAVRIN WORK_DIR
"""
import os
import re
import shutil
import subprocess
import sys
from decimal import Decimal as D, ROUND_HALF_EVEN, getcontext

getcontext().prec = 40
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless_scratch import headless_env, scratch_with_catalogue  # noqa: E402

tavrin, work = sys.argv[1:3]
scratch = scratch_with_catalogue(work)
env = headless_env(scratch)
entries = ["4", "Stainless Steel", "TP316", "SCH 10S", "50", "0.1", "1", "3", "10", "193", "100"]
with open(os.path.join(scratch, "case.ini"), "wb") as f:
    f.write("".join(e + "\r\n" for e in entries).encode("latin-1"))


def sheet_text(*options):
    pdf = os.path.join(scratch, "sheet.pdf")
    r = subprocess.run([tavrin, "--sheet", pdf, *options, "case.ini"], cwd=scratch, env=env, capture_output=True,
                       timeout=120)
    assert r.returncode == 0 and r.stderr == b"", (options, r.returncode, r.stderr)
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], capture_output=True,
                          check=True).stdout.decode()
    return re.sub(r"\s+", " ", text)


def shown(value):
    """The report's rule: three decimals, rounded to nearest."""
    return str(D(value).quantize(D("0.001"), rounding=ROUND_HALF_EVEN))


# The case in US units, by hand.
PI = D("3.141592653589793238462643383279502884197")
mm_per_in = D("25.4")
lb_per_kg = 1 / D("0.45359237")
psi_in_pa = D("0.45359237") * D("9.80665") / (D("0.0254") ** 2)
water = 1000 * lb_per_kg * D("0.3048") ** 3 / 1728          # lb/in³
od = D("114.3") / mm_per_in                                  # 4.5 in
wt = D("3.05") / mm_per_in                                   # 0.120079 in
i_d = od - 2 * wt                                            # 4.259843 in
inertia = PI / 64 * (od ** 4 - i_d ** 4)                     # 3.965073 in⁴
modulus = 2 * inertia / od                                   # 1.762255 in³
length = 3000 / mm_per_in                                    # 118.110236 in
delta = 10 / mm_per_in                                       # 0.393701 in
t = 50 / mm_per_in                                           # 1.968504 in
s = D("0.6") / mm_per_in                                     # the jacket's sheet
e = D("193e9") / psi_in_pa                                   # 27 992 283.38 psi
sa = D("100e6") / psi_in_pa                                  # 14 503.774 psi
force = 3 * e * inertia * delta / length ** 3                # lbf
moment = force * length / 12                                 # ft·lbf
stress = force * length * od / (2 * inertia)                 # psi
ratio = stress / sa * 100                                    # %
unit_weight = D("8.37") * lb_per_kg * D("0.3048")            # lb/ft
wp = unit_weight * length / 12 * (1 + D("1.66") / 100)       # lb
wf = PI / 4 * i_d * i_d * length * 1 * water
wi = PI * t * (od + t) * length * D("0.1") * water
wj = PI * s * (2 * t + od + s) * length * D("2.71") * water
total = wp + wf + wi + wj
lmin = (3 * e * delta * od / (2 * sa)).sqrt() / 12           # ft

# The figures as worked in the unit tests' comment (tests/calculation/test_units.cpp): the
# two workings agree.
assert [shown(x) for x in (total, wp, wf, wi + wj, force, moment, stress, lmin)] == [
    "141.420", "56.277", "60.813", "24.330", "79.564", "783.106", "5332.530", "5.968"]
# The stress ratio has no unit to convert: it is the report's. Worked exactly it is 36.7665, a
# tie at the third decimal that the calculation's binary arithmetic settles (36.767).
assert abs(ratio - D("36.7665")) < D("1e-30")

us = sheet_text("--units=us")
expected = [
    ("Total weight of pipe", total, "lb"), ("Weight of empty pipe", wp, "lb"), ("Weight of fluid", wf, "lb"),
    ("Weight of insulation and jacket", wi + wj, "lb"), ("Deflection force", force, "lbf"),
    ("Deflection moment", moment, "ft·lbf"), ("Max. bending stress", stress, "psi"),
    ("Wall thickness", wt, "in"), ("Outer diameter (OD)", od, "in"), ("Inner diameter (ID)", i_d, "in"),
    ("Moment of inertia", inertia, "in⁴"), ("Section modulus (Z)", modulus, "in³"),
    ("Unit weight (catalogue)", unit_weight, "lb/ft"), ("Minimum length", lmin, "ft"),
]
for quantity, value, unit in expected:
    line = "%s %s %s" % (quantity, shown(value), unit)
    assert line in us, line
# The verdict in psi and feet, with the entries as typed beside them.
assert ("a bending stress of %s psi against the allowable stress of %s psi (100 MPa as typed)"
        % (shown(stress), shown(sa))) in us, us[:3000]
assert ("Minimum length for the allowable stress: %s ft (pipe length %s ft, 3 m as typed)"
        % (shown(lmin), shown(length / 12))) in us
# The entries both ways: as typed with their unit, then converted (the modulus in ksi).
for typed, unit, converted in (("50", "mm", shown(t) + " in"), ("3", "m", shown(length / 12) + " ft"),
                               ("10", "mm", shown(delta) + " in"), ("193", "GPa", shown(e / 1000) + " ksi"),
                               ("100", "MPa", shown(sa) + " psi")):
    assert " %s %s %s " % (typed, unit, converted) in us, (typed, converted)
assert "Stress ratio 36.767 %" in us and "Stress ratio [%] = 36.767" in us
# The charts in feet and pounds-force; the report as it always was.
assert "Length (ft)" in us and "Tip force (lbf)" in us
assert "Max. bending stress [MPa] = 36.767" in us
assert "Deflection force [Kgf] = %s" % shown(force * D("4.4482216152605") / D("9.81")) in us  # N ÷ 9.81

for options in ((), ("--units=metric",)):
    metric = sheet_text(*options)
    assert " psi" not in metric and "US customary" not in metric, options
    assert "Length (m)" in metric and "Tip force (kgf)" in metric
    assert "a bending stress of 36.767 MPa against the allowable stress of 100 MPa" in metric

r = subprocess.run([tavrin, "--sheet", "x.pdf", "--units=imperial", "case.ini"], cwd=scratch, env=env,
                   capture_output=True, timeout=60)
assert r.returncode == 2 and b"invalid argument 'imperial' for '--units'" in r.stderr, r
assert not os.path.exists(os.path.join(scratch, "x.pdf"))
# Without --sheet the window's command line refuses it (read once a platform is there).
r = subprocess.run([tavrin, "--units=us"], cwd=scratch, env=dict(env, QT_QPA_PLATFORM="offscreen"),
                   capture_output=True, timeout=60)
assert r.returncode == 2 and b"--units is for --sheet or --package" in r.stderr, r
shutil.rmtree(scratch)
print("ok")

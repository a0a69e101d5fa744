#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The files of tavrin --sheet: the PDF is written whole or not at all, special files directly,
OUT is never one of the files the program reads or keeps, file names are bytes, and the
remembered Sheet Details are read within bounds and without waiting.

- On a full file system (a 512 KiB tmpfs, when the test may mount one), an existing sheet stays
  byte for byte, nothing is left beside it, and the run ends with status 1 and one message.
- /dev/full as OUT: status 1 and "Disk full."; /dev/stdout: the PDF on standard output; a named
  pipe: its reader gets the whole PDF.
- OUT that is the entries file, TVR01.ini or a data file, by its name, a symbolic or a hard
  link: status 2, a message, the file unchanged.
- -C, OUT and ENTRIES that are no valid UTF-8 are the bytes given.
- sheet.ini that is a named pipe, larger than 64 KiB, with a field past 300 characters, or
  unreadable (as user nobody, when run as root): the sheet is written with an empty title block,
  and the reason is said once.

usage: check_sheet_files.py TAVRIN WORK_DIR
"""
import os
import shutil
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless_scratch import headless_env, scratch_with_catalogue  # noqa: E402

tavrin, work = sys.argv[1:3]
scratch = scratch_with_catalogue(work)
os.chmod(scratch, 0o777)
env = headless_env(scratch)
config = env["XDG_CONFIG_HOME"]
ENTRIES = b"".join(e + b"\r\n" for e in [b"2", b"Carbon Steel", b"TP304", b"STD", b"25", b"0.2", b"1", b"1.5", b"30",
                                         b"207", b"70"])
failures = 0


def run(args, cwd=scratch, user=None):
    def drop():
        if user is not None:
            os.setgid(user)
            os.setuid(user)
    r = subprocess.run([tavrin] + args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       check=False, timeout=60, preexec_fn=drop)
    return r.returncode, r.stdout, r.stderr


def check(label, ok, detail=""):
    global failures
    print(("ok: " if ok else "FAILED: ") + label)
    if not ok:
        failures += 1
        print("  " + str(detail))


def content(path):
    with open(path, "rb") as f:
        return f.read()


def is_pdf(data):
    return data.startswith(b"%PDF-") and data.rstrip().endswith(b"%%EOF")


with open(os.path.join(scratch, "case.ini"), "wb") as f:
    f.write(ENTRIES)
status, _, err = run(["--sheet", "good.pdf", "case.ini"])
check("a sheet is written", status == 0 and err == b"" and is_pdf(content(os.path.join(scratch, "good.pdf"))),
      (status, err))
good = content(os.path.join(scratch, "good.pdf"))

# A full file system: the old sheet stays whole.
small = os.path.join(scratch, "small")
os.mkdir(small)
mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k", "tavrin-test", small],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
if mounted:
    try:
        for name in ("PipeData 01.dbs", "SSMaterialData 01.dbs", "case.ini"):
            shutil.copy(os.path.join(scratch, name), small)
        old = good[: len(good) // 3]
        with open(os.path.join(small, "old.pdf"), "wb") as f:
            f.write(old)
        filler = os.open(os.path.join(small, "filler"), os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(filler, b"x" * 4096)
        except OSError:
            pass
        os.close(filler)
        status, _, err = run(["--sheet", "old.pdf", "case.ini"], cwd=small)
        check("full file system: status 1, one message, the old sheet whole, nothing left beside it",
              status == 1 and err == b"tavrin: old.pdf: Disk full.\n" and content(os.path.join(small, "old.pdf")) == old
              and sorted(os.listdir(small)) == sorted(["PipeData 01.dbs", "SSMaterialData 01.dbs", "case.ini",
                                                       "filler", "old.pdf"]),
              (status, err, sorted(os.listdir(small))))
    finally:
        subprocess.run(["umount", "-l", small], check=False)
else:
    print("skipped: full file system (cannot mount a tmpfs; this needs root)")

# Special files as OUT.
status, out, err = run(["--sheet", "/dev/full", "case.ini"])
check("/dev/full: status 1 and Disk full", (status, out, err) == (1, b"", b"tavrin: /dev/full: Disk full.\n"),
      (status, err))
status, out, err = run(["--sheet", "/dev/stdout", "case.ini"])
check("/dev/stdout: the PDF on standard output", status == 0 and err == b"" and is_pdf(out), (status, err, out[:20]))
fifo = os.path.join(scratch, "pipe.pdf")
os.mkfifo(fifo)
received = []
reader = threading.Thread(target=lambda: received.append(content(fifo)))
reader.start()
status, _, err = run(["--sheet", "pipe.pdf", "case.ini"])
reader.join(60)
check("a named pipe: its reader gets the whole PDF, the pipe stays",
      status == 0 and err == b"" and received and is_pdf(received[0]) and not os.path.isfile(fifo)
      and os.path.exists(fifo), (status, err))
os.unlink(fifo)

# OUT that is one of the files the program reads or keeps.
with open(os.path.join(scratch, "TVR01.ini"), "wb") as f:
    f.write(ENTRIES)
os.symlink("TVR01.ini", os.path.join(scratch, "link.pdf"))
os.link(os.path.join(scratch, "PipeData 01.dbs"), os.path.join(scratch, "hard.pdf"))
kept = {name: content(os.path.join(scratch, name)) for name in ("TVR01.ini", "case.ini", "PipeData 01.dbs")}
for args, message in [
    (["--sheet", "TVR01.ini"], b"tavrin: TVR01.ini: is the entries file; the sheet is not written over it\n"),
    (["--sheet", "case.ini", "case.ini"], b"tavrin: case.ini: is the entries file; the sheet is not written over it\n"),
    (["--sheet", "./TVR01.ini", "case.ini"],
     b"tavrin: ./TVR01.ini: is the settings file; the sheet is not written over it\n"),
    (["--sheet", "link.pdf", "case.ini"], b"tavrin: link.pdf: is the settings file; the sheet is not written over it\n"),
    (["--sheet", "PipeData 01.dbs", "case.ini"],
     b"tavrin: PipeData 01.dbs: is a data file; the sheet is not written over it\n"),
    (["--sheet", "hard.pdf", "case.ini"], b"tavrin: hard.pdf: is a data file; the sheet is not written over it\n"),
    (["--sheet", os.path.join(scratch, "small", "..", "SSMaterialData 01.dbs"), "case.ini"], None),
]:
    status, out, err = run(args)
    unchanged = all(content(os.path.join(scratch, n)) == c for n, c in kept.items())
    check("refused: " + " ".join(args), status == 2 and (message is None or err == message) and unchanged,
          (status, err))

# Names that are no valid UTF-8.
folder = os.path.join(scratch.encode(), b"d\xe9")
os.mkdir(folder)
for name in ("PipeData 01.dbs", "SSMaterialData 01.dbs"):
    shutil.copy(os.path.join(scratch, name), os.path.join(folder, os.fsencode(name)))
with open(os.path.join(folder, b"caf\xe9.ini"), "wb") as f:
    f.write(ENTRIES)
r = subprocess.run([tavrin.encode(), b"-C", b"d\xe9", b"--sheet", b"r\xe9sum\xe9.pdf", b"caf\xe9.ini"], cwd=scratch,
                   env=env, capture_output=True, timeout=60, check=False)
check("names as bytes: -C, OUT and ENTRIES",
      r.returncode == 0 and r.stderr == b"" and os.listdir(folder) and b"r\xe9sum\xe9.pdf" in os.listdir(folder)
      and is_pdf(content(os.path.join(folder, b"r\xe9sum\xe9.pdf"))), (r.returncode, r.stderr, os.listdir(folder)))

# The remembered Sheet Details past their bounds.
details = os.path.join(config, "tavrin", "sheet.ini")
os.makedirs(os.path.dirname(details))
os.chmod(config, 0o777)
os.chmod(os.path.dirname(details), 0o777)


def details_case(label, make, reason, user=None):
    if os.path.lexists(details):
        os.unlink(details)
    make()
    if os.path.exists(os.path.join(scratch, "details.pdf")):
        os.unlink(os.path.join(scratch, "details.pdf"))
    try:
        status, _, err = run(["--sheet", "details.pdf", "case.ini"], user=user)
    except subprocess.TimeoutExpired:
        check(label, False, "still running after 60 seconds")
        return
    said = f'tavrin: The sheet details in "{details}" are not used: {reason}.\n'.encode()
    check(label, status == 0 and err == said and is_pdf(content(os.path.join(scratch, "details.pdf"))), (status, err))


def write_details(text):
    with open(details, "wb") as f:
        f.write(text)


details_case("sheet.ini that is a named pipe", lambda: os.mkfifo(details), "File access denied")
details_case("sheet.ini larger than 64 KiB", lambda: write_details(b"[sheet]\nproject=x\n;" + b" " * 70000 + b"\n"),
             "the file is larger than 64 KiB")
details_case("a field past 300 characters", lambda: write_details(b"[sheet]\nproject=" + b"p" * 400 + b"\n"),
             "the field project is longer than 300 characters")
def reachable_by_others(path):
    """Whether every folder above `path` lets another user through (a build under /root may not)."""
    folder = os.path.dirname(os.path.realpath(path))
    while True:
        if os.path.exists(folder) and not os.stat(folder).st_mode & 0o001:
            return False
        if folder == "/":
            return True
        folder = os.path.dirname(folder)


if os.geteuid() == 0 and not (reachable_by_others(tavrin) and reachable_by_others(details)):
    print("skipped: unreadable sheet.ini (the program or the scratch folder is closed to other users here)")
elif os.geteuid() == 0:
    def unreadable():
        write_details(b"[sheet]\nproject=secret\n")
        os.chmod(details, 0o600)
    details_case("unreadable sheet.ini", unreadable, "File access denied", user=65534)
else:
    print("skipped: unreadable sheet.ini (needs root to run as another user)")

shutil.rmtree(scratch, ignore_errors=True)
print(f"{failures} failed")
sys.exit(1 if failures else 0)

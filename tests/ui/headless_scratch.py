# SPDX-License-Identifier: GPL-3.0-or-later
"""What the checks of tavrin's commands without a window share: a scratch folder holding a copy
of the sample catalogue's data files, and the environment in which tavrin runs there with no
display."""
import os
import shutil
import tempfile

DATA_FILES = ("PipeData 01.dbs", "SSMaterialData 01.dbs")


def scratch_with_catalogue(work):
    """A fresh folder holding copies of the data files of the folder `work`."""
    scratch = tempfile.mkdtemp()
    for name in DATA_FILES:
        shutil.copy(os.path.join(work, name), scratch)
    return scratch


def headless_env(scratch):
    """This process's environment without a display and with no platform chosen, so that the
    program must choose one itself; without a run-time folder, which Qt would warn about, so that
    standard error holds the program's own messages alone; and with a configuration folder of its
    own in `scratch`, so that no remembered Sheet Details are found unless a check writes them."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")}
    env["XDG_CONFIG_HOME"] = os.path.join(scratch, "config")
    return env

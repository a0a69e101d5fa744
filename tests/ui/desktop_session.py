# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop for the window tests that need a real X server: Xvfb on a free display, Openbox as
the window manager, and tavrin started in a scratch copy of the sample catalogue with the
entries given. Used as a context manager; everything started is stopped on leaving."""
import os
import shutil
import subprocess
import tempfile
import time


class Desktop:
    def __init__(self, tavrin, work, entries, extra_env=None, arguments=()):
        self.tavrin, self.work, self.entries, self.extra_env = tavrin, work, entries, extra_env or {}
        self.arguments = list(arguments)
        self.processes = []

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def start(self):
        self.scratch = tempfile.mkdtemp()
        for name in ("PipeData 01.dbs", "SSMaterialData 01.dbs"):
            shutil.copy(os.path.join(self.work, name), self.scratch)
        with open(os.path.join(self.scratch, "TVR01.ini"), "wb") as f:
            f.write("".join(e + "\r\n" for e in self.entries).encode("latin-1"))
        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-dpi", "96",
                                 "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.env = dict(os.environ, DISPLAY=":" + number, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                        **self.extra_env)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.processes.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        # Openbox names its theme on the root window once it has started; a window mapped
        # before that may be lost.
        self.wait_for(lambda: "_OB_THEME(" in self.run("xprop", "-root", "_OB_THEME"), "the window manager")
        time.sleep(0.5)
        self.program = subprocess.Popen([self.tavrin] + self.arguments, cwd=self.scratch, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.processes.append(self.program)
        self.main = self.window("^Tavrin$")
        return self

    def __exit__(self, *exc):
        for p in reversed(self.processes):
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def run(self, *args):
        r = subprocess.run(list(args), env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False,
                           timeout=30)
        return r.stdout.decode("utf-8", "replace")

    @staticmethod
    def wait_for(condition, what, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError("timed out waiting for " + what)

    def window(self, title):
        """The id of the mapped window whose title matches `title` (a regular expression)."""
        def found():
            for w in self.run("xdotool", "search", "--onlyvisible", "--name", title).split():
                return int(w)
            return None
        return self.wait_for(found, "a window titled " + title)

    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)
        time.sleep(0.3)

    def click(self, window, x, y):
        """A click at (x, y) of the window's client area."""
        self.run("xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1")
        time.sleep(0.3)

    def screenshot(self, path):
        """The whole screen as a PNG at `path`."""
        self.run("scrot", "--overwrite", path)

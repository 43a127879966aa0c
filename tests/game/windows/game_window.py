"""What the window tests share: real game processes in windows on a virtual X screen (Xvfb), the
screen read back from the file Xvfb keeps it in, pictures written as PNG, and input by xdotool.

A test script calls run_under_xvfb(__file__, inner, screen_size) from its main; the script runs
again inside xvfb-run as `--inner EXECUTABLE DATA OUTPUT FBDIR [options]` and calls inner with
those. Games start with start_game, each with its own save folder past the privacy gate and its
own data folder whose service port no other test uses.
"""
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WIDTH, HEIGHT = 960, 540
SCALE = WIDTH / 1280.0  # the canvas reference is 1280 x 720


def canvas_to_window(x, y):
    """Canvas units from the window's centre (y up) to window pixels."""
    return int(WIDTH / 2 + x * SCALE), int(HEIGHT / 2 - y * SCALE)


def _xwd_header(data):
    fields = struct.unpack(">25I", data[:100])
    masks = fields[14:17]
    shifts = []
    for mask in masks:
        s = 0
        while mask and not (mask >> s) & 1:
            s += 1
        shifts.append(s)
    return fields, masks, shifts, "<" if fields[7] == 0 else ">"


def read_xwd(path):
    """The screen of an Xvfb frame-buffer file as (width, height, rgb rows)."""
    with open(path, "rb") as f:
        data = f.read()
    fields, masks, shifts, order = _xwd_header(data)
    width, height, bits_per_pixel, bytes_per_line = fields[4], fields[5], fields[11], fields[12]
    if bits_per_pixel != 32:
        raise RuntimeError("unexpected %d bits per pixel" % bits_per_pixel)
    offset = fields[0] + fields[19] * 12
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
        pixels = struct.unpack(order + "%dI" % width, line)
        rows.append([tuple((p & m) >> s for m, s in zip(masks, shifts)) for p in pixels])
    return width, height, rows


def band_shows(path, x0, x1, colour, y0=0, y1=HEIGHT):
    """Whether a band of screen columns (rows y0 to y1) holds a few pixels of the colour, reading
    only the band."""
    with open(path, "rb") as f:
        fields, masks, shifts, order = _xwd_header(f.read(100))
        start = fields[0] + fields[19] * 12
        hits = 0
        for y in range(y0, min(fields[5], y1)):
            f.seek(start + y * fields[12] + x0 * 4)
            for value in struct.unpack(order + "%dI" % (x1 - x0), f.read((x1 - x0) * 4)):
                if near(tuple((value & m) >> sh for m, sh in zip(masks, shifts)), colour):
                    hits += 1
        return hits >= 50


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def picture(screen, left, path):
    """Writes the window whose left edge is at `left` on the screen; returns its rows."""
    _, _, rows = read_xwd(screen)
    rows = [row[left:left + WIDTH] for row in rows[:HEIGHT]]
    write_png(path, rows)
    return rows


def near(pixel, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def game_data(source, work):
    """The game's data with a service port of its own, so the test meets nobody else's game."""
    data = os.path.join(work, "data")
    os.makedirs(os.path.join(data, "config"))
    for entry in os.listdir(source):
        if entry != "config":
            os.symlink(os.path.join(source, entry), os.path.join(data, entry))
    for entry in os.listdir(os.path.join(source, "config")):
        if entry != "network.json":
            os.symlink(os.path.join(source, "config", entry), os.path.join(data, "config", entry))
    with open(os.path.join(source, "config", "network.json")) as f:
        network = json.load(f)
    network["servicePort"] = random.Random(os.getpid()).randrange(30000, 60000)
    with open(os.path.join(data, "config", "network.json"), "w") as f:
        json.dump(network, f)
    return data


def wait_for(predicate, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.2)
    raise RuntimeError("timed out waiting for " + what)


def xdotool(*args):
    return subprocess.run(["xdotool"] + [str(a) for a in args], check=True, capture_output=True, text=True).stdout


def game_windows():
    found = subprocess.run(["xdotool", "search", "--name", "^Zorp$"], capture_output=True, text=True)
    return found.stdout.split()  # none found is not an error here


def click(window, at):
    """Moves the pointer onto a canvas point of the window and clicks there."""
    x, y = canvas_to_window(*at)
    xdotool("mousemove", "--window", window, x, y)
    time.sleep(0.3)  # the control lights up under the pointer first
    xdotool("click", "1")


class Game:
    """One game process in a window: its save folder (home), its log and its X window."""

    def __init__(self, executable, data, work, name, env=None):
        self.name = name
        self.home = os.path.join(work, name)
        os.makedirs(os.path.join(self.home, "zorp"))
        # The player passed the privacy gate on an earlier start.
        with open(os.path.join(self.home, "zorp", "preferences.json"), "w") as f:
            json.dump({"accepted_terms": 1, "is_child": 0, "consent_given": 0}, f)
        self.log_path = os.path.join(work, name + ".log")
        known = set(game_windows())
        environment = dict(os.environ, XDG_DATA_HOME=self.home, SDL_AUDIODRIVER="dummy", **(env or {}))
        environment.pop("SDL_VIDEODRIVER", None)
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen([executable, "--window", "%dx%d" % (WIDTH, HEIGHT), "--data", data],
                                            stdout=log, stderr=subprocess.STDOUT, env=environment)
        try:
            wait_for(lambda: "GameManager.Ready" in self.text() or self.process.poll() is not None, 30,
                     name + " to start")
            if self.process.poll() is not None:
                raise RuntimeError(name + " exited")
            # The game's window is the one that was not there before it started.
            fresh = lambda: [w for w in game_windows() if w not in known]
            wait_for(fresh, 10, name + "'s window")
            self.window = fresh()[0]
        except RuntimeError:
            self.stop()
            raise

    def text(self):
        with open(self.log_path) as f:
            return f.read()

    def stop(self):
        """Ends the game and prints the end of its log."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        print("---- %s\n%s" % (self.name, self.text()[-3000:]))


def run_under_xvfb(script, inner, screen_size):
    """The main of a window test: `script EXECUTABLE DATA OUTPUT [options]` runs itself again under
    xvfb-run, on a screen of `screen_size`, where `--inner` calls inner(EXECUTABLE, DATA, OUTPUT,
    FBDIR, *options) with a temporary work folder cleaned up after."""
    if len(sys.argv) >= 6 and sys.argv[1] == "--inner":
        work = tempfile.mkdtemp(prefix="zorp-window-")
        try:
            inner(*sys.argv[2:6], work, *sys.argv[6:])
        finally:
            shutil.rmtree(work, ignore_errors=True)
        return
    executable, source, output = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(output, exist_ok=True)
    fbdir = tempfile.mkdtemp(prefix="zorp-xvfb-")
    try:
        server = "-screen 0 %dx%dx24 -fbdir %s" % (screen_size[0], screen_size[1], fbdir)
        result = subprocess.run(["xvfb-run", "-a", "-s", server, sys.executable, os.path.abspath(script),
                                 "--inner", executable, source, output, fbdir] + sys.argv[4:])
        sys.exit(result.returncode)
    finally:
        shutil.rmtree(fbdir, ignore_errors=True)

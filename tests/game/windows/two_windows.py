#!/usr/bin/env python3
"""Two game windows on one machine meet by quick play, with no server started by hand.

Runs two copies of the real game in windows on a virtual X screen (Xvfb), each with its own save
folder; the first hosts the session service itself, the second finds it. Quick play is clicked in
both windows; the screen is read back (Xvfb keeps it in a file) until each window shows the two
characters on their seats. The two pictures are
written as PNG files into the output folder. With --play both players then press ready and the
default match plays out (about 95 s) to the results screens, which are pictured too. With --keys
everything is done with keys only: Enter on the focused Quick Play and ready buttons, then W to
move, Space to squirt and E to drop a crate; with --pointer the same by the pointer (clicks on
Quick Play, ready, squirt and crate). Both check that the opponent's window shows the splat and
that a crate comes down.

usage: two_windows.py ZORP_EXECUTABLE DATA_FOLDER OUTPUT_FOLDER [--play | --keys | --pointer]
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
SCREEN = (WIDTH * 2 + 20, HEIGHT + 20)
SCALE = WIDTH / 1280.0  # the canvas reference is 1280 x 720
QUICK_PLAY = (0, 80)    # the Quick Play button, canvas units from the centre, y up
READY = (0, -100)       # the quick game's ready button
SQUIRT = (200, -312)    # the HUD's squirt and crate buttons, in the strip below the arena
CRATE = (-20, -312)
KETCHUP = (0xE6, 0x39, 0x46)
CRATE_WOOD = (0xB5, 0x76, 0x3C)
# Where each window shows the players' characters: the warm one in a band along the left edge of
# the arena, the cool one along the right (they move up and down), in reference pixels. The
# bands beside them stay clear of those colours in the arena, while the front end's big characters
# cover both bands, so a menu cannot pass for the match.
SEATS = (((205, 270), (290, 340), "warm"), ((1010, 1075), (940, 990), "cool"))
COLOURS = {"warm": (0xFF, 0x9F, 0x43), "cool": (0x2E, 0xC4, 0xB6)}


def canvas_to_window(x, y):
    return int(WIDTH / 2 + x * SCALE), int(HEIGHT / 2 - y * SCALE)


def read_xwd(path):
    """The screen of an Xvfb frame-buffer file as (width, height, rgb rows)."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    colors = fields[19]
    offset = header_size + colors * 12
    if bits_per_pixel != 32:
        raise RuntimeError("unexpected %d bits per pixel" % bits_per_pixel)
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        s = 0
        while mask and not (mask >> s) & 1:
            s += 1
        return s

    shifts = [shift(m) for m in masks]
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
        fields = struct.unpack(">25I", f.read(100))
        masks = fields[14:17]
        shifts = []
        for mask in masks:
            s = 0
            while mask and not (mask >> s) & 1:
                s += 1
            shifts.append(s)
        order = "<" if fields[7] == 0 else ">"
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


def press(window, at, mode):
    """Presses a control: Enter on the window's focused control with keys, a click otherwise."""
    if mode == "keys":
        xdotool("windowfocus", "--sync", window)
        time.sleep(0.2)
        xdotool("key", "Return")
    else:
        x, y = canvas_to_window(*at)
        xdotool("mousemove", "--window", window, x, y)
        time.sleep(0.3)  # the button lights up under the pointer first
        xdotool("click", "1")
    time.sleep(0.5)


def inner(executable, source, output, fbdir, mode=""):
    work = tempfile.mkdtemp(prefix="zorp-windows-")
    data = game_data(source, work)
    games = []
    windows = {}
    try:
        for name in ("a", "b"):
            home = os.path.join(work, name)
            os.makedirs(os.path.join(home, "zorp"))
            # Both players passed the privacy gate on an earlier start.
            with open(os.path.join(home, "zorp", "preferences.json"), "w") as f:
                json.dump({"accepted_terms": 1, "is_child": 0, "consent_given": 0}, f)
            log = open(os.path.join(work, name + ".log"), "w")
            env = dict(os.environ, XDG_DATA_HOME=home, SDL_AUDIODRIVER="dummy")
            env.pop("SDL_VIDEODRIVER", None)
            process = subprocess.Popen([executable, "--window", "%dx%d" % (WIDTH, HEIGHT), "--data", data],
                                       stdout=log, stderr=subprocess.STDOUT, env=env)
            games.append((name, process, os.path.join(work, name + ".log")))
            text = lambda path=games[-1][2]: open(path).read()
            wait_for(lambda: "GameManager.Ready" in text() or process.poll() is not None, 30, name + " to start")
            if process.poll() is not None:
                raise RuntimeError(name + " exited: " + text())
            # The game's window is the one that was not there before it started.
            known = set(windows.values())
            fresh = lambda: [w for w in game_windows() if w not in known]
            wait_for(lambda: fresh(), 10, name + "'s window")
            windows[name] = fresh()[0]

        xdotool("windowmove", windows["a"], 0, 0)
        xdotool("windowmove", windows["b"], WIDTH + 20, 0)
        time.sleep(2.0)  # the main menu opens and the loading overlay fades out

        for name in ("a", "b"):
            press(windows[name], QUICK_PLAY, mode)

        screen = os.path.join(fbdir, "Xvfb_screen0")

        def seated(left):
            band = lambda x0, x1, kind: band_shows(screen, left + int(x0 * SCALE), left + int(x1 * SCALE), COLOURS[kind])
            return all(band(*seat, kind) and not band(*beside, kind) for seat, beside, kind in SEATS)

        # Both windows show both characters on their seats: the two games met in one session.
        lefts = {"a": 0, "b": WIDTH + 20}
        try:
            wait_for(lambda: all(seated(left) for left in lefts.values()), 40, "both players in both windows")
            time.sleep(1.0)
        except RuntimeError as e:
            print(e)  # the pictures below show what the windows showed instead

        width, height, rows = read_xwd(screen)
        failures = []
        for name, left in lefts.items():
            picture = [row[left:left + WIDTH] for row in rows[:HEIGHT]]
            write_png(os.path.join(output, "two_windows_%s.png" % name), picture)
            if not seated(left):
                failures.append("window %s no longer shows both players" % name)
        if failures:
            raise RuntimeError("; ".join(failures))
        print("both windows show both players")
        if mode == "play":
            play_to_results(windows, games, lefts, screen, seated, output)
        elif mode in ("keys", "pointer"):
            play_a_round(windows, games, lefts, screen, output, mode)
    finally:
        for name, _, path in games:
            print("---- %s\n%s" % (name, open(path).read()[-3000:]))
        for _, process, _ in games:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(work, ignore_errors=True)


def play_a_round(windows, games, lefts, screen, output, mode):
    """Both ready; in the round a moves, squirts at b and drops a crate, by keys or by pointer.
    b's window shows the ketchup splat and a crate comes down in the arena."""
    for name in ("a", "b"):
        press(windows[name], READY, mode)
    # The whole line: "Match state: GameCreation" starts the same way, long before the round.
    playing = lambda path: "Match state: Game\n" in open(path).read()
    wait_for(lambda: all(playing(path) for _, _, path in games), 30, "the round to start in both windows")
    time.sleep(0.5)
    if mode == "keys":
        xdotool("windowfocus", "--sync", windows["a"])
        time.sleep(1.0)
        for key, held in (("w", 0.4), ("space", 0.3), ("e", 0.3)):
            xdotool("keydown", key)  # held over a few frames, as a player presses
            time.sleep(held)
            xdotool("keyup", key)
            time.sleep(0.3)
    else:
        x, y = canvas_to_window(0, 150)
        xdotool("mousemove", "--window", windows["a"], x, y)  # the character follows the pointer up
        time.sleep(0.4)
        press(windows["a"], SQUIRT, mode)
        press(windows["a"], CRATE, mode)
    # The arena's middle, clear of the seats (whose bottles are sauce coloured) and of the HUD.
    def picture():
        _, _, rows = read_xwd(screen)
        for name, left in lefts.items():
            write_png(os.path.join(output, "two_windows_%s_%s.png" % (mode, name)),
                      [row[left:left + WIDTH] for row in rows[:HEIGHT]])

    arena = lambda left, colour: band_shows(screen, left + int(300 * SCALE), left + int(980 * SCALE), colour,
                                            int(120 * SCALE), int(600 * SCALE))
    try:
        wait_for(lambda: arena(lefts["b"], KETCHUP), 5, "the splat on the opponent's screen")
        wait_for(lambda: arena(lefts["a"], CRATE_WOOD) or arena(lefts["b"], CRATE_WOOD), 8, "a crate in the arena")
    finally:
        picture()
    print("a round played by %s: the opponent was splatted and the crate landed" % mode)


def play_to_results(windows, games, lefts, screen, seated, output):
    """Both players press ready and play the default match out; both windows end on a results
    screen, with the match cleared away."""
    x, y = canvas_to_window(*READY)
    for name in ("a", "b"):
        xdotool("mousemove", "--window", windows[name], x, y)
        time.sleep(0.3)
        xdotool("click", "1")
        time.sleep(0.5)
    over = lambda path: "Match state: ShowingResults" in open(path).read()
    wait_for(lambda: all(over(path) for _, _, path in games), 3.1 + 90 + 30, "the match to end in both windows")
    wait_for(lambda: not any(seated(left) for left in lefts.values()), 15, "the results screens")
    time.sleep(1.5)  # the results menu pops in
    _, _, rows = read_xwd(screen)
    for name, left in lefts.items():
        write_png(os.path.join(output, "two_windows_results_%s.png" % name), [row[left:left + WIDTH] for row in rows[:HEIGHT]])
    print("both windows show their results")


def main():
    modes = ("--play", "--keys", "--pointer")
    if len(sys.argv) in (6, 7) and sys.argv[1] == "--inner":
        inner(*sys.argv[2:6], mode=sys.argv[6] if len(sys.argv) == 7 else "")
        return
    mode = next((m[2:] for m in modes if m in sys.argv), "")
    args = [a for a in sys.argv[1:] if a not in modes]
    executable, source, output = (os.path.abspath(a) for a in args[0:3])
    os.makedirs(output, exist_ok=True)
    fbdir = tempfile.mkdtemp(prefix="zorp-xvfb-")
    try:
        server = "-screen 0 %dx%dx24 -fbdir %s" % (SCREEN[0], SCREEN[1], fbdir)
        result = subprocess.run(["xvfb-run", "-a", "-s", server, sys.executable, os.path.abspath(__file__),
                                 "--inner", executable, source, output, fbdir] + ([mode] if mode else []))
        sys.exit(result.returncode)
    finally:
        shutil.rmtree(fbdir, ignore_errors=True)


if __name__ == "__main__":
    main()

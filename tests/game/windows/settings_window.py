#!/usr/bin/env python3
"""The settings screen in a real game window: its tabs are walked with the pointer, then with keys.

Runs the game in a window on a virtual X screen (Xvfb) with a save folder that has passed the
privacy gate. The main menu's Settings button is clicked; then every tab is clicked in turn and
the screen is read back (Xvfb keeps it in a file) until that tab, and only that one, shows the
orange of a chosen tab. Then the left arrow and Return walk back from the last tab to the first
the same way. A picture of each step lands in the output folder.

usage: settings_window.py ZORP_EXECUTABLE DATA_FOLDER OUTPUT_FOLDER
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from two_windows import game_data, game_windows, near, read_xwd, wait_for, write_png, xdotool  # noqa: E402

WIDTH, HEIGHT = 960, 540
SCALE = WIDTH / 1280.0
SETTINGS_BUTTON = (470, -232)  # canvas units from the centre, y up
TAB_Y = 186
TAB_STEP = 168
CHOSEN = (0xFF, 0x9F, 0x43)
NAMES = ("accessibility", "audio", "data", "language", "online", "privacy")


def to_window(x, y):
    return int(WIDTH / 2 + x * SCALE), int(HEIGHT / 2 - y * SCALE)


def tab_centre(i):
    return (TAB_STEP * (i - 2.5), TAB_Y)


def chosen_tabs(screen):
    """The tabs that show the chosen colour, sampled above each caption."""
    _, _, rows = read_xwd(screen)
    out = []
    for i in range(6):
        x, y = tab_centre(i)
        hits = 0
        for dx in (-60, -45, 45, 60):
            px, py = to_window(x + dx, y + 18)
            if near(rows[py][px], CHOSEN):
                hits += 1
        if hits >= 3:
            out.append(i)
    return out


def picture(screen, path):
    _, _, rows = read_xwd(screen)
    write_png(path, [row[:WIDTH] for row in rows[:HEIGHT]])


def inner(executable, source, output, fbdir):
    work = tempfile.mkdtemp(prefix="zorp-settings-window-")
    data = game_data(source, work)
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, "zorp"))
    with open(os.path.join(home, "zorp", "preferences.json"), "w") as f:
        json.dump({"accepted_terms": 1, "is_child": 0, "consent_given": 0}, f)
    log_path = os.path.join(work, "game.log")
    log = open(log_path, "w")
    env = dict(os.environ, XDG_DATA_HOME=home, SDL_AUDIODRIVER="dummy", LC_ALL="en_GB.UTF-8")
    env.pop("SDL_VIDEODRIVER", None)
    process = subprocess.Popen([executable, "--window", "%dx%d" % (WIDTH, HEIGHT), "--data", data],
                               stdout=log, stderr=subprocess.STDOUT, env=env)
    text = lambda: open(log_path).read()
    screen = os.path.join(fbdir, "Xvfb_screen0")
    try:
        wait_for(lambda: "GameManager.Ready" in text() or process.poll() is not None, 30, "the game to start")
        if process.poll() is not None:
            raise RuntimeError("the game exited: " + text())
        wait_for(lambda: game_windows(), 10, "the game's window")
        window = game_windows()[0]
        xdotool("windowmove", window, 0, 0)
        time.sleep(2.0)  # the main menu opens and the loading overlay fades out

        x, y = to_window(*SETTINGS_BUTTON)
        xdotool("mousemove", "--window", window, x, y)
        time.sleep(0.3)
        xdotool("click", "1")
        wait_for(lambda: chosen_tabs(screen) == [0], 10, "the settings screen on its first tab")

        # The pointer: each tab in turn.
        for i in range(6):
            x, y = to_window(*tab_centre(i))
            xdotool("mousemove", "--window", window, x, y)
            time.sleep(0.3)
            xdotool("click", "1")
            wait_for(lambda: chosen_tabs(screen) == [i], 5, "tab %s by the pointer" % NAMES[i])
            time.sleep(0.4)  # the panel fades in
            picture(screen, os.path.join(output, "settings_window_%s.png" % NAMES[i]))
        print("the pointer chose every tab")

        # The keys: from the last tab back to the first, one step left and Return each.
        xdotool("mousemove", "--window", window, 5, HEIGHT - 5)  # out of the way
        for i in range(4, -1, -1):
            xdotool("key", "Left")
            time.sleep(0.2)
            xdotool("key", "Return")
            wait_for(lambda: chosen_tabs(screen) == [i], 5, "tab %s by the keys" % NAMES[i])
        picture(screen, os.path.join(output, "settings_window_keys.png"))
        print("the keys chose every tab")
    finally:
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        print("---- game\n" + text()[-3000:])
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--inner":
        inner(*sys.argv[2:6])
        return
    executable, source, output = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(output, exist_ok=True)
    fbdir = tempfile.mkdtemp(prefix="zorp-xvfb-")
    try:
        server = "-screen 0 %dx%dx24 -fbdir %s" % (WIDTH + 20, HEIGHT + 20, fbdir)
        result = subprocess.run(["xvfb-run", "-a", "-s", server, sys.executable, os.path.abspath(__file__),
                                 "--inner", executable, source, output, fbdir])
        sys.exit(result.returncode)
    finally:
        shutil.rmtree(fbdir, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The dressing room in a real game window, driven with the pointer on a virtual X screen.

One copy of the game starts in a window (its own save folder, past the privacy gate). The pointer
clicks the main menu's Dressing Room button, then the right arrow twice: the cap, then the crown.
The crown's gold must show on the character's head, the saved outfit (scrambled, decoded here)
must hold exactly the crown, and after Back the main menu's character must wear it too. Pictures
of both screens are written into the output folder.

usage: dressing_room_window.py ZORP_EXECUTABLE DATA_FOLDER OUTPUT_FOLDER
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import two_windows as tw  # noqa: E402  (the window, screen and click helpers)

WIDTH, HEIGHT = tw.WIDTH, tw.HEIGHT
DRESSING_ROOM = (0, -168)  # the main menu's Dressing Room button, canvas units from the centre, y up
RIGHT_ARROW = (250, -200)
BACK = (0, -296)
GOLD = (0xFF, 0xD2, 0x3F)
# Where the hat sits: above the dressing room's stand, and above the menu's own character.
ROOM_HAT = ((-70, 70), (60, 150))
MENU_HAT = ((-500, -360), (80, 170))


def gold_in(rows, area):
    (x0, x1), (y0, y1) = area
    hits = 0
    for cy in range(y0, y1, 2):
        for cx in range(x0, x1, 2):
            x, y = tw.canvas_to_window(cx, cy)
            if 0 <= x < WIDTH and 0 <= y < HEIGHT and tw.near(rows[y][x], GOLD, 30):
                hits += 1
    return hits >= 20


def saved_outfit(home, key):
    path = os.path.join(home, "zorp", "OrvanSave", "user", "character.json")
    if not os.path.exists(path):
        return None
    text = open(path, "rb").read().decode("utf-8-sig")
    scrambled = base64.b64decode(text)
    return bytes(b ^ ord(key[i % len(key)]) for i, b in enumerate(scrambled)).decode("utf-8")


def click(window, at):
    x, y = tw.canvas_to_window(*at)
    tw.xdotool("mousemove", "--window", window, x, y)
    time.sleep(0.3)  # the control lights up under the pointer first
    tw.xdotool("click", "1")
    time.sleep(0.6)


def inner(executable, source, output, fbdir):
    work = tempfile.mkdtemp(prefix="zorp-dressing-")
    data = tw.game_data(source, work)
    key = json.load(open(os.path.join(source, "config", "save.json")))["passphrase"]
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, "zorp"))
    with open(os.path.join(home, "zorp", "preferences.json"), "w") as f:
        json.dump({"accepted_terms": 1, "is_child": 0, "consent_given": 0}, f)
    log_path = os.path.join(work, "game.log")
    log = open(log_path, "w")
    env = dict(os.environ, XDG_DATA_HOME=home, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    process = subprocess.Popen([executable, "--window", "%dx%d" % (WIDTH, HEIGHT), "--data", data],
                               stdout=log, stderr=subprocess.STDOUT, env=env)
    screen = os.path.join(fbdir, "Xvfb_screen0")

    def picture(name):
        _, _, rows = tw.read_xwd(screen)
        rows = [row[:WIDTH] for row in rows[:HEIGHT]]
        tw.write_png(os.path.join(output, name), rows)
        return rows

    try:
        text = lambda: open(log_path).read()
        tw.wait_for(lambda: "GameManager.Ready" in text() or process.poll() is not None, 30, "the game to start")
        if process.poll() is not None:
            raise RuntimeError("the game exited: " + text())
        tw.wait_for(lambda: tw.game_windows(), 10, "the game's window")
        window = tw.game_windows()[0]
        tw.xdotool("windowmove", window, 0, 0)
        time.sleep(2.0)  # the main menu opens and the loading overlay fades out

        click(window, DRESSING_ROOM)
        time.sleep(2.0)  # the dressing room opens and the overlay fades out again
        click(window, RIGHT_ARROW)
        tw.wait_for(lambda: saved_outfit(home, key) == '{"items":["1_cap"],"itemCatColor":[0,0,0]}', 5, "the cap")
        click(window, RIGHT_ARROW)
        tw.wait_for(lambda: saved_outfit(home, key) == '{"items":["1_crown"],"itemCatColor":[0,0,0]}', 5, "the crown")
        time.sleep(0.5)
        if not gold_in(picture("dressing_room_window.png"), ROOM_HAT):
            raise RuntimeError("the crown does not show on the stand")
        print("the dressing room put the crown on")

        click(window, BACK)
        time.sleep(2.5)  # the main menu opens, its character pops in dressed
        if not gold_in(picture("main_menu_window.png"), MENU_HAT):
            raise RuntimeError("the main menu's character does not wear the crown")
        print("the main menu's character wears the crown")
    finally:
        print("---- game\n" + open(log_path).read()[-3000:])
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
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

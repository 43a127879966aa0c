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
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_window import (HEIGHT, WIDTH, Game, canvas_to_window, click, game_data, near, picture,  # noqa: E402
                         run_under_xvfb, wait_for, xdotool)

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
            x, y = canvas_to_window(cx, cy)
            if 0 <= x < WIDTH and 0 <= y < HEIGHT and near(rows[y][x], GOLD, 30):
                hits += 1
    return hits >= 20


def saved_outfit(home, key):
    path = os.path.join(home, "zorp", "OrvanSave", "user", "character.json")
    if not os.path.exists(path):
        return None
    text = open(path, "rb").read().decode("utf-8-sig")
    scrambled = base64.b64decode(text)
    return bytes(b ^ ord(key[i % len(key)]) for i, b in enumerate(scrambled)).decode("utf-8")


def press(window, at):
    click(window, at)
    time.sleep(0.6)


def inner(executable, source, output, fbdir, work):
    key = json.load(open(os.path.join(source, "config", "save.json")))["passphrase"]
    game = Game(executable, game_data(source, work), work, "game")
    window = game.window
    screen = os.path.join(fbdir, "Xvfb_screen0")
    try:
        xdotool("windowmove", window, 0, 0)
        time.sleep(2.0)  # the main menu opens and the loading overlay fades out

        press(window, DRESSING_ROOM)
        time.sleep(2.0)  # the dressing room opens and the overlay fades out again
        press(window, RIGHT_ARROW)
        wait_for(lambda: saved_outfit(game.home, key) == '{"items":["1_cap"],"itemCatColor":[0,0,0]}', 5, "the cap")
        press(window, RIGHT_ARROW)
        wait_for(lambda: saved_outfit(game.home, key) == '{"items":["1_crown"],"itemCatColor":[0,0,0]}', 5, "the crown")
        time.sleep(0.5)
        if not gold_in(picture(screen, 0, os.path.join(output, "dressing_room_window.png")), ROOM_HAT):
            raise RuntimeError("the crown does not show on the stand")
        print("the dressing room put the crown on")

        press(window, BACK)
        time.sleep(2.5)  # the main menu opens, its character pops in dressed
        if not gold_in(picture(screen, 0, os.path.join(output, "main_menu_window.png")), MENU_HAT):
            raise RuntimeError("the main menu's character does not wear the crown")
        print("the main menu's character wears the crown")
    finally:
        game.stop()


if __name__ == "__main__":
    run_under_xvfb(__file__, inner, (WIDTH + 20, HEIGHT + 20))

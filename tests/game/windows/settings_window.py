#!/usr/bin/env python3
"""The settings screen in a real game window: its tabs are walked with the pointer, then with keys.

Runs the game in a window on a virtual X screen (Xvfb) with a save folder that has passed the
privacy gate. The main menu's Settings button is clicked; then every tab is clicked in turn and
the screen is read back (Xvfb keeps it in a file) until that tab, and only that one, shows the
orange of a chosen tab. Then the left arrow and Return walk back from the last tab to the first
the same way. A picture of each step lands in the output folder.

usage: settings_window.py ZORP_EXECUTABLE DATA_FOLDER OUTPUT_FOLDER
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_window import (HEIGHT, WIDTH, Game, canvas_to_window, click, game_data, near, picture,  # noqa: E402
                         read_xwd, run_under_xvfb, wait_for, xdotool)

SETTINGS_BUTTON = (470, -232)  # canvas units from the centre, y up
TAB_Y = 186
TAB_STEP = 168
CHOSEN = (0xFF, 0x9F, 0x43)
NAMES = ("accessibility", "audio", "data", "language", "online", "privacy")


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
            px, py = canvas_to_window(x + dx, y + 18)
            if near(rows[py][px], CHOSEN):
                hits += 1
        if hits >= 3:
            out.append(i)
    return out


def inner(executable, source, output, fbdir, work):
    game = Game(executable, game_data(source, work), work, "game", {"LC_ALL": "en_GB.UTF-8"})
    window = game.window
    screen = os.path.join(fbdir, "Xvfb_screen0")
    try:
        xdotool("windowmove", window, 0, 0)
        time.sleep(2.0)  # the main menu opens and the loading overlay fades out

        click(window, SETTINGS_BUTTON)
        wait_for(lambda: chosen_tabs(screen) == [0], 10, "the settings screen on its first tab")

        # The pointer: each tab in turn.
        for i in range(6):
            click(window, tab_centre(i))
            wait_for(lambda: chosen_tabs(screen) == [i], 5, "tab %s by the pointer" % NAMES[i])
            time.sleep(0.4)  # the panel fades in
            picture(screen, 0, os.path.join(output, "settings_window_%s.png" % NAMES[i]))
        print("the pointer chose every tab")

        # The keys: from the last tab back to the first, one step left and Return each.
        xdotool("mousemove", "--window", window, 5, HEIGHT - 5)  # out of the way
        for i in range(4, -1, -1):
            xdotool("key", "Left")
            time.sleep(0.2)
            xdotool("key", "Return")
            wait_for(lambda: chosen_tabs(screen) == [i], 5, "tab %s by the keys" % NAMES[i])
        picture(screen, 0, os.path.join(output, "settings_window_keys.png"))
        print("the keys chose every tab")
    finally:
        game.stop()


if __name__ == "__main__":
    run_under_xvfb(__file__, inner, (WIDTH + 20, HEIGHT + 20))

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
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_window import (HEIGHT, SCALE, WIDTH, Game, band_shows, canvas_to_window, click, game_data,  # noqa: E402
                         picture, run_under_xvfb, wait_for, xdotool)

SCREEN = (WIDTH * 2 + 20, HEIGHT + 20)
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


def press(window, at, mode):
    """Presses a control: Enter on the window's focused control with keys, a click otherwise."""
    if mode == "keys":
        xdotool("windowfocus", "--sync", window)
        time.sleep(0.2)
        xdotool("key", "Return")
    else:
        click(window, at)
    time.sleep(0.5)


def inner(executable, source, output, fbdir, work, option=""):
    mode = option[2:]
    data = game_data(source, work)
    games = []
    try:
        for name in ("a", "b"):
            games.append(Game(executable, data, work, name))
        windows = {game.name: game.window for game in games}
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

        failures = []
        for name, left in lefts.items():
            picture(screen, left, os.path.join(output, "two_windows_%s.png" % name))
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
        for game in games:
            game.stop()


def play_a_round(windows, games, lefts, screen, output, mode):
    """Both ready; in the round a moves, squirts at b and drops a crate, by keys or by pointer.
    b's window shows the ketchup splat and a crate comes down in the arena."""
    for name in ("a", "b"):
        press(windows[name], READY, mode)
    # The whole line: "Match state: GameCreation" starts the same way, long before the round.
    wait_for(lambda: all("Match state: Game\n" in game.text() for game in games), 30,
             "the round to start in both windows")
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
    arena = lambda left, colour: band_shows(screen, left + int(300 * SCALE), left + int(980 * SCALE), colour,
                                            int(120 * SCALE), int(600 * SCALE))
    try:
        wait_for(lambda: arena(lefts["b"], KETCHUP), 5, "the splat on the opponent's screen")
        wait_for(lambda: arena(lefts["a"], CRATE_WOOD) or arena(lefts["b"], CRATE_WOOD), 8, "a crate in the arena")
    finally:
        for name, left in lefts.items():
            picture(screen, left, os.path.join(output, "two_windows_%s_%s.png" % (mode, name)))
    print("a round played by %s: the opponent was splatted and the crate landed" % mode)


def play_to_results(windows, games, lefts, screen, seated, output):
    """Both players press ready and play the default match out; both windows end on a results
    screen, with the match cleared away."""
    for name in ("a", "b"):
        press(windows[name], READY, "pointer")
    wait_for(lambda: all("Match state: ShowingResults" in game.text() for game in games), 3.1 + 90 + 30,
             "the match to end in both windows")
    wait_for(lambda: not any(seated(left) for left in lefts.values()), 15, "the results screens")
    time.sleep(1.5)  # the results menu pops in
    for name, left in lefts.items():
        picture(screen, left, os.path.join(output, "two_windows_results_%s.png" % name))
    print("both windows show their results")


if __name__ == "__main__":
    run_under_xvfb(__file__, inner, SCREEN)

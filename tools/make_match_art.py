#!/usr/bin/env python3
"""Draws the match's food items (data/sprites/match/food/*.png) and the power-up badges
(data/sprites/extras/badge_*.png) in the game's flat look, with the painter of the outfit art.
Run from the repository root: python3 tools/make_match_art.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_customisation_art import (circle, ellipse, hexrgb, intersect, paint, polygon, rbox, ring, star,  # noqa: E402
                                    write_png)

CREAM = hexrgb("FFF4E0")


def food():
    yield "burger", 72, 64, [
        (intersect(ellipse(36, 30, 32, 26), lambda x, y: y - 30), hexrgb("F4A259"), True),   # the top bun
        (rbox(36, 34, 33, 5, 4), hexrgb("7BD389"), True),                                    # lettuce
        (rbox(36, 41, 31, 6, 5), hexrgb("8C4A2F"), True),                                    # the patty
        (rbox(36, 51, 30, 8, 7), hexrgb("E8A35F"), True),                                    # the bottom bun
        (circle(24, 16, 2.2), CREAM, False), (circle(36, 12, 2.2), CREAM, False), (circle(48, 16, 2.2), CREAM, False),
    ]
    yield "donut", 64, 64, [
        (ring(circle(32, 32, 24), 12), hexrgb("E8A35F"), True),                              # the dough
        (ring(circle(32, 31, 21), 9), hexrgb("FF7EB6"), True),                               # the icing
        (rbox(22, 20, 4, 1.5, 1.5), CREAM, False), (rbox(42, 22, 1.5, 4, 1.5), CREAM, False),
        (rbox(44, 40, 4, 1.5, 1.5), hexrgb("FFD23F"), False), (rbox(20, 40, 1.5, 4, 1.5), hexrgb("2EC4B6"), False),
    ]
    yield "taco", 76, 56, [
        (intersect(ellipse(38, 46, 34, 34), lambda x, y: max(y - 46, 12 - y)), hexrgb("7BD389"), True),  # filling
        (intersect(ring(ellipse(38, 48, 34, 36), 10), lambda x, y: y - 48), hexrgb("FFD23F"), True),    # the shell
        (circle(26, 20, 3), hexrgb("E63946"), False), (circle(44, 17, 3), hexrgb("E63946"), False),
    ]
    slice_ = [(10, 10), (62, 18), (22, 62)]
    yield "pizza", 72, 72, [
        (polygon(slice_, 3), hexrgb("FFD23F"), True),                                        # cheese
        (polygon([(8, 6), (66, 15), (62, 24), (10, 16)], 4), hexrgb("E8A35F"), True),       # the crust
        (circle(30, 30, 5), hexrgb("E63946"), True), (circle(24, 46, 4), hexrgb("E63946"), True),
        (circle(44, 30, 4), hexrgb("E63946"), True),
    ]


def badge(fill, icon):
    return [(circle(32, 32, 29), hexrgb(fill), True)] + icon


def badges():
    bolt = [(38, 10), (18, 36), (30, 36), (24, 54), (46, 26), (34, 26), (40, 10)]
    yield "speed", badge("2E86AB", [(polygon(bolt, 1), CREAM, True)])
    yield "tongue", badge("9B5DE5", [
        (rbox(32, 36, 10, 16, 10), hexrgb("FF6F91"), True),
        (rbox(32, 36, 1.5, 9, 1.5), hexrgb("C23B63"), False),
        (rbox(32, 18, 16, 4, 4), hexrgb("1D1B2E"), False),                                    # the mouth it comes out of
    ])
    yield "double", badge("FF7EB6", [
        (circle(25, 34, 11), CREAM, True), (circle(39, 30, 11), CREAM, True),
        (rbox(39, 30, 5, 1.5, 1), hexrgb("1D1B2E"), False), (rbox(39, 30, 1.5, 5, 1), hexrgb("1D1B2E"), False),
    ])
    yield "stun", badge("5A4FCF", [
        (star(32, 33, 18, 8), hexrgb("FFD23F"), True),
    ])
    for name, colour in (("ketchup", "E63946"), ("mustard", "FFD23F")):
        yield name, badge("FFF4E0", [
            (polygon([(28, 8), (36, 8), (37, 18), (27, 18)], 1), hexrgb("1D1B2E"), False),   # the nozzle
            (rbox(32, 36, 11, 18, 7), hexrgb(colour), True),                               # the bottle
            (rbox(32, 38, 6, 5, 2), CREAM, False),                                         # its label
        ])


def main():
    for name, width, height, layers in food():
        write_png(os.path.join("data", "sprites", "match", "food", name + ".png"), width, height,
                  paint(width, height, layers, outline=4.0))
    for name, layers in badges():
        write_png(os.path.join("data", "sprites", "extras", "badge_" + name + ".png"), 64, 64, paint(64, 64, layers, outline=4.0))


if __name__ == "__main__":
    main()

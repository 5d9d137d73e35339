#!/usr/bin/python3
"""Prints the text of one of the Zelmo window's boxes, read through AT-SPI, once it has stopped
changing.

    ime-check-read.py NAME [STABLE_MS] [TIMEOUT_S]

NAME is the box's accessible name (计费基数, 评估费, 到手金额). The value counts as settled when
every reading over STABLE_MS (default 700) gave the same text. Exits 1 when the window or the box
is not found, or the value does not settle, within TIMEOUT_S (default 20).
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_box(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != "zelmo":
            continue
        pending = [app]
        while pending:
            node = pending.pop()
            try:
                # The caption button and the box share the name; only the box holds text.
                if node.get_name() == name and node.get_role() == Atspi.Role.TEXT:
                    return node
                pending.extend(node.get_child_at_index(j) for j in range(node.get_child_count()))
            except gi.repository.GLib.Error:
                continue
    return None


def read(box):
    return Atspi.Text.get_text(box, 0, Atspi.Text.get_character_count(box))


def main():
    name = sys.argv[1]
    stable = (int(sys.argv[2]) if len(sys.argv) > 2 else 700) / 1000.0
    deadline = time.monotonic() + (float(sys.argv[3]) if len(sys.argv) > 3 else 20.0)
    box = None
    last, since = None, 0.0
    while time.monotonic() < deadline:
        try:
            if box is None:
                box = find_box(name)
            if box is not None:
                value = read(box)
                now = time.monotonic()
                if value != last:
                    last, since = value, now
                elif now - since >= stable:
                    print(value)
                    return 0
        except gi.repository.GLib.Error:
            box = None  # the window went away or is not up yet
        time.sleep(0.05)
    print(f"ime-check-read: {name}: " + ("not found" if box is None else f"not settled ({last!r})"),
          file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())

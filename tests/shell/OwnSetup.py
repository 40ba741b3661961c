#!/usr/bin/env python3
"""The player's own setup outlasts the tutorial and network play: real copies of
the game, each on an X server of its own and driven by mouse only (the machinery
of NetPlay.py), start on settings files with seats, teams and time limits of
their own. After the tutorial or network play is left, by the menu, by Exit or
by a quit signal, the next New game has those seats, the settings file written
at exit holds them, and the tutorial has written no player profile. A look into
the lobby that starts no network match leaves a match in play as it was.

usage: OwnSetup.py SCENARIO --game PATH --folder GAME_FOLDER --work DIR --port N
Scenarios: network, lobby_glance, tutorial_menu, tutorial_signal.
"""

import argparse
import os
import shutil
import struct
import sys
import time

import NetPlay
from NetPlay import Failure, Game, click_control, wait

# Main menu buttons (136 x 118) by the middle of their face, and the game screen's "Menu".
CONTINUE = (302 + 68, 244 + 59)
NEW_GAME = (405 + 68, 303 + 59)
TUTORIAL = (302 + 68, 480 + 59)
NETWORK = (610 + 68, 539 + 59)
EXIT = (97 + 68, 598 + 59)
MENU_BUTTON = (72, 303)
# The tutorial's "small_next" (96 x 40 at 903, 708).
PAGE_NEXT = (903 + 48, 708 + 20)


def settings(seats, kinds, team, level, hide=0, wait_for_click=0):
    """Settings.hls: sound off, fast counting, no name questions, and this setup."""
    return (struct.pack("<BBiiBhBiiBBi", 0, 0, 60, 50, 0, 1, 0, 30, level, hide,
                        wait_for_click, seats)
            + struct.pack("<iiiB", *kinds, team))


def setup_in(game):
    """The setup part of the settings file the game wrote: seats, kinds of seats 1..3,
    team, time-limit level, hide racks, computer waits for a click."""
    with open(os.path.join(game.work, "Settings.hls"), "rb") as written:
        data = written.read()
    if len(data) != 41:
        raise Failure(f"{game.label} wrote {len(data)} bytes of settings")
    fields = struct.unpack("<BBiiBhBiiBBiiiiB", data)
    level, hide, wait_for_click, seats = fields[8:12]
    return {"seats": seats, "kinds": list(fields[12:15]), "team": fields[15], "level": level,
            "hide": hide, "wait": wait_for_click}


def expect_setup(game, **expected):
    written = setup_in(game)
    for key, value in expected.items():
        if written[key] != value:
            raise Failure(f"{game.label} wrote {key} {written[key]} at exit, not {value}: "
                          f"{written}")


def panel_names(game):
    """The names on the player panels shown now, in seat order."""
    names = {}
    for line in game.log:
        words = line.split(" ")
        if words[0] == "panel":
            names[int(words[1])] = " ".join(words[7:]) if words[5] == "shown" else None
    return [names[seat] for seat in sorted(names) if names[seat] is not None]


def profiles(game):
    return sorted(name for name in os.listdir(os.path.join(game.work, "Player"))
                  if name.endswith(".hlp"))


def new_game(game, expected_names):
    """The menu's "New game" (a question over a match that could go on is answered
    yes): the game screen must show the seats of the player's own setup."""
    game.click(NEW_GAME)

    def answer():
        if game.control("MainMenuMessageDialog", "yes"):
            game.click(game.control("MainMenuMessageDialog", "yes"))
            game.dialogs = {}

    wait([game], lambda: game.screen == "game" and not game.dialogs, "the new game", step=answer)
    time.sleep(1)
    game.pump()
    if panel_names(game) != expected_names:
        raise Failure(f"{game.label}'s next New game seats {panel_names(game)}, "
                      f"not {expected_names}")


def exit_from_the_menu(game):
    """The game screen's "Menu", then "Exit" and "yes": the game ends by itself."""
    game.click(MENU_BUTTON)
    wait([game], lambda: game.screen == "menu", f"{game.label}'s menu")
    time.sleep(1)
    game.click(EXIT)
    wait([game], lambda: game.control("MainMenuMessageDialog", "yes"), "the exit question")
    game.click(game.control("MainMenuMessageDialog", "yes"))
    game.process.wait(timeout=NetPlay.STOP_TIMEOUT)


def start_tutorial(game):
    wait([game], lambda: game.screen == "menu" and game.panels, f"{game.label}'s menu")
    time.sleep(1)
    before = profiles(game)
    game.click(TUTORIAL)
    wait([game], lambda: game.screen == "game" and game.seen("^page 2$"), "the first page")
    for page in (3, 4, 5, 6):
        time.sleep(0.5)
        game.click(PAGE_NEXT)
        wait([game], lambda: game.seen(f"^page {page}$"), f"page {page}")
    return before


def scenario_tutorial_menu(options, displays):
    """Three seats (a level-2 computer and two people) under the medium time limit; the
    tutorial is left through its question, then the program through "Exit"."""
    game = Game("learner", [], options, "Alice", displays,
                settings_bytes=settings(3, (2, 0, 0), 0, 2))
    before = start_tutorial(game)
    game.click(MENU_BUTTON)
    click_control(game, [game], "MainMenuMessageDialog", "yes")
    wait([game], lambda: game.screen == "menu" and not game.dialogs, "the menu")
    time.sleep(1)
    new_game(game, ["Alice", "Computer 1", "Player 3"])
    exit_from_the_menu(game)
    problem = game.stop()
    if problem:
        raise Failure(f"{game.label} {problem}")
    expect_setup(game, seats=3, kinds=[2, 0, 0], team=0, level=2, hide=0, wait=0)
    if profiles(game) != before:
        raise Failure(f"the tutorial wrote profiles: {before} became {profiles(game)}")


def scenario_tutorial_signal(options, displays):
    """Two teams of a person and a computer each, racks hidden at hand-over and the
    computers waiting for a click; SIGTERM arrives while a page waits for a token."""
    game = Game("learner", [], options, "Alice", displays,
                settings_bytes=settings(4, (1, 0, 3), 1, 0, hide=1, wait_for_click=1))
    before = start_tutorial(game)
    problem = game.stop()
    if problem:
        raise Failure(f"{game.label} {problem}")
    expect_setup(game, seats=4, kinds=[1, 0, 3], team=1, level=0, hide=1, wait=1)
    if profiles(game) != before:
        raise Failure(f"the tutorial wrote profiles: {before} became {profiles(game)}")


def scenario_network(options, displays):
    """A host with three seats of its own under the medium limit and a joiner with two
    teams under the easy one start a network match for two. The host quits in the middle
    of it; the joiner, back in its lobby, leaves network play and starts a New game."""
    port = options.port
    host = Game("host", ["-host", "-players", "2", "-name", "Arena", "-gameport", str(port),
                         "-discoveryport", str(port + 1)], options, "Alice", displays,
                settings_bytes=settings(3, (2, 0, 0), 0, 2))
    wait([host], lambda: host.state == 8, "the host's open lobby")
    joiner = Game("joiner", ["-join", "127.0.0.1", "-gameport", str(port), "-discoveryport",
                             "0", "-searchport", str(port + 1)], options, "Bob", displays,
                  settings_bytes=settings(4, (3, 0, 1), 1, 1))
    games = [host, joiner]
    wait(games, lambda: host.seen(r"^seat 1 Bob$") and joiner.state == 4, "Bob in the lobby")
    click_control(host, games, "NetworkDialog", "start_netgame")
    wait(games, lambda: all(not g.dialogs and g.screen == "game" for g in games)
         and joiner.state == 6, "the network match on both")
    time.sleep(1)
    problem = host.stop()
    if problem:
        raise Failure(f"{host.label} {problem}")
    expect_setup(host, seats=3, kinds=[2, 0, 0], team=0, level=2)
    games = [joiner]
    click_control(joiner, games, "NetworkDialog", "break")
    wait(games, lambda: "NetworkDialog" not in joiner.dialogs and joiner.screen == "menu",
         "the joiner out of network play")
    time.sleep(1)
    new_game(joiner, ["Bob", "Computer 1", "Player 3", "Computer 2"])
    problem = joiner.stop()
    if problem:
        raise Failure(f"{joiner.label} {problem}")
    expect_setup(joiner, seats=4, kinds=[3, 0, 1], team=1, level=1)


def scenario_lobby_glance(options, displays):
    """A match of one's own, then a look into network play: a game opened under another
    time limit and closed again, the lobby left. The match goes on as it was."""
    port = options.port + 2
    game = Game("player", ["-gameport", str(port), "-discoveryport", str(port + 1),
                           "-searchport", str(port + 1)], options, "Alice", displays,
                settings_bytes=settings(2, (1, 0, 0), 0, 1))
    wait([game], lambda: game.screen == "menu" and game.panels, "the menu")
    time.sleep(1)
    new_game(game, ["Alice", "Computer 1"])
    wait([game], lambda: 0 in game.clocks, "Alice's clock")
    game.click(MENU_BUTTON)
    wait([game], lambda: game.screen == "menu" and not game.dialogs, "the menu again")
    time.sleep(1)
    game.click(NETWORK)
    click_control(game, [game], "NetworkDialog", "host")
    click_control(game, [game], "NetworkDialog", "icon_timelimit_3")
    click_control(game, [game], "NetworkDialog", "server_open")
    wait([game], lambda: game.state == 8, "the open game")
    click_control(game, [game], "NetworkDialog", "break")
    wait([game], lambda: not game.dialogs and game.screen == "menu", "the menu after the lobby")
    time.sleep(1)
    game.click(CONTINUE)
    wait([game], lambda: game.screen == "game", "the match going on")
    time.sleep(1)
    game.pump()
    if panel_names(game) != ["Alice", "Computer 1"]:
        raise Failure(f"the match goes on with {panel_names(game)}")
    # Two seats have 180 s at the easy level and 100 s at the difficult one.
    if not 100 < game.clocks[0][-1] <= 180:
        raise Failure(f"Alice's clock shows {game.clocks[0]}")
    problem = game.stop()
    if problem:
        raise Failure(f"{game.label} {problem}")
    expect_setup(game, seats=2, kinds=[1, 0, 0], team=0, level=1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario")
    parser.add_argument("--game", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--port", type=int, default=0)
    options = parser.parse_args()
    for name in ("game", "folder", "work"):
        setattr(options, name, os.path.abspath(getattr(options, name)))
    scenarios = {"network": scenario_network, "lobby_glance": scenario_lobby_glance,
                 "tutorial_menu": scenario_tutorial_menu,
                 "tutorial_signal": scenario_tutorial_signal}
    return NetPlay.run_scenario(scenarios[options.scenario], options)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Network play as players see it: real copies of the game, each on an X
server of its own, talking over loopback and driven by mouse and keyboard
only (xdotool). The games run with the hidden "-trace" option, which writes
what their windows show (dialogs with the positions of their buttons and
fields, lobby seats and chat, player panels, the result) and, when the local
player is on turn, a placement the rules allow with the points to click.

usage: NetPlay.py SCENARIO --game PATH --arena PATH --folder GAME_FOLDER
                  --work DIR --port N [--shots DIR] [--latency]
Scenarios: play, wrongpw, hostleaves, privatechat, arena, timelimit, restart, menu,
hostaway; those of NetLobby.py (sameports, joinfirst, porttaken, cannotconnect, lost,
lobbywords, silentpeer); shots (the README's pictures into --shots).
"""

import argparse
import os
import queue
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import threading
import time

import NetLobby

TIMEOUT = 60
# How long a game may take to end in order after SIGTERM before it counts as hung.
STOP_TIMEOUT = 30
CRASH_TEXT = re.compile(r"Segmentation|terminate called|Abort|core dump|Sanitizer|runtime error:"
                        r"|double free|corrupted|stack smashing|[Aa]ssert|Traceback|CRITICAL")


class Failure(Exception):
    pass


def settings_file(speed=30, time_limit=0):
    """Settings.hls: sound off, fast counting animation, no questions."""
    return (struct.pack("<BBiiBhBiiBBi", 0, 0, 60, 50, 0, 1, 0, speed, time_limit, 0, 0, 2)
            + struct.pack("<iiiB", 1, 0, 0, 0))


class Display:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.name = ":" + pipe.readline().strip()

    def close(self):
        self.process.kill()
        self.process.wait()


class Game:
    """One copy of the game in a working folder of its own."""

    def __init__(self, label, args, options, player, displays, budgets=None, settings_bytes=None):
        self.label = label
        self.display = Display()
        displays.append(self.display)
        self.work = os.path.join(options.work, label)
        shutil.rmtree(self.work, ignore_errors=True)
        for folder in ("Player", "Undo", "Highscores", "Saves"):
            os.makedirs(os.path.join(self.work, folder))
        for folder in ("Images", "Sfx", "Music"):
            os.symlink(os.path.join(options.folder, folder), os.path.join(self.work, folder))
        data = os.path.join(options.folder, "Data")
        if budgets is None:
            os.symlink(data, os.path.join(self.work, "Data"))
        else:
            # Time budgets of our own (seconds; a line per seat count, easy,medium,hard).
            os.makedirs(os.path.join(self.work, "Data"))
            for name in os.listdir(data):
                if name != "hltl.ini":
                    os.symlink(os.path.join(data, name), os.path.join(self.work, "Data", name))
            with open(os.path.join(self.work, "Data", "hltl.ini"), "w") as table:
                table.write(budgets)
        with open(os.path.join(self.work, "Player", "lastPlayer1.hllp"), "wb") as last:
            last.write(player.encode().ljust(100, b"\0"))
        with open(os.path.join(self.work, "Settings.hls"), "wb") as settings:
            settings.write(settings_file() if settings_bytes is None else settings_bytes)
        self.settings_written = os.stat(os.path.join(self.work, "Settings.hls")).st_mtime_ns
        env = dict(os.environ, DISPLAY=self.display.name, SDL_AUDIODRIVER="dummy",
                   NO_AT_BRIDGE="1", GDK_BACKEND="x11")
        self.env = env
        self.lines = queue.Queue()
        self.log = []
        self.stopped = None
        self.errors = open(os.path.join(self.work, "stderr.txt"), "w")
        self.process = subprocess.Popen(
            [options.game, "-nointro", "-trace", "-loopback"] + args, cwd=self.work, env=env,
            stdout=subprocess.PIPE, stderr=self.errors, text=True, bufsize=1)
        threading.Thread(target=self._read, daemon=True).start()
        self.dialogs = {}
        self._building = None
        self.menu = {}
        self._menu = None
        self.pictures = []
        self.panels = {}
        self.clocks = {}
        self.notices = []
        self.state = None
        self.screen = None

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def pump(self, timeout=0.05):
        """Takes in what the game wrote; returns the new lines."""
        new = []
        block = True
        while True:
            try:
                line = self.lines.get(block, timeout if block else 0)
            except queue.Empty:
                break
            block = False
            if line is None:
                self.errors.flush()
                with open(self.errors.name, errors="replace") as errors:
                    stderr = errors.read()[-3000:]
                raise Failure(f"{self.label} ended:\n" + "\n".join(self.log[-40:])
                              + "\n--- stderr\n" + stderr)
            self.log.append(line)
            new.append(line)
            self._note(line)
        return new

    def _note(self, line):
        words = line.split(" ")
        if line == "dialogs end":
            self.dialogs = self._building or {}
            self._building = None
        elif words[0] in ("dialog", "button", "field"):
            if self._building is None:
                self._building = {}
            controls = self._building.setdefault(words[1], {})
            if words[0] != "dialog":
                controls[words[2]] = (int(words[3]), int(words[4]))
        elif words[0] == "menubutton":
            if self._menu is None:
                self._menu = {}
            self._menu[words[1]] = (int(words[2]), int(words[3]))
        elif line == "menu end":
            self.menu = self._menu or {}
            self._menu = None
        elif words[0] == "picture":
            self.pictures.append(words[1])
        elif words[0] == "panel":
            self.panels[int(words[1])] = (words[2], int(words[3]), int(words[4]), words[5],
                                          words[6])
        elif words[0] == "clock":
            self.clocks.setdefault(int(words[1]), []).append(int(words[2]))
        elif words[0] == "notice":
            self.notices.append(line[len("notice "):])
        elif words[0] == "state":
            self.state = int(words[1])
        elif words[0] == "screen":
            self.screen = words[1]

    def seen(self, pattern):
        return any(re.search(pattern, line) for line in self.log)

    def xdo(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True)

    def click(self, point, button=1):
        self.xdo("mousemove", point[0], point[1], "sleep", "0.15", "click", button)

    def type(self, text):
        self.xdo("type", "--delay", "30", text)
        self.xdo("key", "Return")

    def control(self, dialog, name):
        return self.dialogs.get(dialog, {}).get(name)

    def stop(self):
        """Ends the game as a desktop session does, with SIGTERM; it must end in order:
        killed by that signal or status 0, no crash on stderr, settings written, no undo
        snapshot left. Returns what went wrong ("" when nothing did)."""
        if self.stopped is not None:
            return self.stopped
        where = f"(on the {self.screen} screen, dialogs {sorted(self.dialogs)})"
        problems = []
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=STOP_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
                problems.append(f"did not end on SIGTERM {where}")
        status = self.process.returncode
        if status not in (0, -signal.SIGTERM):
            problems.append(f"ended with status {status} {where}")
        self.errors.close()
        with open(self.errors.name, errors="replace") as errors:
            crashes = [line for line in errors.read().splitlines() if CRASH_TEXT.search(line)]
        if crashes:
            problems.append(f"wrote on stderr {where}:\n" + "\n".join(crashes[:20]))
        if not problems:
            settings = os.path.join(self.work, "Settings.hls")
            if os.stat(settings).st_mtime_ns == self.settings_written:
                problems.append(f"did not write its settings {where}")
            undo = os.listdir(os.path.join(self.work, "Undo"))
            if undo:
                problems.append(f"left undo snapshots {undo} {where}")
        self.stopped = "; ".join(problems)
        return self.stopped


def wait(games, done, what, timeout=TIMEOUT, step=None):
    """Pumps every game until done() holds; step() acts in between."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for game in games:
            game.pump(0.02)
        if done():
            return
        if step:
            step()
    detail = "\n".join(f"--- {g.label}\n" + "\n".join(g.log[-30:]) for g in games)
    raise Failure(f"timed out waiting for {what}\n{detail}")


def click_control(game, games, dialog, name):
    wait(games, lambda: game.control(dialog, name) is not None, f"{dialog}/{name} on {game.label}")
    game.click(game.control(dialog, name))


def host_and_join(options, displays, host_args=(), join_args=(), budgets=None):
    port = options.port
    host = Game("host", ["-host", "-players", "2", "-name", "Arena", "-gameport", str(port),
                         "-discoveryport", str(port + 1)] + list(host_args),
                options, "Alice", displays, budgets)
    wait([host], lambda: host.state == 8, "the host's open lobby")
    joiner = Game("joiner", ["-join", "127.0.0.1", "-gameport", str(port), "-discoveryport", "0",
                             "-searchport", str(port + 1)] + list(join_args),
                  options, "Bob", displays, budgets)
    return host, joiner


def play_hint(game, hint):
    """The clicks of a traced placement: rack slot, right clicks to turn, field."""
    rack = (int(hint[1]), int(hint[2]))
    field = (int(hint[3]), int(hint[4]))
    game.click(rack)
    game.xdo("mousemove", field[0], field[1])
    for _ in range(int(hint[5])):
        time.sleep(0.2)
        game.xdo("mousemove", field[0] + 1, field[1], "click", 3)
        time.sleep(0.2)
        game.xdo("mousemove", field[0], field[1])
    time.sleep(0.2)
    game.xdo("click", 1)


def play_to_the_end(games, clicks, latency, shots=None):
    """Each game plays its own turns by mouse until both show the match end."""
    hints = {}
    shot = [shots is None]

    def step():
        placed = sum(1 for line in games[0].log if line.startswith("placed "))
        if not shot[0] and placed >= 24 and not games[0].dialogs:
            shot[0] = True
            time.sleep(1.5)
            shoot(games[0], os.path.join(shots, "network-match.png"))
        for game in games:
            for line in game.log[game.read_upto:]:
                if line.startswith("hint "):
                    hints[game.label] = line.split(" ")[1:]
            game.read_upto = len(game.log)
            exchange = game.control("ExchangeDialog", "refill") or game.control("ExchangeDialog",
                                                                                "yes")
            if exchange:
                game.click(exchange)
                game.dialogs = {}
                continue
            hint = hints.pop(game.label, None)
            if hint is None:
                continue
            rack = (int(hint[1]), int(hint[2]))
            field = (int(hint[3]), int(hint[4]))
            turns = int(hint[5])
            game.click(rack)
            game.xdo("mousemove", field[0], field[1])
            for _ in range(turns):
                time.sleep(0.2)
                game.xdo("mousemove", field[0] + 1, field[1], "click", 3)
                time.sleep(0.2)
                game.xdo("mousemove", field[0], field[1])
            time.sleep(0.2)
            clicks.append((game.label, time.monotonic() * 1000.0))
            game.xdo("click", 1)

    for game in games:
        game.read_upto = 0
    wait(games, lambda: all("MatchEndDialog" in g.dialogs for g in games), "the end of the match",
         timeout=600, step=step)


def scenario_play(options, displays):
    host, joiner = host_and_join(options, displays)
    games = [host, joiner]
    wait(games, lambda: host.seen(r"^seat 1 Bob$"), "Bob in the host's seat row")
    wait(games, lambda: joiner.seen(r"^seat 0 Alice$") and joiner.state == 4, "the joined lobby")
    host.click(host.control("NetworkDialog", "LobbyChatInput"))
    host.type("hello from alice")
    wait(games, lambda: all(g.seen(r"^chat Alice: hello from alice$") for g in games),
         "the host's line on both")
    joiner.click(joiner.control("NetworkDialog", "LobbyChatInput"))
    joiner.type("hi from bob")
    wait(games, lambda: all(g.seen(r"^chat Bob: hi from bob$") for g in games),
         "the joiner's line on both")
    if options.shots:
        time.sleep(1)
        shoot(host, os.path.join(options.shots, "lobby-host.png"))
    wait(games, lambda: host.control("NetworkDialog", "start_netgame") is not None,
         "the start button")
    started = time.monotonic() * 1000.0
    host.click(host.control("NetworkDialog", "start_netgame"))
    wait(games, lambda: all(not g.dialogs and g.panels.get(1, ("", 0, 0, ""))[3] == "shown"
                            for g in games), "the game screen on both")
    check_first_turn_lit(games)
    wait(games, lambda: joiner.seen("^boardshown "), "the client's first board frame")
    board_shown = int(next(l for l in joiner.log if l.startswith("boardshown ")).split(" ")[1])
    clicks = []
    play_to_the_end(games, clicks, options.latency, options.shots)
    results = [next(l for l in reversed(g.log) if l.startswith("result ")) for g in games]
    if results[0] != results[1]:
        raise Failure(f"the results differ: {results}")
    for game, player in ((host, "Alice"), (joiner, "Bob")):
        check_dimmed_backdrop(game)
        # Each machine's own player: the winner sees the win picture, the other the plain one.
        rank = re.search(rf" {player}=(\d)", results[0]).group(1)
        expected = "win" if rank == "1" else "plain"
        if game.pictures[-1:] != [expected]:
            raise Failure(f"{game.label} ({player}, rank {rank}) shows the picture "
                          f"{game.pictures} instead of {expected}")
    if options.shots:
        shoot(joiner, os.path.join(options.shots, "match-end.png"))
    for game in games:
        click_control(game, games, "MatchEndDialog", "networklobby")
    wait(games, lambda: all("NetworkDialog" in g.dialogs for g in games), "the lobby on both")
    wait(games, lambda: host.state == 3 and joiner.state == 4, "host 3 and client 4")
    # Each machine enters its own player into the network list of two seats.
    for game in games:
        table = os.path.join(game.work, "Highscores", "2PlayerMP_0.hlh")
        if not os.path.exists(table) or os.path.getsize(table) != 102:
            raise Failure(f"{game.label} has no network highscore record of its player")
    print(results[0])
    if options.latency:
        report_latency(games, clicks, board_shown - started, options.samples)


def report_latency(games, clicks, start_to_board, samples):
    """Click on one machine to the first frame showing the token on the other."""
    drawn = {g.label: [int(l.split(" ")[2]) for l in g.log if l.startswith("drawn ")]
             for g in games}
    delays = []
    for label, at in clicks:
        other = "joiner" if label == "host" else "host"
        later = [t - at for t in drawn[other] if t >= at]
        if later:
            delays.append(min(later))
    delays.sort()
    p95 = delays[max(0, int(len(delays) * 0.95) - 1)]
    print(f"latency: {len(delays)} moves, median {statistics.median(delays):.1f} ms, "
          f"p95 {p95:.1f} ms; start_netgame to the client's board {start_to_board:.0f} ms")
    if samples:
        with open(samples, "a") as out:
            out.writelines(f"move {d:.2f}\n" for d in delays)
            out.write(f"start {start_to_board:.2f}\n")


def shoot(game, path):
    subprocess.run(["import", "-window", "root", path], env=game.env, check=True)


def scenario_wrongpw(options, displays):
    port = options.port
    host = Game("host", ["-gameport", str(port), "-discoveryport", str(port + 1)], options,
                "Alice", displays)
    games = [host]
    wait(games, lambda: "MainMenu" not in host.dialogs and host.panels, "the host's menu")
    time.sleep(1)
    host.click((678, 598))  # "mainmenu_network"
    click_control(host, games, "NetworkDialog", "host")
    wait(games, lambda: host.control("NetworkDialog", "Password") is not None, "the host view")
    host.click(host.control("NetworkDialog", "Password"))
    host.xdo("type", "--delay", "30", "secret")
    click_control(host, games, "NetworkDialog", "server_open")
    wait(games, lambda: host.state == 8, "the open server")
    joiner = Game("joiner", ["-join", "127.0.0.1", "-gameport", str(port), "-discoveryport", "0",
                             "-searchport", str(port + 1)], options, "Bob", displays)
    games.append(joiner)
    wait(games, lambda: "WrongPWDialog" in joiner.dialogs, "the wrong-password dialog")
    if joiner.seen(r"^seat 1 Bob$"):
        raise Failure("the joiner showed itself seated with a wrong password")
    if host.seen(r"^seat 1 Bob$"):
        raise Failure("the host seated a player with a wrong password")
    click_control(joiner, games, "WrongPWDialog", "ok")
    wait(games, lambda: "WrongPWDialog" not in joiner.dialogs and joiner.state == 0,
         "the disconnected view")


def scenario_hostleaves(options, displays):
    host, joiner = host_and_join(options, displays)
    games = [host, joiner]
    wait(games, lambda: host.seen(r"^seat 1 Bob$"), "Bob in the host's seat row")
    click_control(host, games, "NetworkDialog", "start_netgame")
    wait(games, lambda: all(not g.dialogs for g in games) and joiner.state == 6,
         "the game screen on both")
    time.sleep(1)
    host.click((72, 303))  # the game screen's "Menu" button
    wait(games, lambda: host.screen == "menu" and not host.dialogs, "the host's menu")
    time.sleep(1)
    host.click((678, 598))  # "mainmenu_network": back to the running game's lobby
    click_control(host, games, "NetworkDialog", "continue_net")
    wait(games, lambda: not host.dialogs and host.screen == "game", "the host's game screen again")
    time.sleep(1)
    host.click((72, 303))
    wait(games, lambda: host.screen == "menu", "the host's menu again")
    time.sleep(1)
    host.click((678, 598))
    click_control(host, games, "NetworkDialog", "break")
    wait(games, lambda: "NetworkDialog" in joiner.dialogs and joiner.state == 0,
         "the joiner back in its disconnected view")
    if not joiner.seen(r"^left 1 ID_MULTIPLAYER_SERVERCLOSED$"):
        raise Failure("the joiner left without the host's word:\n" + "\n".join(joiner.log[-20:]))
    wait(games, lambda: joiner.seen(r"^chat Alice closed the game\.$"),
         "the joiner's lobby telling that Alice closed the game")


def scenario_privatechat(options, displays):
    host, joiner = host_and_join(options, displays)
    games = [host, joiner]
    wait(games, lambda: host.seen(r"^seat 1 Bob$"), "Bob in the host's seat row")
    click_control(host, games, "NetworkDialog", "start_netgame")
    wait(games, lambda: all(not g.dialogs and g.panels.get(0, ("", 0, 0, ""))[3] == "shown"
                            for g in games), "the game screen on both")
    time.sleep(1)
    panel = joiner.panels[0]
    joiner.click((panel[1], panel[2]))  # Alice's panel on Bob's screen: a private chat
    click_control(joiner, games, "IngameChatDialog", "IngameChatInput")
    joiner.type("psst alice")
    wait(games, lambda: host.panels[1][0] == "pending", "Bob's panel blinking on the host")
    wait(games, lambda: joiner.seen(r"^ingame 0 Bob: psst alice$"),
         "the line in the dialog of Alice's panel on Bob's screen")
    if host.panels[0][0] == "pending":
        raise Failure("the host's own panel took a private line")
    panel = host.panels[1]
    host.click((panel[1], panel[2]))
    wait(games, lambda: host.seen(r"^ingame 1 Bob: psst alice$") and host.panels[1][0] == "quiet",
         "the line in the dialog of Bob's panel on the host")
    click_control(host, games, "IngameChatDialog", "hex_close")
    wait(games, lambda: "IngameChatDialog" not in host.dialogs, "the host's chat closed")
    # On the own panel the chat is with everybody.
    panel = host.panels[0]
    host.click((panel[1], panel[2]))
    click_control(host, games, "IngameChatDialog", "IngameChatInput")
    host.type("hello all")
    wait(games, lambda: joiner.panels[1][0] == "pending", "Bob's own panel blinking")
    wait(games, lambda: joiner.seen(r"^ingame 1 Alice: hello all$")
         and host.seen(r"^ingame 0 Alice: hello all$"), "the public line on both")


def panel_pixels(game, seat):
    """The pixels of a player panel (190 x 38) as the screen shows them."""
    centre = game.panels[seat][1:3]
    crop = f"190x38+{centre[0] - 95}+{centre[1] - 19}"
    return subprocess.run(["import", "-silent", "-window", "root", "-crop", crop, "rgb:-"],
                          env=game.env, check=True, capture_output=True).stdout


def check_dimmed_backdrop(game):
    """A match-end dialog lies over the dimmed game screen, not on black: the "Menu"
    button on the left of the game screen still shows through, in grey."""
    time.sleep(1)
    pixels = subprocess.run(["import", "-silent", "-window", "root", "-crop", "70x70+37+268",
                             "-colorspace", "gray", "gray:-"],
                            env=game.env, check=True, capture_output=True).stdout
    shown = sum(1 for value in pixels if value > 40)
    if shown < len(pixels) // 10:
        raise Failure(f"{game.label} shows its match-end dialog on black ({shown} of "
                      f"{len(pixels)} pixels lit where the game screen's \"Menu\" lies)")


def lit_panels(game):
    return [each for each, panel in game.panels.items() if panel[3] == "shown"
            and panel[4] == "lit"]


def check_first_turn_lit(games, seat=0):
    """From the start on, the panel of the seat on turn is lit, and only that one."""
    wait(games, lambda: all(lit_panels(g) == [seat] for g in games),
         f"only the panel of seat {seat} lit on both", timeout=15)
    if any(g.seen("^placed ") for g in games):
        raise Failure("the first turn went by before its panel was lit")


def scenario_timelimit(options, displays):
    """Two people under a time limit of 12 seconds each: Alice places once, Bob lets his
    time run out; both screens count the clocks down, tell that Bob is out of time and
    end the match the same way."""
    budgets = "240,180,120\n180,140,12\n180,140,100\n180,140,100\n"
    host, joiner = host_and_join(options, displays, ["-timelimit", "3"], budgets=budgets)
    games = [host, joiner]
    wait(games, lambda: host.seen(r"^seat 1 Bob$") and joiner.state == 4, "Bob in the lobby")
    click_control(host, games, "NetworkDialog", "start_netgame")
    wait(games, lambda: all(not g.dialogs and g.panels.get(1, ("",) * 5)[3] == "shown"
                            for g in games), "the game screen on both")
    check_first_turn_lit(games)
    time.sleep(1)
    first_turn = {g.label: panel_pixels(g, 0) for g in games}
    wait(games, lambda: all(0 in g.clocks and 1 in g.clocks for g in games), "both clocks on both")
    for game in games:
        if game.clocks[0][0] != 12 or game.clocks[1][0] != 12:
            raise Failure(f"{game.label} does not start both clocks at 12 s: {game.clocks}")
    # Alice's clock runs on both screens while she considers her move.
    wait(games, lambda: all(min(g.clocks[0]) <= 10 for g in games), "Alice's clock running")
    wait(games, lambda: host.seen("^hint "), "Alice's move")
    hint = next(l for l in reversed(host.log) if l.startswith("hint ")).split(" ")[1:]
    play_hint(host, hint)
    wait(games, lambda: all(g.seen("^placed ") for g in games), "Alice's token on both")
    wait(games, lambda: all(g.panels[1][4] == "lit" for g in games), "Bob on turn on both")
    # Alice's panel looks different now that she is off turn: it was drawn lit.
    time.sleep(1)
    for game in games:
        if panel_pixels(game, 0) == first_turn[game.label]:
            raise Failure(f"{game.label} drew Alice's panel alike on and off turn")
    # Bob does nothing: his clock runs down on both and the host calls his time.
    wait(games, lambda: all(min(g.clocks.get(1, [12])) <= 9 for g in games),
         "Bob's clock running")
    wait(games, lambda: all("Bob is out of time" in g.notices for g in games),
         "the out-of-time notice on both")
    wait(games, lambda: all("MatchEndDialog" in g.dialogs for g in games),
         "the end of the match on both")
    results = [next(l for l in reversed(g.log) if l.startswith("result ")) for g in games]
    if results[0] != results[1]:
        raise Failure(f"the results differ: {results}")
    for game in games:
        check_dimmed_backdrop(game)
    for game in games:
        if game.clocks[1][-1] != 0:
            raise Failure(f"{game.label} shows time left for Bob: {game.clocks[1]}")
        if sum(1 for l in game.log if l.startswith("placed ")) != 1:
            raise Failure(f"{game.label} saw a placement after the time-out")
        if any(n.startswith("Alice") for n in game.notices):
            raise Failure(f"{game.label} called Alice's time: {game.notices}")
    if host.clocks[0][-1] != joiner.clocks[0][-1] or not 0 < host.clocks[0][-1] < 12:
        raise Failure(f"Alice's time left differs: {host.clocks[0]} / {joiner.clocks[0]}")
    print(results[0])


# The game screen's "Menu" button and the main menu's "mainmenu_network".
MENU_BUTTON = (72, 303)
NETWORK_BUTTON = (678, 598)
# What must not break a network match from one machine's menu.
LOCAL_ONLY = ("mainmenu_newgame", "mainmenu_loadgame", "mainmenu_tutorial", "mainmenu_player")


def keeps_counting(game, games, seat, what):
    """The seat's clock counts on from what it shows now."""
    shown = game.clocks[seat][-1]
    wait(games, lambda: game.clocks[seat][-1] <= shown - 2, f"{what} ({shown} s shown)", timeout=15)


def scenario_restart(options, displays):
    """The host starts the next match while Bob still reads the result of the last one:
    Bob's machine takes part in the new match, whenever he answers."""
    budgets = "240,180,120\n180,140,15\n180,140,100\n180,140,100\n"
    host, joiner = host_and_join(options, displays, ["-timelimit", "3"], budgets=budgets)
    games = [host, joiner]
    wait(games, lambda: host.seen(r"^seat 1 Bob$") and joiner.state == 4, "Bob in the lobby")
    click_control(host, games, "NetworkDialog", "start_netgame")
    # Nobody plays: Alice's time runs out, and with Bob the only one left the match is over.
    wait(games, lambda: all("MatchEndDialog" in g.dialogs for g in games),
         "the end of the first match on both", timeout=40)
    click_control(host, games, "MatchEndDialog", "networklobby")
    click_control(host, games, "NetworkDialog", "start_netgame")
    wait(games, lambda: host.state == 3 and not host.dialogs and host.screen == "game",
         "the host's second match")
    # Bob answers late, as a player who reads the result: the new match must not lose him.
    end = time.monotonic() + 5
    while time.monotonic() < end and "MatchEndDialog" in joiner.dialogs:
        for game in games:
            game.pump(0.05)
    if "MatchEndDialog" in joiner.dialogs:
        joiner.click(joiner.control("MatchEndDialog", "networklobby"))
    wait(games, lambda: joiner.state == 6 and not joiner.dialogs and joiner.screen == "game",
         "Bob's game screen in the second match")
    placed = sum(1 for line in joiner.log if line.startswith("placed "))
    wait(games, lambda: host.seen("^hint "), "Alice's move")
    hint = next(l for l in reversed(host.log) if l.startswith("hint ")).split(" ")[1:]
    play_hint(host, hint)
    wait(games, lambda: sum(1 for line in joiner.log if line.startswith("placed ")) > placed,
         "Alice's token on Bob's board")
    if joiner.state != 6:
        raise Failure(f"Bob's machine left the match (state {joiner.state})")


def scenario_menu(options, displays):
    """During a network match each machine's menu offers Continue and nothing that would
    replace the match at one machine only; every way back finds the clock still running.
    Alice's budget outlasts the visits of both machines, however slowly they go."""
    budgets = "240,180,120\n180,140,300\n180,140,100\n180,140,100\n"
    host, joiner = host_and_join(options, displays, ["-timelimit", "3"], budgets=budgets)
    games = [host, joiner]
    wait(games, lambda: host.seen(r"^seat 1 Bob$") and joiner.state == 4, "Bob in the lobby")
    click_control(host, games, "NetworkDialog", "start_netgame")
    wait(games, lambda: all(not g.dialogs and g.screen == "game" and 0 in g.clocks
                            for g in games), "the game screen on both")
    keeps_counting(host, games, 0, "Alice's clock on the host")
    for game in games:
        time.sleep(0.5)
        game.click(MENU_BUTTON)
        wait(games, lambda: game.screen == "menu" and "mainmenu_network" in game.menu,
             f"the menu of {game.label}")
        offered = [name for name in LOCAL_ONLY if name in game.menu]
        if offered or "mainmenu_continue" not in game.menu:
            raise Failure(f"{game.label}'s menu during the match offers {sorted(game.menu)}")
        # A click where "New game" lies changes nothing.
        game.click((405 + 68, 303 + 59))
        time.sleep(1)
        for other in games:
            other.pump(0.05)
        if game.screen != "menu" or game.dialogs:
            raise Failure(f"{game.label}'s \"New game\" did something: {game.screen} "
                          f"{sorted(game.dialogs)}")
        keeps_counting(game, games, 0, f"Alice's clock on {game.label} in the menu")
        game.click(game.menu["mainmenu_continue"])
        wait(games, lambda: game.screen == "game" and not game.dialogs,
             f"{game.label}'s game screen after Continue")
        keeps_counting(game, games, 0, f"Alice's clock on {game.label} after Continue")
        # Back through the lobby's "continue_net".
        time.sleep(0.5)
        game.click(MENU_BUTTON)
        wait(games, lambda: game.screen == "menu" and "mainmenu_network" in game.menu,
             f"the menu of {game.label} again")
        game.click(game.menu["mainmenu_network"])
        click_control(game, games, "NetworkDialog", "continue_net")
        wait(games, lambda: game.screen == "game" and not game.dialogs,
             f"{game.label}'s game screen after continue_net")
        keeps_counting(game, games, 0, f"Alice's clock on {game.label} after continue_net")


def scenario_hostaway(options, displays):
    """The host looks at its menu and then its lobby while the match goes on: its computer
    seat plays and its clock calls the time of every person, so Bob never waits for it."""
    budgets = "240,180,120\n180,140,100\n180,140,8\n180,140,100\n"
    port = options.port
    host = Game("host", ["-gameport", str(port), "-discoveryport", str(port + 1)], options,
                "Alice", displays, budgets)
    games = [host]
    wait(games, lambda: host.panels, "the host's menu")
    time.sleep(1)
    host.click(NETWORK_BUTTON)
    click_control(host, games, "NetworkDialog", "host")
    wait(games, lambda: host.control("NetworkDialog", "NumberPlayerMP") is not None,
         "the host view")
    host.click(host.control("NetworkDialog", "NumberPlayerMP"))
    host.xdo("key", "3")
    time.sleep(0.5)
    # Seat row 1 becomes a computer of level 1 (offsets of the lobby picture).
    host.click((152 + 551 + 19, 29 + 349 + 96 + 22))
    time.sleep(0.5)
    click_control(host, games, "NetworkDialog", "icon_timelimit_3")
    click_control(host, games, "NetworkDialog", "server_open")
    wait(games, lambda: host.seen(r"^seat 1 Computer 1$") and host.state == 8,
         "the open server with a computer seat")
    joiner = Game("joiner", ["-join", "127.0.0.1", "-gameport", str(port), "-discoveryport", "0",
                             "-searchport", str(port + 1)], options, "Bob", displays, budgets)
    games.append(joiner)
    wait(games, lambda: host.seen(r"^seat 2 Bob$") and joiner.state == 4, "Bob in seat 2")
    click_control(host, games, "NetworkDialog", "start_netgame")
    wait(games, lambda: all(not g.dialogs and g.screen == "game" for g in games),
         "the game screen on both")
    # Alice leaves her turn for the menu at once.
    time.sleep(0.5)
    host.click(MENU_BUTTON)
    wait(games, lambda: host.screen == "menu", "the host's menu")
    wait(games, lambda: "Alice is out of time" in joiner.notices, "Alice's time called on Bob's")
    wait(games, lambda: joiner.seen(r"^placed \d+ seat 1 "), "the computer's move on Bob's board")
    if host.screen != "menu":
        raise Failure("the host left its menu")
    host.click(NETWORK_BUTTON)
    wait(games, lambda: "NetworkDialog" in host.dialogs, "the host's lobby")
    # Bob lets his time run out too; the host's clock calls it from behind its lobby.
    wait(games, lambda: "Bob is out of time" in joiner.notices, "Bob's time called on Bob's")
    wait(games, lambda: "MatchEndDialog" in joiner.dialogs, "the end of the match on Bob's")
    if host.screen != "menu" or "NetworkDialog" not in host.dialogs:
        raise Failure(f"the host left its lobby: {host.screen} {sorted(host.dialogs)}")


def scenario_arena(options, displays):
    port = options.port
    host = Game("host", ["-gameport", str(port), "-discoveryport", str(port + 1)], options,
                "Alice", displays)
    games = [host]
    wait(games, lambda: host.panels, "the host's menu")
    time.sleep(1)
    host.click((678, 598))  # "mainmenu_network"
    click_control(host, games, "NetworkDialog", "host")
    wait(games, lambda: host.control("NetworkDialog", "NumberPlayerMP") is not None,
         "the host view")
    host.click(host.control("NetworkDialog", "NumberPlayerMP"))
    host.xdo("key", "3")
    time.sleep(0.5)
    # Seat row 1 becomes a computer of level 1 (offsets of the lobby picture).
    host.click((152 + 551 + 19, 29 + 349 + 96 + 22))
    time.sleep(0.5)
    click_control(host, games, "NetworkDialog", "server_open")
    wait(games, lambda: host.seen(r"^seat 1 Computer 1$") and host.state == 8,
         "the open server with a computer seat")
    arena = subprocess.Popen([options.arena, "--join", "127.0.0.1", "--port", str(port),
                              "--name", "Robo", "--level", "1"],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        wait(games, lambda: host.seen(r"^seat 2 Robo$"), "the arena client in seat 2")
        click_control(host, games, "NetworkDialog", "start_netgame")
        play_to_the_end([host], [], False)
        print(next(l for l in reversed(host.log) if l.startswith("result ")))
        out, _ = arena.communicate(timeout=60)
        if arena.returncode != 0:
            raise Failure(f"the arena client failed:\n{out}")
    finally:
        if arena.poll() is None:
            arena.kill()
            arena.wait()


def scenario_shots(options, displays):
    """The pictures of the README: the lobby of each side and a network match."""
    port = options.port
    host = Game("host", ["-host", "-players", "2", "-name", "Evening", "-gameport", str(port),
                         "-discoveryport", str(port + 1)], options, "Alice", displays)
    wait([host], lambda: host.state == 8, "the host's open lobby")
    seeker = Game("seeker", ["-gameport", str(port), "-discoveryport", "0",
                             "-searchport", str(port + 1)], options, "Carol", displays)
    games = [host, seeker]
    wait(games, lambda: seeker.panels, "the seeker's menu")
    time.sleep(1)
    seeker.click((678, 598))  # "mainmenu_network"
    wait(games, lambda: "NetworkDialog" in seeker.dialogs, "the seeker's lobby")
    seeker.click((152 + 180 + 9, 29 + 462 + 14))  # the address check box
    click_control(seeker, games, "NetworkDialog", "Address")
    seeker.xdo("type", "--delay", "30", "127.0.0.1")
    click_control(seeker, games, "NetworkDialog", "search")
    wait(games, lambda: seeker.seen(r"^server Evening 127.0.0.1 \(1/2\) no no$"),
         "the listed game")
    seeker.click((152 + 28 + 60, 29 + 63 + 30))  # its row
    time.sleep(1.5)
    shoot(seeker, os.path.join(options.shots, "lobby-client.png"))
    seeker.stop()
    host.stop()
    options.port += 4
    scenario_play(options, displays)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario")
    parser.add_argument("--game", required=True)
    parser.add_argument("--arena")
    parser.add_argument("--folder", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--shots")
    parser.add_argument("--latency", action="store_true")
    parser.add_argument("--samples")
    options = parser.parse_args()
    for name in ("game", "arena", "folder", "work", "shots", "samples"):
        if getattr(options, name):
            setattr(options, name, os.path.abspath(getattr(options, name)))
    scenarios = {"play": scenario_play, "wrongpw": scenario_wrongpw,
                 "hostleaves": scenario_hostleaves, "privatechat": scenario_privatechat,
                 "arena": scenario_arena, "timelimit": scenario_timelimit,
                 "restart": scenario_restart, "menu": scenario_menu,
                 "hostaway": scenario_hostaway, "shots": scenario_shots}
    scenarios.update(NetLobby.scenarios(sys.modules[__name__]))
    return run_scenario(scenarios[options.scenario], options)


def run_scenario(scenario, options):
    """Runs one scenario in options.work and says how it went: 0 when it passed and every
    game it started ended in order, else 1 with the reasons on stderr."""
    os.makedirs(options.work, exist_ok=True)
    displays = []
    games_started = []
    original = Game.__init__

    def tracked(self, *args, **kwargs):
        games_started.append(self)
        original(self, *args, **kwargs)

    Game.__init__ = tracked
    failed = False
    try:
        scenario(options, displays)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        failed = True
    finally:
        # Every game ends as at the end of a desktop session, wherever the scenario left it.
        stops = [(game.label, game.stop()) for game in games_started if hasattr(game, "process")]
        for display in displays:
            display.close()
        Game.__init__ = original
    for label, problem in stops:
        if problem:
            print(f"FAILED: {label} {problem}", file=sys.stderr)
            failed = True
    if failed:
        return 1
    print("passed")
    shutil.rmtree(options.work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

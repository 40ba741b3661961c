"""Lobby scenarios of NetPlay.py: finding a game with the ports every copy uses, what the
lobby says it waits for, what it says when something goes wrong, and a newcomer that
never introduces itself. Besides real copies of the game, some scenarios use peers of
their own written here: a raw TCP client and a discovery answer for a game that is not
there. Everything stays on 127.0.0.1.

NetPlay.py hands in itself (the module with Game, wait and the other helpers), so that
the games started here are ended by its main like every other."""

import os
import re
import signal
import socket
import struct
import threading
import time

VERSION = "Version HL1"
REASON_BROKEN = "ID_MULTIPLAYER_CONNECTION_BROKEN"


def text_field(text):
    """A text of a message: byte count (32 bits, least significant byte first), bytes."""
    data = text.encode()
    return struct.pack("<I", len(data)) + data


def frame(sequence, payload, bits=None):
    """A frame: sequence and payload bits, both 32-bit big-endian, then the payload."""
    return struct.pack(">II", sequence, len(payload) * 8 if bits is None else bits) + payload


def hello(name, version):
    return struct.pack("<i", 6) + text_field(name) + text_field("") + text_field(version)


def unknown_message():
    """A type id no message has, and what might be its fields."""
    return struct.pack("<iI", 99, 0x12345678)


class RawPeer:
    """A TCP client that speaks frames byte by byte, as a program other than the game
    would."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=30)
        self.buffer = b""
        self.ended = False

    def send(self, data):
        self.socket.sendall(data)

    def _read(self, count, timeout):
        end = time.monotonic() + timeout
        while len(self.buffer) < count and not self.ended:
            left = end - time.monotonic()
            if left <= 0:
                return None
            self.socket.settimeout(left)
            try:
                more = self.socket.recv(65536)
            except socket.timeout:
                return None
            except ConnectionError:
                more = b""
            if not more:
                self.ended = True
            self.buffer += more
        if len(self.buffer) < count:
            return None
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def next_frame(self, timeout=30):
        """(type id of the first message, payload) of the next frame; None when nothing
        came in time or the host closed the connection."""
        header = self._read(8, timeout)
        if header is None:
            return None
        _, bits = struct.unpack(">II", header)
        payload = self._read((bits + 7) // 8, timeout)
        if payload is None or len(payload) < 4:
            return None
        return struct.unpack("<i", payload[:4])[0], payload[4:]

    def reason(self, timeout):
        """The host's reason for letting this peer go, once it did; None while it keeps
        the peer. Other frames (pings, seat lists) are skipped."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            got = self.next_frame(max(0.05, end - time.monotonic()))
            if got is None:
                return "closed without a reason" if self.ended else None
            kind, fields = got
            if kind == 7:
                (length,) = struct.unpack("<I", fields[:4])
                return fields[4:4 + length].decode()
        return None

    def close(self):
        self.socket.close()


class GhostAnnouncer:
    """Answers the game's searches on a discovery port for a game that is not there:
    nothing listens on the game port it names."""

    def __init__(self, port, game_port):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", port))
        self.socket.settimeout(0.2)
        self.text = ("PlayerAI0=0;PlayerIndex0=0;PlayerName0=Ghost;maxpl=2;numpl=1;"
                     f"pwd_protect=0;server_name=Ghost;server_port={game_port};teamplay=0;"
                     "timelimit=0").encode()
        self.queries = 0
        self.running = True
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while self.running:
            try:
                data, sender = self.socket.recvfrom(4096)
            except socket.timeout:
                continue
            except OSError:
                return
            if len(data) < 4 or data[2] & 0x80:
                continue
            self.queries += 1
            self.socket.sendto(data[:2] + struct.pack(">H", 0x8000 | len(self.text)) + self.text,
                               sender)

    def close(self):
        self.running = False
        self.thread.join()
        self.socket.close()


def scenarios(play):
    """The scenarios of this file, by name, for NetPlay.py's table."""

    def ports(options):
        return ["-gameport", str(options.port), "-discoveryport", str(options.port + 1)]

    def host(options, displays, players=2, name="Arena", label="host", player="Alice"):
        game = play.Game(label, ["-host", "-players", str(players), "-name", name]
                         + ports(options), options, player, displays)
        play.wait([game], lambda: game.state is not None, f"{label}'s lobby")
        return game

    def joiner(options, displays, label="joiner", player="Bob"):
        return play.Game(label, ["-join", "127.0.0.1"] + ports(options), options, player,
                         displays)

    def said(game, line):
        return game.seen("^chat " + re.escape(line) + "$")

    def status(game, text):
        return game.seen("^status " + re.escape(text) + "$")

    def shot(options, game, name):
        if options.shots:
            time.sleep(1.5)
            play.shoot(game, os.path.join(options.shots, name))

    def seated(host_game, guest, name):
        wait = play.wait
        wait([host_game, guest], lambda: host_game.seen(rf"^seat 1 {name}$"),
             f"{name} in the host's seat row")
        wait([host_game, guest], lambda: guest.state == 4 and guest.seen(r"^seat 0 Alice$"),
             f"{name}'s joined lobby")

    def scenario_sameports(options, displays):
        """Host and joiner on one machine with the same game and discovery ports, as two
        copies started with the defaults have them: the joiner finds the host and sits."""
        alice = host(options, displays)
        play.wait([alice], lambda: alice.state == 8, "the open game")
        bob = joiner(options, displays)
        seated(alice, bob, "Bob")
        games = [alice, bob]
        play.wait(games, lambda: status(alice, "Both players are here: press Start match.")
                  and status(bob, "Both players are here: waiting for Alice to start the "
                                  "match."), "both lobbies saying that everybody is here")

    def scenario_joinfirst(options, displays):
        """The joiner starts before anybody hosts: its lobby says that nothing is open yet
        and keeps looking, and it sits as soon as the host opens."""
        bob = joiner(options, displays)
        play.wait([bob], lambda: status(bob, "No game open at 127.0.0.1 yet: looking again..."),
                  "the joiner saying that no game is open yet")
        shot(options, bob, "lobby-no-game-yet.png")
        alice = host(options, displays)
        seated(alice, bob, "Bob")

    def scenario_porttaken(options, displays):
        """A second copy hosting with the same ports cannot have the game port: its lobby
        says so and stays ready to open, and it does not take the searches meant for the
        first, which a third copy joins."""
        alice = host(options, displays)
        play.wait([alice], lambda: alice.state == 8, "the first open game")
        carol = host(options, displays, name="Second", label="second", player="Carol")
        games = [alice, carol]
        play.wait(games, lambda: said(carol, f"Could not open the game: port {options.port} "
                                             "is taken."), "the second host told why")
        play.wait(games, lambda: carol.state == 7 and carol.control("NetworkDialog",
                                                                    "server_open"),
                  "the second host still able to open its game")
        if carol.control("NetworkDialog", "server_close") or carol.state == 8:
            raise play.Failure("the second host shows a game that nobody can join")
        play.wait(games, lambda: status(carol, "Set Players (2-4) and the seats, then Open "
                                               "game: they stay fixed while it is open."),
                  "the second host's lobby saying how to open a game")
        shot(options, carol, "lobby-port-taken.png")
        bob = joiner(options, displays)
        seated(alice, bob, "Bob")
        if carol.seen(r"^seat 1 Bob$"):
            raise play.Failure("the second host seated Bob")

    def scenario_cannotconnect(options, displays):
        """A game answers the search, but nobody takes the connection: the joiner says that
        it could not connect and is back in its search view."""
        ghost = GhostAnnouncer(options.port + 1, options.port)
        try:
            bob = joiner(options, displays)
            play.wait([bob], lambda: said(bob, "Could not connect to 127.0.0.1."),
                      "the joiner telling that it could not connect")
            play.wait([bob], lambda: bob.state == 0 and bob.control("NetworkDialog", "search"),
                      "the joiner's search view")
            shot(options, bob, "lobby-cannot-connect.png")
        finally:
            ghost.close()

    def scenario_lost(options, displays):
        """The host's program ends without a word (killed): the joined player is told that
        the connection was lost."""
        alice = host(options, displays)
        bob = joiner(options, displays)
        seated(alice, bob, "Bob")
        alice.process.send_signal(signal.SIGKILL)
        alice.process.wait()
        alice.stopped = ""  # ended on purpose; nothing to check of it
        play.wait([bob], lambda: said(bob, "The connection to 127.0.0.1 was lost."),
                  "the joiner telling that the connection was lost")
        play.wait([bob], lambda: bob.state == 0, "the joiner's search view")
        shot(options, bob, "lobby-connection-lost.png")

    def scenario_lobbywords(options, displays):
        """An open game for four says how many are still to come and that the number is
        chosen before opening, on the host and on the joined player's screen; closing it
        tells the joined player and gives the host its set-up back."""
        alice = host(options, displays, players=4, name="Evening")
        games = [alice]
        play.wait(games, lambda: status(alice, "Open for 4 players, 3 more to join. To change "
                                               "the number, close the game."),
                  "the host saying what it waits for")
        bob = joiner(options, displays)
        games.append(bob)
        seated(alice, bob, "Bob")
        play.wait(games, lambda: status(alice, "Open for 4 players, 2 more to join. To change "
                                               "the number, close the game.")
                  and status(bob, "Alice opened this game for 4 players: waiting for 2 more "
                                  "to join."), "both saying that two more are to come")
        shot(options, alice, "lobby-waiting-host.png")
        shot(options, bob, "lobby-waiting-joined.png")
        play.click_control(alice, games, "NetworkDialog", "server_close")
        play.wait(games, lambda: said(bob, "Alice closed the game."),
                  "the joined player told that the host closed the game")
        play.wait(games, lambda: status(alice, "Set Players (2-4) and the seats, then Open "
                                               "game: they stay fixed while it is open.")
                  and alice.control("NetworkDialog", "NumberPlayerMP"),
                  "the host's set-up open again")
        shot(options, alice, "lobby-setup-host.png")
        shot(options, bob, "lobby-closed-joined.png")

    def scenario_silentpeer(options, displays):
        """Peers that never introduce themselves hold no seat: one with another version is
        let go at once, one that keeps sending unknown messages once its few seconds are
        up; then a real player takes the seat."""
        alice = host(options, displays)
        play.wait([alice], lambda: alice.state == 8, "the open game")
        other = RawPeer(options.port)
        first = other.next_frame()
        if first is None or first[0] != 0:
            raise play.Failure(f"the first peer got no seat number: {first}")
        other.send(frame(0, hello("Mallory", "Version HL2")))
        why = other.reason(timeout=3)
        if why != REASON_BROKEN:
            raise play.Failure(f"a hello of another version was not refused at once: {why}")
        other.close()

        chatty = RawPeer(options.port)
        first = chatty.next_frame()
        if first is None or first[0] != 0:
            raise play.Failure(f"the second peer got no seat number: {first}")
        seated_at = time.monotonic()
        why = None
        sequence = 0
        while why is None and time.monotonic() - seated_at < 30:
            chatty.send(frame(sequence, unknown_message()))
            sequence += 1
            alice.pump(0.02)
            why = chatty.reason(timeout=1)
        held = time.monotonic() - seated_at
        if why != REASON_BROKEN:
            raise play.Failure(f"a peer that never said hello kept its seat for {held:.0f} s")
        chatty.close()
        bob = joiner(options, displays)
        seated(alice, bob, "Bob")
        print(f"a peer without hello was let go after {held:.1f} s")

    return {"sameports": scenario_sameports, "joinfirst": scenario_joinfirst,
            "porttaken": scenario_porttaken, "cannotconnect": scenario_cannotconnect,
            "lost": scenario_lost, "lobbywords": scenario_lobbywords,
            "silentpeer": scenario_silentpeer}

#!/usr/bin/env python3
"""The game's sound on a real sound server, as a desktop plays it: a PulseAudio server of
our own with a null sink (what SDL also reaches through PipeWire's Pulse server), the game
started on an X server of its own, its stream looked up by name in the server's list, and
the main menu's music recorded from the sink's monitor and measured.

usage: SoundServer.py --work DIR [--game-folder GAME_FOLDER] [--runtime DIR
                      --runtime-seen-as PATH] [--seconds S] -- COMMAND...
COMMAND starts the game (with -nointro -timing, so that it says when the menu is up).
With --game-folder it runs in a fresh folder of WORK that links that folder's data;
otherwise COMMAND brings its own folders (an installed game in a clean root).
--runtime puts the server's socket there, and the game reaches it as --runtime-seen-as
(the same folder seen from inside a changed root).
Prints one line with the stream's names and the loudness.
"""

import argparse
import array
import math
import os
import shutil
import subprocess
import sys
import time

TIMEOUT = 60
STREAM_NAME = "Hexalume music and effects"
APPLICATION_NAME = "Hexalume"
# The menu music at its default volume measures about 1000 (RMS of 16-bit samples);
# silence and a stream of zeros measure 0.
QUIET_LIMIT = 100
BYTES_PER_SECOND = 44100 * 2 * 2  # 16-bit stereo


class Failure(Exception):
    pass


def start_display():
    read_end, write_end = os.pipe()
    process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                "1024x768x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                               stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        return process, ":" + pipe.readline().strip()


def wait_for(what, test, seconds=TIMEOUT):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = test()
        if result:
            return result
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


def sink_inputs(env):
    """The server's playback streams: a dict of properties each."""
    listing = subprocess.run(["pactl", "list", "sink-inputs"], env=env, capture_output=True,
                             text=True, timeout=TIMEOUT).stdout
    streams = []
    for line in listing.splitlines():
        if line.startswith("Sink Input #"):
            streams.append({})
        elif " = " in line and streams:
            key, value = line.strip().split(" = ", 1)
            streams[-1][key] = value.strip('"')
    return streams


def loudness(raw):
    samples = array.array("h")
    samples.frombytes(raw[:len(raw) // 2 * 2])
    if not samples:
        return 0.0
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("--game-folder")
    parser.add_argument("--runtime")
    parser.add_argument("--runtime-seen-as")
    parser.add_argument("--seconds", type=float, default=3.0)
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()
    work = os.path.abspath(options.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    runtime = os.path.abspath(options.runtime) if options.runtime else os.path.join(work, "run")
    os.makedirs(runtime, exist_ok=True)
    os.chmod(runtime, 0o755)
    socket = os.path.join(runtime, "native")
    seen = os.path.join(options.runtime_seen_as or runtime, "native")
    # The server and our own tools keep their files in the work folder.
    server_env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=work,
                      PULSE_SERVER="unix:" + socket)
    processes = []
    try:
        server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm", "-L",
             f"module-native-protocol-unix auth-anonymous=1 socket={socket}",
             "-L", "module-null-sink sink_name=capture"],
            env=server_env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "server.txt"), "w"))
        processes.append(server)
        wait_for("the sound server", lambda: os.path.exists(socket) and subprocess.run(
            ["pactl", "info"], env=server_env, capture_output=True).returncode == 0)
        display, display_name = start_display()
        processes.append(display)

        cwd = work
        game_env = dict(os.environ, DISPLAY=display_name, PULSE_SERVER="unix:" + seen,
                        NO_AT_BRIDGE="1", GDK_BACKEND="x11")
        game_env.pop("SDL_AUDIODRIVER", None)
        if options.game_folder:
            cwd = os.path.join(work, "game")
            os.makedirs(cwd)
            for folder in ("Images", "Sfx", "Music", "Data"):
                os.symlink(os.path.join(os.path.abspath(options.game_folder), folder),
                           os.path.join(cwd, folder))
            game_env["HOME"] = work
        output = open(os.path.join(work, "game.txt"), "w+")
        game = subprocess.Popen(options.command, cwd=cwd, env=game_env, stdout=output,
                                stderr=subprocess.STDOUT, text=True)
        processes.append(game)

        def menu_up():
            if game.poll() is not None:
                output.seek(0)
                raise Failure(f"the game ended ({game.returncode}):\n{output.read()[-2000:]}")
            output.seek(0)
            return "main menu after" in output.read()

        wait_for("the main menu", menu_up)

        def stream():
            for properties in sink_inputs(server_env):
                if properties.get("application.name") == APPLICATION_NAME:
                    return properties
            return None

        properties = wait_for("the game's stream", stream, 15)
        if properties.get("media.name") != STREAM_NAME:
            raise Failure(f"the stream is called {properties.get('media.name')!r}")
        # Straight into a file: a pipe read only at the end would hold a fraction of a
        # second and drop the rest.
        recording = os.path.join(work, "menu-music.raw")
        with open(recording, "wb") as sink:
            recorder = subprocess.Popen(["parec", "-d", "capture.monitor", "--raw",
                                         "--format=s16le", "--rate=44100", "--channels=2",
                                         "--latency-msec=50"],
                                        env=server_env, stdout=sink)
            processes.append(recorder)
            wanted = int(options.seconds * BYTES_PER_SECOND)
            wait_for("the recording", lambda: os.path.getsize(recording) >= wanted)
            recorder.terminate()
            recorder.wait(timeout=TIMEOUT)
        with open(recording, "rb") as recorded:
            raw = recorded.read()
        rms = loudness(raw)
        seconds = len(raw) / BYTES_PER_SECOND
        decibels = 20 * math.log10(rms / 32768) if rms > 0 else float("-inf")
        print(f"sound: stream \"{properties.get('media.name')}\" of "
              f"\"{properties.get('application.name')}\"; menu music recorded {seconds:.1f} s, "
              f"rms {rms:.0f} ({decibels:.1f} dBFS)")
        if rms < QUIET_LIMIT:
            raise Failure(f"the menu music is silent on the server (rms {rms:.0f})")
        game.terminate()
        game.wait(timeout=TIMEOUT)
    except (Failure, OSError, subprocess.SubprocessError) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.kill()
                process.wait()
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

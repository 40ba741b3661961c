#!/usr/bin/env python3
"""The game as an installed program: started outside a game folder, it reads its data
from the data folder (HEXALUME_DATA_DIR stands in for the installed one) and keeps the
player's files in the player's own folder, $XDG_DATA_HOME/hexalume or
~/.local/share/hexalume. Each copy runs on an X server of its own.

usage: UserFolders.py SCENARIO --game PATH --data GAME_FOLDER --work DIR [--keep]
                      [--desktop-entry FILE]
(--keep leaves the work folder with the screen shots of the notices)
Scenarios:
  desktop_entry  the window's class is the desktop entry's StartupWMClass (--desktop-entry),
               and the window shows the game's icon
  installed    the first start makes the player's folder; nothing else is written
  second_copy  a second copy on the same player's folder is told so and ends; the
               first plays on
  unwritable   a player's folder that cannot be made (read-only home, a file in the
               way, no home at all) is told in the game's own dialog, and the game ends
"""

import argparse
import os
import shutil
import stat
import subprocess
import sys
import time

import NetPlay

TIMEOUT = 60
# The "ok" of a start-up notice (a 420 x 240 picture centred on 1024 x 768, ok at 130, 176).
NOTICE_OK = (302 + 130 + 80, 264 + 176 + 25)
NOTICE_SIZE = (420, 240)


class Failure(Exception):
    pass


class Display(NetPlay.Display):
    def tool(self, *args, check=True):
        return subprocess.run(list(args), env=dict(os.environ, DISPLAY=self.name),
                              capture_output=True, text=True, timeout=TIMEOUT, check=check)

    def wait_for_window(self):
        self.tool("xdotool", "search", "--sync", "--name", "^Hexalume$")


class Copy:
    """One start of the game in `start` (a folder without Images/)."""

    def __init__(self, options, display, start, home, args, user=None, xdg=None):
        env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy", NO_AT_BRIDGE="1",
                   GDK_BACKEND="x11", HOME=home or "", HEXALUME_DATA_DIR=options.data)
        env.pop("XDG_DATA_HOME", None)
        if home is None:
            env.pop("HOME")
        if xdg:
            env["XDG_DATA_HOME"] = xdg
        extra = {}
        if user is not None:
            extra = dict(user=user, group=user, extra_groups=[])
        self.process = subprocess.Popen([options.game] + args, cwd=start, env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, **extra)

    def finish(self):
        out, err = self.process.communicate(timeout=TIMEOUT)
        return self.process.returncode, out, err


def files_below(folder):
    found = set()
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


def expect(condition, message):
    if not condition:
        raise Failure(message)


def notice_shown(display, work, name):
    """The notice's picture is on screen: a shot of it, and its middle is not black."""
    shot = os.path.join(work, name + ".png")
    display.tool("import", "-window", "root", shot)
    box = "%dx%d+%d+%d" % (NOTICE_SIZE[0] - 40, 60, 302 + 20, 264 + 60)
    mean = display.tool("convert", shot, "-crop", box, "-colorspace", "Gray", "-format",
                        "%[fx:mean]", "info:").stdout
    expect(float(mean) > 0.05, f"no notice on screen (mean {mean}), see {shot}")


def scenario_installed(options, work, displays):
    start = os.path.join(work, "start")
    home = os.path.join(work, "home")
    os.makedirs(start)
    os.makedirs(home)
    display = Display()
    displays.append(display)
    status, out, err = Copy(options, display, start, home,
                            ["-nointro", "-timing", "-autoquit", "300"]).finish()
    expect(status == 0, f"status {status}\n{err}")
    expect("main menu after" in out, f"no main menu:\n{out}\n{err}")
    expect(not os.listdir(start), f"the starting folder was written: {os.listdir(start)}")
    root = os.path.join(home, ".local", "share", "hexalume")
    expect(files_below(home) - {".local", ".local/share", ".local/share/hexalume"} ==
           {".local/share/hexalume/" + name for name in files_below(root)},
           f"written outside the player's folder: {sorted(files_below(home))}")
    for folder in ("Saves", "Undo", "Highscores", "Player"):
        expect(os.path.isdir(os.path.join(root, folder)), f"{folder}/ is missing")
    expect(os.path.getsize(os.path.join(root, "Settings.hls")) == 41, "no settings written")
    expect(os.listdir(os.path.join(root, "Undo")) == [], "undo snapshots left behind")
    with open(os.path.join(root, "logfile.txt")) as log:
        expect(log.read().startswith(options.game + " -nointro"), "the log is not this start's")
    expect(stat.S_IMODE(os.stat(root).st_mode) == 0o700, "the player's folder is open to others")
    # A desktop starts programs in the home folder, where "Images/" may be the player's
    # own pictures (the French desktop's name for them): that is no game folder.
    os.makedirs(os.path.join(home, "Images"))
    status, out, err = Copy(options, display, home, home,
                            ["-nointro", "-timing", "-autoquit", "300"]).finish()
    expect(status == 0 and "main menu after" in out, f"started in the home: {status}\n{err}")
    expect(sorted(os.listdir(home)) == [".local", "Images"],
           f"written into the home folder: {sorted(os.listdir(home))}")
    # XDG_DATA_HOME moves it; the second start finds the folder in place.
    xdg = os.path.join(work, "xdg")
    for attempt in range(2):
        status, out, err = Copy(options, display, start, home, ["-nointro", "-autoquit", "300"],
                                xdg=xdg).finish()
        expect(status == 0, f"start {attempt + 1} with XDG_DATA_HOME: status {status}\n{err}")
        expect(os.path.getsize(os.path.join(xdg, "hexalume", "Settings.hls")) == 41,
               "no settings in $XDG_DATA_HOME/hexalume")


def scenario_second_copy(options, work, displays):
    start = os.path.join(work, "start")
    home = os.path.join(work, "home")
    os.makedirs(start)
    os.makedirs(home)
    first_display, second_display = Display(), Display()
    displays += [first_display, second_display]
    first = Copy(options, first_display, start, home, ["-nointro", "-autoquit", "15000"])
    first_display.wait_for_window()
    root = os.path.join(home, ".local", "share", "hexalume")
    with open(os.path.join(root, "logfile.txt"), "rb") as log:
        first_log = log.read()
    second = Copy(options, second_display, start, home, ["-nointro", "-name", "Second"])
    second_display.wait_for_window()
    notice_shown(second_display, work, "already-running")
    second_display.tool("xdotool", "mousemove", str(NOTICE_OK[0]), str(NOTICE_OK[1]))
    time.sleep(0.3)
    second_display.tool("xdotool", "click", "1")
    status, _, err = second.finish()
    expect(status != 0, "the second copy ended as if it had played")
    expect("another copy of the game is running there" in err and root in err,
           f"the second copy did not say why:\n{err}")
    with open(os.path.join(root, "logfile.txt"), "rb") as log:
        expect(log.read() == first_log, "the second copy wrote the log")
    with open(os.path.join(root, "hexalume.lock")) as lock:
        expect(lock.read() == f"{first.process.pid}\n", "the second copy wrote the lock file")
    expect(first.process.poll() is None, "the first copy ended with the second")
    first.process.terminate()
    status, _, err = first.finish()
    expect(status == 0 or status == -15, f"the first copy: status {status}\n{err}")
    expect(os.path.getsize(os.path.join(root, "Settings.hls")) == 41,
           "the first copy wrote no settings")


def scenario_unwritable(options, work, displays):
    display = Display()
    displays.append(display)
    # Folder permissions bind an ordinary user only: as root the copy runs as "nobody".
    user = 65534 if os.geteuid() == 0 else None
    os.chmod(work, 0o755)
    cases = []
    read_only = os.path.join(work, "read-only")
    os.makedirs(read_only)
    os.chmod(read_only, 0o555)
    cases.append(("read_only_home", read_only, os.path.join(read_only, ".local"),
                  "Permission denied"))
    blocked = os.path.join(work, "blocked")
    os.makedirs(blocked)
    with open(os.path.join(blocked, ".local"), "w") as in_the_way:
        in_the_way.write("x")
    cases.append(("file_in_the_way", blocked, os.path.join(blocked, ".local"), "in the way"))
    start = os.path.join(work, "start")
    os.makedirs(start)
    if user is not None:
        # No HOME, and a user the password database does not know.
        cases.append(("no_home", None, "no home folder", "HOME is not set"))
    for name, home, folder, reason in cases:
        before = files_below(work)
        copy = Copy(options, display, start, home, ["-nointro", "-autoquit", "300"],
                    user=12345 if home is None else user)
        display.wait_for_window()
        notice_shown(display, work, name)
        display.tool("xdotool", "mousemove", str(NOTICE_OK[0]), str(NOTICE_OK[1]))
        time.sleep(0.3)
        display.tool("xdotool", "click", "1")
        status, out, err = copy.finish()
        expect(status != 0, f"{name}: the game went on")
        expect(f"hexalume: {folder}: " in err and reason in err, f"{name}: not told why:\n{err}")
        expect("main menu" not in out, f"{name}: the menu opened")
        after = files_below(work) - {name + ".png"}
        expect(after == before, f"{name}: files were written: {sorted(after - before)}")


def scenario_desktop_entry(options, work, displays):
    """The desktop entry's window class is the one of the game's window, which shows the
    game's icon."""
    with open(options.desktop_entry) as entry:
        fields = dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line)
    start = os.path.join(work, "start")
    home = os.path.join(work, "home")
    os.makedirs(start)
    os.makedirs(home)
    display = Display()
    displays.append(display)
    copy = Copy(options, display, start, home, ["-nointro", "-autoquit", "8000"])
    # The toolkit's hidden leader window is found too (xdotool ignores case): the frame is
    # the one titled exactly "Hexalume".
    properties = ""
    for window in display.tool("xdotool", "search", "--sync", "--name", "^Hexalume$").stdout.split():
        shown = display.tool("xprop", "-id", window, "WM_NAME", "WM_CLASS", "_NET_WM_ICON").stdout
        if 'WM_NAME(STRING) = "Hexalume"' in shown or 'WM_NAME(UTF8_STRING) = "Hexalume"' in shown:
            properties = shown
    copy.process.terminate()
    expect(properties, "no window titled Hexalume")
    copy.finish()
    classes = properties.split("WM_CLASS(STRING) = ", 1)[1].splitlines()[0]
    expect(f'"{fields.get("StartupWMClass")}"' in classes.split(", ")[1:],
           f"StartupWMClass={fields.get('StartupWMClass')}, the window's class: {classes}")
    for size in (16, 32, 48, 64, 128):
        expect(f"Icon ({size} x {size})" in properties, f"the window has no {size} px icon")


SCENARIOS = {
    "desktop_entry": scenario_desktop_entry,
    "installed": scenario_installed,
    "second_copy": scenario_second_copy,
    "unwritable": scenario_unwritable,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--game", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--desktop-entry", default="")
    options = parser.parse_args()
    for name in ("game", "data", "work"):
        setattr(options, name, os.path.abspath(getattr(options, name)))
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    displays = []
    try:
        SCENARIOS[options.scenario](options, options.work, displays)
    except (Failure, OSError, subprocess.SubprocessError) as failure:
        print(f"FAILED {options.scenario}: {failure}", file=sys.stderr)
        return 1
    finally:
        for display in displays:
            display.close()
    if not options.keep:
        shutil.rmtree(options.work, ignore_errors=True)
    print(f"{options.scenario}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""How fast the program gets out of the waits that could hold it, on a pseudo-terminal of 80x25.

The location file is named through ORVELTAN_DAT. For a FIFO that no one opens and a FIFO whose
writer never writes, the first search is started and the time from Ctrl-C to the end is taken; for
a FIFO whose writer never stops, /dev/zero and /dev/tty, the time until the program answers on its
own (the byte limit, the read-error stop). Then a paste of 10,000 refused keys at the menu: the time from the paste's end
until a key typed after it is answered, and from a Ctrl-C typed after it to the end.
Standard library only; uses the session of measure-startup.py.

Usage: tools/measure-stuck.py [PROGRAM] [--runs N]
"""

import argparse
import importlib.util
import os
import pathlib
import select
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
_session_module = importlib.util.spec_from_file_location("measure_startup", HERE / "measure-startup.py")
startup = importlib.util.module_from_spec(_session_module)
_session_module.loader.exec_module(startup)

TERM = "xterm-256color"
PASTE = b"a" * 10000
SETTLE_SECONDS = 0.3  # the wait is entered: nothing more comes from the program meanwhile


def wait_end(session, deadline_seconds=startup.DEADLINE_SECONDS):
    """Reads everything until the program has ended; returns the time it ended and its status."""
    deadline = time.perf_counter() + deadline_seconds
    while session.process.poll() is None:
        if time.perf_counter() > deadline:
            session.process.kill()
            raise RuntimeError("the program did not end")
        session._read(0.005)
    return time.perf_counter(), session.process.returncode


def start_search(location):
    session = startup.Session(sys_program, TERM, {"ORVELTAN_DAT": location})
    session.read_until(startup.TITLE_DRAWN)
    session.send(b"\r")
    session.read_until(startup.MENU_DRAWN)
    mark = len(session.output)
    session.send(b"b")
    session.read_until(b"(F/K)?", mark)
    session.send(b"f")
    session.read_until(b"(P/N/A)?", mark)
    session.send(b"p")
    session.read_until(b"Prefix of location?", mark)
    session.send(b"Q1\r")
    return session


def interrupted(location, prepare=None):
    """Milliseconds from Ctrl-C, typed while the first search waits on `location`, to the end."""
    writer = prepare() if prepare else None
    try:
        session = start_search(location)
        time.sleep(SETTLE_SECONDS)
        session.read_until_quiet()
        sent = time.perf_counter()
        session.send(b"\x03")
        ended, status = wait_end(session)
        if status != 130:
            raise RuntimeError(f"ended with {status}, not 130")
        return (ended - sent) * 1000
    finally:
        if writer:
            writer.kill()
            writer.wait()


def answered(location, marker, prepare=None):
    """Milliseconds from the search text's Enter until `marker` is written."""
    writer = prepare() if prepare else None
    try:
        session = start_search(location)
        sent = time.perf_counter()
        return (session.read_until(marker, 0) - sent) * 1000, session
    finally:
        if writer:
            writer.kill()
            writer.wait()


def paste_at_menu(then):
    """Pastes 10,000 refused keys at the menu, then types `then` every 100 ms until the end.
    Returns milliseconds from the paste's last byte to the end, and the status."""
    session = startup.Session(sys_program, TERM)
    session.read_until(startup.TITLE_DRAWN)
    session.send(b"\r")
    session.read_until(startup.MENU_DRAWN)
    left = memoryview(PASTE)
    while left:
        readable, writable, _ = select.select([session.master], [session.master], [], 1)
        if readable:
            session._read(0)
        if writable:
            left = left[os.write(session.master, left[:4096]):]
    pasted = time.perf_counter()
    while session.process.poll() is None and time.perf_counter() - pasted < 60:
        session.send(then)
        typed = time.perf_counter()
        while session.process.poll() is None and time.perf_counter() - typed < 0.1:
            session._read(0.005)
    ended, status = wait_end(session)
    return (ended - pasted) * 1000, status


def describe(name, values):
    print(f"{name}: median {statistics.median(values):.1f} ms (min {min(values):.1f}, max {max(values):.1f}, "
          f"{len(values)} runs)")


def main():
    global sys_program
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=str(HERE.parent / "build" / "orveltan"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    sys_program = args.program

    with tempfile.TemporaryDirectory() as folder:
        fifo = os.path.join(folder, "ORVELTAN.DAT")
        os.mkfifo(fifo)
        silent = lambda: subprocess.Popen(["sh", "-c", 'exec sleep 600 >"$0"', fifo])
        endless = lambda: subprocess.Popen(["sh", "-c", "exec tr '\\0' x </dev/zero >\"$0\"", fifo],
                                           stderr=subprocess.DEVNULL)
        figures = {
            "Ctrl-C to the end, FIFO that no one opens": [interrupted(fifo) for _ in range(args.runs)],
            "Ctrl-C to the end, FIFO whose writer never writes": [interrupted(fifo, silent) for _ in range(args.runs)],
        }
        for name, location, marker, prepare in [
            ("FIFO whose writer never stops, search answered (the byte limit)", fifo, b"not found", endless),
            ("/dev/zero, Runtime error 100 written", "/dev/zero", b"Runtime error 100", None),
            ("/dev/tty, Runtime error 100 written", "/dev/tty", b"Runtime error 100", None),
        ]:
            times = []
            for _ in range(args.runs):
                ms, session = answered(location, marker, prepare)
                times.append(ms)
                session.process.kill()
                session.process.wait()
            figures[name] = times
    figures["10,000-key paste at the menu: paste's end to the answer of X"] = []
    figures["10,000-key paste at the menu: paste's end to the end after Ctrl-C"] = []
    for _ in range(args.runs):
        ms, status = paste_at_menu(b"x")
        assert status == 0, status
        figures["10,000-key paste at the menu: paste's end to the answer of X"].append(ms)
        ms, status = paste_at_menu(b"\x03")
        assert status == 130, status
        figures["10,000-key paste at the menu: paste's end to the end after Ctrl-C"].append(ms)

    print(f"program: {args.program}  TERM={TERM}  runs: {args.runs}")
    for name, values in figures.items():
        describe(name, values)
    return 0


if __name__ == "__main__":
    sys.exit(main())

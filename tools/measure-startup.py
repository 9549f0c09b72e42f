#!/usr/bin/env python3
"""Start-up figures of the program on a pseudo-terminal of 80x25.

Runs the program RUNS times and reports: milliseconds from start to the title screen drawn
(median), resident memory at the main menu, bytes written to the terminal from start to the menu,
and the delay from a lone Esc to its echo at the menu (median). Standard library only.

Usage: tools/measure-startup.py [PROGRAM] [--runs N] [--term TERM]
"""

import argparse
import fcntl
import os
import pathlib
import select
import statistics
import struct
import subprocess
import sys
import termios
import time

TITLE_DRAWN = b"Press a key to continue"
MENU_DRAWN = b"Your selection?"
ESC_ECHO = "\u2190".encode()  # the glyph of code page 437 byte 27, which the menu writes for Esc
QUIET_SECONDS = 0.15  # no output for this long: the terminal has everything
DEADLINE_SECONDS = 10


class Session:
    """The program on the slave side of a fresh pseudo-terminal; everything it writes is kept."""

    def __init__(self, program, term, extra_env=None):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = {k: v for k, v in os.environ.items() if k not in ("ESCDELAY", "LC_ALL", "LC_CTYPE")}
        env.update(TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8", **(extra_env or {}))
        self.output = bytearray()
        self.started = time.perf_counter()
        # The pseudo-terminal becomes the program's controlling terminal, so Ctrl-C raises SIGINT.
        self.process = subprocess.Popen(
            [program], stdin=slave, stdout=slave, stderr=slave, env=env, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0),
        )
        os.close(slave)

    def read_until(self, marker, start=0):
        """Reads until `marker` appears after byte `start`; returns the time it arrived."""
        deadline = time.perf_counter() + DEADLINE_SECONDS
        while self.output.find(marker, start) < 0:
            if not self._read(deadline - time.perf_counter()):
                raise RuntimeError(f"no {marker!r} from the program")
        return time.perf_counter()

    def read_until_quiet(self):
        while self._read(QUIET_SECONDS):
            pass

    def _read(self, timeout):
        if timeout <= 0:
            return False
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return False
        self.output += data
        return bool(data)

    def send(self, data):
        os.write(self.master, data)

    def resident_kib(self):
        for line in pathlib.Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
        return 0

    def finish(self):
        self.send(b"x")
        self.read_until_quiet()
        status = self.process.wait(timeout=DEADLINE_SECONDS)
        os.close(self.master)
        return status


def measure(program, term, esc_presses):
    session = Session(program, term)
    title_ms = (session.read_until(TITLE_DRAWN) - session.started) * 1000
    session.send(b"\r")
    session.read_until(MENU_DRAWN)
    session.read_until_quiet()
    menu_bytes = len(session.output)
    resident = session.resident_kib()
    esc_ms = []
    for _ in range(esc_presses):
        mark = len(session.output)
        sent = time.perf_counter()
        session.send(b"\x1b")
        esc_ms.append((session.read_until(ESC_ECHO, mark) - sent) * 1000)
        session.read_until_quiet()  # the beep and the erase
    status = session.finish()
    if status != 0:
        raise RuntimeError(f"the program ended with status {status}")
    return title_ms, resident, menu_bytes, esc_ms


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=str(root / "build" / "orveltan"))
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--term", default="xterm-256color")
    args = parser.parse_args()

    titles, residents, sizes, escs = [], [], [], []
    for run in range(args.runs):
        title_ms, resident, menu_bytes, esc_ms = measure(args.program, args.term, 1 if run < 10 else 0)
        titles.append(title_ms)
        residents.append(resident)
        sizes.append(menu_bytes)
        escs.extend(esc_ms)

    print(f"program: {args.program}  TERM={args.term}  runs: {args.runs}")
    print(f"start to title screen drawn: median {statistics.median(titles):.1f} ms "
          f"(min {min(titles):.1f}, max {max(titles):.1f})")
    print(f"resident memory at the menu: {max(residents) / 1024:.2f} MiB (largest of the runs)")
    print(f"bytes written from start to the menu: {max(sizes)} ({max(sizes) / 1024:.2f} KiB, largest)")
    print(f"lone Esc to its effect: median {statistics.median(escs):.1f} ms "
          f"(min {min(escs):.1f}, max {max(escs):.1f}, {len(escs)} presses)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Rotator figures of `orveltan rotate` against rotctld with Hamlib's simulated rotator (model 1).

Starts rotctld on 127.0.0.1 and a small relay in front of it that notes the time and text of
every command the program sends, then reports:

- the time from starting the program to the first command reaching rotctld, and to the command
  that sets the position (`P`), the median and the largest of RUNS runs of `rotate --no-wait`;
- the position error the simulated rotator leaves: after each of TURNS turns waited for, the
  azimuth rotctl reads back (`rotctl -m 2 -r HOST:PORT p`) against the azimuth the program sent.

Both daemons are ended by their process ids. Standard library only (rotctld and rotctl from
Debian's libhamlib-utils).

Usage: tools/measure-rotator.py [PROGRAM] [--runs N] [--turns N]
"""

import argparse
import pathlib
import random
import socket
import statistics
import subprocess
import sys
import threading
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Relay:
    """Listens on a port of its own and passes each connection on to rotctld, noting the time and
    the text of what the client sends."""

    def __init__(self, target_port):
        self.target_port = target_port
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen()
        self.port = self.listener.getsockname()[1]
        self.sent = []  # (time, bytes) of each chunk a client sent
        self.lock = threading.Lock()
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            client, _ = self.listener.accept()
            server = socket.create_connection(("127.0.0.1", self.target_port))
            threading.Thread(target=self.pipe, args=(client, server, True), daemon=True).start()
            threading.Thread(target=self.pipe, args=(server, client, False), daemon=True).start()

    def pipe(self, source, sink, note):
        try:
            while data := source.recv(4096):
                if note:
                    with self.lock:
                        self.sent.append((time.perf_counter(), data))
                sink.sendall(data)
        except OSError:
            pass
        finally:
            for s in (source, sink):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def take(self):
        with self.lock:
            sent, self.sent = self.sent, []
        return sent


def set_commands(sent):
    """The azimuths of the P commands in what was sent."""
    text = b"".join(data for _, data in sent).decode(errors="replace")
    azimuths = []
    for line in text.splitlines():
        words = line.split()
        if len(words) >= 2 and words[0] in ("P", "\\set_pos"):
            azimuths.append(float(words[1]))
    return azimuths


def latency(program, relay, runs):
    first, setting = [], []
    for k in range(runs):
        relay.take()
        started = time.perf_counter()
        subprocess.run([program, "rotate", "--device", f"127.0.0.1:{relay.port}", "--no-wait", str(k % 2)],
                       stdout=subprocess.DEVNULL, check=True)
        time.sleep(0.05)  # the relay's last chunk noted
        sent = relay.take()
        first.append(sent[0][0] - started)
        setting.append(next(t for t, data in sent if data.lstrip().startswith((b"P ", b"\\set_pos"))) - started)
        time.sleep(0.3)
    return first, setting


def position_errors(program, relay, daemon_port, turns):
    errors = []
    bearing = 0.0
    for _ in range(turns):
        bearing = (bearing + random.uniform(-20, 20)) % 360
        relay.take()
        subprocess.run([program, "rotate", "--device", f"127.0.0.1:{relay.port}", f"{bearing:.4f}"],
                       stdout=subprocess.DEVNULL, check=True)
        time.sleep(0.05)
        sent = set_commands(relay.take())
        read = subprocess.run(["rotctl", "-m", "2", "-r", f"127.0.0.1:{daemon_port}", "p"], capture_output=True,
                              text=True, check=True).stdout.split()
        errors.append(abs(float(read[0]) - sent[-1]))
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("program", nargs="?", default=str(root / "build" / "orveltan"))
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--turns", type=int, default=8)
    args = parser.parse_args()

    port = free_port()
    daemon = subprocess.Popen(["rotctld", "-m", "1", "-T", "127.0.0.1", "-t", str(port)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while subprocess.run(["rotctl", "-m", "2", "-r", f"127.0.0.1:{port}", "p"],
                             capture_output=True).returncode != 0:
            if time.monotonic() > deadline:
                sys.exit("rotctld did not start")
            time.sleep(0.05)
        relay = Relay(port)
        first, setting = latency(args.program, relay, args.runs)
        ms = lambda xs: f"median {statistics.median(xs) * 1000:.1f} ms, largest {max(xs) * 1000:.1f} ms"
        print(f"command to the first command at rotctld ({args.runs} runs): {ms(first)}")
        print(f"command to the position sent (P):        {ms(setting)}")
        errors = position_errors(args.program, relay, port, args.turns)
        print(f"position error left by the simulated rotator ({args.turns} turns): "
              f"largest {max(errors):.6f} degrees, mean {statistics.mean(errors):.6f}")
    finally:
        daemon.terminate()
        daemon.wait()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Measures the game in a real window under Xvfb: launch to the first non-black frame, peak
resident memory (VmHWM from /proc) and CPU share over 10 s in the menu and in each level.

Usage: bench/window_bench.py [--build DIR] [--against DIR] [--runs N] [--only launch|scenes]
                             [-- extra tezrin args]

Every figure is the median of N runs (default 5). With --against, the launch runs of the two builds
alternate, so that a busy machine slows both alike. Needs Xvfb (scripts/install-deps.sh installs it).
The screen is read straight from Xvfb's memory-mapped frame buffer (-fbdir), so the probe adds no
X client of its own and costs the game nothing.
"""
import argparse
import mmap
import os
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LEVELS = ["Desert", "City", "Forest", "Castle"]
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class Xvfb:
    def __init__(self):
        self.fbdir = tempfile.mkdtemp(prefix="tezrin-fb-")
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "640x400x24", "-fbdir", self.fbdir, "-br", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                raise SystemExit("window_bench: Xvfb did not start")
            number += chunk
        os.close(r)
        self.display = ":" + number.decode().strip()
        f = open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb")
        self.mm = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        f.close()
        fields = struct.unpack(">25I", self.mm[:100])
        header, lines, bpl, ncolors = fields[0], fields[5], fields[12], fields[19]
        self.start = header + ncolors * 12
        self.end = self.start + lines * bpl
        self.black = bytes(self.end - self.start)

    def lit(self):
        return self.mm[self.start:self.end] != self.black

    def close(self):
        self.mm.close()
        self.proc.terminate()
        self.proc.wait()
        for name in os.listdir(self.fbdir):
            os.unlink(os.path.join(self.fbdir, name))
        os.rmdir(self.fbdir)


def game(args, x, extra, data, build=None):
    env = dict(os.environ, DISPLAY=x.display)
    cmd = [os.path.join(build or args.build, "tezrin"), "--data-dir", data] + extra + args.extra
    return subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(p):
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        parts = f.read().rsplit(")", 1)[1].split()
    return (int(parts[11]) + int(parts[12])) / CLOCK_TICKS


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def launch(args, x, data, build=None):
    """Seconds from exec to the first frame that is not all black."""
    t0 = time.perf_counter()
    p = game(args, x, [], data, build)
    try:
        while not x.lit():
            if p.poll() is not None or time.perf_counter() - t0 > 20:
                return None
            time.sleep(0.0005)
        return time.perf_counter() - t0
    finally:
        stop(p)
        while x.lit():  # the next run starts on a black screen
            time.sleep(0.01)


def scene(args, x, data, level):
    """Peak RSS (MiB) over the run and CPU share of one core from 3 s to 13 s."""
    extra = [] if level is None else ["--start", level, "--input", os.path.join(HERE, f"walk-{level}.txt")]
    p = game(args, x, extra, data)
    peak = 0
    try:
        t0 = time.perf_counter()
        c0 = None
        while True:
            now = time.perf_counter() - t0
            if p.poll() is not None:
                return None, None
            peak = max(peak, peak_kib(p.pid))
            if c0 is None and now >= 3:
                c0, w0 = cpu_seconds(p.pid), time.perf_counter()
            if now >= 13:
                share = (cpu_seconds(p.pid) - c0) / (time.perf_counter() - w0)
                peak = max(peak, peak_kib(p.pid))
                return peak / 1024, share
            time.sleep(0.05)
    finally:
        stop(p)


def median(xs):
    xs = [v for v in xs if v is not None]
    return statistics.median(xs) if xs else float("nan")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--against", help="a second build to alternate the launch runs with")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--only", choices=["launch", "scenes"])
    ap.add_argument("extra", nargs="*")
    args = ap.parse_args()
    x = Xvfb()
    data = tempfile.mkdtemp(prefix="tezrin-data-")
    try:
        if args.only != "scenes":
            builds = [args.build] + ([args.against] if args.against else [])
            times = {b: [] for b in builds}
            for _ in range(max(args.runs, 5) * 2 - 1):
                for b in builds:
                    times[b].append(launch(args, x, data, b))
            for b in builds:
                t = [v for v in times[b] if v]
                label = f" ({b})" if args.against else ""
                print(f"launch to first frame{label}: {median(t):.3f} s (median of {len(t)}; "
                      f"min {min(t):.3f}, max {max(t):.3f})", flush=True)
        if args.only != "launch":
            print(f"{'scene':8} {'peak RSS MiB':>13} {'CPU % of a core':>16}", flush=True)
            for level in [None] + LEVELS:
                runs = [scene(args, x, data, level) for _ in range(args.runs)]
                rss = median([r[0] for r in runs])
                cpu = median([r[1] for r in runs])
                print(f"{level or 'menu':8} {rss:13.1f} {cpu * 100:16.1f}", flush=True)
    finally:
        x.close()
        subprocess.run(["rm", "-rf", data])


if __name__ == "__main__":
    sys.exit(main())

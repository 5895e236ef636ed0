#!/usr/bin/env python3
"""Measures the game in a real window under Xvfb: launch to the first non-black frame, peak
resident memory (VmHWM from /proc) and CPU share over 10 s in the menu and in each level.

Usage: bench/window_bench.py [--build DIR] [--against DIR] [--runs N] [--only launch|scenes]
                             [--scenes menu,Desert,...] [-- extra tezrin args]

Every figure is the median of N runs (default 5). With --against (the build before a change), every
run of the build is paired with one of the other, A B A B, so that a busy machine slows both alike,
and each figure is printed for both with their ratio. The machine's load average is printed before
and after. Needs Xvfb (scripts/install-deps.sh installs it).
The screen is read straight from Xvfb's memory-mapped frame buffer (-fbdir), so the probe adds no
X client of its own and costs the game nothing.
"""
import argparse
import json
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
with open(os.path.join(ROOT, "assets", "levels", "placement-tables.json"), encoding="utf-8") as _tables:
    LEVELS = list(json.load(_tables))  # in the order of play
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


def scene(args, x, data, level, build=None):
    """Peak RSS (MiB) over the run and CPU share of one core from 3 s to 13 s."""
    extra = [] if level is None else ["--start", level, "--input", os.path.join(HERE, f"walk-{level}.txt")]
    p = game(args, x, extra, data, build)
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


def load():
    one, five, _ = os.getloadavg()
    return f"load average {one:.2f} (1 min), {five:.2f} (5 min) on {os.cpu_count()} cores"


def ratio(new, old):
    return f"{new / old:.2f}x" if old and old == old and new == new else "-"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--against", help="the build before: its runs alternate with --build's, A B A B")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--only", choices=["launch", "scenes"])
    ap.add_argument("--scenes", default="menu," + ",".join(LEVELS), help="which scenes, comma-separated")
    ap.add_argument("extra", nargs="*")
    args = ap.parse_args()
    scenes = [None if s == "menu" else s for s in args.scenes.split(",")]
    for s in scenes:
        if s is not None and s not in LEVELS:
            raise SystemExit(f"window_bench: no scene {s} (menu, {', '.join(LEVELS)})")
    x = Xvfb()
    data = tempfile.mkdtemp(prefix="tezrin-data-")
    builds = ([args.against] if args.against else []) + [args.build]
    print(f"before: {load()}", flush=True)
    if args.against:
        print(f"A = {args.against}\nB = {args.build}", flush=True)
    try:
        if args.only != "scenes":
            times = {b: [] for b in builds}
            for _ in range(max(args.runs, 5) * 2 - 1):
                for b in builds:
                    times[b].append(launch(args, x, data, b))
            meds = {}
            for b in builds:
                t = [v for v in times[b] if v]
                meds[b] = median(t)
                label = (" A" if b == args.against else " B") if args.against else ""
                print(f"launch to first frame{label}: {meds[b]:.3f} s (median of {len(t)}; "
                      f"min {min(t):.3f}, max {max(t):.3f})", flush=True)
            if args.against:
                print(f"launch B / A: {ratio(meds[args.build], meds[args.against])}", flush=True)
        if args.only != "launch":
            if args.against:
                print(f"{'scene':8} {'RSS A':>8} {'RSS B':>8} {'B/A':>6} {'CPU % A':>8} {'CPU % B':>8} {'B/A':>6}",
                      flush=True)
            else:
                print(f"{'scene':8} {'peak RSS MiB':>13} {'CPU % of a core':>16}", flush=True)
            for level in scenes:
                runs = {b: [] for b in builds}
                for _ in range(args.runs):
                    for b in builds:
                        runs[b].append(scene(args, x, data, level, b))
                rss = {b: median([r[0] for r in runs[b]]) for b in builds}
                cpu = {b: median([r[1] for r in runs[b]]) * 100 for b in builds}
                name = level or "menu"
                if args.against:
                    a, b = args.against, args.build
                    print(f"{name:8} {rss[a]:8.1f} {rss[b]:8.1f} {ratio(rss[b], rss[a]):>6} "
                          f"{cpu[a]:8.1f} {cpu[b]:8.1f} {ratio(cpu[b], cpu[a]):>6}", flush=True)
                else:
                    print(f"{name:8} {rss[args.build]:13.1f} {cpu[args.build]:16.1f}", flush=True)
    finally:
        x.close()
        subprocess.run(["rm", "-rf", data])
        print(f"after: {load()}", flush=True)


if __name__ == "__main__":
    sys.exit(main())

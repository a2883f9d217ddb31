#!/usr/bin/env python3
"""Watches a process's CPU time (utime + stime, all its threads) for
bench/window-bench.

  window_probe.py idle PID [--quiet S] [--timeout S]
      returns once the CPU time has not grown for S seconds
  window_probe.py measure PID [--quiet S] [--timeout S] [--start-timeout S]
                  [--reset-peak] -- COMMAND...
      runs COMMAND (a key press), waits until the CPU time has not grown for
      S seconds and prints one line:
        seconds=... cpu=... peak_kb=... peak_from=VmHWM|polled grew=0|1
        xdotool=... first_growth=... longest_pause=... resumed=N
      seconds runs from COMMAND's end to the last poll that saw the CPU
      time grow, so the quiet wait is not in it; xdotool is how long
      COMMAND took, first_growth when the CPU time first grew, and resumed
      how often work went on after a quiet time.

Exit status: 0 done, 3 timed out, 4 the process ended, 5 COMMAND failed.
"""
import argparse
import os
import subprocess
import sys
import time

POLL = 0.01
TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024
# After the quiet time the watch goes on this long: work resumed after a
# pause (a long disk wait) is still the same step, a stray tick of an idle
# window is not.
CONFIRM = 1.5
RESUMED_TICKS = 5


class Gone(Exception):
    pass


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        raise Gone()


def cpu_ticks(pid):
    stat = read("/proc/%d/stat" % pid)
    # The command name may hold spaces and parentheses; fields follow the last ")".
    fields = stat[stat.rindex(")") + 2:].split()
    if fields[0] == "Z":
        raise Gone()
    return int(fields[11]) + int(fields[12])


def resident_kb(pid):
    return int(read("/proc/%d/statm" % pid).split()[1]) * PAGE_KB


def peak_kb(pid):
    for line in read("/proc/%d/status" % pid).splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def reset_peak(pid):
    # Linux's "5" resets VmHWM, so the peak is this step's, not startup's.
    try:
        with open("/proc/%d/clear_refs" % pid, "w") as f:
            f.write("5")
        return True
    except OSError:
        return False


def watch(pid, quiet, timeout, start_timeout=None, command=None):
    before = cpu_ticks(pid)
    spawned = time.monotonic()
    if command:
        subprocess.run(command, check=True, timeout=10)
    # xdotool sends the key just before it exits; its start-up (tens of
    # milliseconds, more on a busy machine) is not the program's time.
    start = time.monotonic()
    value, last_change, first_change = before, None, None
    peak = resident_kb(pid)
    longest_pause, resumed, settled_at = 0.0, 0, None
    while True:
        time.sleep(POLL)
        now = time.monotonic()
        seen = cpu_ticks(pid)
        peak = max(peak, resident_kb(pid))
        if now - start >= timeout:
            raise TimeoutError()
        if seen != value and (settled_at is None or seen - settled_at >= RESUMED_TICKS):
            if settled_at is not None:
                resumed += 1
                settled_at = None
            if last_change is not None:
                longest_pause = max(longest_pause, now - last_change)
            else:
                first_change = now
            value, last_change = seen, now
            continue
        if last_change is None:
            limit = quiet if start_timeout is None else start_timeout
            if now - start >= limit:
                return dict(seconds=0.0, cpu=0.0, peak=peak, grew=False, key=start - spawned, first=0.0,
                            longest_pause=0.0, resumed=0)
            continue
        if settled_at is None and now - last_change >= quiet:
            if command is None:
                break
            settled_at = value
        if settled_at is not None and now - last_change >= quiet + CONFIRM:
            break
    return dict(seconds=last_change - start, cpu=(value - before) / TICKS, peak=peak, grew=True,
                key=start - spawned, first=first_change - start, longest_pause=longest_pause, resumed=resumed)


def main():
    parser = argparse.ArgumentParser(description="CPU-time watcher for bench/window-bench")
    parser.add_argument("mode", choices=["idle", "measure"])
    parser.add_argument("pid", type=int)
    parser.add_argument("--quiet", type=float, default=0.3)
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--start-timeout", type=float, default=5)
    parser.add_argument("--reset-peak", action="store_true")
    argv = sys.argv[1:]
    command = argv[argv.index("--") + 1:] if "--" in argv else []
    args = parser.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    try:
        if args.mode == "idle":
            watch(args.pid, args.quiet, args.timeout)
            return 0
        if not command:
            parser.error("measure needs -- COMMAND")
        from_hwm = args.reset_peak and reset_peak(args.pid)
        found = watch(args.pid, args.quiet, args.timeout, args.start_timeout, command)
        peak = max(found["peak"], peak_kb(args.pid)) if from_hwm else found["peak"]
        print("seconds=%.3f cpu=%.2f peak_kb=%d peak_from=%s grew=%d xdotool=%.3f first_growth=%.3f"
              " longest_pause=%.2f resumed=%d"
              % (found["seconds"], found["cpu"], peak, "VmHWM" if from_hwm else "polled", found["grew"],
                 found["key"], found["first"], found["longest_pause"], found["resumed"]))
        return 0
    except TimeoutError:
        print("window_probe: still busy after %g s" % args.timeout, file=sys.stderr)
        return 3
    except Gone:
        print("window_probe: process %d ended" % args.pid, file=sys.stderr)
        return 4
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as failed:
        print("window_probe: %s" % failed, file=sys.stderr)
        return 5


if __name__ == "__main__":
    sys.exit(main())

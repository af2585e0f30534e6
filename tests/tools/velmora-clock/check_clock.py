#!/usr/bin/env python3
"""Runs velmora-clock and checks its one JSON line against limits."""
import argparse
import json
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--ppm", required=True)
    parser.add_argument("--no-steering", action="store_true")
    parser.add_argument("--max-p99", type=float)
    parser.add_argument("--max-drift", type=float)
    parser.add_argument("--min-drift", type=float)
    args = parser.parse_args()

    command = [args.program, "--ppm", args.ppm] + (["--no-steering"] if args.no_steering else [])
    run = subprocess.run(command, capture_output=True, text=True, check=True)
    lines = run.stdout.strip().splitlines()
    if len(lines) != 1:
        sys.exit(f"expected one JSON line, got: {run.stdout!r}")
    result = json.loads(lines[0])
    print(lines[0])
    for key in ("meanErrorMs", "p99ErrorMs", "maxErrorMs", "driftAtEndMs", "measuredFrames"):
        if key not in result:
            sys.exit(f"missing {key}")
    if result["measuredFrames"] < 10000:
        sys.exit("too few frames heard music")
    if args.max_p99 is not None and result["p99ErrorMs"] >= args.max_p99:
        sys.exit(f"p99 {result['p99ErrorMs']} ms is not under {args.max_p99} ms")
    if args.max_drift is not None and abs(result["driftAtEndMs"]) >= args.max_drift:
        sys.exit(f"drift {result['driftAtEndMs']} ms is not under {args.max_drift} ms")
    if args.min_drift is not None and abs(result["driftAtEndMs"]) < args.min_drift:
        sys.exit(f"drift {result['driftAtEndMs']} ms is under {args.min_drift} ms")


if __name__ == "__main__":
    main()

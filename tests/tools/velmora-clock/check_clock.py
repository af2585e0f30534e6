#!/usr/bin/env python3
"""Runs velmora-clock and checks each of its JSON lines against limits.

Options it does not know (--ppm, --case, --no-steering ...) are passed on to the program."""
import argparse
import json
import subprocess
import sys


def check(result, args):
    """The first limit a line breaks, or None."""
    name = result.get("case", "?")
    for key in ("meanErrorMs", "meanSignedErrorMs", "p99ErrorMs", "maxErrorMs", "driftAtEndMs",
                "measuredFrames", "seconds", "startErrorsMs", "maxStartErrorMs"):
        if key not in result:
            return f"{name}: missing {key}"
    if result["measuredFrames"] < 0.9 * 60 * result["seconds"]:
        return f"{name}: too few frames heard music"
    if len(result["startErrorsMs"]) != result["pauses"] + 1:
        return f"{name}: {len(result['startErrorsMs'])} start figures for {result['pauses']} pauses"
    limits = (("p99ErrorMs", args.max_p99, "p99"), ("maxErrorMs", args.max_error, "largest error"),
              ("maxStartErrorMs", args.max_start_error, "largest error after a start"))
    for key, limit, what in limits:
        if limit is not None and result[key] >= limit:
            return f"{name}: {what} {result[key]} ms is not under {limit} ms"
    drift = abs(result["driftAtEndMs"])
    if args.max_drift is not None and drift >= args.max_drift:
        return f"{name}: drift {result['driftAtEndMs']} ms is not under {args.max_drift} ms"
    if args.min_drift is not None and drift < args.min_drift:
        return f"{name}: drift {result['driftAtEndMs']} ms is under {args.min_drift} ms"
    if args.bias is not None and abs(result["meanSignedErrorMs"] - args.bias) > args.bias_within:
        return (f"{name}: mean signed error {result['meanSignedErrorMs']} ms is not within "
                f"{args.bias_within} ms of {args.bias} ms")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--lines", type=int, default=1, help="JSON lines expected")
    parser.add_argument("--max-p99", type=float)
    parser.add_argument("--max-error", type=float)
    parser.add_argument("--max-start-error", type=float)
    parser.add_argument("--max-drift", type=float)
    parser.add_argument("--min-drift", type=float)
    parser.add_argument("--bias", type=float, help="expected mean signed error, ms")
    parser.add_argument("--bias-within", type=float, default=0.5)
    args, passed = parser.parse_known_args()

    run = subprocess.run([args.program] + passed, capture_output=True, text=True, check=True)
    lines = run.stdout.strip().splitlines()
    print(run.stdout, end="")
    if len(lines) != args.lines:
        sys.exit(f"expected {args.lines} JSON line(s), got {len(lines)}")
    failures = [f for f in (check(json.loads(line), args) for line in lines) if f]
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()

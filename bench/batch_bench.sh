#!/usr/bin/env bash
# relan-cli batch on a thousand generated fleets of about 300 failures each (model 3 with
# its intervals, no bootstrap), on one thread and on two: the wall time of each and the
# scaling. Usage: bench/batch_bench.sh BUILD_DIR [FLEETS]
set -euo pipefail
build=${1:?build folder}
count=${2:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/fleets"
# Fleets of 300 products, shape 1.5, scale 2000 h, 1.4 failures per product: about 300
# recorded failures each (warranty 2500 ± 550 h), each from its own seed.
for i in $(seq 1 "$count"); do
    "$build/bench/make-fleet" --model 300 1.5 2000 1.4 "$i" "$work/fleets/fleet-$(printf %04d "$i").txt"
done
declare -A took
for jobs in 1 2; do
    start=$(date +%s.%N)
    "$build/src/cli/relan-cli" batch "$work/fleets" --jobs "$jobs" --csv "$work/jobs$jobs.csv" 2>/dev/null || {
        echo "batch --jobs $jobs failed" >&2
        exit 1
    }
    took[$jobs]=$(echo "$(date +%s.%N) - $start" | bc)
    printf 'jobs %d: %.1f s\n' "$jobs" "${took[$jobs]}"
done
cmp -s "$work/jobs1.csv" "$work/jobs2.csv" && echo "the two summaries are byte-identical" || {
    echo "the summaries differ" >&2
    exit 1
}
printf 'scaling: %.2f\n' "$(echo "${took[1]} / ${took[2]}" | bc -l)"
awk -F, 'NR > 1 { n++; f += $8 } END { printf "fleets: %d, failures a fleet: %.0f\n", n, f / n }' "$work/jobs1.csv"

#!/usr/bin/env bash
# Orvik_Virelo against libjpeg's own decoder, as a user meets them: whole processes, side by
# side. For each picture `Orvik_Virelo -f PICTURE` and `djpeg -outfile /dev/null PICTURE` run in
# turn (A B A B ...), and the median of the pairwise time ratios is printed; then `Orvik_Virelo
# -l` over a list of all the pictures against a loop of djpeg over the same pictures. Pairing
# keeps the ratios meaningful on a machine whose speed drifts; read the medians.
#
# Usage: bench/console_vs_djpeg.sh [--build DIR] [--runs N] [--no-passes] [PICTURE.jpg ...]
#   --build DIR   the build folder (default: build) holding Orvik_Virelo, make_photo and
#                 measure_bench
#   --runs N      pairs of runs for each comparison (default 11)
#   --no-passes   skip the in-process figures of each measurement pass (measure_bench)
#   PICTURE.jpg   JPEG photos to compare on; without any, camera-like photos of 1, 12 and 48
#                 megapixels (and of 2, 4 and 8 for the list) are made once in
#                 ${TMPDIR:-/tmp}/orvik_console_bench.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
runs=11
passes=1
pictures=()
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --no-passes) passes=0; shift ;;
    -h | --help) sed -n '2,18p' "$0"; exit 0 ;;
    *) pictures+=("$1"); shift ;;
    esac
done

analyser=$build/Orvik_Virelo
for tool in "$analyser" "$build/tests/support/make_photo"; do
    [ -x "$tool" ] || { echo "console_vs_djpeg: $tool is missing; build with scripts/build.sh first" >&2; exit 1; }
done
command -v djpeg >/dev/null || { echo "console_vs_djpeg: djpeg is missing (libjpeg-turbo-progs)" >&2; exit 1; }

if [ ${#pictures[@]} -eq 0 ]; then
    folder=${TMPDIR:-/tmp}/orvik_console_bench
    mkdir -p "$folder"
    # name width height seed: 4:3 camera sizes
    for spec in "1mp 1152 864 3" "2mp 1632 1224 11" "4mp 2304 1728 4" "8mp 3264 2448 8" \
        "12mp 4000 3000 5" "48mp 8000 6000 7"; do
        read -r name width height seed <<<"$spec"
        file=$folder/photo_$name.jpg
        [ -s "$file" ] || "$build/tests/support/make_photo" "$width" "$height" "$file" "$seed" 90
    done
    sizes=("$folder/photo_1mp.jpg" "$folder/photo_12mp.jpg" "$folder/photo_48mp.jpg")
    pictures=("$folder"/photo_*.jpg)
else
    sizes=("${pictures[@]}")
fi

# Seconds of wall time of one run of the command, its output thrown away.
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || { echo "console_vs_djpeg: '$*' failed" >&2; exit 1; }
    local end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Prints "median-A median-B median-of-A/B" over runs pairs, after one warm-up run of each.
compare() {
    local -n first=$1 second=$2
    seconds "${first[@]}" >/dev/null
    seconds "${second[@]}" >/dev/null
    local a b timesA=() timesB=() ratios=()
    for ((i = 0; i < runs; i++)); do
        a=$(seconds "${first[@]}")
        b=$(seconds "${second[@]}")
        timesA+=("$a")
        timesB+=("$b")
        ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }')")
    done
    echo "$(printf '%s\n' "${timesA[@]}" | median) $(printf '%s\n' "${timesB[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)"
}

megapixels() {
    "$analyser" -f "$1" | awk -F'\t' '{ split($2, w, "="); split($3, h, "="); printf "%.1f", w[2] * h[2] / 1e6 }'
}

echo "Orvik_Virelo (A) against djpeg -outfile /dev/null (B), whole processes, $runs pairs each; medians"
printf '%-40s %6s %10s %10s %8s\n' picture MP "A ms" "B ms" "A/B"
for picture in "${sizes[@]}"; do
    analyse=("$analyser" -f "$picture")
    decode=(djpeg -outfile /dev/null "$picture")
    read -r a b ratio <<<"$(compare analyse decode)"
    printf '%-40s %6s %10.1f %10.1f %8.2f\n' "$(basename "$picture")" "$(megapixels "$picture")" \
        "$(awk -v v="$a" 'BEGIN { print v * 1000 }')" "$(awk -v v="$b" 'BEGIN { print v * 1000 }')" "$ratio"
done

list=$(mktemp)
trap 'rm -f "$list"' EXIT
printf '%s\n' "${pictures[@]}" >"$list"
analyseList=("$analyser" -l "$list")
decodeLoop=(sh -c 'for f in "$@"; do djpeg -outfile /dev/null "$f" || exit 1; done' loop "${pictures[@]}")
read -r a b ratio <<<"$(compare analyseList decodeLoop)"
printf '%-40s %6s %10.1f %10.1f %8.2f\n' "-l list of ${#pictures[@]} photos" "" \
    "$(awk -v v="$a" 'BEGIN { print v * 1000 }')" "$(awk -v v="$b" 'BEGIN { print v * 1000 }')" "$ratio"

if [ "$passes" = 1 ] && [ -x "$build/measure_bench" ]; then
    echo
    echo "In-process figures of each pass on $(basename "${sizes[$((${#sizes[@]} > 1 ? 1 : 0))]}"):"
    ORVIK_BENCH_PHOTO=${sizes[$((${#sizes[@]} > 1 ? 1 : 0))]} "$build/measure_bench" \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '^Benchmark|_median'
fi

#!/usr/bin/env bash
# Sets up a fresh machine, builds everything, makes a few sample pictures and
# measures them with the console analyser.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
samples=build/samples
./build/tests/support/make_samples "$samples"
./build/Orvik_Virelo -l "$samples/list.txt"

#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd "${TEZRIN_BUILD_DIR:-build}"
# Headless runs draw only the frames they write out, so even the whole game's walkthrough plays in
# seconds; no single test should come near the timeout.
ctest --output-on-failure -j "$(nproc)" --timeout 300
# The same unit tests once more in one process, in a shuffled order: no test may depend on
# another's leftovers. The seed is printed so a failing order can be replayed with
# --gtest_random_seed. The walkthroughs run the program in processes of their own and share
# nothing; they have had their run above.
seed=${TEZRIN_SHUFFLE_SEED:-$(( $(date +%s) % 99991 + 1 ))}
echo "shuffled run, seed $seed"
./tezrin_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 --gtest_filter=-Walkthroughs/*

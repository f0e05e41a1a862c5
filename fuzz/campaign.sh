#!/usr/bin/env bash
# Builds the fuzz targets with clang, ASan and UBSan into build-fuzz/ and
# runs one of them for a while.
#   fuzz/campaign.sh TARGET [SECONDS] [libFuzzer options...]
# New inputs go to build-fuzz/corpus/TARGET/, crashes to build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/campaign.sh TARGET [SECONDS] [libFuzzer options...]}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DVM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build-fuzz --target "fuzz_$target"
mkdir -p "build-fuzz/corpus/$target" build-fuzz/crashes
export QT_QPA_PLATFORM=offscreen
# The targets write their files often; memory makes flushing them cheap.
[ -d /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
# New inputs go to the first directory; the seed directories that exist follow.
corpus=("build-fuzz/corpus/$target")
for d in "fuzz/seeds/$target" "build-fuzz/fuzz-seeds/$target"; do
  [ -d "$d" ] && corpus+=("$d")
done
exec "build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$PWD/build-fuzz/crashes/$target-" "$@" "${corpus[@]}"

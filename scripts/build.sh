#!/usr/bin/env bash
# Configures (once) and builds the tree into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"

# When source files were added or removed (a pull, a rebase), Qt's moc
# step of an existing build can miss new classes; start it afresh then.
list_hash=$( (git ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.qrc' 2>/dev/null || find . -name '*.h' -o -name '*.cpp') | sort | md5sum | cut -d' ' -f1)
if [ -f "$BUILD_DIR/build.ninja" ] && [ "$(cat "$BUILD_DIR/.source-list" 2>/dev/null)" != "$list_hash" ]; then
  find "$BUILD_DIR" -maxdepth 3 -type d -name '*_autogen' -prune -exec rm -rf {} +
  cmake -S . -B "$BUILD_DIR" >/dev/null
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
fi
echo "$list_hash" > "$BUILD_DIR/.source-list"
cmake --build "$BUILD_DIR" "$@"

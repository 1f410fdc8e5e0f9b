#!/bin/sh
# The layer check refuses a tree that breaks each rule, naming the libraries of each fault.
# Arguments: cmake, python, the project's source folder, a scratch build folder.
set -eu
cmake=$1 python=$2 source=$3 build=$4
rm -rf "$build"
"$cmake" -S "$source/Tests/Layers/BrokenTree" -B "$build" -DORVEX_SOURCE="$source" > "$build.configure.log"
if "$python" "$source/scripts/check-layers" "$build/LayerGraph.txt" > "$build/check.out"; then
    echo "the check passed a broken tree"
    exit 1
fi
for fault in \
    "link cycle: Lower -> Upper -> Lower" \
    "Lower links Upper, which the layer order puts above it" \
    "Textures links the back end GfxDeviceGLES" \
    "EngineBindings links the shell Classes" \
    "Mono links ShellInterface" \
    "folder Band is not one band: BandHigh -> Outside -> ... -> BandLow"
do
    grep -qF "$fault" "$build/check.out" || { echo "not reported: $fault"; cat "$build/check.out"; exit 1; }
done
echo "the check refused the broken tree for each rule"

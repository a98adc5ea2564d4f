#!/usr/bin/env bash
# Sets up what the build needs, builds the plug-in, the standalone program, vst3tool and the demo
# generator in release mode, installs the plug-in where Linux hosts look for it (~/.vst3) and the
# program with its desktop entry and icon under ~/.local, and renders a demo: a plucked-string
# phrase through the amplifier, switched on. No tests, no benchmarks.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" build

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT_BUILD_TESTS=OFF -DMT_BUILD_BENCH=OFF
cmake --build "$build" --target MarrowtoneThree marrowtone marrowtone_icon vst3tool pluckgen \
  --parallel "$(nproc)"
cmake --install "$build"

out="$root/out/demo"
mkdir -p "$out"
"$build/tools/pluckgen/pluckgen" "$out/plucked-phrase.wav"
"$build/tools/vst3tool/vst3tool" render MarrowtoneThree "$out/plucked-phrase.wav" "$out/plucked-phrase-amp.wav" \
  --param PowerOnOff="SWITCH ON" --param Gain=0.4 --param GainR=0.4 --param Tone=0.35 --param ToneR=0.35 \
  --param Volume=0.5 --param VolumeR=0.5

echo
echo "Installed: ${HOME}/.vst3/MarrowtoneThree.vst3"
echo "           ${HOME}/.local/bin/marrowtone (the plug-in as a JACK program, see README)"
echo "Demo:      $out/plucked-phrase.wav (dry) -> $out/plucked-phrase-amp.wav (through the amplifier)"

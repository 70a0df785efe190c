#!/bin/sh
# Seeds for czi_fuzz, lif_fuzz and xisf_fuzz: the engine tests' generated files, and a few path
# names for the CZI shortening. Usage: sh fuzz/make_microscopy_seeds.sh
set -e
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$here/../metaweft/tests/fixtures/microscopy/make_files.py" "$tmp"
for kind in czi lif xisf; do
  mkdir -p "$here/corpus/${kind}_fuzz"
  cp "$tmp/sample.$kind" "$here/corpus/${kind}_fuzz/sample.$kind"
done
printf '%s' FocusSetupFocusStrategySetupAutofocusSetupFocusHardwareAutofocusAutofocusMode \
  > "$here/corpus/czi_fuzz/name-autofocus"
printf '%s' HardwareSettingLightSourcesLightSourceSettingsLightSourceIntervalInfoIntervalTimeInterval \
  > "$here/corpus/czi_fuzz/name-lightsource"
printf '%s' DevicesDeviceDeviceApoTomeDepthInfoApoTomeDepthInfoElementBeamPathNodeBeamPathNodeSetups \
  > "$here/corpus/czi_fuzz/name-repeats"

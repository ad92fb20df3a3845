#!/usr/bin/env bash
# Builds the Debian package from a finished build tree and checks what it holds
# and what it depends on.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/varimo_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$out/contents"

for path in ./usr/bin/varimo ./usr/bin/varimo-batch \
            ./usr/share/applications/varimo.desktop \
            ./usr/share/mime/packages/varimo-fdn.xml \
            ./usr/share/icons/hicolor/scalable/apps/varimo.svg \
            ./usr/share/icons/hicolor/48x48/apps/varimo.png \
            ./usr/share/icons/hicolor/256x256/apps/varimo.png \
            ./usr/share/doc/varimo/copyright; do
  grep -qx "$path" "$out/contents" || { echo "missing in package: $path"; cat "$out/contents"; exit 1; }
done
# Nothing of the build or the tests goes into the package.
if grep -E 'test_|bench_|\.a$|/include/' "$out/contents"; then echo "unexpected files in package"; exit 1; fi

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6printsupport6 libqt6svg6 libqt6gui6 libqt6core6 libdxflib3 \
           qt6-qpa-plugins fonts-arphic-uming fonts-noto-cjk fonts-liberation \
           qt6-translations-l10n; do
  [[ "$depends" == *"$dep"* ]] || { echo "Depends lacks $dep: $depends"; exit 1; }
done
# Programs that look for libraries in the working directory or relative to it
# (an empty or relative entry of RUNPATH) would load one planted there.
mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
for program in "$build/src/app/varimo" "$build/src/cli/varimo-batch" \
               "$out/root/usr/bin/varimo" "$out/root/usr/bin/varimo-batch"; do
  paths=$(readelf -d "$program" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  IFS=: read -r -a entries <<<"$paths:"
  for entry in "${entries[@]}"; do
    [[ -z "$paths" || "$entry" == /* ]] ||
      { echo "$program: library search path \"$paths\" has an empty or relative entry"; exit 1; }
  done
done
# The licence in Debian's machine-readable copyright format.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/varimo/copyright >"$out/copyright"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$out/copyright" &&
  grep -qx 'License: GPL-3.0-or-later' "$out/copyright" ||
  { echo "copyright file is not the machine-readable GPL-3.0-or-later one"; cat "$out/copyright"; exit 1; }
echo "package $(basename "$deb"): ok"
echo "Depends: $depends"

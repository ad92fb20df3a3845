#!/usr/bin/env bash
# The desktop entry and the project file type are what desktops accept, and the
# file type's database entries name *.FDN, *.fdn and the first line.
set -euo pipefail
packaging=$1
sample=$2

desktop-file-validate "$packaging/varimo.desktop"
grep -qx 'Categories=Science;Engineering;' "$packaging/varimo.desktop"
grep -qx 'Exec=varimo %f' "$packaging/varimo.desktop"
grep -qx 'MimeType=application/x-varimo-fdn;' "$packaging/varimo.desktop"
grep -q '^Name\[zh_CN\]=' "$packaging/varimo.desktop"

xmllint --noout "$packaging/varimo-fdn.xml"

# The MIME compiler refuses definitions it cannot use; its output is what file
# managers read.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$packaging/varimo-fdn.xml" "$tmp/mime/packages/"
XDG_DATA_DIRS="$tmp" update-mime-database "$tmp/mime" 2>"$tmp/errors"
if [ -s "$tmp/errors" ]; then cat "$tmp/errors"; exit 1; fi
# Globs match regardless of case, so *.FDN and *.fdn both come out as *.fdn.
grep -q 'application/x-varimo-fdn:\*\.fdn$' "$tmp/mime/globs2"
grep -aq 'application/x-varimo-fdn' "$tmp/mime/magic"

# The magic bytes are the first bytes of a real project file.
magic=$(printf '\xb8\xd6\xbd\xee\xbb\xec\xc4\xfd\xcd\xc1Varimo' | od -An -tx1 | tr -d ' \n')
head=$(head -c 16 "$sample" | od -An -tx1 | tr -d ' \n')
[ "$head" = "$magic" ] || { echo "first bytes of $sample: $head, magic: $magic"; exit 1; }
echo "desktop entry and file type: ok"

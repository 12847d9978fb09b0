#!/bin/bash
# The installer's and the uninstaller's own texts (the script, its texts
# file and the portable copy's marker) use full-width katakana: no character
# of the half-width katakana block (U+FF61 to U+FF9F) may appear in them.
# Usage: installer_texts_test.sh INSTALLER_SOURCE_DIR
set -euo pipefail
folder="$1"
shopt -s nullglob
files=("$folder"/*.nsi "$folder"/*.nsh "$folder"/*.txt)
[ ${#files[@]} -ge 3 ] || { echo "FAIL: the installer's text files are missing in $folder"; exit 1; }
[ -f "$folder/strings_ja.nsh" ] || { echo "FAIL: $folder/strings_ja.nsh is missing"; exit 1; }
status=0
for file in "${files[@]}"; do
  if ! iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1; then
    echo "FAIL: $file is not UTF-8"
    status=1
    continue
  fi
  # grep -P reads the file as UTF-8 under a UTF-8 locale.
  if found="$(LC_ALL=C.UTF-8 grep -nP '[\x{FF61}-\x{FF9F}]' "$file")"; then
    echo "FAIL: half-width katakana in $file:"
    echo "$found"
    status=1
  fi
done
[ $status -eq 0 ] && echo "full-width katakana only: ${files[*]##*/}"
exit $status

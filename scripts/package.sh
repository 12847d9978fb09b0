#!/bin/bash
# Builds the release and packs it. Usage:
#   scripts/package.sh                      build both targets (Release, no
#                                           tests) and pack everything
#   scripts/package.sh --tree DIR --out DIR pack an already built tree only
#
# For each target: a per-user installer and a portable zip of the stripped
# program folder (with the portable marker "portable.txt"); once for both:
# the plug-in SDK archive. Everything lands in $ALMANOOK_RELEASE_ROOT/dist
# (default build-release/dist); the sizes are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE="$PWD"
VERSION="$(head -n1 VERSION | tr -d "[:space:]")"
# The program's own files that ship; the tool libraries the build lists join them.
SHIPPED=(Almanook.exe KestroCtrl.dll Rummage.dll)
# The marker that makes the zip's copy portable (its users' data folders go
# beside the program); the installed copy has none.
PORTABLE_MARKER=portable.txt
INSTALLER_GOAL_BYTES=$((1536 * 1024))

trees=()
OUT=""
while [ $# -gt 0 ]; do
  case "$1" in
    --tree) trees+=("$(cd "$2" && pwd)"); shift 2 ;;
    --out) OUT="$2"; shift 2 ;;
    *) echo "package.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

if [ ${#trees[@]} -eq 0 ]; then
  scripts/install-deps.sh
  ROOT="${ALMANOOK_RELEASE_ROOT:-build-release}"
  OUT="${OUT:-$ROOT/dist}"
  launcher=()
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  for arch in ${ALMANOOK_ARCHS:-x86_64 i686}; do
    cmake -G Ninja -S . -B "$ROOT/$arch" \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DALMANOOK_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
    echo "Building $arch (Release)"
    cmake --build "$ROOT/$arch"
    trees+=("$(cd "$ROOT/$arch" && pwd)")
  done
fi
[ -n "$OUT" ] || { echo "package.sh: --out is needed with --tree" >&2; exit 2; }
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
# Packages of an earlier version or run would be mistaken for this one's.
rm -f "$OUT"/Almanook-*.exe "$OUT"/Almanook-*.zip
WORK="$OUT/.work"
rm -rf "$WORK"
mkdir -p "$WORK"

tree_arch() {
  if grep -q '^CMAKE_TOOLCHAIN_FILE.*toolchain-i686' "$1/CMakeCache.txt"; then echo i686; else echo x86_64; fi
}

# Escapes a path for a quoted string of the installer script.
nsis_quote() { printf '%s' "${1//\$/\$\$}"; }

# read_shipped_tools TREE: TOOLS gets the tool libraries the build lists in
# shipped_tools.txt (tools/CMakeLists.txt writes it), one file name a line.
# Every listed tool ships: one that was not built stops the packing.
read_shipped_tools() {
  local list="$1/shipped_tools.txt" name
  TOOLS=()
  [ -f "$list" ] || { echo "package.sh: $list is missing: configure the tree again" >&2; exit 1; }
  while IFS= read -r name || [ -n "$name" ]; do
    [ -n "$name" ] || continue
    [ -f "$1/bin/$name" ] || { echo "package.sh: the tool $name is listed in $list but was not built" >&2; exit 1; }
    TOOLS+=("$name")
  done <"$list"
}

# stage_program TREE ARCH STAGE: the stripped program folder.
stage_program() {
  local tree="$1" arch="$2" stage="$3" file
  local strip="$arch-w64-mingw32-strip"
  mkdir -p "$stage"
  for file in "${SHIPPED[@]}"; do
    [ -f "$tree/bin/$file" ] || { echo "package.sh: $tree/bin/$file was not built" >&2; exit 1; }
    "$strip" --strip-unneeded -o "$stage/$file" "$tree/bin/$file"
  done
  read_shipped_tools "$tree"
  for file in "${TOOLS[@]}"; do
    "$strip" --strip-unneeded -o "$stage/$file" "$tree/bin/$file"
  done
  if [ -d "$tree/bin/help" ]; then cp -R "$tree/bin/help" "$stage/help"; fi
}

# write_file_lists STAGE INSTALL_LIST UNINSTALL_LIST: installer lines for
# every staged file, and the lines that remove exactly those files again.
write_file_lists() {
  local stage="$1" install="$2" uninstall="$3" rel dir
  : >"$install"
  : >"$uninstall"
  while IFS= read -r dir; do
    rel="${dir#.}"; rel="${rel#/}"
    printf 'SetOutPath "$INSTDIR%s"\n' "$(nsis_quote "${rel:+\\${rel//\//\\}}")" >>"$install"
    find "$stage/$rel" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort | while IFS= read -r file; do
      printf 'File "%s"\n' "$(nsis_quote "$file")" >>"$install"
    done
  done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
  (cd "$stage" && find . -type f | LC_ALL=C sort) | while IFS= read -r rel; do
    rel="${rel#./}"
    printf 'Delete "$INSTDIR\\%s"\n' "$(nsis_quote "${rel//\//\\}")" >>"$uninstall"
  done
  # Folders deepest first, each only when empty.
  (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r rel; do
    rel="${rel#./}"
    printf 'RMDir "$INSTDIR\\%s"\n' "$(nsis_quote "${rel//\//\\}")" >>"$uninstall"
  done
}

size_of() { stat -c %s "$1"; }
figures=()

for tree in "${trees[@]}"; do
  arch="$(tree_arch "$tree")"
  stage="$WORK/$arch/Almanook"
  stage_program "$tree" "$arch" "$stage"

  write_file_lists "$stage" "$WORK/$arch/install_files.nsh" "$WORK/$arch/uninstall_files.nsh"
  installer="$OUT/Almanook-$VERSION-$arch-setup.exe"
  makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$VERSION" -DARCH="$arch" -DSTAGE="$stage" \
    -DFILE_LIST="$WORK/$arch/install_files.nsh" -DUNFILE_LIST="$WORK/$arch/uninstall_files.nsh" \
    -DICON="$SOURCE/resources/almanook.ico" -DOUTFILE="$installer" \
    "$SOURCE/installer/almanook.nsi"

  # The marker is added after the installer took the folder's files: the
  # text in the system's code page with Windows line ends.
  iconv -f UTF-8 -t CP932 "$SOURCE/installer/$PORTABLE_MARKER" | sed 's/$/\r/' >"$stage/$PORTABLE_MARKER"
  zipfile="$OUT/Almanook-$VERSION-$arch.zip"
  rm -f "$zipfile"
  (cd "$WORK/$arch" && zip -q -r -X -9 "$zipfile" Almanook)

  for file in "${SHIPPED[@]}" "${TOOLS[@]}"; do
    figures+=("$arch $file $(size_of "$stage/$file")")
  done
  figures+=("$arch installer $(size_of "$installer")" "$arch zip $(size_of "$zipfile")")
done

# The SDK: what every tree installs as its "sdk" component, in one folder (the
# headers are the same for both targets, the libraries sit per target).
sdk_name="Almanook-SDK-$VERSION"
sdk_stage="$WORK/sdk/$sdk_name"
mkdir -p "$sdk_stage"
for tree in "${trees[@]}"; do
  cmake --install "$tree" --component sdk --prefix "$sdk_stage" >/dev/null
done
sdk_zip="$OUT/$sdk_name.zip"
rm -f "$sdk_zip"
if [ -n "$(find "$sdk_stage" -type f -print -quit)" ]; then
  (cd "$WORK/sdk" && zip -q -r -X -9 "$sdk_zip" "$sdk_name")
  figures+=("all sdk $(size_of "$sdk_zip")")
else
  echo "package.sh: the build installs no \"sdk\" component; no SDK archive made" >&2
fi
rm -rf "$WORK"

echo
echo "Release $VERSION in $OUT"
printf '%-7s %-16s %10s\n' target file bytes
for line in "${figures[@]}"; do
  read -r arch what bytes <<<"$line"
  printf '%-7s %-16s %10s  (%s KB)\n' "$arch" "$what" "$bytes" "$(( (bytes + 1023) / 1024 ))"
  if [ "$arch" = x86_64 ] && [ "$what" = installer ] && [ "$bytes" -ge "$INSTALLER_GOAL_BYTES" ]; then
    echo "        the x86_64 installer is over its goal of 1.5 MB" >&2
  fi
done

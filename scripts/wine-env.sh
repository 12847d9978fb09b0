#!/bin/bash
# Sourced with ALMANOOK_BUILD_DIR set to an x86_64 build tree. Everything Wine
# writes stays inside that tree: the prefix, and a scratch HOME to which Wine
# links Documents and the other shell folders.
export WINEPREFIX="${ALMANOOK_BUILD_DIR}/wineprefix"
export HOME="${ALMANOOK_BUILD_DIR}/home"
export LC_ALL=ja_JP.UTF-8
export LANG=ja_JP.UTF-8
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
mkdir -p "$HOME/Documents"

#!/usr/bin/env bash
# Fails (exit 1, naming file and line) on an #include under src/ that goes up a layer or reaches a third-party
# header outside the layer that wraps it. Usage: layer-includes.sh [ROOT] (default: this checkout).
#
# Layers, lowest first; a file may include its own layer and the layers below it:
#   Platform < Engine < Scripts = Services < Scene < App
#
# Third-party headers (by include path) and the layers that may include them:
#   curl/ sqlite3.h openssl/ SDL.h SDL2/ turbojpeg.h jpeglib.h poppler/ mpg123.h libnotify/ libv4l2.h
#   linux/videodev2.h httplib.h magic.h                                Platform
#   cairo-*.h cairo/ pango/ fontconfig/ ft2build.h freetype/ hb.h hb-*.h harfbuzz/ unicode/   Engine
#   glib.h glib-object.h glib/ gio/ png.h cairo.h                       Platform, Engine (poppler renders on Cairo)
#   gtest/ gmock/ benchmark/                                            none (tests and benchmarks only)
#   nlohmann/ (the JSON service itself) and system headers              every layer
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)

declare -A rank=([Platform]=0 [Engine]=1 [Scripts]=2 [Services]=2 [Scene]=3 [App]=4)

wrappers() {  # wrappers HEADER: sets allowed to the layers that may include it, "-" for none, "" when not listed
  case "$1" in
    curl/* | sqlite3.h | openssl/* | SDL.h | SDL2/* | turbojpeg.h | jpeglib.h | poppler/* | mpg123.h | libnotify/* \
      | libv4l2.h | linux/videodev2.h | httplib.h | magic.h) allowed=Platform ;;
    cairo-*.h | cairo/* | pango/* | fontconfig/* | ft2build.h | freetype/* | hb.h | hb-*.h | harfbuzz/* \
      | unicode/*) allowed=Engine ;;
    glib.h | glib-object.h | glib/* | gio/* | png.h | cairo.h) allowed="Platform Engine" ;;
    gtest/* | gmock/* | benchmark/*) allowed=- ;;
    *) allowed="" ;;
  esac
}

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

cd "$root"
[ -d src ] || { echo "layer-includes: no src/ folder in $root" >&2; exit 1; }
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  layer=${file#src/}
  layer=${layer%%/*}
  own=${rank[$layer]:-}
  [ -n "$own" ] || continue
  if [[ $text =~ $include_pattern ]]; then
    quote=${BASH_REMATCH[1]}
    header=${BASH_REMATCH[2]}
  else
    continue
  fi
  target_layer=""
  if [ "$quote" = '"' ] && [ -e "${file%/*}/$header" ]; then
    # Relative to the including file: the layer is where it lands.
    resolved=$file
    [[ $header == *../* ]] && resolved=$(realpath -m --relative-to="$root" "${file%/*}/$header")
    if [[ $resolved == src/* ]]; then
      target_layer=${resolved#src/}
      target_layer=${target_layer%%/*}
    fi
  elif [[ $header == */* ]] && [ -n "${rank[${header%%/*}]:-}" ]; then
    target_layer=${header%%/*}
  fi
  if [ -n "$target_layer" ]; then
    target=${rank[$target_layer]:-}
    if [ -n "$target" ] && [ "$target" -gt "$own" ]; then
      fail "$file:$line: $layer includes $header from $target_layer, a layer above it"
    fi
    continue
  fi
  wrappers "$header"
  [ -n "$allowed" ] || continue
  if [ "$allowed" = - ]; then
    fail "$file:$line: $header is for tests and benchmarks only"
  elif [[ " $allowed " != *" $layer "* ]]; then
    fail "$file:$line: $layer includes $header, which only $allowed may include (the layer that wraps it)"
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' src --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' || true)

if [ "$failures" -gt 0 ]; then
  echo "layer-includes: $failures include(s) cross the layers; see tools/checks/layer-includes.sh for the table" >&2
  exit 1
fi

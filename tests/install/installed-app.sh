#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks what a desktop needs, then starts each
# installed edition from an unrelated folder on a virtual display and checks that it opens its
# window with its icon and keeps running.
set -euo pipefail
build=$1
source=$2
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null || {
  echo "no xvfb-run, xdotool or xprop: skipped"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "installed app: $*" >&2; exit 1; }
for edition in wrenfold wrenfold-classroom; do
  [ -x "$prefix/bin/$edition" ] || fail "bin/$edition is missing"
  entry=$prefix/share/applications/$edition.desktop
  [ -f "$entry" ] || fail "no desktop entry for $edition"
  grep -q "^Exec=$edition %u$" "$entry" || fail "$entry does not start $edition with its link"
  grep -q '^MimeType=x-scheme-handler/com\.orvanelearning\.' "$entry" || fail "$entry registers no link scheme"
  grep -q '^Icon=wrenfold$' "$entry" || fail "$entry names no icon"
done
# The sign-in's reply comes back as a link in each edition's own scheme.
for pair in "wrenfold:world" "wrenfold-classroom:classroom"; do
  entry=$prefix/share/applications/${pair%%:*}.desktop
  grep -q "^MimeType=.*x-scheme-handler/com\.orvanelearning\.wrenfold\.${pair#*:};" "$entry" ||
    fail "$entry does not take the sign-in's reply"
done
for component in com.orvanelearning.wrenfold com.orvanelearning.wrenfold.classroom; do
  [ -s "$prefix/share/metainfo/$component.metainfo.xml" ] || fail "no description of $component for software centres"
done
[ -s "$prefix/share/icons/hicolor/512x512/apps/wrenfold.png" ] || fail "the icon is missing"
[ -d "$prefix/share/wrenfold/assets/Assets" ] || fail "the assets are missing"

# Each edition from a folder that is neither the build nor the prefix, with a fresh home.
cat > "$scratch/start.sh" <<'INNER'
set -u
app=$1 title=$2 home=$3
cd "$home"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data "$app" >"$home/log" 2>&1 &
pid=$!
# Generous waits: a loaded machine or a sanitized build opens the window slowly.
window=
for _ in $(seq 1 600); do
  window=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window named $title"; cat "$home/log"; kill $pid; exit 1; }
# The icon is set once start-up has read it, shortly after the window opens.
icon=no
for _ in $(seq 1 300); do
  if xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON(CARDINAL)'; then icon=yes; break; fi
  sleep 0.1
done
[ "$icon" = yes ] || { echo "$title has no icon"; kill $pid; exit 1; }
sleep 3
kill -0 $pid 2>/dev/null || { echo "$title stopped"; cat "$home/log"; exit 1; }
kill $pid
wait $pid 2>/dev/null
if grep -qi '\[error\]\|fatal\|exception' "$home/log"; then echo "$title logged errors:"; cat "$home/log"; exit 1; fi
exit 0
INNER
for pair in "wrenfold:Wrenfold" "wrenfold-classroom:Wrenfold Classroom"; do
  edition=${pair%%:*} title=${pair#*:}
  home=$scratch/home-$edition
  mkdir -p "$home"
  xvfb-run -a -s "-screen 0 1152x784x24" bash "$scratch/start.sh" "$prefix/bin/$edition" "$title" "$home" ||
    fail "$edition did not run from $home"
done
echo "installed and ran both editions from $prefix"

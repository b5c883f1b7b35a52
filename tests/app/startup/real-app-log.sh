#!/usr/bin/env bash
# Each edition as built, started as a user starts it (no display needed, and no sound device
# asked for: whatever this machine has), with a fresh home whose preferences file is damaged:
# the warning that the file was set aside reaches the app's own log, and the start goes on.
set -uo pipefail
build=$1
fail() { echo "real app log: $*" >&2; exit 1; }
for edition in wrenfold wrenfold-classroom; do
  app=$build/bin/$edition
  [ -x "$app" ] || fail "no $app"
  home=$(mktemp -d)
  mkdir -p "$home/config/wrenfold"
  echo 'garbage{' > "$home/config/wrenfold/preferences.json"
  (cd "$home" && exec env -u ALSOFT_DRIVERS HOME="$home" XDG_CONFIG_HOME="$home/config" \
     XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" SDL_VIDEODRIVER=offscreen \
     "$app" >"$home/log" 2>&1) &
  pid=$!
  seen=no
  for _ in $(seq 1 600); do
    if grep -q "^\[warning\] .*preferences file .* is damaged .* it was moved to preferences.json.damaged-" "$home/log"; then
      seen=yes; break
    fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  # The start goes on past the warning: the app still runs a while later.
  sleep 3
  running=no
  kill -0 $pid 2>/dev/null && running=yes
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  log=$(cat "$home/log")
  rm -rf "$home"
  [ "$seen" = yes ] || { echo "$log" | tail -20; fail "$edition wrote no warning that its preferences were set aside"; }
  [ "$running" = yes ] || { echo "$log" | tail -20; fail "$edition stopped"; }
  if grep -q "could not start" <<<"$log"; then echo "$log" | tail -20; fail "$edition could not start"; fi
done
echo ok

#!/usr/bin/env bash
# Runs the keyring tests on a private session bus with a fresh, unlocked keyring, twice and as
# two processes: the first run signs in through the browser, the next must not need it.
set -euo pipefail
binary=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'wrenfold-test' | gnome-keyring-daemon --unlock --components=secrets)"
WRENFOLD_KEYRING_RUN=first "$binary" --gtest_brief=1 --gtest_filter='Keyring.TheNextRunNeedsNoBrowser'
WRENFOLD_KEYRING_RUN=next "$binary" --gtest_brief=1 --gtest_filter='Keyring.TheNextRunNeedsNoBrowser'

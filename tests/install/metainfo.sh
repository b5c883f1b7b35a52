#!/usr/bin/env bash
# Validates the description of each edition that software centres read.
set -euo pipefail
folder=$1
command -v appstreamcli >/dev/null || { echo "no appstreamcli: skipped"; exit 77; }
for component in com.orvanelearning.wrenfold com.orvanelearning.wrenfold.classroom; do
  file=$folder/$component.metainfo.xml
  [ -f "$file" ] || { echo "no $file"; exit 1; }
  # Its screenshots' addresses are checked for their form, not fetched.
  appstreamcli validate --no-net --explain "$file"
done

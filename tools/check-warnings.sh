#!/usr/bin/env bash
# Reads a build's output on stdin, passes it through, and fails when the
# compiler warned about the project's own code (its folders, not the system's
# headers). A build compiles what changed, so a new warning fails the build
# that brings it in.
#
# A warning reported in a system header still counts as ours when the chain
# printed above it ("inlined from ... at FILE", "FILE: required from ...")
# names one of our files: the fault then lies in what our code handed the
# header. The include chain ("In file included from") does not count: it
# only says where the header was read.
#
# Where the compiler is wrong and the code is right, the code keeps its
# plain shape and tools/check-warnings.suppressions names the file, the
# warnings the fault shows as and why (CHECK_WARNINGS_SUPPRESSIONS names
# another list); the same warnings in any other file still fail.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
suppressions=${CHECK_WARNINGS_SUPPRESSIONS:-$root/tools/check-warnings.suppressions}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
tee "$log"
status=${PIPESTATUS[0]}
# Each entry: file | warning options | why, every field filled (one or more
# options, blank-separated, each -W...), the file still there.
listFaults=$(awk -F'|' -v root="$root" '
  /^[ \t]*(#|$)/ { next }
  NF != 3 || $1 == "" || $2 !~ /^-W[^ \t]+([ \t]+-W[^ \t]+)*$/ || $3 ~ /^[ \t]*$/ {
    print FILENAME ":" FNR ": not file|-Wwarning [-Wwarning...]|why: " $0
    next
  }
  system("test -f \"" root "/" $1 "\"") != 0 { print FILENAME ":" FNR ": no such file: " $1 }
' "$suppressions" 2>&1)
# The compiler names a file by the path it was given, which a Ninja build
# makes absolute: the checkout's own prefix comes off before the match.
found=$(awk -v prefix="$root/" '
  function strip(path) {
    if (index(path, prefix) == 1) path = substr(path, length(prefix) + 1)
    sub(/^(\.\.\/)+/, "", path)
    return path
  }
  function own(path) { return strip(path) ~ /^(src|tests|tools|fuzz|bench|sample|cmake)\// }
  # The place (FILE:LINE:COLUMN) a line of a warning chain names, or "".
  function chainPlace(line,    m) {
    if (match(line, /^ +inlined from .* at [^ ]+:[0-9]+:[0-9]+[,:]?$/)) {
      m = line
      sub(/^.* at /, "", m)
      sub(/[,:]$/, "", m)
      return m
    }
    if (match(line, /^[^ ]+:[0-9]+:[0-9]+: +((recursively )?required (from|by)|in .constexpr. expansion)/)) {
      m = line
      sub(/: .*$/, "", m)
      return m
    }
    return ""
  }
  function placeFile(place) { sub(/:[0-9]+:[0-9]+$/, "", place); return place }
  function isContext(line) {
    return line ~ /^In file included from / || line ~ /^ +from [^ ]+:[0-9]+[,:]$/ ||
           line ~ /^[^ ]+: (In |At )/ || line ~ /^In [a-z ]*(function|constructor|destructor|instantiation)/ ||
           line ~ /^ +inlined from / || chainPlace(line) != ""
  }
  {
    line = $0
    if (match(line, /^[^ ]+:[0-9]+:[0-9]+: warning:/)) {
      file = line
      sub(/:[0-9]+:[0-9]+: warning:.*$/, "", file)
      if (own(file)) print strip(file) substr(line, length(file) + 1)
      else if (ownPlace != "") print strip(ownPlace) ": through " line
      ownPlace = ""
      next
    }
    if (isContext(line)) {
      place = chainPlace(line)
      if (place != "" && ownPlace == "" && own(placeFile(place))) ownPlace = place
      next
    }
    ownPlace = ""
  }
' "$log" | sort -u | awk -F'|' -v list="$suppressions" '
  # The list first: the file and the option of each excused warning.
  FILENAME == list {
    if ($0 !~ /^[ \t]*(#|$)/) {
      count = split($2, options, /[ \t]+/)
      for (i = 1; i <= count; ++i) excused[$1 "|" options[i]] = 1
    }
    next
  }
  {
    file = $0
    sub(/:.*$/, "", file)
    option = ""
    if (match($0, /\[-W[^]]*\]$/)) option = substr($0, RSTART + 1, RLENGTH - 2)
    if (!((file "|" option) in excused)) print
  }
' "$suppressions" -)
if [ -n "$listFaults" ]; then
  echo "== the warning suppression list is not as it should be:" >&2
  printf '%s\n' "$listFaults" >&2
  exit 1
fi
if [ -n "$found" ]; then
  echo "== warnings in the project's own code:" >&2
  printf '%s\n' "$found" >&2
  exit 1
fi
exit "$status"

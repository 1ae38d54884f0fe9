#!/bin/sh
# Makes the manual page ringwerk-estimate(1) from the program's --help with
# help2man, as pure ASCII: every other character becomes groff's escape for
# its code point (\[u00E4] for "ä"), which man and plain groff -Tutf8 render
# alike without guessing the page's encoding.
#
#   help2man.sh HELP2MAN PROGRAM INCLUDE VERSION OUTPUT [SYSTEM_INCLUDE]
#
# SYSTEM_INCLUDE holds what the system the program is built for does its
# own way; help2man adds each of its sections after INCLUDE's.
#
# help2man writes in the encoding of its --locale and turns what that cannot
# hold into "?": it is given a UTF-8 locale. perl runs help2man itself, so it
# is there wherever help2man is.
set -eu
help2man=$1 program=$2 include=$3 version=$4 output=$5 system_include=${6:-}
LC_ALL=C.UTF-8 "$help2man" --no-info --locale=C.UTF-8 --version-string="$version" \
  --name="estimate rings, wire and weight of a chain-mail shirt" \
  --include="$include" ${system_include:+--include="$system_include"} --output="$output.utf8" "$program"
LC_ALL=C.UTF-8 perl -CSD -pe 's/([^\x00-\x7F])/sprintf("\\[u%04X]", ord($1))/ge' < "$output.utf8" > "$output"
rm -f "$output.utf8"

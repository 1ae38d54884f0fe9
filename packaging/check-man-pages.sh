#!/bin/sh
# Formats each manual page as man-db does and as plain groff does, and fails
# on any warning (lintian's manpage-has-errors-from-man), on a byte of the
# page outside ASCII, which plain groff cannot render, and on "??" or a
# replacement character in the text shown, where a character was lost on
# the way (help2man under a locale that cannot hold it). Exits 77 (skipped)
# when man or groff is not installed or a page was not generated.
for tool in man groff; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done
for page in "$@"; do
  [ -e "$page" ] || { echo "$page was not generated (help2man missing?): skipped"; exit 77; }
  if LC_ALL=C grep -n '[^[:print:][:space:]]' "$page"; then
    echo "$page: bytes outside ASCII (above), which groff -Tutf8 cannot render; write them as \\[uXXXX]"
    exit 1
  fi
  for how in man groff; do
    if [ $how = man ]; then
      set -- env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page"
    else
      set -- env LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -P-cbou "$page"
    fi
    warnings=$("$@" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { printf '%s (%s):\n%s\n' "$page" $how "$warnings"; exit 1; }
    # A lost character shows as "??" or as U+FFFD.
    if "$@" 2>/dev/null | grep -n -e '??' -e "$(printf '\357\277\275')"; then
      echo "$page: $how shows lost characters in the lines above"
      exit 1
    fi
  done
  echo "$page: formats without warnings or lost characters under man and groff"
done

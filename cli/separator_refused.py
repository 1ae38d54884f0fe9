#!/usr/bin/env python3
"""Writes cli/separator_refused.inc: the code points a decimal separator may
not be, as ranges, from the Unicode database of the Python that runs it.

A separator must not make a number text ambiguous or invisible: no decimal
digit of any script (Nd), no blank or line separator of any kind (Zs, Zl,
Zp), no combining mark (Mn, Mc, Me), which would join the character before
it, no control (Cc) and no invisible format character (Cf), nor a surrogate
(Cs), which is no character at all.

    cli/separator_refused.py > cli/separator_refused.inc
    cli/separator_refused.py --check cli/separator_refused.inc
"""

import sys
import unicodedata

CATEGORIES = {"Nd", "Zs", "Zl", "Zp", "Mn", "Mc", "Me", "Cc", "Cf", "Cs"}


def ranges():
    out = []
    for cp in range(0x110000):
        if unicodedata.category(chr(cp)) not in CATEGORIES:
            continue
        if out and out[-1][1] == cp - 1:
            out[-1][1] = cp
        else:
            out.append([cp, cp])
    return out


def text():
    lines = [
        "// Written by cli/separator_refused.py from the Unicode "
        + unicodedata.unidata_version
        + " database; do not edit.",
        "// Categories " + ", ".join(sorted(CATEGORIES)) + ", as ranges of code points, ascending.",
    ]
    for first, last in ranges():
        lines.append("{0x%04X, 0x%04X}," % (first, last))
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], encoding="utf-8") as f:
            stored = f.read()
        if ("Unicode " + unicodedata.unidata_version + " database") not in stored.splitlines()[0]:
            print("another Unicode version than this Python's; not compared")
            return 77
        if stored != text():
            print(sys.argv[2] + " is not what cli/separator_refused.py writes")
            return 1
        return 0
    sys.stdout.write(text())
    return 0


if __name__ == "__main__":
    sys.exit(main())

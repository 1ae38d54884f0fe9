#!/bin/sh
# Writes the notices of what the Windows installer and zip ship beside
# Ringwerk: Qt, Qt's German translations, the GCC runtime and winpthreads,
# each with its licence and where its source is. Versions, origins and
# licence texts come from the Debian packages the build took the files from,
# so they are those of the files shipped.
#
#   notices.sh OUTPUT QT_BUILD QTBASE_DE_QM LIBSTDCXX_DLL WINPTHREAD_DLL
#
# QT_BUILD is the note scripts/windows.sh leaves in the Qt it builds: the
# first line names Debian's source package and version, the lines up to the
# first empty one say what was changed in it, the lines after that are the
# configure options of that build.
set -eu
out=$1 qt_build=$2 qm=$3 gcc_dll=$4 pthread_dll=$5

# The package that installed a file on this machine, and its version.
owner() { dpkg -S "$(realpath "$1")" | sed 's/:.*//;q'; }
package_version() { dpkg-query -W -f='${Package} ${Version}' "$1"; }
# The paragraphs of a Debian copyright file whose first line matches.
paragraphs() { awk -v RS= -v ORS='\n\n' -v pattern="$2" '$0 ~ "^(" pattern ")" { print }' "$1"; }

qm_package=$(owner "$qm")
gcc_package=$(owner "$gcc_dll")
pthread_package=$(owner "$pthread_dll")
[ -n "$qm_package" ] && [ -n "$gcc_package" ] && [ -n "$pthread_package" ] ||
  { echo "notices.sh: a shipped file belongs to no Debian package" >&2; exit 1; }
qt_source=$(sed -n 1p "$qt_build")
[ -n "$qt_source" ] || { echo "notices.sh: $qt_build names no Qt source" >&2; exit 1; }
gcc_exception=$(sed -n '/^GCC RUNTIME LIBRARY EXCEPTION$/,/^requirements of the license of GCC\.$/p' \
                  "/usr/share/doc/$gcc_package/copyright")
[ -n "$gcc_exception" ] || { echo "notices.sh: no GCC Runtime Library Exception in $gcc_package's copyright" >&2; exit 1; }
pthread_terms=$(paragraphs "/usr/share/doc/$pthread_package/copyright" \
                  'Files: mingw-w64-libraries/winpthreads/|License: expat\n|License: BSD-3-clause\n')
[ -n "$pthread_terms" ] || { echo "notices.sh: no winpthreads in $pthread_package's copyright" >&2; exit 1; }

{
cat <<TEXT
Ringwerk for Windows: the parts it ships besides Ringwerk
=========================================================

Ringwerk itself is free software under the GNU General Public License,
version 3 or later (COPYING.txt). Beside its two programs the installer and
the zip hold the parts below, each under its own licence. Every part was
taken from Debian 12; its source is Debian's source package of the version
named, which "apt-get source PACKAGE=VERSION" fetches on Debian 12 or
https://snapshot.debian.org/ serves.


1. Qt (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms\\qwindows.dll,
   styles\\qwindowsvistastyle.dll)
-------------------------------------------------------------------------

Copyright (C) The Qt Company Ltd. and other contributors.
Licence: GNU Lesser General Public License, version 3 (LGPL-3.0), whose
text follows; it adds to the GNU General Public License, version 3, in
COPYING.txt.

Built for Windows with MinGW-w64 from Debian's source package
$qt_source, with one change:

TEXT
sed -n '2,/^$/{/^$/!s/^/    /p}' "$qt_build"
cat <<TEXT

and with these configure options:

TEXT
sed -n '/^$/,${/^$/!s/^/    /p}' "$qt_build"
cat <<TEXT

You may replace these DLLs with a Qt of your own build of the same
version: Ringwerk loads them from its folder.

$(cat /usr/share/common-licenses/LGPL-3)


2. Qt's German translations (translations\\qtbase_de.qm)
--------------------------------------------------------

From Debian's package $(package_version "$qm_package").
Copyright: The Qt Company Ltd.
Licence: GNU General Public License, version 3 (COPYING.txt), with The Qt
Company GPL Exception 1.0, as Debian's copyright file states:

$(paragraphs "/usr/share/doc/$qm_package/copyright" 'License: GPL-3 with Qt-1.0 exception')

3. GCC runtime (libstdc++-6.dll, libgcc_s_seh-1.dll)
----------------------------------------------------

From Debian's package $(package_version "$gcc_package").
Copyright (C) Free Software Foundation, Inc.
Licence: GNU General Public License, version 3 (COPYING.txt), with the GCC
Runtime Library Exception, version 3.1:

$gcc_exception


4. winpthreads (libwinpthread-1.dll)
------------------------------------

From Debian's package $(package_version "$pthread_package"), as its
copyright file states:

$pthread_terms
TEXT
} >"$out.tmp"
mv "$out.tmp" "$out"

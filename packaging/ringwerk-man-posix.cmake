# The parts of the manual page ringwerk(1) (ringwerk.1.in) that are POSIX's
# own: the locale variables and X11.
set(RINGWERK_MAN_VOLUME [=[.\" The volume name is groff's own.]=])
set(RINGWERK_MAN_OS [=[.Os]=])
set(RINGWERK_MAN_SEPARATOR [=[Numbers are read and written with the decimal separator of the locale
(for example
.Dq \&,
under de_DE and
.Dq \&.
under en_US)]=])
set(RINGWERK_MAN_OPTIONS [=[and
.Fl display Ar display .]=])
set(RINGWERK_MAN_ENVIRONMENT [=[.It Ev LC_ALL , Ev LC_NUMERIC , Ev LANG
the locale whose decimal separator is used, in this order of precedence.
It is read at start and again whenever the desktop reports a change of the
locale settings.]=])
set(RINGWERK_MAN_PLATFORM [=[.Cm xcb]=])
set(RINGWERK_MAN_EXAMPLE [=[Start the window with a comma as the decimal separator:
.Pp
.Dl $ LC_NUMERIC=de_DE.UTF-8 ringwerk]=])
set(RINGWERK_MAN_SYSTEM_MENU [=[.\" The window manager owns the title bar's menu; no program can add to it.]=])

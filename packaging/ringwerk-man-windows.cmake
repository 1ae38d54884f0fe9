# The parts of the manual page ringwerk(1) (ringwerk.1.in) that are Windows'
# own: the Region settings, and Windows' Qt platform. The page is shipped as
# text (ringwerk.txt), named as Windows', not with the "BSD" groff gives it
# otherwise.
set(RINGWERK_MAN_VOLUME [=[.ds doc-volume-operating-system]=])
set(RINGWERK_MAN_OS [=[.Os Windows]=])
set(RINGWERK_MAN_SEPARATOR [=[Numbers are read and written with the decimal symbol of the Region settings
(Settings, Time & language, Region, or Control Panel, Region, Additional
settings; for example
.Dq \&,
for German (Germany) and
.Dq \&.
for English (United States)), read at start and again whenever Windows
reports a change of them]=])
set(RINGWERK_MAN_OPTIONS [=[(with
.Cm windows
as its name).]=])
set(RINGWERK_MAN_ENVIRONMENT [=[.\" The separator comes from the Region settings, not from a variable.]=])
set(RINGWERK_MAN_PLATFORM [=[.Cm windows]=])
set(RINGWERK_MAN_EXAMPLE [=[Start the window with a comma as the decimal separator: choose
.Dq German (Germany)
as the regional format in the Region settings, or under
.Dq Additional settings
a comma as the decimal symbol, then start Ringwerk from the Start menu.]=])
set(RINGWERK_MAN_SYSTEM_MENU [=[Both are also in the window's system menu (Alt+Space, or the icon at the left
of the title bar).]=])

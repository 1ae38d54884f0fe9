"""compare's text table in a console: a console narrower than the table
hears on standard error how to get it whole (--format tsv); a wider console,
a file or a pipe gets the table alone, and the table is the same bytes in
each.

    cli_console_width_test.py PROGRAM
"""
import fcntl
import os
import struct
import subprocess
import sys
import termios

PROGRAM = sys.argv[1]
ENV = {"LC_ALL": "de_DE.UTF-8"}


def run(args, columns):
    """Runs PROGRAM with standard output on a terminal `columns` wide, or on a
    pipe for None; returns (status, output, error)."""
    if columns is None:
        r = subprocess.run([PROGRAM] + args, env=ENV, capture_output=True)
        return r.returncode, r.stdout, r.stderr.decode()
    controller, terminal = os.openpty()
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 50, columns, 0, 0))
    # The terminal writes the bytes as they come: no CR before each LF.
    attributes = termios.tcgetattr(terminal)
    attributes[1] &= ~termios.OPOST
    termios.tcsetattr(terminal, termios.TCSANOW, attributes)
    p = subprocess.Popen([PROGRAM] + args, env=ENV, stdout=terminal, stderr=subprocess.PIPE)
    os.close(terminal)
    output = b""
    while True:
        try:
            chunk = os.read(controller, 65536)
        except OSError:  # EIO: the program has closed the terminal
            break
        if not chunk:
            break
        output += chunk
    error = p.stderr.read().decode()
    p.wait()
    os.close(controller)
    return p.returncode, output, error


failures = []
hint = "ringwerk-estimate: die Tabelle ist {} Zeichen breit, die Konsole {}; --format tsv gibt sie tabulatorgetrennt aus\n"
cases = [
    # args, console width, the table's width or None for no hint
    (["compare"], 120, 121),
    (["compare"], 121, None),
    (["compare", "--price-per-kg", "12", "--spare", "5"], 120, 228),
    (["compare", "--price-per-kg", "12", "--spare", "5"], 300, None),
    (["compare", "--format", "tsv"], 40, None),
    (["compare"], None, None),
]
for args, columns, wide in cases:
    status, output, error = run(args, columns)
    _, piped, _ = run(args, None)
    expected = hint.format(wide, columns) if wide else ""
    if status != 0 or error != expected or output != piped:
        failures.append(f"{args} in {columns} columns: status {status}, said {error!r}, "
                        f"table {'as piped' if output == piped else 'differs from the piped one'}")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)

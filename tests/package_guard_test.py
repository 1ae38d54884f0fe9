"""The package guard's judgement, on a small dpkg database of its own.

    python3 package_guard_test.py CHECK_PACKAGES_PY
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else None

# wine depends on libwine and only recommends fonts-wine, as in Debian;
# libwine takes one of two alternatives and a virtual package.
STATUS = """\
Package: base-files
Status: install ok installed
Essential: yes
Priority: required

Package: wine
Status: install ok installed
Priority: optional
Depends: libwine (>= 8.0) | libwine-development, libc6:any
Pre-Depends: winecfg-data
Recommends: fonts-wine

Package: libwine
Status: install ok installed
Priority: optional
Depends: libc6 (>= 2.36), fontconfig-config | fontconfig-other, dbus-session-bus

Package: libc6
Status: install ok installed
Priority: optional

Package: winecfg-data
Status: install ok installed
Priority: optional

Package: fontconfig-other
Status: install ok installed
Priority: optional

Package: dbus-user-session
Status: install ok installed
Priority: optional
Provides: dbus-session-bus

Package: fonts-wine
Status: install ok installed
Priority: optional

Package: python3-extra
Status: install ok installed
Priority: optional

Package: removed-one
Status: deinstall ok config-files
Priority: optional
"""

FILES = {
    "base-files": ["/etc/debian_version"],
    "wine": ["/usr/bin/wine"],
    "libwine": ["/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/kernel32.dll"],
    # Listed under /lib, read as /usr/lib on a merged-/usr system.
    "libc6:amd64": ["/lib/x86_64-linux-gnu/libc.so.6"],
    "winecfg-data": ["/usr/share/wine/winecfg.dat"],
    "fontconfig-other": ["/etc/fonts/other.conf"],
    "dbus-user-session": ["/usr/lib/systemd/user/dbus.socket"],
    "fonts-wine": ["/usr/share/wine/fonts/sserife.fon"],
    "python3-extra": ["/usr/lib/python3/dist-packages/extra/tool.py"],
}


class PackageGuardTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        os.makedirs(os.path.join(root, "dpkg", "info"))
        with open(os.path.join(root, "dpkg", "status"), "w") as status:
            status.write(STATUS)
        for package, paths in FILES.items():
            with open(os.path.join(root, "dpkg", "info", package + ".list"), "w") as files:
                files.write("\n".join(["/.", "/usr"] + paths) + "\n")
        with open(os.path.join(root, "list.txt"), "w") as listed:
            listed.write("# what the scripts install\nwine  # and what it needs\n")
        with open(os.path.join(root, "incidental.txt"), "w") as incidental:
            incidental.write("# read when there\n/usr/lib/python3/dist-packages/*.pth\n")

    def tearDown(self):
        self.dir.cleanup()

    def check(self, *opened, lists=("list.txt",)):
        root = self.dir.name
        with open(os.path.join(root, "opened.txt"), "w") as out:
            out.write("".join(path + "\n" for path in opened))
        run = subprocess.run(
            [sys.executable, CHECKER, "--dpkg", os.path.join(root, "dpkg"),
             "--incidental", os.path.join(root, "incidental.txt"),
             os.path.join(root, "opened.txt")] + [os.path.join(root, name) for name in lists],
            capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_files_of_listed_packages_their_dependencies_and_the_base_pass(self):
        cases = [
            "/usr/bin/wine",                                               # listed
            "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/kernel32.dll",  # Depends
            "/usr/share/wine/winecfg.dat",                                 # Pre-Depends
            "/usr/lib/x86_64-linux-gnu/libc.so.6",                         # "libc6:any", listed as /lib
            "/etc/fonts/other.conf",                                       # the installed alternative
            "/usr/lib/systemd/user/dbus.socket",                           # a virtual package's provider
            "/etc/debian_version",                                         # Essential
            "/usr/lib/python3/dist-packages/setuptools.pth",               # incidental
            "/etc/ld.so.cache",                                            # made on the machine
        ]
        for path in cases:
            with self.subTest(path=path):
                status, output = self.check(path)
                self.assertEqual(status, 0, output)

    def test_a_file_of_a_package_only_recommended_fails_and_is_named(self):
        status, output = self.check("/usr/bin/wine", "/usr/share/wine/fonts/sserife.fon")
        self.assertEqual(status, 1, output)
        self.assertIn("fonts-wine", output)
        self.assertIn("/usr/share/wine/fonts/sserife.fon", output)
        self.assertNotIn("/usr/bin/wine\n", output)

    def test_listing_the_package_lets_its_files_pass(self):
        with open(os.path.join(self.dir.name, "more.txt"), "w") as more:
            more.write("fonts-wine\n")
        status, output = self.check("/usr/share/wine/fonts/sserife.fon", lists=("list.txt", "more.txt"))
        self.assertEqual(status, 0, output)

    def test_compiled_python_counts_as_its_source(self):
        status, output = self.check("/usr/lib/python3/dist-packages/extra/__pycache__/tool.cpython-311.pyc")
        self.assertEqual(status, 1, output)
        self.assertIn("python3-extra", output)

    def test_files_installed_by_hand_fail(self):
        for path in ("/usr/local/bin/convert", "/opt/tool/lib.so"):
            with self.subTest(path=path):
                status, output = self.check(path)
                self.assertEqual(status, 1, output)
                self.assertIn(path + " belongs to no package (installed by hand)", output)

    def test_a_listed_package_that_is_not_installed_fails(self):
        with open(os.path.join(self.dir.name, "more.txt"), "w") as more:
            more.write("removed-one\n")
        status, output = self.check("/usr/bin/wine", lists=("list.txt", "more.txt"))
        self.assertEqual(status, 1, output)
        self.assertIn("listed but not installed: removed-one", output)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/python3
"""Checks that every file a traced run opened comes from a package the
scripts install, or from what those packages depend on.

    check_packages.py [--incidental FILE] OPENED LIST [LIST...]

OPENED holds one path a line (what trace_opens wrote); each LIST is a package
list of the scripts (one package a line, "#" starts a comment). A file passes
when it matches a pattern of the --incidental file (files programs read only
when they are there, such as Python's .pth files), or one of its packages is

- named in a list, or a dependency of one (Depends and Pre-Depends, followed
  to the end; Recommends and Suggests are not, as the scripts install with
  --no-install-recommends);
- part of Debian's base system, which every Debian 12 machine has (Essential
  or of priority required, as `debootstrap --variant=minbase` installs it),
  with its dependencies.

An alternative ("a | b") or a virtual package counts through whichever of its
packages is installed here. Files no package owns fail under /usr/local and
/opt (installed by hand); elsewhere (/etc/ld.so.cache, a compiled .pyc) they
are made by the packages' own scripts and are listed as a note. The exit
status is 1 when a file fails, 0 otherwise.

--dpkg DIR reads another dpkg database (default /var/lib/dpkg), for tests.
"""
import argparse
import fnmatch
import os
import re
import sys
from collections import defaultdict


def package_name(field):
    # "libc6:amd64 (>= 2.36)" -> "libc6"
    return re.split(r"[\s:(]", field.strip(), maxsplit=1)[0]


def read_status(dpkg):
    """Installed packages: name -> dict of their fields."""
    packages = {}
    with open(os.path.join(dpkg, "status"), encoding="utf-8") as status:
        for stanza in status.read().split("\n\n"):
            fields = {}
            key = None
            for line in stanza.splitlines():
                if line[:1] in (" ", "\t") and key:
                    fields[key] += " " + line.strip()
                elif ":" in line:
                    key, _, value = line.partition(":")
                    fields[key] = value.strip()
            if "Package" in fields and fields.get("Status", "").endswith(" installed"):
                packages.setdefault(fields["Package"], fields)
    return packages


def providers(packages):
    provided = defaultdict(set)
    for name, fields in packages.items():
        provided[name].add(name)
        for item in fields.get("Provides", "").split(","):
            if item.strip():
                provided[package_name(item)].add(name)
    return provided


def closure(roots, packages, provided):
    """Everything the roots need, through Depends and Pre-Depends; a clause
    of alternatives counts through each of its installed packages."""
    seen = set()
    todo = [r for r in roots if r in packages]
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        fields = packages[name]
        for key in ("Pre-Depends", "Depends"):
            for clause in fields.get(key, "").split(","):
                for alternative in clause.split("|"):
                    if alternative.strip():
                        todo.extend(provided.get(package_name(alternative), ()))
    return seen


def read_owners(dpkg):
    """Path -> the packages whose file lists hold it, with each listed
    directory taken to its real place (/lib is /usr/lib on a merged-/usr
    system, and the traced paths are the real ones)."""
    owners = defaultdict(set)
    real_dirs = {}
    info = os.path.join(dpkg, "info")
    for entry in os.listdir(info):
        if not entry.endswith(".list"):
            continue
        name = package_name(entry[: -len(".list")])
        with open(os.path.join(info, entry), encoding="utf-8", errors="surrogateescape") as files:
            for line in files:
                path = line.rstrip("\n")
                if not path.startswith("/"):
                    continue
                directory, base = os.path.split(path)
                if directory not in real_dirs:
                    real_dirs[directory] = os.path.realpath(directory)
                owners[os.path.join(real_dirs[directory], base)].add(name)
    return owners


def owners_of(path, owners):
    found = owners.get(path)
    if found:
        return found
    # Python's byte code is compiled on the machine from the package's source.
    match = re.match(r"(.*)/__pycache__/([^/.]+)\.[^/]+\.pyc$", path)
    if match:
        return owners.get(f"{match.group(1)}/{match.group(2)}.py", set())
    return set()


def read_list(path):
    """Words of a list file, without its "#" comments."""
    names = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            names.extend(line.split("#", 1)[0].split())
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("opened")
    parser.add_argument("lists", nargs="+")
    parser.add_argument("--dpkg", default="/var/lib/dpkg")
    parser.add_argument("--incidental")
    args = parser.parse_args()
    incidental = read_list(args.incidental) if args.incidental else []

    packages = read_status(args.dpkg)
    provided = providers(packages)
    listed = [name for path in args.lists for name in read_list(path)]
    missing = [name for name in listed if name not in packages]
    if missing:
        print(f"package guard: listed but not installed: {' '.join(missing)}", file=sys.stderr)
        return 1
    base = [n for n, f in packages.items() if f.get("Essential") == "yes" or f.get("Priority") == "required"]
    allowed = closure(listed + base, packages, provided)
    owners = read_owners(args.dpkg)

    unlisted = defaultdict(list)
    by_hand = []
    generated = []
    with open(args.opened, encoding="utf-8", errors="surrogateescape") as opened:
        for path in (line.rstrip("\n") for line in opened):
            if any(fnmatch.fnmatchcase(path, pattern) for pattern in incidental):
                continue
            found = owners_of(path, owners)
            if found:
                if not found & allowed:
                    unlisted[" or ".join(sorted(found))].append(path)
            elif path.startswith(("/usr/local/", "/opt/")):
                by_hand.append(path)
            else:
                generated.append(path)

    for path in generated:
        print(f"package guard: note: {path} belongs to no package (made on this machine)")
    for package, paths in sorted(unlisted.items()):
        print(f"package guard: {package} is in no package list and no listed package depends on it; read:")
        for path in paths:
            print(f"  {path}")
    for path in by_hand:
        print(f"package guard: {path} belongs to no package (installed by hand)")
    if unlisted or by_hand:
        lists = " ".join(args.lists)
        print(f"package guard: FAILED: add the package to {lists}, or stop reading the file", file=sys.stderr)
        return 1
    print(f"package guard: every file read under /usr, /etc and /opt comes from a listed package ({len(allowed)} with their dependencies)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""One version for the whole release: the program's --version, the metainfo's newest release, the
manual pages, the top entry of debian/changelog and the Numtools CMake package must all carry the
version of project(), and those with a date the release date beside it.
Usage: check_versions.py VERSION DATE PROGRAM METAINFO CHANGELOG PACKAGE_VERSION_FILE MANPAGE..."""
import email.utils
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

version, date, program, metainfo, changelog, package_version_file = sys.argv[1:7]
manpages = sys.argv[7:]
failures = []


def expect(what, found, wanted):
    if found != wanted:
        failures.append(f"{what}: {found!r}, expected {wanted!r}")


answer = subprocess.run([program, "--version"], capture_output=True, text=True, check=False)
expect("--version", answer.stdout, f"Tarvelle {version}\n")

releases = ElementTree.parse(metainfo).getroot().findall("./releases/release")
if releases:
    newest = releases[0]
    expect("metainfo's newest release", newest.get("version"), version)
    expect("metainfo's release date", newest.get("date"), date)
    description = newest.find("description")
    if description is None or not "".join(description.itertext()).strip():
        failures.append("the metainfo's release has no description")
else:
    failures.append("the metainfo lists no release")


def changelog_field(field):
    return subprocess.run(["dpkg-parsechangelog", "-l", changelog, "-S", field],
                          capture_output=True, text=True, check=True).stdout.strip()


# A Debian version is [epoch:]upstream[-revision].
upstream = re.sub(r"^\d+:", "", changelog_field("Version")).rsplit("-", 1)[0]
expect("debian/changelog's version", upstream, version)
expect("debian/changelog's date",
       email.utils.parsedate_to_datetime(changelog_field("Date")).date().isoformat(), date)

for manpage in manpages:
    with open(manpage, encoding="utf-8") as page:
        title = next((line for line in page if line.startswith(".TH ")), "")
    match = re.match(r'\.TH \S+ 1 (\S+) "Tarvelle (\S+)"', title)
    expect(f"{manpage}'s date and version", match.groups() if match else title, (date, version))

with open(package_version_file, encoding="utf-8") as package:
    match = re.search(r'set\(PACKAGE_VERSION "([^"]*)"\)', package.read())
expect("the Numtools package's version", match.group(1) if match else None, version)

if failures:
    print("\n".join("FAIL: " + failure for failure in failures))
    sys.exit(1)
print(f"version {version} of {date} everywhere")

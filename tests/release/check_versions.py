#!/usr/bin/python3
"""One version for the whole release: the program's --version, the metainfo's newest release, the
manual pages and the top entry of debian/changelog must all carry the version of project(), and
those with a date the release date beside it. The controls' library has a version of its own,
NUMTOOLS_VERSION, which its CMake package, its pkg-config file and the newest section of NEWS.md
must all carry.
Usage: check_versions.py VERSION DATE PROGRAM METAINFO CHANGELOG NUMTOOLS_VERSION
           PACKAGE_VERSION_FILE PKGCONFIG_FILE NEWS MANPAGE..."""
import email.utils
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

version, date, program, metainfo, changelog = sys.argv[1:6]
numtools_version, package_version_file, pkgconfig_file, news = sys.argv[6:10]
manpages = sys.argv[10:]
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



def first_match(path, pattern):
    with open(path, encoding="utf-8") as text:
        match = re.search(pattern, text.read(), re.MULTILINE)
    return match.group(1) if match else None


expect("the Numtools CMake package's version",
       first_match(package_version_file, r'set\(PACKAGE_VERSION "([^"]*)"\)'), numtools_version)
expect("numtools.pc's version", first_match(pkgconfig_file, r"^Version: (\S*)$"),
       numtools_version)
expect("NEWS.md's newest section", first_match(news, r"^## (.*)$"),
       f"Numtools {numtools_version}")

if failures:
    print("\n".join("FAIL: " + failure for failure in failures))
    sys.exit(1)
print(f"version {version} of {date} everywhere, Numtools {numtools_version} in its files")

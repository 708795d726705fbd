#!/usr/bin/env bash
# --help and --version of the Windows program, a GUI-subsystem executable with no console of its
# own: into a file and a pipe that cmd.exe redirects, into the console of the cmd.exe that
# started it, and into that console when the program was handed no standard handles at all and
# must attach to it, as on Windows. Wine's cmd.exe has a console when Wine runs in a terminal:
# script gives it one. What Wine cannot show: on Windows cmd.exe and PowerShell hand a GUI
# program no console handles, where Wine hands it cmd's console (only start hands it none, the
# case below that needs the attachment); PowerShell, which Wine lacks; and that cmd.exe, which
# does not wait for a GUI program, shows its prompt before the answer.
# Usage: check_command_line.sh PROGRAM_FOLDER VERSION
set -uo pipefail
stage=${1:?usage: check_command_line.sh PROGRAM_FOLDER VERSION}
version=${2:?usage: check_command_line.sh PROGRAM_FOLDER VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The program's folder as the current directory of cmd.exe, as a user who typed its name there.
cp -r "$stage" "$work/Tarvelle"
in_cmd() {
    (cd "$work/Tarvelle" && wine cmd /c "$1")
}

# Into a file: the answer with Windows' line end, the command named as typed, without its folder.
in_cmd "Tarvelle.exe --version > version.txt" </dev/null >/dev/null 2>&1
expected=$(printf 'Tarvelle %s\r' "$version")
[[ $(cat "$work/Tarvelle/version.txt" 2>/dev/null) == "$expected" ]] ||
    fail "--version into a file wrote '$(cat -A "$work/Tarvelle/version.txt" 2>/dev/null)'"
in_cmd ".\\Tarvelle.exe --help > help.txt" </dev/null >/dev/null 2>&1
head=$(head -1 "$work/Tarvelle/help.txt" 2>/dev/null)
[[ $head == $'Usage : Tarvelle.exe [OPTION]\r' ]] || fail "--help into a file begins '$head'"
grep -q "argument est ignoré" "$work/Tarvelle/help.txt" 2>/dev/null ||
    fail "--help into a file lost its accented letters (UTF-8)"

# Into a pipe, to another program of cmd.exe.
out=$(in_cmd "Tarvelle.exe --version | more" </dev/null 2>/dev/null)
[[ ${out%$'\r'} == "Tarvelle $version" ]] || fail "--version into a pipe gave '$(cat -A <<<"$out")'"

# Into the console of cmd.exe, which script gives a terminal; Wine turns its text into UTF-8.
in_console() {
    script -qefc "cd '$work/Tarvelle' && wine cmd /c $1" "$work/console.log" </dev/null \
        >/dev/null 2>&1
    # The console's cursor and colour sequences aside; a step right stands for a space.
    sed 's/\x1b\[[0-9]*C/ /g; s/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/console.log"
}
out=$(in_console "Tarvelle.exe --help")
grep -q "Usage : Tarvelle.exe \[OPTION\]" <<<"$out" ||
    fail "--help printed nothing in cmd's console: $(head -5 <<<"$out")"
grep -q "argument est ignoré" <<<"$out" || fail "--help in cmd's console lost its accented letters"
out=$(in_console "start /wait Tarvelle.exe --version")
grep -q "^Tarvelle $version" <<<"$out" ||
    fail "--version without standard handles printed nothing in cmd's console: $(head -5 <<<"$out")"

if ((failures > 0)); then
    exit 1
fi
echo "--help and --version reach a file, a pipe and cmd's console"

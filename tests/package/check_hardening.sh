#!/usr/bin/env bash
# The hardening of packaged binaries: hardening-check finds PIE, the stack protector, full RELRO
# and BIND_NOW in each; each compile unit in its debug symbols was built with stack-clash
# protection and the processor's control-flow protection; and each libc call that
# hardening-check finds without its checked variant is named in the lintian override that says
# why. Two of hardening-check's own verdicts cannot speak for these binaries: it sees stack-clash
# probes only in a function whose frame exceeds a page, which none of ours has ("unknown"), and
# CET only in the property note that the linker writes when every linked object carries it, which
# Debian 12's C start files (crt1.o, crti.o) do not; the compilers' records of their options do.
# Usage: check_hardening.sh DEBUG_ROOT OVERRIDES ELF...
set -uo pipefail
debug_root=$1 overrides=$2
shift 2
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for elf in "$@"; do
    name=${elf##*/}
    if ! report=$(hardening-check --nocfprotection --nofortify "$elf" 2>&1); then
        printf '%s\n' "$report"
        fail "hardening-check finds $name wanting"
    fi

    case $(readelf --file-header "$elf" | sed -n 's/^ *Machine: *//p') in
        *X86-64*) wanted=(-fstack-clash-protection -fcf-protection) ;;
        AArch64) wanted=(-fstack-clash-protection -mbranch-protection=standard) ;;
        *) wanted=(-fstack-clash-protection) ;;
    esac
    id=$(readelf --notes "$elf" | sed -n 's/^ *Build ID: *//p')
    debug=$debug_root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
    if [[ -z $id || ! -f $debug ]]; then
        fail "no debug symbols for $name (build id '$id')"
        continue
    fi
    producers=$(readelf --debug-dump=info --dwarf-depth=1 "$debug" 2>/dev/null |
        sed -n 's/^.*DW_AT_producer *:.*: //p')
    units=$(grep -c . <<<"$producers")
    ((units > 0)) || fail "the debug symbols of $name record no compile unit"
    for flag in "${wanted[@]}"; do
        without=$(grep -v -c -e "$flag\( \|=\|$\)" <<<"$producers")
        ((without == 0)) || fail "$without of the $units compile units of $name were built without $flag"
    done
done

# The program's unchecked libc calls, as lintian's hardening-no-fortify-functions sees them.
program=$1
while read -r call; do
    grep -q -w -e "$call" "$overrides" ||
        fail "${program##*/} calls $call unchecked, which ${overrides##*/} does not explain"
done < <(hardening-check --verbose "$program" | sed -n 's/^\s*unprotected: //p')

if ((failures > 0)); then
    exit 1
fi
echo "hardening of ${*##*/}: PIE, stack protector, RELRO, BIND_NOW, stack-clash and control-flow protection"

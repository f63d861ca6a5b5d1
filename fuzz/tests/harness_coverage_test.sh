#!/usr/bin/env bash
# Every file reader of the programs is fuzzed, and CI runs every harness: each reader below
# is called by a harness of fuzz/, each harness built there is run by fuzz/run with seeds,
# and the file harnesses may grow their inputs to 64 KB and more.
#   harness_coverage_test.sh <source folder>
set -u
cd "$1" || exit 2
status=0
fail() {
    echo "$*"
    status=1
}

# Reader entry points, as the harnesses call them.
readers=(
    "LookupMessageText|words files"
    "ReadEnvironmentFile|environment file"
    "ReadFontSettings|font file of the reciprocating program"
    "ParseCustomizeFile|customize file"
    "UserFile|user file"
    "ClassRegistry::Load|class registry"
    "screw::LookupText|screw language files"
    "screw::ReadWholeTextFile|screw whole text files"
    "ShowHelp|screw help file"
    "LoadSeriesOutline|screw series and model lists"
    "ReadEditionSettings|launcher edition file"
    "ReadLauncherFontFile|launcher font file"
    "GetCaptionText|launcher caption file"
    "GetFileMessage|launcher message file"
    "launcher::ReadWholeTextFile|launcher whole text files"
    "screw::ReadFontFile|screw font file"
    "ReadPrintFile|screw result and print files"
    "LoadDetailGrid|screw detail window"
    "PrintResultPages|reciprocating report print"
    "LoadDetailReportIntoGrid|reciprocating detail window"
    "CheckServicePassword|password file"
    "TextViewerWindow|text viewer"
)
for entry in "${readers[@]}"; do
    call="${entry%%|*}"
    grep -qF "$call" fuzz/*_fuzz.cpp || fail "no harness reads the ${entry#*|} ($call)"
done

built=$(sed -n 's/^verko_add_fuzzer(\([a-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt | sort)
listed=$(timeout 60 fuzz/run --list 2>/dev/null)
[ -n "$listed" ] || fail "fuzz/run --list names no harness"
for h in $built; do
    line=$(grep -E "^$h " <<<"$listed")
    if [ -z "$line" ]; then
        fail "$h is built but fuzz/run does not run it"
        continue
    fi
    read -r _ kind max_len seeds <<<"$line"
    [ "${seeds:-0}" -gt 0 ] || fail "$h has no seeds"
    if [ "$kind" = file ] && [ "${max_len:-0}" -lt 65536 ]; then
        fail "$h reads files but its inputs stop at $max_len bytes"
    fi
done
exit "$status"

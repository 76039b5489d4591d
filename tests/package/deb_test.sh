#!/usr/bin/env bash
# The Debian package built from this build tree: its control data, its files
# against the install layout (names, owners, modes, stripped binaries), and
# the programs run from the package unpacked into a folder of their own; with
# HARDENED ON (a build with Debian's hardening flags) also the protections of
# the three programs. Exits 77 (skipped) where the Debian packaging tools are
# missing.
#   deb_test.sh CPACK CMAKE BUILD_DIR SOURCE_DIR VERSION [HARDENED]
set -euo pipefail
cpack=$1 cmake=$2 build=$3 source=$4 version=$5 hardened=${6:-OFF}

tools=(dpkg dpkg-deb dpkg-shlibdeps readelf)
[ "$hardened" = ON ] && tools+=(hardening-check objdump)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zw-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$work/out/zahlwerk_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $(basename "$deb")"; exit 1; }

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zahlwerk ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
name_and_address='^[^<]+ <[^@>]+@[^>]+>$'
[[ $(field Maintainer) =~ $name_and_address ]] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
[ "$(sed -n 1p <<<"$description")" = "full-screen mathematics tool for the text terminal" ] ||
  fail "Description's summary: $(sed -n 1p <<<"$description")"
[ "$(sed 1d <<<"$description" | wc -l)" -ge 5 ] || fail "no long description: $description"
depends=$(field Depends)
for library in 'lib(tinfo|ncurses)[^ ,]*' 'libstdc\+\+6' 'libc6'; do
  versioned="(^|, )$library \(>= [0-9]"
  [[ $depends =~ $versioned ]] || fail "Depends names no versioned $library: $depends"
done

# The files: the same as `cmake --install` puts under a prefix, and the
# layout users and the program rely on.
expected='usr/bin/zahlwerk
usr/libexec/zahlwerk/calcul
usr/libexec/zahlwerk/list
usr/share/doc/zahlwerk/changelog.gz
usr/share/doc/zahlwerk/copyright
usr/share/man/man1/zahlwerk.1.gz
usr/share/zahlwerk/calcul-en.txt
usr/share/zahlwerk/calcul.txt
usr/share/zahlwerk/teilbar-en.txt
usr/share/zahlwerk/teilbar.txt'
"$cmake" --install "$build" --prefix "$work/stage/usr" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
installed=$(cd "$work/stage" && find . -type f -printf '%P\n' | sort)
[ "$installed" = "$expected" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"

# dpkg-deb -c: mode, owner/group, size, date, time, ./path (folders end in /).
dpkg-deb -c "$deb" >"$work/contents"
packaged=$(awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort)
[ "$packaged" = "$expected" ] || fail "packaged files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$packaged"))"
awk '$1 !~ /^[-d]/' "$work/contents" | grep . && fail "entries neither file nor folder"
awk '$2 != "root/root"' "$work/contents" | grep . && fail "entries not owned by root"
while read -r mode owner size date time path; do
  case $mode:$path in
    d*) want=drwxr-xr-x ;;
    *:./usr/bin/*|*:./usr/libexec/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path: $mode, not $want"
done <"$work/contents"

dpkg-deb -x "$deb" "$work/root"
programs=(usr/bin/zahlwerk usr/libexec/zahlwerk/calcul usr/libexec/zahlwerk/list)
for program in "${programs[@]}"; do
  readelf -S -W "$work/root/$program" | grep -q '\.symtab' && fail "$program is not stripped"
done
# The protections that the hardening flags give, each one "yes" in
# hardening-check's report. Stack clash protection is told from the probe
# loop of a stack allocation of run-time size, which these programs make
# none of; without it hardening-check says "unknown", and the probes of the
# frames larger than a page stand in: "sub rsp,0x1000", then a write to the
# new top of the stack.
if [ "$hardened" = ON ]; then
  before=$failures
  for program in "${programs[@]}"; do
    report=$(hardening-check "$work/root/$program" 2>&1) || true
    for protection in "Position Independent Executable" "Stack protected" \
      "Fortify Source functions" "Read-only relocations" "Immediate binding" \
      "Stack clash protection" "Control flow integrity"; do
      line=$(grep "^ $protection:" <<<"$report") || line="$protection: not reported"
      if [[ $line == " Stack clash protection: unknown, no -fstack-clash-protection instructions found" ]] &&
        objdump -d -M intel --no-show-raw-insn "$work/root/$program" |
        grep -A1 -E '^ +[0-9a-f]+:\s+sub +rsp,0x1000$' | grep -q -E 'or +QWORD PTR \[rsp\],0x0$'; then
        continue
      fi
      [[ $line == " $protection: yes"* ]] || fail "$program: ${line# }"
    done
  done
  if [ "$failures" -eq "$before" ]; then
    echo "hardening-check: PIE, stack protector, fortify, relro, bind now, stack clash probes and" \
      "control-flow marks in ${programs[*]##*/}"
  fi
else
  echo "hardening not checked: this build is not hardened"
fi
cmp -s <(gzip -dc "$work/root/usr/share/man/man1/zahlwerk.1.gz") "$source/doc/zahlwerk.1" ||
  fail "the man page is not doc/zahlwerk.1"
[ "$(gzip -dc "$work/root/usr/share/doc/zahlwerk/changelog.gz" | head -1)" = \
  "zahlwerk ($version) unstable; urgency=medium" ] || fail "the changelog's last entry is not $version"
copyright=$work/root/usr/share/doc/zahlwerk/copyright
[ "$(head -1 "$copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright is not in the machine-readable format"
# The licence text in the copyright file is the one in LICENSE.
cmp -s <(sed -n '/^License: /,$p' "$copyright" | sed '1d; s/^ //; s/^\.$//') \
  <(sed -n '/^Permission/,$p' "$source/LICENSE") || fail "copyright's licence text is not LICENSE"

# The unpacked programs run from wherever they lie, away from the build tree.
run() { # pattern of the first line, then the program and its arguments
  local want=$1 got status=0
  shift
  got=$(cd / && "$@" </dev/null 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "$* exited with $status: $got"
  [[ $(head -1 <<<"$got") == $want ]] || fail "$* printed '$got', not '$want'"
}
run "Zahlwerk $version" "$work/root/usr/bin/zahlwerk" -V
run "Usage: calcul*" "$work/root/usr/libexec/zahlwerk/calcul" --help
run "Usage: list*" "$work/root/usr/libexec/zahlwerk/list" --help

[ "$failures" -eq 0 ] || { echo "$failures failures; package contents:"; cat "$work/contents"; exit 1; }
echo "$(basename "$deb"): control data, files and the unpacked programs as expected"

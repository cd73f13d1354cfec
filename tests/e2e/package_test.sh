# Install and package: cmake --install puts both programs, their man pages,
# the README, the copyright file and the demo disks under a prefix; cpack -G
# DEB makes a package that declares ncursesw and recommends libcups2, its
# maintainer at the README's Contact address; its copyright file is in the
# machine-readable format; its copy, unpacked with dpkg -x into a scratch
# root, runs --version, and a user's copy of its demo disks works with its
# programs: --csv 1 and --json 1, manage.exe starting them from PATH, the
# test programs on upper-case names; the help pages it installs tell of no
# script it does not ship. The man pages list the settings that --help
# lists. PACKAGE_DIR keeps the package (else scratch).
. "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
package_dir=${PACKAGE_DIR:-$T/package}

cmake --install "$BUILD_DIR" --prefix "$T/prefix" >"$T/install.log" || fail "cmake --install failed"
doc=share/doc/english-management
for file in bin/listdel bin/saveload share/man/man1/listdel.1.gz share/man/man1/saveload.1.gz \
  $doc/README.md $doc/copyright $doc/examples/management/emang.txt; do
  [[ -s "$T/prefix/$file" ]] || fail "cmake --install: no $file"
done
echo "ok: cmake --install installs the programs, the man pages, the README, the copyright file and the demo disks"

(cd "$BUILD_DIR" && cpack -G DEB -B "$package_dir") >"$T/cpack.log" 2>&1 || {
  cat "$T/cpack.log" >&2
  fail "cpack -G DEB failed"
}
deb=$package_dir/english-management_${version}_$(dpkg --print-architecture).deb
[[ -s "$deb" ]] || fail "no package $deb"
dpkg-deb -f "$deb" Depends | grep -q 'libncursesw6' ||
  fail "the package does not depend on ncursesw: $(dpkg-deb -f "$deb" Depends)"
expect_eq "the package recommends libcups2" "libcups2" "$(dpkg-deb -f "$deb" Recommends)"
if dpkg-deb -f "$deb" Depends | grep -q cups; then fail "the package depends on cups"; fi
contact=$(sed -n 's/^Contact: //p' "$SOURCE_DIR/README.md")
[[ $contact == *@* && $contact != *localhost* ]] || fail "the README's Contact line: '$contact'"
expect_eq "the maintainer: the README's contact" "English management maintainers <$contact>" \
  "$(dpkg-deb -f "$deb" Maintainer)"

root=$T/root
dpkg -x "$deb" "$root"
# Every file of the demo disks, under the documentation folder's examples/.
demo_files=$(cd "$SOURCE_DIR/demo" && find . -type f | sed "s|^\.|./usr/$doc/examples|")
expect_eq "package contents" "$(sort <<LIST
./usr/bin/listdel
./usr/bin/saveload
./usr/share/man/man1/listdel.1.gz
./usr/share/man/man1/saveload.1.gz
./usr/$doc/README.md
./usr/$doc/copyright
$demo_files
LIST
)" "$(cd "$root" && find . -type f | sort)"
expect_file_eq "the package's README" "$root/usr/$doc/README.md" "$SOURCE_DIR/README.md"
# The copyright file as Debian's parser of its format reads it, strictly.
if /usr/bin/python3 -c 'import debian.copyright' 2>/dev/null; then
  expect_eq "the copyright file: its name, contact and files" \
    "english-management|$contact|*" "$(/usr/bin/python3 - "$root/usr/$doc/copyright" <<'EOF'
import re, sys
from debian import copyright
parsed = copyright.Copyright(open(sys.argv[1], encoding="utf-8"), strict=True)
contact = re.sub(r".*<(.*)>.*", r"\1", parsed.header.upstream_contact[0])
files = [" ".join(p.files) for p in parsed.all_files_paragraphs() if p.license and p.copyright]
print("|".join([parsed.header.upstream_name, contact] + files))
EOF
)"
else
  echo "note: no python3-debian, the copyright file's format is not checked"
fi
if grep -rl 'scripts/' "$root/usr/$doc/examples" --include='*.hlp'; then
  fail "a help page the package installs tells of a script it does not ship"
fi
grep -q 'Ctrl-F4' "$root/usr/$doc/examples/management/mang1.hlp" ||
  fail "the help page does not tell of Ctrl-F4"
expect_eq "the package's executable demo files: the stand-in programs" \
  "./management/manage.exe ./test1/ae_mn1.exe ./test2/ae_mn2.exe" \
  "$(cd "$root/usr/$doc/examples" && find . -type f -perm -a+x | sort | xargs)"
for program in listdel saveload; do
  expect_eq "the package's $program --version" "$program (english-management) $version" \
    "$("$root/usr/bin/$program" --version)"
done

# A user's copy of the installed demo disks, with the installed programs on PATH.
cp -r "$root/usr/$doc/examples/." "$T/disks/"
demo=$T/disks/management
(cd "$demo" && env -u TERM "$root/usr/bin/listdel" --csv 1 </dev/null >"$T/package.csv") ||
  fail "the package's listdel --csv 1 failed"
(cd "$demo" && env -u TERM "$BUILD_DIR/listdel" --csv 1 </dev/null >"$T/build.csv")
grep -q '^1,"ADAMS, JANE",finished,61,' "$T/package.csv" || fail "the package's CSV: $(head -3 "$T/package.csv")"
expect_file_eq "the package's --csv 1 on the demo disk" "$T/package.csv" "$T/build.csv"
# The JSON export is linked in (its library is header-only: no dependency).
(cd "$demo" && env -u TERM "$root/usr/bin/listdel" --json 1 </dev/null >"$T/package.json") ||
  fail "the package's listdel --json 1 failed"
(cd "$demo" && env -u TERM "$BUILD_DIR/listdel" --json 1 </dev/null >"$T/build.json")
expect_file_eq "the package's --json 1 on the demo disk" "$T/package.json" "$T/build.json"

# manage.exe, with no program on its disk, starts the one on PATH: here it
# reads its key from a pipe, so the program says it needs a terminal.
for pick in 1:listdel 2:saveload; do
  program=${pick#*:}
  status=0
  (cd "$demo" && printf '%s' "${pick%%:*}" |
    env -u TERM PATH="$root/usr/bin:/usr/bin:/bin" ./manage.exe >"$T/manage.out" 2>"$T/manage.err") ||
    status=$?
  expect_eq "manage.exe key ${pick%%:*}: the installed $program ran" \
    "99 $program: standard input is not a terminal" "$status $(cut -d: -f1,2 "$T/manage.err")"
done

# The test program of a disk copied off a DOS floppy finds SE_ACT.DAT and
# writes the finished test back into it.
for n in 1 2; do
  disk=$T/disks/test$n
  mv "$disk/se_act.dat" "$disk/SE_ACT.DAT"
  (cd "$disk" && printf 2 | "./ae_mn$n.exe" >"$T/test.out") || fail "ae_mn$n.exe on SE_ACT.DAT failed"
  expect_eq "ae_mn$n.exe on SE_ACT.DAT: status 4, no se_act.dat made" "4 SE_ACT.DAT ae_mn$n.exe english$n.txt" \
    "$(sed -n '4s/\r$//p' "$disk/SE_ACT.DAT") $(cd "$disk" && echo *)"
done

# The settings of --help and of the man page's ENVIRONMENT section, in order.
for program in listdel saveload; do
  help_settings=$("$root/usr/bin/$program" --help |
    sed -n '/^Settings (environment variables):$/,/^$/p' | sed -n 's/^  \([A-Z_][A-Z0-9_]*\).*/\1/p')
  man_settings=$(zcat "$root/usr/share/man/man1/$program.1.gz" |
    sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' | sed -n 's/^\\fB\([A-Z_][A-Z0-9_]*\)\\fR$/\1/p')
  [[ -n "$help_settings" ]] || fail "$program --help lists no settings"
  expect_eq "$program: the man page's settings are those of --help" "$help_settings" "$man_settings"
done

# Install and package: cmake --install puts both programs and their man
# pages under a prefix; cpack -G DEB makes a package that declares ncursesw
# and recommends libcups2; its copy, unpacked with dpkg -x into a scratch
# root, runs --version, --csv 1 and --json 1 on the demo disk. The man pages
# list the settings that --help lists. PACKAGE_DIR keeps the package (else scratch).
. "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
package_dir=${PACKAGE_DIR:-$T/package}

cmake --install "$BUILD_DIR" --prefix "$T/prefix" >"$T/install.log" || fail "cmake --install failed"
for file in bin/listdel bin/saveload share/man/man1/listdel.1.gz share/man/man1/saveload.1.gz; do
  [[ -s "$T/prefix/$file" ]] || fail "cmake --install: no $file"
done
echo "ok: cmake --install installs the programs and the man pages"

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

root=$T/root
dpkg -x "$deb" "$root"
expect_eq "package contents" "./usr/bin/listdel
./usr/bin/saveload
./usr/share/man/man1/listdel.1.gz
./usr/share/man/man1/saveload.1.gz" "$(cd "$root" && find . -type f | sort)"
for program in listdel saveload; do
  expect_eq "the package's $program --version" "$program (english-management) $version" \
    "$("$root/usr/bin/$program" --version)"
done

demo=$T/disks/management
cp -a "$SOURCE_DIR/demo/management" "$demo"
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

# The settings of --help and of the man page's ENVIRONMENT section, in order.
for program in listdel saveload; do
  help_settings=$("$root/usr/bin/$program" --help |
    sed -n '/^Settings (environment variables):$/,/^$/p' | sed -n 's/^  \([A-Z_][A-Z0-9_]*\).*/\1/p')
  man_settings=$(zcat "$root/usr/share/man/man1/$program.1.gz" |
    sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' | sed -n 's/^\\fB\([A-Z_][A-Z0-9_]*\)\\fR$/\1/p')
  [[ -n "$help_settings" ]] || fail "$program --help lists no settings"
  expect_eq "$program: the man page's settings are those of --help" "$help_settings" "$man_settings"
done

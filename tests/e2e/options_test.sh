# The command line of both programs: --help and --version on standard output
# with status 0 and no terminal, a wrong option with the usage on standard
# error and status 2, and the menu as ever with no options (argv {"exec"}, as
# manage.exe starts them) or with an argument that is no option.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/menu_lib.sh"

version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
[[ -n "$version" ]] || fail "no version in CMakeLists.txt"

# run PROGRAM ARG...: the program in / with no terminal and no TERM; standard
# output in $T/out, standard error in $T/err. Prints the exit status.
run() {
  local program=$1 status=0
  shift
  (cd / && exec env -u TERM "$BUILD_DIR/$program" "$@" </dev/null >"$T/out" 2>"$T/err") || status=$?
  echo "$status"
}

for program in "${PROGRAMS[@]}"; do
  expect_eq "$program --help: status" 0 "$(run "$program" --help)"
  expect_eq "$program --help: standard error" "" "$(cat "$T/err")"
  expect_eq "$program --help: first line" "Usage: $program" "$(head -n 1 "$T/out")"
  for part in "Keys:" "F1 " "Escape " "eng1.dat" "se_act.xNN" "ae_ac2.dat" "manage.exe" \
    "Settings (environment variables):" "  PRN " "  NO_COLOR " "Exit status:" "  157 "; do
    grep -qF -- "$part" "$T/out" || fail "$program --help: no \"$part\""
  done
  if awk 'length > 79' "$T/out" | grep -q .; then fail "$program --help: a line over 79 columns"; fi
  cp "$T/out" "$T/help.$program"
  echo "ok: $program --help tells the keys, the disks and the settings"

  expect_eq "$program --version: status" 0 "$(run "$program" --version)"
  expect_eq "$program --version" "$program (english-management) $version" "$(cat "$T/out")"
  expect_eq "$program --version: standard error" "" "$(cat "$T/err")"

  for option in -x --bogus - --help=1 --version2; do
    expect_eq "$program $option: status" 2 "$(run "$program" "$option")"
    expect_eq "$program $option: standard output" "" "$(cat "$T/out")"
    expect_eq "$program $option: reason" "$program: unknown option '$option'" "$(head -n 1 "$T/err")"
    expect_file_eq "$program $option: the usage follows" <(tail -n +3 "$T/err") "$T/help.$program"
  done
done
expect_eq "saveload has no --csv" 2 "$(run saveload --csv 1)"
expect_eq "listdel: the first option decides" 0 "$(run listdel --version --bogus)"

# No option: the menu, as always, also for argv {"exec"} and an argument
# that is not an option.
menu_disk management >/dev/null
drive_to management
for program in "${PROGRAMS[@]}"; do
  for way in exec argument; do
    if [[ $way == exec ]]; then
      printf '#!/bin/bash\nexec -a exec %q\n' "$BUILD_DIR/$program" >"$T/start.sh"
    else
      printf '#!/bin/sh\nexec %q exec\n' "$BUILD_DIR/$program" >"$T/start.sh"
    fi
    chmod +x "$T/start.sh"
    start_program "$T/start.sh"
    wait_menu "$program" 0
    send Escape
    expect_eq "$program started by $way: Escape at the menu" 157 "$(wait_exit)"
  done
done

# listdel --json: one JSON document per test, parsed strictly and checked by
# report_json.py against --csv and --items of the same disk and against the
# statistics worked out afresh from the score files: the demo disks, a
# made disk with a test in progress and a missing score file, and a class of
# twelve where the key of one question is wrong; names as typed; the errors.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/export_lib.sh"

# check_json WHAT TEST DISK: --csv, --csv --summary, --items and --json of
# test TEST on the disk in the drive (folder DISK); the JSON stays in
# $T/doc.json, the CSV in $T/results.csv, $T/summary.csv and $T/items.csv.
check_json() {
  local what=$1 test=$2 disk=$3
  export_ok "$what --csv $test" --csv "$test"
  mv "$T/out" "$T/results.csv"
  export_ok "$what --csv $test --summary" --csv "$test" --summary
  mv "$T/out" "$T/summary.csv"
  export_ok "$what --items $test" --items "$test"
  mv "$T/out" "$T/items.csv"
  export_ok "$what --json $test" --json "$test"
  mv "$T/out" "$T/doc.json"
  python3 "$E2E_DIR/report_json.py" "$T/doc.json" "$T/results.csv" "$T/summary.csv" "$T/items.csv" \
    "$disk" "$test" ||
    fail "$what: --json $test differs from the CSV or the disk"
}

# json_value EXPRESSION: a Python expression over the document d, printed.
json_value() {
  python3 -c 'import json, sys; d = json.load(open(sys.argv[1], encoding="utf-8")); print(eval(sys.argv[2]))' \
    "$T/doc.json" "$1"
}

demo=$(demo_disk management)
drive_to management
check_json "demo" 1 "$demo"
check_json "demo" 2 "$demo"

# Test #1 of the made disk: ANN and DORA finished, BEN in progress, CARL's
# score file missing.
rm -rf "$T/disks/management"
make_management
check_json "made disk" 1 "$MGMT"
expect_eq "made disk: the states" "finished in progress score file missing finished" \
  "$(json_value '" ".join(s["state"] for s in d["students"])')"
expect_eq "made disk: the counts" "2 1 1 28" \
  "$(json_value '" ".join(str(d["statistics"][k]) for k in ("finished", "in_progress", "score_file_missing", "empty_slots"))')"

# given SLOT RIGHT: 75 answers, the first RIGHT the key's, each of the
# others a wrong choice 1 to 4 that changes with the question and the slot.
given() {
  local slot=$1 right=$2 out="" i k
  for ((i = 0; i < 75; i++)); do
    k=${KEY:i:1}
    if ((i < right)); then out+=$k; else out+=$(((k + (i + slot) % 3) % 4 + 1)); fi
  done
  printf '%s' "$out"
}

# Test #2: twelve students; slot k has the first 15 + 5k answers right.
# Question 5 is keyed 1, but the eight best students answer 2: the upper
# group (g = 3: slots 12, 11, 10) all chose 2, the lower (1, 2, 3) the key.
# The names hold what JSON escapes, a formula's "=", a form feed and a code
# page 437 letter.
names=("=SUM(A1)" 'O"BRIEN \ JR' "$(printf 'AL\fEX')" "$(printf '\x82LISE')" EVA FAY GUS HAL IDA JON KIM LEO)
lines=()
for slot in {1..12}; do
  right=$((15 + 5 * slot))
  given=$(given "$slot" "$right")
  ((slot <= 4)) || given="${given:0:4}2${given:5}"
  printf '%s\r\n0012\r\n0345\r\n4\r\n%02d\r\n%s' "${names[slot - 1]}" "$slot" "$given" \
    >"$(printf '%s/se_ac2.x%02d' "$MGMT" "$slot")"
  lines+=("$slot" "$(summary "${names[slot - 1]}" comp. "$right")")
done
roster_file "$MGMT/eng2.dat" "${lines[@]}"
print_run b "$T/run2"
check_json "wrong key" 2 "$MGMT"
check_results "wrong key" "$T/run2" "$T/results.csv"
check_items "wrong key" "$T/run2" "$T/items.csv" "$MGMT/ae_ac2.dat"
expect_eq "the wrong key: question 5 in JSON" "4 -1.0 ['check-key']" \
  "$(json_value 'd["items"][4]["correct"], d["items"][4]["discrimination"], d["items"][4]["flags"]' |
    tr -d '(),')"
expect_eq "the wrong key: question 5 in --items" "5|Punctuation|Usage / Mechanics|1|4|33.3|2|8|4|8|0|0|0|-1.00" \
  "$(csv_rows "$T/items.csv" | sed -n 6p | cut -d'|' -f1-14)"
expect_eq "the wrong key: its flags" "check-key" "$(csv_rows "$T/items.csv" | sed -n 6p | cut -d'|' -f16)"
expect_eq "only question 5 is flagged check-key" "5" \
  "$(json_value '" ".join(str(i["question"]) for i in d["items"] if "check-key" in i["flags"])')"

# Names: the JSON as typed, the CSV with the apostrophe in front of a
# formula; a control byte as its glyph in both.
expect_eq "names in JSON" $'=SUM(A1)|O"BRIEN \\ JR|AL\u2640EX|\u00e9LISE' \
  "$(json_value '"|".join(s["name"] for s in d["students"][:4])')"
expect_eq "names in --csv" $'\'=SUM(A1)|O"BRIEN \\ JR|AL\u2640EX|\u00e9LISE' \
  "$(csv_rows "$T/results.csv" | sed -n 2,5p | cut -d'|' -f2 | paste -sd'|')"
grep -q '"O\\"BRIEN \\\\ JR"' "$T/doc.json" || fail "the quote and the backslash are not escaped"
if LC_ALL=C grep -q $'\f' "$T/doc.json" "$T/results.csv"; then fail "a raw form feed in an export"; fi
echo "ok: names as typed"

# Errors, as the CSV exports give them.
see="; see 'listdel --help'"
export_fails "--json 3" 2 "listdel: --json takes test number 1 or 2, not '3'$see" --json 3
export_fails "--json with --items" 2 "listdel: one option with a test number at a time$see" \
  --json 1 --items 1
export_fails "--json without a number" 2 "listdel: --json needs a test number, 1 or 2$see" --json
export_output_errors --json

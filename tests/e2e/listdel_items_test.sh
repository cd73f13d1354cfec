# listdel --items: the item analysis as CSV, checked against the print run of
# the same disk (each category's and topic's correct answers summed over its
# questions equal the printed reports') and against the answer key, its
# answer counts adding up to the finished students: the demo disks, a
# fixture made to show the counts, its three students too few for a flag,
# and a roster where nobody finished.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/export_lib.sh"

ITEMS_HEADER="Question|Category|Topic|Key|Correct|Percent correct|Most frequent wrong answer|Students who gave it"
ITEMS_HEADER+="|Answered 1|Answered 2|Answered 3|Answered 4|Not answered|Discrimination|Point-biserial|Flags|Class"

demo_runs
for test in 1 2; do
  key=$([[ $test == 1 ]] && echo ae_act.dat || echo ae_ac2.dat)
  export_ok "demo --items $test" --items "$test"
  check_items "demo test #$test" "$T/run$test" "$T/out" "$T/drive/$key"
done

# scored PATH NAME STATUS SLOT Q1 Q2 Q4: a score file whose answers are the
# key's but for questions 1, 2 and 4.
scored() {
  local answers="$5$6${KEY:2:1}$7${KEY:4}"
  printf '%s\r\n0012\r\n0345\r\n%s\r\n%02d\r\n%s' "$2" "$3" "$4" "$answers" >"$1"
}

# The fixture (keys 1, 2, 3, 4 for questions 1 to 4): question 1 nobody got
# right, two gave 2; question 2 ties 4 and 3, the lower digit is named;
# question 3 all got right; question 4 has an "x" and a blank, which read
# as 0. DAN is in progress with every answer right and is left out; EVE's
# score file is missing.
rm -rf "$T/disks/management"
make_management
roster_file "$MGMT/eng1.dat" 1 "$(summary AMY comp. 72)" 2 "$(summary BOB comp. 72)" \
  3 "$(summary DAN '*****' 0)" 4 "$(summary EVE comp. 75)" 5 "$(summary CY comp. 74)"
rm -f "$MGMT"/se_act.x*
scored "$MGMT/se_act.x01" AMY 4 1 2 4 x
scored "$MGMT/se_act.x02" BOB 8 2 2 3 ' '
scored "$MGMT/se_act.x03" DAN 1 3 1 2 4
scored "$MGMT/se_act.x05" CY 4 5 3 2 4
print_run a "$T/run"
export_ok "fixture --items 1" --items 1
check_items "fixture" "$T/run" "$T/out" "$MGMT/ae_act.dat"
# CY (74 right, slot 5) is the upper group, BOB (72, slot 2, after AMY on
# the tie) the lower. Question 1: nobody right and CY chose 3. Questions 2
# and 4: only CY right, so both groups and the correlation with the rest
# (72, 72, 73) give 1.00; the "x" and the blank are no answer. Three
# students flag nothing: question 1 is not called hard, nor question 3 easy.
expect_eq "questions 1 to 4" "$ITEMS_HEADER
1|Punctuation|Usage / Mechanics|1|0|0.0|2|2|0|2|1|0|0|0.00|||management
2|Punctuation|Usage / Mechanics|2|1|33.3|3|1|0|1|1|1|0|1.00|1.00||management
3|Punctuation|Usage / Mechanics|3|3|100.0||0|0|0|3|0|0|0.00|||management
4|Punctuation|Usage / Mechanics|4|1|33.3|0|2|0|0|0|1|2|1.00|1.00||management" "$(csv_rows "$T/out" | head -n 5)"
expect_eq "the last row, the last question" "75|Style|Rhetorical Skills|3|3|100.0||0|0|0|3|0|0|0.00|||management" \
  "$(csv_rows "$T/out" | tail -n 1)"

# Nobody finished (test #2: one in progress): the header alone, status 0.
roster_file "$MGMT/eng2.dat" 7 "$(summary FAY '*****' 0)"
scored "$MGMT/se_ac2.x07" FAY 1 7 1 2 4
print_run b "$T/run2"
export_ok "nobody finished --items 2" --items 2
check_items "nobody finished" "$T/run2" "$T/out" "$MGMT/ae_ac2.dat"
expect_eq "nobody finished: the header alone" "$ITEMS_HEADER" "$(csv_rows "$T/out")"

see="; see 'listdel --help'"
export_fails "--items 3" 2 "listdel: --items takes test number 1 or 2, not '3'$see" --items 3
export_fails "--items with --csv" 2 "listdel: one option with a test number at a time$see" \
  --items 1 --csv 1

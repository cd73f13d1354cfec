# A page per student (PRN_PAGE_PER_STUDENT) through a private CUPS server:
# into a raw queue the run's bytes are the plain run's with a form feed
# before each entry but the first and before the class average; into a
# CUPS-PDF queue each entry and the class average stand on a page of their
# own. Without the setting (unset, empty or 0) the bytes are the plain run's.
# A name with control bytes and a code page 437 letter reaches the queue as
# the screen shows it, and the paper as typed.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/cups.sh"

private_cups_or_skip "a page per student through CUPS"
CUPS_DIR="$T/cups"
chmod 755 "$T"  # the PDF queue's filters run as the spooler's user, lp
trap 'cups_stop "$CUPS_DIR"; e2e_cleanup' EXIT
cups_start "$CUPS_DIR" || fail "cupsd did not start"
cups_add_raw_queue raw "$CUPS_DIR/printed" || fail "no raw queue"
cups_add_pdf_queue pdf "$T/pdf" || fail "no PDF queue"

# Test #1 has three entries: ANN and DORA finished, BEN in progress (CARL's
# score file is missing, so he has none).
make_management
expected_run "$T/expected"
python3 - "$T/expected" "$T/expected_pages" <<'EOF'
import sys
run = open(sys.argv[1], "rb").read()
for entry in (b"   STUDENT: BEN\n", b"   STUDENT: DORA\n", b" \n \n \n   CLASS AVERAGE"):
    at = run.index(entry)
    run = run[:at] + b"\f" + run[at:]
open(sys.argv[2], "wb").write(run)
EOF

# print_run QUEUE [ENV=VAL...]: one print run of test #1 into QUEUE, the
# program started afresh with the settings given; waits for the job.
print_run() {
  local queue=$1
  shift
  print_test1 PRN="cups:$queue" CUPS_SERVER="$CUPS_SERVER" "$@"
  send Escape
  expect_eq "exit status" 157 "$(exit_status)"
  cups_wait_jobs "$queue" || fail "the job did not leave the queue"
}

# raw_run WHAT EXPECTED [ENV=VAL...]: a run into the raw queue gives EXPECTED.
raw_run() {
  local what=$1 expected=$2
  shift 2
  rm -f "$CUPS_DIR/printed"
  print_run raw "$@"
  wait_until test -s "$CUPS_DIR/printed"
  expect_file_eq "$what" "$CUPS_DIR/printed" "$expected"
}

raw_run "plain run, setting unset" "$T/expected"
raw_run "plain run, setting empty" "$T/expected" PRN_PAGE_PER_STUDENT=
raw_run "plain run, setting 0" "$T/expected" PRN_PAGE_PER_STUDENT=0
raw_run "a form feed before each entry but the first" "$T/expected_pages" PRN_PAGE_PER_STUDENT=1

# The PDF: three entries and the class average, one on each page.
print_run pdf PRN_PAGE_PER_STUDENT=1
wait_until compgen -G "$T/pdf/*.pdf"
pdf=$(compgen -G "$T/pdf/*.pdf")
expect_eq "pages" 4 "$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')"
pdftotext -layout "$pdf" "$T/pdf.txt"
python3 - "$T/pdf.txt" <<'EOF' || fail "a page does not hold one entry"
import re, sys
pages = open(sys.argv[1]).read().rstrip("\f").split("\f")
wanted = [["ANN"], ["BEN"], ["DORA"], []]
for number, (page, names) in enumerate(zip(pages, wanted), 1):
    found = re.findall(r"STUDENT: (\w+)", page)
    average = "CLASS AVERAGE" in page
    print("page %d: students %s, class average %s" % (number, found, average))
    if found != names or average != (not names):
        sys.exit(1)
if "Test in Progress" not in pages[1] or "ENGLISH TEST #1 SCORES" not in pages[0]:
    sys.exit(1)
EOF
echo "ok: each page holds one entry"

# A name with an ESC sequence, a CR, a form feed and 9Ah: the job carries
# each of them as the screen shows it (9Ah as Ü) and no control of the
# name's, only the run's own line feeds and form feed; on paper the name
# reads as typed, Ü and all.
make_management
roster_file "$MGMT/eng1.dat" 1 "$(summary ODD comp. 75)"
score_file "$MGMT/se_act.x01" "$(printf '@SUM{A}\x1bE\r\f\x9aBER')" 8 1 75
rm -f "$CUPS_DIR/printed" "$T"/pdf/*.pdf
print_run raw PRN_PAGE_PER_STUDENT=1
wait_until test -s "$CUPS_DIR/printed"
python3 - "$CUPS_DIR/printed" <<'PY' || fail "the job of the odd name"
import sys
data = open(sys.argv[1], "rb").read()
assert data.count("   STUDENT: @SUM{A}←E♪♀ÜBER\n \n".encode()) == 1, data[:120]
assert {b for b in data if b < 0x20 or b == 0x7F} == {0x0A, 0x0C}
assert data.count(b"\f") == 1 and b"\f \n \n \n   CLASS AVERAGE" in data
PY
echo "ok: the job carries the name's glyphs and no control of it"
print_run pdf
wait_until compgen -G "$T/pdf/*.pdf"
pdftotext -layout "$(compgen -G "$T/pdf/*.pdf")" "$T/odd.txt"
grep -q "STUDENT: @SUM{A}.*ÜBER" "$T/odd.txt" || { cat "$T/odd.txt" >&2; fail "the name is not on paper as typed"; }
echo "ok: on paper the name reads as typed, Ü included"

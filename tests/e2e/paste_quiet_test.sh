# A paste's start marker whose end never comes swallows keys only while the
# paste is still bringing bytes: after a second without one it is over.
# At listdel's menu, ESC [ 2 0 0 ~ alone: a "c" typed at once is pasted
# text; once the terminal has been quiet, "c" opens the Delete grid, and
# after another start marker alone Escape ends the program.
. "$(dirname "$0")/lib.sh"

demo_disk management >/dev/null
drive_to management
MENU="]A. List/Print Students in ENGLISH TEST #1 File"
GRID="<ENTER> to Make SELECTION"
paste_start() { tm send-keys -t "$SESSION" -H 1b 5b 32 30 30 7e; }
# The quiet the program must see before the paste is over: no screen tells
# of it, so the test lets that much time pass.
quiet() { sleep 1.5; }

start_program listdel
wait_for "$MENU"
paste_start
send c
quiet
screen_lacks "$GRID" || fail "a key within the paste acted"
echo "ok: a key within the paste is pasted text"
send c
wait_for "$GRID"
echo "ok: after the quiet, c opens the Delete grid"
send Escape
wait_for "$MENU"
paste_start
quiet
send Escape
expect_eq "Escape after the quiet ends the program" 157 "$(wait_exit)"

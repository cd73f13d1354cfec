# Runs one program in a tmux pane for the end-to-end tests, as the job of a
# shell with job control, and records its process id and exit status in
# files, then keeps the pane (and so the last screen) open. tmux's own
# pane_dead_status is not relied on: it is lost now and then when a program
# ends right after it started.
#
#   python3 pane_runner.py PID_FILE STATUS_FILE PROGRAM [ARG...]
import os
import signal
import sys
import time

pid_file, status_file, argv = sys.argv[1], sys.argv[2], sys.argv[3:]
caught = (signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGTERM)

pid = os.fork()
if pid == 0:
    for number in caught:
        signal.signal(number, signal.SIG_DFL)
    # As a shell with job control starts a job: in a process group of its
    # own that holds the terminal's foreground, so that a stop from outside
    # (SIGTSTP) stops it as it would at a prompt.
    os.setpgid(0, 0)
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    try:
        os.tcsetpgrp(0, os.getpid())
    except OSError:
        pass
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    try:
        os.execv(argv[0], argv)
    except OSError as error:
        print(f"pane_runner: {argv[0]}: {error}", file=sys.stderr)
        os._exit(127)

# The runner outlives the program, whatever reaches the pane's process group.
for number in caught:
    signal.signal(number, signal.SIG_IGN)
with open(pid_file + ".new", "w") as f:
    f.write(f"{pid}\n")
os.rename(pid_file + ".new", pid_file)
_, status = os.waitpid(pid, 0)
code = os.waitstatus_to_exitcode(status)
code = 128 - code if code < 0 else code
with open(status_file + ".new", "w") as f:
    f.write(f"{code}\n")
os.rename(status_file + ".new", status_file)
# Keep the last screen until the pane goes; leave when the terminal has hung up.
signal.signal(signal.SIGHUP, signal.SIG_DFL)
while True:
    try:
        os.tcgetpgrp(0)
    except OSError:
        sys.exit(0)
    time.sleep(0.05)

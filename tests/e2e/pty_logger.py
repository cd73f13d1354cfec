# Runs a program on a pseudo-terminal of its own, of the size of the
# terminal it was started on, and passes everything between the two,
# keeping a copy of every byte the program sends (tmux shows the bytes in
# its own UTF-8; the copy is what the program really sent). Ends with the
# program's exit status (128 + N when signal N ended it).
#
#   python3 pty_logger.py LOG PROGRAM [ARG...]
import fcntl
import os
import pty
import select
import sys
import termios
import tty

log_path, argv = sys.argv[1], sys.argv[2:]
size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
pid, master = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, size)
    os.execv(argv[0], argv)

outer = termios.tcgetattr(0)
tty.setraw(0)
try:
    with open(log_path, "ab", buffering=0) as log:
        while True:
            ready, _, _ = select.select([0, master], [], [])
            if 0 in ready:
                keys = os.read(0, 4096)
                if not keys:
                    break
                os.write(master, keys)
            if master in ready:
                try:
                    sent = os.read(master, 65536)
                except OSError:  # the program has ended and closed its terminal
                    break
                if not sent:
                    break
                log.write(sent)
                os.write(1, sent)
finally:
    termios.tcsetattr(0, termios.TCSADRAIN, outer)
_, status = os.waitpid(pid, 0)
code = os.waitstatus_to_exitcode(status)
sys.exit(128 - code if code < 0 else code)

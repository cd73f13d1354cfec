#!/usr/bin/env python3
"""A printer device that takes no more bytes, for the printing fault runs.

    unread_pty.py PATH_FILE

Opens a pseudo-terminal, fills it until it takes no more, writes the path
of its terminal side (/dev/pts/N) to PATH_FILE and then holds both sides
open without ever reading: a write to that path blocks, as one to a hung
USB printer does. Runs until killed.
"""
import os
import pty
import signal
import sys
import tty


def main():
    master, slave = pty.openpty()
    tty.setraw(slave)
    os.set_blocking(slave, False)
    try:
        while True:
            os.write(slave, b"x" * 4096)
    except BlockingIOError:
        pass
    temp = sys.argv[1] + ".new"
    with open(temp, "w") as out:
        out.write(os.ttyname(slave) + "\n")
    os.rename(temp, sys.argv[1])
    while True:
        signal.pause()


if __name__ == "__main__":
    main()

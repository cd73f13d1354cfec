# What a tmux pane shows, cell by cell, for the end-to-end tests: the glyph
# and the colours a user sees (a blank shows only its background).
#
#   tmux capture-pane -p -e -N | python3 screen_cells.py look
#       prints each row as its cells' looks, to compare two screens;
#   tmux capture-pane -p -e -N | python3 screen_cells.py attr ROW COL cga|raw
#       prints one cell's state: as the PC attribute byte that shows it
#       ("07", "1F"), or raw ("fg=6 bg=0 bold=0 ul=0 rev=0", -1 the
#       terminal's default);
#   tmux capture-pane -p -e -N | python3 screen_cells.py span ROW COL LEN...
#       prints the glyphs of LEN cells from a position on one line and their
#       PC attribute bytes, joined by blanks, on the next ("X" and "03"); for
#       each span of ROW COL LEN given, two lines;
#   tmux capture-pane -p -e -N | python3 screen_cells.py looks ROW COLS
#       prints how the COLS cells of one row look, each look once: the cells
#       tmux leaves out after the row's last written one (an erase to the
#       end of the row) in the state the row ends in;
#   tmux capture-pane -p -e | python3 screen_cells.py text
#       prints each row's glyphs as capture-pane -p does, but the cells of
#       the line-drawing set (which capture-pane gives as their VT100
#       letters) as the box lines they show;
#   tmux capture-pane -p -e -N | python3 screen_cells.py page PID PROGRAM COLOURS
#       compares the screen with the text page in the memory of the running
#       program PID (the executable PROGRAM, for its symbols), colours
#       included (COLOURS 8: bright foregrounds shown bold, no bright
#       backgrounds); prints the cells that differ and exits 1 if any do.
import re
import subprocess
import sys
import unicodedata

# Code page 437 as the programs show it: 00h a blank, 01h-1Fh and 7Fh the
# PC's glyphs, the rest as Python's cp437 codec has them.
LOW = (" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼")

# The VT100 line-drawing set: what tmux shows for each letter.
LINE_DRAWING = dict(zip("jklmnqtuvwx`afg~", "┘┐┌└┼─├┤┴┬│◆▒°±·"))


def cp437(byte):
    if byte < 0x20:
        return LOW[byte]
    if byte == 0x7F:
        return "⌂"
    return bytes([byte]).decode("cp437")


def cells(text, ends=None):
    """The rows of a capture-pane -e -N dump as lists of (glyph, state);
    ends, if given, gets the state at the end of each row (that of the
    blanks tmux leaves out)."""
    st = dict(fg=-1, bg=-1, bold=0, ul=0, rev=0)

    # SGR parameters that set one part of the state.
    sets = {1: ("bold", 1), 22: ("bold", 0), 4: ("ul", 1), 24: ("ul", 0), 7: ("rev", 1),
            27: ("rev", 0), 39: ("fg", -1), 49: ("bg", -1)}
    sets.update({c: ("fg", c - 30) for c in range(30, 38)})
    sets.update({c: ("fg", c - 90 + 8) for c in range(90, 98)})
    sets.update({c: ("bg", c - 40) for c in range(40, 48)})
    sets.update({c: ("bg", c - 100 + 8) for c in range(100, 108)})

    def sgr(params):
        p = [int(x) if x else 0 for x in params.split(";")] if params else [0]
        i = 0
        while i < len(p):
            c = p[i]
            if c == 0:
                st.update(fg=-1, bg=-1, bold=0, ul=0, rev=0)
            elif c in sets:
                st[sets[c][0]] = sets[c][1]
            elif c in (38, 48) and i + 2 < len(p) and p[i + 1] == 5:
                st["fg" if c == 38 else "bg"] = p[i + 2]
                i += 2
            i += 1

    rows = []
    line_drawing = False  # capture-pane -e puts the set's cells between SO and SI
    for line in text.split("\n"):
        row, pos = [], 0
        while pos < len(line):
            if line[pos] in "\x0e\x0f":
                line_drawing = line[pos] == "\x0e"
                pos += 1
                continue
            m = re.match(r"\x1b\[([0-9;]*)m", line[pos:])
            if m:
                sgr(m.group(1))
                pos += m.end()
                continue
            if line[pos] == "\x1b":
                m = re.match(r"\x1b[^a-zA-Z]*[a-zA-Z]", line[pos:])
                pos += m.end() if m else 1
                continue
            glyph = LINE_DRAWING.get(line[pos], line[pos]) if line_drawing else line[pos]
            row.append((glyph, dict(st)))
            if unicodedata.east_asian_width(line[pos]) in "WF":
                row.append(("", dict(st)))
            pos += 1
        rows.append(row)
        if ends is not None:
            ends.append(dict(st))
    return rows


def cga(state, colours):
    """A cell's state as the PC attribute that shows it."""
    order = [0, 4, 2, 6, 1, 5, 3, 7]

    def to_cga(c, default):
        if c < 0:
            return default
        if c < 16:
            return order[c % 8] + (8 if c >= 8 else 0)
        return c & 15

    fg, bg = to_cga(state["fg"], 7), to_cga(state["bg"], 0)
    if state["bold"] and fg < 8:
        fg += 8
    if state["rev"]:
        fg, bg = bg, fg
    if colours < 16:
        bg &= 7
    return fg, bg


def look(glyph, state):
    if glyph == " " and not state["ul"]:
        return " (%d)" % (state["fg"] if state["rev"] else state["bg"])
    return "%s(%d,%d,%d,%d,%d)" % (glyph, state["fg"], state["bg"], state["bold"], state["ul"],
                                   state["rev"])


def read_page(pid, program):
    """The 80 x 25 x 2 bytes of the text page in the program's memory."""
    symbols = subprocess.run(["nm", "-C", program], capture_output=True, text=True).stdout
    m = re.search(r"^([0-9a-f]+) [bBdD] \(anonymous namespace\)::cells$", symbols, re.M)
    if not m:
        sys.exit("no text page symbol in " + program)
    base = None
    with open("/proc/%s/maps" % pid) as maps:
        for entry in maps:
            fields = entry.split()
            if len(fields) >= 6 and fields[2] == "00000000" and fields[5].endswith(
                    "/" + program.rsplit("/", 1)[-1]):
                base = int(fields[0].split("-")[0], 16)
                break
    if base is None:
        sys.exit("program %s not mapped in %s" % (program, pid))
    with open("/proc/%s/mem" % pid, "rb") as mem:
        mem.seek(base + int(m.group(1), 16))
        return mem.read(4000)


def main():
    ends = []
    rows = cells(sys.stdin.read(), ends)
    if sys.argv[1] == "look":
        for row in rows:
            print("".join(look(g, s) for g, s in row))
        return
    if sys.argv[1] in ("attr", "span"):
        # The cells tmux leaves out after the row's last written one are
        # blanks in the state the row ends in.
        def cell(row, c):
            if row >= len(rows):
                sys.exit("no cell %d,%d" % (row, c))
            return rows[row][c] if c < len(rows[row]) else (" ", ends[row])

        def byte(state):
            fg, bg = cga(state, 256)
            return "%02X" % (bg << 4 | fg)
        if sys.argv[1] == "span":
            # One or more spans of one look: ROW COL LEN [ROW COL LEN ...].
            spans = [int(a) for a in sys.argv[2:]]
            for at in range(0, len(spans), 3):
                row, col, length = spans[at:at + 3]
                span = [cell(row, c) for c in range(col, col + length)]
                print("".join(g for g, _ in span))
                print(" ".join(byte(s) for _, s in span))
            return
        row, col = int(sys.argv[2]), int(sys.argv[3])
        if sys.argv[4] == "raw":
            print("fg=%(fg)d bg=%(bg)d bold=%(bold)d ul=%(ul)d rev=%(rev)d" % cell(row, col)[1])
        else:
            print(byte(cell(row, col)[1]))
        return
    if sys.argv[1] == "looks":
        row, width = int(sys.argv[2]), int(sys.argv[3])
        written = rows[row] if row < len(rows) else []
        padded = written + [(" ", ends[row] if row < len(ends) else {})] * (width - len(written))
        print(" ".join(sorted(set(look(g, s) for g, s in padded[:width]))))
        return
    if sys.argv[1] == "text":
        print("\n".join("".join(g for g, _ in row).rstrip() for row in rows).rstrip("\n"))
        return
    pid, program, colours = sys.argv[2], sys.argv[3], int(sys.argv[4])
    page = read_page(pid, program)
    wrong = []
    for r in range(25):
        for c in range(80):
            byte, attribute = page[160 * r + 2 * c], page[160 * r + 2 * c + 1]
            want_fg, want_bg = attribute & 15, attribute >> 4
            if colours < 16:
                want_bg &= 7
            # tmux leaves out the blanks after a row's last written cell.
            blank = (" ", dict(fg=-1, bg=-1, bold=0, ul=0, rev=0))
            glyph, state = rows[r][c] if r < len(rows) and c < len(rows[r]) else blank
            fg, bg = cga(state, colours)
            want_glyph = cp437(byte)
            if want_glyph != glyph:
                wrong.append((r, c, "glyph %r, page %r" % (glyph, want_glyph)))
            elif glyph == " " and not state["ul"]:
                if bg != want_bg:
                    wrong.append((r, c, "blank in background %X, page %X" % (bg, want_bg)))
            elif (fg, bg) != (want_fg, want_bg):
                wrong.append((r, c, "%r in %X%X, page %02X" % (glyph, bg, fg, attribute)))
    for r, c, what in wrong[:20]:
        print("row %d col %d: %s" % (r, c, what))
    sys.exit(1 if wrong else 0)


main()

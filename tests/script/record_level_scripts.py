#!/usr/bin/env python3
"""Writes keys_level.txt and pad_level.txt: level 1 of a Classic game played
to its end with the keyboard only and with a game controller only.

The scripts are recordings of one seeded game (seed 11, a user folder with
the player "Ann", as tests/smoke/level_runs.sh runs them): this tool plays
the game one turn at a time in the real binary, reads the board from the
state JSON, picks a block whose quarter turn makes a line, and adds the keys
that walk the block cursor there and turn it. Run it again when the board's
rules, the level data or the random generators change:

    python3 tests/script/record_level_scripts.py build/meadowmash build/data
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OBSTACLE = 9


def line_through(k, cols, rows, c, r):
    kind = k[r][c]
    if kind < 0 or kind == OBSTACLE:
        return False
    n = 1 + sum(1 for _ in iter_same(k, kind, c, r, -1, 0, cols, rows)) + sum(
        1 for _ in iter_same(k, kind, c, r, 1, 0, cols, rows))
    if n >= 3:
        return True
    n = 1 + sum(1 for _ in iter_same(k, kind, c, r, 0, -1, cols, rows)) + sum(
        1 for _ in iter_same(k, kind, c, r, 0, 1, cols, rows))
    return n >= 3


def iter_same(k, kind, c, r, dc, dr, cols, rows):
    c, r = c + dc, r + dr
    while 0 <= c < cols and 0 <= r < rows and k[r][c] == kind:
        yield 1
        c, r = c + dc, r + dr


def turned(k, c, r, clockwise):
    t = [row[:] for row in k]
    tl, tr, br, bl = k[r][c], k[r][c + 1], k[r + 1][c + 1], k[r + 1][c]
    if clockwise:
        t[r][c + 1], t[r + 1][c + 1], t[r + 1][c], t[r][c] = tl, tr, br, bl
    else:
        t[r][c], t[r][c + 1], t[r + 1][c + 1], t[r + 1][c] = tr, br, bl, tl
    return t


def find_move(k, cols, rows):
    for r in range(rows - 1):
        for c in range(cols - 1):
            cells = [k[r][c], k[r][c + 1], k[r + 1][c], k[r + 1][c + 1]]
            if any(x < 0 or x == OBSTACLE for x in cells):
                continue
            for clockwise in (True, False):
                t = turned(k, c, r, clockwise)
                if any(line_through(t, cols, rows, cc, rr) for cc in (c, c + 1) for rr in (r, r + 1)):
                    return c, r, clockwise
    return None


KEYS_HEAD = """wait-for screen title 2000
wait-for loadingComplete true 2000
key Enter
wait-for screen menu 10
key Enter
wait-for topDialog 5001 100
key C
wait-for screen game 200
wait-for dialogs [] 200
wait-for boardState 1 400
"""
PAD_HEAD = """wait-for screen title 2000
wait-for loadingComplete true 2000
pad A
wait-for screen menu 10
pad Start
wait-for topDialog 5001 100
pad Left
wait-for screen game 200
wait-for dialogs [] 200
wait-for boardState 1 400
"""
KEYS = {"show": "key Up", "left": "key Left", "right": "key Right", "up": "key Up", "down": "key Down",
        "cw": "key X", "ccw": "key Z"}
PAD = {"show": "pad Up", "left": "pad Left", "right": "pad Right", "up": "pad Up", "down": "pad Down",
       "cw": "pad A", "ccw": "pad B"}


def run(binary, data, script_text):
    with tempfile.TemporaryDirectory() as d:
        user = os.path.join(d, "u")
        os.makedirs(user)
        with open(os.path.join(user, "users.bin"), "wb") as f:
            f.write(b"\x01\x00\x01\x00\x03\x00Ann")
        with open(os.path.join(user, "userLast.bin"), "wb") as f:
            f.write(b"\x01\x00")
        path = os.path.join(d, "s.txt")
        with open(path, "w") as f:
            f.write(script_text + "state end.json\nquit\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ZEST_MSGBOX="stderr")
        p = subprocess.run([binary, "--headless", "--seed", "11", "--datadir", data, "--userdir", user, "--script",
                            path], cwd=d, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if p.returncode != 0:
            sys.exit("\n".join(l for l in p.stderr.splitlines() if l.startswith("script:")) or p.stderr[-2000:])
        with open(os.path.join(d, "end.json")) as f:
            return json.load(f)


def main():
    binary, data = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    moves = []  # (keys, last)
    body = []
    cursor = None
    state = run(binary, data, KEYS_HEAD)
    for _ in range(200):
        cols, rows = state["boardCols"], state["boardRows"]
        move = find_move(state["board"], cols, rows)
        if move is None:
            sys.exit("no move on the board")
        c, r, clockwise = move
        steps = []
        if cursor is None:
            steps.append("show")
            cursor = ((cols - 2) // 2, (rows - 2) // 2)
        steps += ["right"] * max(0, c - cursor[0]) + ["left"] * max(0, cursor[0] - c)
        steps += ["down"] * max(0, r - cursor[1]) + ["up"] * max(0, cursor[1] - r)
        steps.append("cw" if clockwise else "ccw")
        cursor = (c, r)
        # The turn, then enough updates for its lines to clear and the level
        # to end if it does.
        text = render(KEYS_HEAD, KEYS, body, final=False) + "\n".join(KEYS[s] for s in steps) + "\nwait 600\n"
        state = run(binary, data, text)
        if state["boardState"] == 7 or state["topDialog"] == 40015:
            body.append((steps, "end"))
            break
        body.append((steps, None))
        state = run(binary, data, render(KEYS_HEAD, KEYS, body, final=False))
    else:
        sys.exit("the level did not end")
    for name, head, names, how in (("keys_level.txt", KEYS_HEAD, KEYS, "the keyboard"),
                                   ("pad_level.txt", PAD_HEAD, PAD, "a game controller")):
        with open(os.path.join(HERE, name), "w") as f:
            f.write(f"# Level 1 of a Classic game played to its end with {how} only (seed 11,\n"
                    "# the player \"Ann\"): recorded by record_level_scripts.py, which says when\n"
                    "# to record it again.\n")
            f.write(render(head, names, body, final=True))
            f.write("state end.json\nquit\n")
        print("wrote", name, "with", len(body), "turns")


def render(head, names, body, final):
    out = [head.rstrip("\n")]
    for steps, last in body:
        out += [names[s] for s in steps]
        if last == "end" and final:
            out.append("wait-for topDialog 40015 6000")
        else:
            out += ["wait 5", "wait-for boardState 1 2000"]
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    main()

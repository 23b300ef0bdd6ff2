#!/usr/bin/env python3
# Plays every Classic level with hive-bot and estimates, from its turn counts,
# whether a player making one good turn every 2 s finishes in time and one
# taking 4 s does not.
#   tools/datagen/tune_levels.py <build>/hive-bot <build>/data
import json, subprocess, sys
bot, data = sys.argv[1], sys.argv[2]
worst_fast, slow_fail_from = 0, None
rows = []
for L in range(1, 121):
    d = json.loads(subprocess.run([bot, "--mode", "classic", "--levels", "1", "--start-level", str(L), "--max-levels", "120",
        "--datadir", data, "--policy", "first", "--invalid-rate", "0", "--json"], capture_output=True, text=True).stdout)
    sec = d["ticks"] / 100
    ini = open(data + "/HiveData/ini/HiveClassic.ini", newline="").read().split("[Level_%d]\r\n" % L)[1].split("[")[0]
    kv = dict(l.split("=") for l in ini.split("\r\n") if "=" in l)
    t = int(kv["time"])
    fast = sec + 2 * d["turns"]; slow = sec + 4 * d["turns"]
    rows.append((L, d["levels_completed"], d["turns"], sec, fast, slow, t))
for r in rows:
    if r[0] % 10 == 0 or r[0] < 3 or not r[1] or r[4] > r[6]:
        print("L%3d done=%d turns=%3d instant=%5.1fs fast~%5.1fs slow~%5.1fs time=%d" % r)
print("fast over time:", [r[0] for r in rows if r[4] > r[6]])
print("slow within time:", [r[0] for r in rows if r[5] <= r[6] and r[0] > 60])

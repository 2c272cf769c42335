#!/usr/bin/env python3
"""Kill test: plays the headless game on one data folder with scripted wins, purchases, prize-machine
plays and calendar and task claims, and kills it with SIGKILL at a random moment, COUNT times over.

A trigger in prefs.db copies every committed player document into a history table inside the commit
that writes it, so the history is exactly the list of committed states. After each kill the stored
document must parse, equal the newest committed state, and every commit since the last kill must be
whole: coins or items never change without the level, a claim flag or the inventory that pays for
them changing in the same commit, the level never goes back or skips, a claim flag never clears.
The next start must load the document as it is (nothing kept aside as unreadable).

    scripts/kill_test.py --count 1000 [--game build/knockroll] [--seed N] [--keep DIR]

Exit status 0 when every kill left a committed state, 1 on the first fault (its folder is kept).
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# One round of play: (frame offset, line). Buttons that are not on screen at that moment are skipped by
# the game with a warning, so a round survives a state where, say, nothing is left to claim.
ROUND = [
    (0, "click PassTestButton"), (260, "click ClaimButton"),            # a level won
    (420, "click StoreButton"), (450, "click MachineTab"),
    (480, "click PlayButton"), (850, "click CloseButton"),              # a prize-machine play
    (900, "click BallTab"), (930, "touch down 200 614"), (931, "touch up 200 614"),  # a ball bought
    (970, "click BackButton"),
    (1010, "click GiftButton"), (1060, "click ClaimButton"), (1130, "click CloseButton"),  # calendar day
    (1170, "click TaskButton"), (1220, "click ClaimButton"), (1280, "click BackButton"),  # a task
    (1320, "click PassTestButton"), (1580, "click ClaimButton"),       # another win
]
ROUND_FRAMES = 1720
START_FRAME = 500
ROUNDS = 3
FRAMES = START_FRAME + ROUNDS * ROUND_FRAMES

TRIGGERS = """
CREATE TABLE IF NOT EXISTS kill_history (n INTEGER PRIMARY KEY AUTOINCREMENT, value TEXT NOT NULL);
CREATE TRIGGER IF NOT EXISTS kill_history_insert AFTER INSERT ON prefs WHEN NEW.key = 'PlayerData'
  BEGIN INSERT INTO kill_history (value) VALUES (NEW.value); END;
CREATE TRIGGER IF NOT EXISTS kill_history_update AFTER UPDATE ON prefs WHEN NEW.key = 'PlayerData'
  BEGIN INSERT INTO kill_history (value) VALUES (NEW.value); END;
"""


class Fault(Exception):
    pass


def write_script(path):
    with open(path, "w") as out:
        for r in range(ROUNDS):
            for offset, line in ROUND:
                out.write(f"{START_FRAME + r * ROUND_FRAMES + offset} {line}\n")


def run_game(game, data, extra, log):
    with open(log, "w") as out:
        return subprocess.Popen([game, "--headless", "--dev", "--data-dir", data, "--log", log + ".game"] + extra,
                                stdout=out, stderr=subprocess.STDOUT)


def connect(data):
    db = sqlite3.connect(os.path.join(data, "prefs.db"), timeout=10)
    db.execute("PRAGMA busy_timeout = 10000")
    return db


def prepare(game, data, work, gold):
    """First start, then the tutorial marked done, coins to spend and the history trigger."""
    proc = run_game(game, data, ["--frames", "60"], os.path.join(work, "first.out"))
    if proc.wait() != 0:
        raise Fault("the first start failed: " + read(os.path.join(work, "first.out")))
    db = connect(data)
    (text,) = db.execute("SELECT value FROM prefs WHERE key = 'PlayerData'").fetchone()
    document = json.loads(text)
    document["tutorial"] = False
    document["playerInventory"]["gold"] = gold
    text = json.dumps(document, separators=(",", ":"))
    with db:
        db.executescript(TRIGGERS)
        db.execute("UPDATE prefs SET value = ? WHERE key = 'PlayerData'", (text,))
    db.close()


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def flags(document):
    """Every claim flag in the document, by a path naming it."""
    out = {}
    info = document.get("playerInfo") or {}
    for day, reward in sorted((info.get("dailyReward") or {}).items()):
        out["day " + day] = bool(reward.get("check"))
    for task in info.get("currentTaskList") or []:
        out[f"task {task.get('id')}"] = bool(task.get("isClaim"))
    for name, picture in sorted(((document.get("archieve") or {}).get("listArchive") or {}).items()):
        out["puzzle " + name] = bool(picture.get("claimed"))
    return out


def check_commit(before, after, n, last_level):
    """One commit from before to after is a whole grant, never a part of one."""
    b_inv, a_inv = before.get("playerInventory") or {}, after.get("playerInventory") or {}
    b_info, a_info = before.get("playerInfo") or {}, after.get("playerInfo") or {}
    b_level, a_level = b_info.get("currentLevel", 0), a_info.get("currentLevel", 0)
    if a_level < b_level or a_level > b_level + 1:
        raise Fault(f"commit {n}: the level went from {b_level} to {a_level}")
    b_flags, a_flags = flags(before), flags(after)
    for key, value in b_flags.items():
        if value and a_flags.get(key) is False:
            raise Fault(f"commit {n}: {key} lost its claimed flag")
    paid = b_inv.get("gold") != a_inv.get("gold") or b_inv.get("itemInBag") != a_inv.get("itemInBag")
    rest_before = {k: v for k, v in before.items() if k != "playerInventory"}
    rest_after = {k: v for k, v in after.items() if k != "playerInventory"}
    gained = (a_inv.get("gold", 0) > b_inv.get("gold", 0)
              or len(a_inv.get("itemInBag") or []) > len(b_inv.get("itemInBag") or []))
    spent = a_inv.get("gold", 0) < b_inv.get("gold", 0)
    # Coins gained alone: a win or a claim paid without its level or its flag (it would pay again).
    # The last level is replayed once won, and its win pays again with the level staying where it is.
    replayed = b_level == a_level == last_level
    if gained and not spent and rest_before == rest_after and not replayed:
        raise Fault(f"commit {n}: coins or items came without the record that pays them")
    # A claim flag set alone: a prize marked as given without its coins or item.
    newly = [k for k, v in a_flags.items() if v and not b_flags.get(k)]
    if newly and not paid:
        raise Fault(f"commit {n}: {', '.join(newly)} claimed without its prize")
    # Coins spent alone are a prize-machine play whose coin prize is smaller than its price.


def check_after_kill(data, seen, last_level):
    """The stored document parses and is the newest committed state; the new commits are whole."""
    db = connect(data)
    try:
        row = db.execute("SELECT value FROM prefs WHERE key = 'PlayerData'").fetchone()
        if row is None:
            raise Fault("no player document is stored")
        try:
            stored = json.loads(row[0])
        except ValueError as e:
            raise Fault(f"the stored document does not parse: {e}")
        history = db.execute("SELECT n, value FROM kill_history WHERE n > ? ORDER BY n", (seen[0],)).fetchall()
        corrupt = db.execute("SELECT key FROM prefs WHERE key LIKE 'PlayerData_corrupt%'").fetchall()
    finally:
        db.close()
    if corrupt:
        raise Fault("a document was kept aside as unreadable: " + ", ".join(k for (k,) in corrupt))
    previous = seen[1]
    for n, text in history:
        document = json.loads(text)
        if previous is not None:
            check_commit(previous, document, n, last_level)
        previous = document
        seen[0] = n
    if previous != stored:
        raise Fault("the stored document is not the newest committed state")
    seen[1] = previous
    return stored


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=20, help="kills to make")
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "knockroll"))
    parser.add_argument("--seed", type=int, default=None, help="seeds the kill moments")
    parser.add_argument("--keep", default=None, help="a folder to play in and keep")
    parser.add_argument("--levels", default=os.path.join(os.path.dirname(__file__), "..", "data", "Levels",
                                                         "levels.json"), help="the level list the game plays")
    parser.add_argument("--gold", type=int, default=1000000, help="coins to start with")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else int(time.time())
    rng = random.Random(seed)
    work = args.keep or tempfile.mkdtemp(prefix="knockroll-kill-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    script = os.path.join(work, "play.txt")
    write_script(script)
    started = time.monotonic()
    try:
        prepare(args.game, data, work, args.gold)
        with open(args.levels) as f:
            last_level = len(json.load(f)) - 1
        seen = [0, None]
        check_after_kill(data, seen, last_level)
        # How long a whole run takes, so the kills land anywhere in one.
        out = os.path.join(work, "whole.out")
        t0 = time.monotonic()
        proc = run_game(args.game, data, ["--frames", str(FRAMES), "--input", script], out)
        if proc.wait() != 0:
            raise Fault("a whole run failed: " + read(out))
        span = time.monotonic() - t0
        check_after_kill(data, seen, last_level)
        kills = 0
        while kills < args.count:
            out = os.path.join(work, "run.out")
            proc = run_game(args.game, data, ["--frames", str(FRAMES), "--input", script], out)
            try:
                proc.wait(timeout=rng.uniform(0.02, span))
                if proc.returncode != 0:
                    raise Fault(f"a run exited with {proc.returncode}: " + read(out))
            except subprocess.TimeoutExpired:
                proc.send_signal(signal.SIGKILL)
                proc.wait()
                kills += 1
            stored = check_after_kill(data, seen, last_level)
            if proc.returncode == -signal.SIGKILL and (kills % 50 == 0 or kills == args.count):
                level = (stored.get("playerInfo") or {}).get("currentLevel")
                gold = (stored.get("playerInventory") or {}).get("gold")
                print(f"kill test: {kills} kills, {seen[0]} commits, level {level}, coins {gold}", flush=True)
    except Fault as e:
        print(f"kill test: FAULT after {time.monotonic() - started:.0f} s (seed {seed}): {e}; folder {work}",
              file=sys.stderr)
        return 1
    print(f"kill test: {args.count} kills, every one left a committed state "
          f"({time.monotonic() - started:.0f} s, seed {seed})")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

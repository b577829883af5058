# SPDX-License-Identifier: MIT
"""Speed of kmole for Python: a million equations through balance_many, the
same in two threads (half each), and a tenth of them through balance() one
at a time, against the lines of bench/reactions.txt repeated. Not a test:
it prints what it measured.

    PYTHONPATH=build/native/python /usr/bin/python3 bench/python_bench.py [COUNT]
"""
import os
import sys
import threading
import time

import kmole

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "reactions.txt"), encoding="utf-8") as f:
    base = [line for line in f.read().splitlines() if line and not line.startswith("#")]
count = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
lines = (base * (count // len(base) + 1))[:count]

start = time.perf_counter()
answers = kmole.balance_many(lines)
many = time.perf_counter() - start
print(f"balance_many: {count} equations in {many:.2f} s, {count / many:,.0f} a second")

halves = [lines[: count // 2], lines[count // 2:]]
threads = [threading.Thread(target=kmole.balance_many, args=(half,)) for half in halves]
start = time.perf_counter()
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
two = time.perf_counter() - start
print(f"two threads:  {count} equations in {two:.2f} s, {many / two:.2f} times one thread")

some = lines[: count // 10]
start = time.perf_counter()
for line in some:
    try:
        kmole.balance(line)
    except (kmole.BalanceError, kmole.NotReadError, kmole.RoundedError):
        pass
single = time.perf_counter() - start
print(f"balance():    {len(some)} equations in {single:.2f} s, {len(some) / single:,.0f} a second")
assert len(answers) == count

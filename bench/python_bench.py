# SPDX-License-Identifier: MIT
"""Speed of kmole for Python: a million equations through balance_many and
through balance_texts, each also in two threads (half each), and a tenth of
them through balance() one at a time, against the lines of
bench/reactions.txt repeated. Not a test: it prints what it measured.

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


def one_and_two_threads(call):
    """Seconds for `call` over the lines in one thread, then in two threads
    of half the lines each; the answers of the first run kept meanwhile."""
    start = time.perf_counter()
    answers = call(lines)
    one = time.perf_counter() - start
    assert len(answers) == count
    halves = [lines[: count // 2], lines[count // 2:]]
    threads = [threading.Thread(target=call, args=(half,)) for half in halves]
    start = time.perf_counter()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return one, time.perf_counter() - start


for call in (kmole.balance_many, kmole.balance_texts):
    one, two = one_and_two_threads(call)
    name = call.__name__ + ":"
    print(f"{name:15}{count} equations in {one:.2f} s, {count / one:,.0f} a second")
    print(f"  two threads: {count} equations in {two:.2f} s, {one / two:.2f} times one thread")

some = lines[: count // 10]
start = time.perf_counter()
for line in some:
    try:
        kmole.balance(line)
    except (kmole.BalanceError, kmole.NotReadError, kmole.NegativeCountError, kmole.RoundedError):
        pass
single = time.perf_counter() - start
print(f"balance():    {len(some)} equations in {single:.2f} s, {len(some) / single:,.0f} a second")

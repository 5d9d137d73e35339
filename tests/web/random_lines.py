#!/usr/bin/env python3
"""Writes seeded random input lines for zelmo-calc: KNOWN, AMOUNT, DISCOUNT, SHARE, LEVEL.

usage: random_lines.py SEED COUNT

The amounts mix what a user types (whole numbers, fractions, separators, full-width digits and
the ideographic full stop, blanks, signs) with what reaches the edges of the conversions: long
digit strings, numbers beyond a double's range and below its smallest, powers of two,
exponents that are not read, garbage, and empty fields. Some lines are malformed on purpose.
"""
import random
import sys

KNOWN = ["income", "fee", "gain", "计费基数", "评估费", "到手金额"]
LEVELS = ["上限", "中间", "下限", "", "none", "上", "上限 ", "中间中间"]
FULL = str.maketrans("0123456789.", "０１２３４５６７８９。")


def digits(r, n):
    return "".join(r.choice("0123456789") for _ in range(n))


def number(r):
    kind = r.randrange(16)
    if kind == 0:
        return str(r.randrange(0, 10**r.randrange(1, 10)))
    if kind == 1:
        return f"{r.randrange(0, 10**r.randrange(1, 13))}.{digits(r, r.randrange(1, 8))}"
    if kind == 2:
        return f"{r.randrange(1, 1000):,}" if r.random() < 0.5 else f"{r.randrange(1, 10**9):,}"
    if kind == 3:
        return str(r.randrange(0, 10**8)).translate(FULL)
    if kind == 4:
        return digits(r, r.randrange(15, 400))
    if kind == 5:
        return "0." + "0" * r.randrange(300, 340) + digits(r, r.randrange(1, 5))
    if kind == 6:
        return str(2 ** r.randrange(0, 80)) if r.random() < 0.7 else repr(2.0 ** -r.randrange(1, 60))
    if kind == 7:
        return r.choice(["-", "+", " ", "\t "]) + str(r.randrange(0, 10**7))
    if kind == 8:
        return f"{r.randrange(1, 100)}e{r.randrange(-5, 30)}"
    if kind == 9:
        return r.choice(["", "—", "abc", ".", "-.", "1..2", "1.2.3", "0x1f", "inf", "nan", "１２a"])
    if kind == 10:
        return repr(r.uniform(-1e6, 1e9))
    if kind == 11:
        return str(r.randrange(0, 10**6)) + r.choice(["元", " ", "万", "%", "x"])
    if kind == 12:
        return digits(r, r.randrange(305, 320))
    if kind == 13:
        return f"{r.randrange(0, 2000)}.{r.choice(['5', '25', '125', '005', '49999999999999994'])}"
    if kind == 14:
        return "  " + str(r.randrange(1, 10**9)) + "  "
    return str(r.randrange(0, 10**15) * 10 ** r.randrange(0, 300))


def percent(r):
    kind = r.randrange(6)
    if kind == 0:
        return r.choice(["200", "150", "110", "100", "90", "80", "5", "10", "30"])
    if kind == 1:
        return str(r.randrange(0, 1000))
    if kind == 2:
        return f"{r.randrange(0, 300)}.{digits(r, r.randrange(1, 4))}"
    if kind == 3:
        return r.choice(["", "0", "0.0", "-10", "abc", "—", "１０"])
    return number(r)


def line(r):
    if r.random() < 0.005:
        return r.choice(["", "fee\t1", "x\t1\t1\t1\t上限", "fee\t1\t2\t3\t4\t5"])
    return "\t".join([r.choice(KNOWN), number(r), percent(r), percent(r), r.choice(LEVELS)])


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    r = random.Random(seed)
    out = sys.stdout
    for _ in range(count):
        out.write(line(r) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes interest_fixture.txt: random bank accounts and the results of the
scalar interest calculation computed here independently in IEEE single
precision (struct-packed floats). Run once; the output is committed.

Every stored value is rounded to single precision; a product or quotient is
formed in double and rounded once when stored; sums of two stored values
are rounded at once.

Format, one account per block, floats as the hex of their 32 bits, "_" for
an empty side:
  account <rate> <tax> <rows>
  row <side> <capital> <valueDay> <valueMonth> <days>      (rows 1..n)
  balance <balanceSide> <balanceAmount>                    (rows 1..n)
  result <debitTotal> <creditTotal> <numbersBalance> <grossInterest>
         <taxAmount> <netInterest> <interestSide> <result> <finalSide>
         <finalCapital>
"""
import random
import struct

MONTHS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits(x):
    return '%08x' % struct.unpack('<I', struct.pack('<f', x))[0]


def days_to_year_end(day, month):
    return MONTHS[month - 1] - day + sum(MONTHS[month:])


def next_balance(prev_side, prev_amount, side, capital):
    if prev_side == side and side in ('D', 'A'):
        return side, f32(capital + prev_amount)
    if capital < prev_amount:
        return prev_side, f32(prev_amount - capital)
    if prev_amount < capital:
        return side, f32(capital - prev_amount)
    return '*', 0.0


def typed_amount(rng):
    # Amounts as a user types them: up to two decimals, from cents to
    # tens of millions.
    magnitude = 10 ** rng.uniform(-1, 7.9)
    return f32(round(magnitude, 2) or 0.01)


def make_account(rng):
    n = rng.randint(1, 40)
    rows = []
    balance = ('', 0.0)
    for r in range(1, n + 1):
        if r == 1:
            side = rng.choice('DA')
            day, month = 1, 1
        else:
            side = rng.choice('DAAD*')
            month = rng.randint(1, 12)
            day = rng.randint(1, MONTHS[month - 1])
        if side == '*':
            rows.append(('*', 0.0, 0, 0, 0))
            continue
        capital = typed_amount(rng)
        if r > 1 and balance[1] > 0 and rng.random() < 0.1:
            capital = balance[1]  # a movement that brings the balance to 0
        rows.append((side, capital, day, month, days_to_year_end(day, month)))
        balance = (side, capital) if r == 1 else next_balance(balance[0], balance[1], side, capital)
    rate = f32(rng.choice([0, 0.5, 1, 2.25, 3.75, 5, 5.3, 7.125, 10.1, 12]))
    tax = f32(rng.choice([0, 12.5, 27, 30, 30, 30, 33.3]))
    return rate, tax, rows


def calculate(rate, tax, rows):
    balances = []
    for i, (side, capital, _, _, _) in enumerate(rows):
        if i == 0:
            balances.append((side, capital))
        else:
            balances.append(next_balance(balances[-1][0], balances[-1][1], side, capital))
    debit_total = 0.0
    credit_total = 0.0
    for side, capital, _, _, days in rows:
        numbers = f32(capital * days)
        if side == 'D':
            debit_total = f32(debit_total + numbers)
        elif side == 'A':
            credit_total = f32(credit_total + numbers)
    if credit_total < debit_total:
        numbers_balance = f32(debit_total - credit_total)
        credit_total = debit_total
        interest_side = 'D'
    elif credit_total > debit_total:
        numbers_balance = f32(credit_total - debit_total)
        debit_total = credit_total
        interest_side = 'A'
    else:
        numbers_balance = 0.0
        interest_side = ''
    gross = f32(rate * numbers_balance / 36000)
    tax_amount = f32(tax * gross / 100)
    net = f32(gross - tax_amount)
    last_side, last_amount = balances[-1]
    result = f32(gross + last_amount - tax_amount)
    final_side, final_capital = next_balance(last_side, last_amount, interest_side, net)
    return balances, (debit_total, credit_total, numbers_balance, gross, tax_amount, net,
                      interest_side, result, final_side, final_capital)


def side_token(side):
    return side if side else '_'


def main():
    rng = random.Random(20261220)
    out = []
    for _ in range(300):
        rate, tax, rows = make_account(rng)
        balances, res = calculate(rate, tax, rows)
        out.append('account %s %s %d' % (bits(rate), bits(tax), len(rows)))
        for side, capital, day, month, days in rows:
            out.append('row %s %s %d %d %d' % (side, bits(capital), day, month, days))
        for side, amount in balances:
            out.append('balance %s %s' % (side_token(side), bits(amount)))
        d, c, nb, g, t, n, iside, r, fside, fcap = res
        out.append('result %s %s %s %s %s %s %s %s %s %s' % (
            bits(d), bits(c), bits(nb), bits(g), bits(t), bits(n), side_token(iside), bits(r),
            side_token(fside), bits(fcap)))
    with open('data/interest_fixture.txt', 'w') as fh:
        fh.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Reference values for the estimate's worked examples, computed apart from
the program.

Every quantity is held as an exact rational number and rounded after each
operation to the nearest value with a 64-bit mantissa (ties to even), in
the order the estimate performs its steps. Square roots are exact integer
square roots, rounded once. Arc tangent, cosine and sine are taken from
mpmath at 300 bits and rounded once: these are the correctly rounded
values, the best any library can deliver.

Writes a C++ table of every intermediate as exact hexadecimal literals
(mantissa and binary exponent) for estimate_reference_test.cpp.

  estimate_reference.py                 print the table
  estimate_reference.py --check FILE    exit 1 if FILE differs from it
Exits 77 (a skipped test) when mpmath is missing.
"""

import sys
from fractions import Fraction

try:
    import mpmath
except ImportError:
    print("mpmath is missing (Debian: python3-mpmath)", file=sys.stderr)
    sys.exit(77)

mpmath.mp.prec = 300

MANT_BITS = 64
MIN_EXP = -16382 - 63  # exponent of the least denormal
MAX_EXP = 16384        # values of 2^16384 or more overflow


class Fault(Exception):
    pass


def pow2(e):
    return Fraction(2) ** e


class Ext:
    """An extended value: an exact rational and, for a zero, its sign."""

    def __init__(self, q, negative_zero=False):
        self.q = Fraction(q)
        self.negative_zero = negative_zero and self.q == 0

    def negative(self):
        return self.q < 0 or self.negative_zero

    def parts(self):
        """(negative, mantissa, exponent) with value = mantissa * 2^exponent."""
        a = abs(self.q)
        if a == 0:
            return self.negative(), 0, 0
        e = a.numerator.bit_length() - a.denominator.bit_length() - 63
        while a / pow2(e) >= 2 ** 64:
            e += 1
        while a / pow2(e) < 2 ** 63 and e > MIN_EXP:
            e -= 1
        m = a / pow2(e)
        assert m.denominator == 1, "not an extended value"
        return self.negative(), m.numerator, e

    def literal(self):
        neg, m, e = self.parts()
        return "%s0x%Xp%+dL" % ("-" if neg else "", m, e)


def round_ext(q, negative=False):
    """The nearest extended value to the rational q, ties to even."""
    q = Fraction(q)
    if q == 0:
        return Ext(0, negative)
    s = q < 0
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while a >= pow2(e + 1):
        e += 1
    while a < pow2(e):
        e -= 1
    sh = max(e - 63, MIN_EXP)
    t = a / pow2(sh)
    n = t.numerator // t.denominator
    r = t - n
    if r > Fraction(1, 2) or (r == Fraction(1, 2) and n % 2 == 1):
        n += 1
    if n == 2 ** 64:
        n, sh = 2 ** 63, sh + 1
    if n == 0:
        return Ext(0, s)
    v = n * pow2(sh)
    if v >= pow2(MAX_EXP):
        raise Fault("Floating point overflow")
    return Ext(-v if s else v)


# ---------------------------------------------------------------- operations


def add(a, b):
    r = a.q + b.q
    if r == 0:
        # An exact zero sum is +0 unless both addends are -0.
        return Ext(0, a.q == 0 and b.q == 0 and a.negative_zero and b.negative_zero)
    return round_ext(r)


def sub(a, b):
    return add(a, Ext(-b.q, b.q == 0 and not b.negative_zero))


def mul(a, b):
    return round_ext(a.q * b.q, a.negative() != b.negative())


def div(a, b):
    if b.q == 0:
        raise Fault("Floating point division by zero" if a.q != 0 else "Invalid floating point operation")
    return round_ext(a.q / b.q, a.negative() != b.negative())


def isqrt(n):
    import math
    return math.isqrt(n)


def sqrt(a):
    if a.q < 0:
        raise Fault("Invalid floating point operation")
    if a.q == 0:
        return Ext(0, a.negative_zero)
    e = a.q.numerator.bit_length() - a.q.denominator.bit_length()
    # Scale by 4^k so that the root has at least 68 bits: the rounding points
    # of a 64-bit mantissa are then integers, and an inexact root, strictly
    # between n and n + 1, rounds like n + 1/2.
    k = (140 - e) // 2
    y = a.q * Fraction(4) ** k
    n = isqrt(y.numerator // y.denominator)
    root = Fraction(n) if (y.denominator == 1 and n * n == y.numerator) else n + Fraction(1, 2)
    return round_ext(root / pow2(k))


def to_mpf(a):
    return mpmath.mpf(a.q.numerator) / a.q.denominator  # exact: the denominator is a power of 2


def from_mpf(x):
    """Rounds a 300-bit mpmath value once, refusing one too near a rounding point."""
    sign, man, exp, _ = x._mpf_  # the exact binary value: (-1)^sign * man * 2^exp
    q = Fraction(-man if sign else man) * pow2(exp)
    r = round_ext(q)
    slack = abs(q) * pow2(-280)
    if round_ext(q + slack).q != r.q or round_ext(q - slack).q != r.q:
        raise RuntimeError("too close to a rounding point to decide")
    return r


def atan2(y, x):
    return from_mpf(mpmath.atan2(to_mpf(y), to_mpf(x)))


def cos(a):
    return from_mpf(mpmath.cos(to_mpf(a)))


def sin(a):
    return from_mpf(mpmath.sin(to_mpf(a)))


def E(n):
    return Ext(n)


PI = from_mpf(+mpmath.pi)
TWO_PI = Ext(2 * PI.q)
PI_SIXTH = from_mpf(mpmath.pi / 6)
ITALIAN = round_ext(Fraction(12, 10))
ITALIAN_KINGS = round_ext(Fraction(24, 10))
assert PI.parts() == (False, 0xC90FDAA22168C235, -62)
assert PI_SIXTH.parts() == (False, 0x860A91C16B9B2C23, -64)
assert ITALIAN.parts() == (False, 0x999999999999999A, -63)
assert ITALIAN_KINGS.q == 2 * ITALIAN.q


# ---------------------------------------------------------------- number texts


def read_number(text, sep):
    """The entry rule, for the well-formed texts of the cases below."""
    t = text.strip(" ")
    neg = t.startswith("-")
    if t[:1] in "+-" and t:
        t = t[1:]
    exp = 0
    for mark in "Ee":
        if mark in t:
            t, x = t.split(mark)
            exp = int(x) if x.lstrip("+-") else 0
    whole, _, frac = t.partition(sep)
    assert (whole + frac).isdigit() or (not whole and not frac), text
    digits = int(whole + frac) if whole + frac else 0
    value = Fraction(digits) * Fraction(10) ** (exp - len(frac))
    return round_ext(-value if neg else value, neg)


def round_half_even(q):
    return round(q)  # Fraction rounds exact halves to the even integer


def format_fixed(x, decimals, sep):
    """The display rule: 18 significant digits (ties to even), then decimals or
    four significant digits, whichever keeps fewer (ties away from zero)."""
    a = abs(x.q)
    if a == 0:
        return "0" + (sep + "0" * decimals if decimals else "")
    e = 0
    while a >= Fraction(10) ** (e + 1):
        e += 1
    while a < Fraction(10) ** e:
        e -= 1
    d18 = round_half_even(a / Fraction(10) ** (e - 17))
    if d18 == 10 ** 18:
        d18, e = 10 ** 17, e + 1
    v18 = d18 * Fraction(10) ** (e - 17)
    unit_exp = max(e - 3, -decimals)
    u = Fraction(10) ** unit_exp
    r = int(v18 / u)
    if v18 / u - r >= Fraction(1, 2):
        r += 1
    rounded = r * u
    sign = "-" if x.q < 0 and r != 0 else ""
    if rounded < 10000:
        scaled = int(rounded * 10 ** decimals)
        whole, frac = divmod(scaled, 10 ** decimals)
        return sign + str(whole) + (sep + str(frac).rjust(decimals, "0") if decimals else "")
    digits = str(r)
    power = len(digits) - 1 + unit_exp
    digits = digits.rstrip("0")
    return sign + digits[0] + (sep + digits[1:] if len(digits) > 1 else "") + "E" + str(power)


# ---------------------------------------------------------------- the estimate

FIELDS = ["txtBU", "txtAU", "txtBUp", "txtAUp", "txtTL", "txtTLp", "txtAL",
          "txtGamma", "txtDi", "txtDd", "txtDi2", "txtDd2"]
DEFAULTS = {"txtBU": "80", "txtAU": "20", "txtBUp": "10", "txtAUp": "2", "txtTL": "80",
            "txtTLp": "0", "txtAL": "20", "txtGamma": "7,92", "txtDi": "10", "txtDd": "1,8",
            "txtDi2": "6", "txtDd2": "1,2"}
# Reading order and divisor of each quantity of TMeasures.
MEASURES = [("Di", "txtDi", 1000), ("Di2", "txtDi2", 1000), ("Dd", "txtDd", 1000),
            ("Dd2", "txtDd2", 1000), ("Gamma", "txtGamma", None), ("AL", "txtAL", 100),
            ("TL", "txtTL", 100), ("TLp", "txtTLp", 100), ("BU", "txtBU", 100),
            ("AU", "txtAU", 100), ("BUp", "txtBUp", 100), ("AUp", "txtAUp", 100)]
WEAVES = ["opt4in1", "opt6in1", "opt8in1", "optSarPat", "optItaPat"]


def convert(texts):
    m = {}
    for name, field, divisor in MEASURES:
        v = read_number(texts[field], ",")
        m[name] = div(v, E(divisor)) if divisor else v
    return m


def covered_area(m):
    t = div(m["BU"], TWO_PI)
    t = add(t, m["BUp"])
    t = mul(t, E(2))
    t = mul(t, PI)
    u = add(m["TL"], m["TLp"])
    t = mul(t, u)
    s = div(m["AU"], TWO_PI)
    s = add(s, m["AUp"])
    s = mul(s, E(4))
    s = mul(s, PI)
    s = mul(s, m["AL"])
    return add(t, s)


def count_value(weave, kings, di, dd, area):
    """The ring count before rounding."""
    if weave in ("opt4in1", "opt6in1", "opt8in1"):
        multiple = {"opt4in1": 1, "opt6in1": 2, "opt8in1": 3}[weave]
        factor = {"opt4in1": 2, "opt6in1": 4, "opt8in1": 6}[weave] * (2 if kings else 1)
        s = add(di, dd)
        x = div(mul(E(2), dd), s) if kings else div(dd, s)
        q = mul(x, x)
        q = sub(E(1), q)
        q = sqrt(q)
        theta = atan2(x, q)
        phi = theta if multiple == 1 else mul(theta, E(multiple))
        c = cos(phi)
        if c.q < 0:
            raise Fault("Invalid floating point operation")
        r = sqrt(c)
        d = mul(sqrt(E(2)), dd)
        d = add(d, di)
        d = mul(d, r)
        d = sub(d, dd)
        v = div(E(1), d)
        v = mul(v, v)
        v = mul(v, E(factor))
        return mul(v, area)
    if weave == "optSarPat":
        v = div(E(1), di)
        v = mul(v, v)
        if kings:
            v = mul(v, E(2))
        return mul(v, area)
    w = div(E(1), di)
    w = mul(w, w)
    u = sin(PI_SIXTH)
    v = div(E(1), u)
    v = mul(v, w)
    v = mul(v, ITALIAN_KINGS if kings else ITALIAN)
    return mul(v, area)


def merge(c1, c2):
    s = c1 + c2 + 1
    return s // 2 if s >= 0 else -((-s) // 2)


def wire_length(di, dd, count):
    l = add(di, dd)
    l = mul(l, TWO_PI)
    return mul(l, E(count))


def weight(dd, length, density):
    p = mul(dd, dd)
    q = mul(length, PI)
    p = mul(p, q)
    p = mul(p, density)
    return mul(p, E(100))


def estimate(texts, weave, kings, dragonscale, gamma2):
    r = {}
    m = convert(texts)
    r["measures"] = m
    area = covered_area(m)
    r["area"] = area
    v1 = count_value(weave, kings, m["Di"], m["Dd"], area)
    c1 = round_half_even(v1.q)
    r["value1"], r["raw1"] = v1, c1
    v2, c2 = Ext(0), 0
    if dragonscale:
        v2 = count_value(weave, kings, m["Di2"], m["Dd2"], area)
        c2 = round_half_even(v2.q)
    r["value2"], r["raw2"] = v2, c2
    if dragonscale:
        c1 = c2 = merge(c1, c2)
    r["count"] = c1
    l1 = wire_length(m["Di"], m["Dd"], c1)
    l2 = wire_length(m["Di2"], m["Dd2"], c2) if dragonscale else Ext(0)
    w1 = weight(m["Dd"], l1, m["Gamma"])
    w2 = weight(m["Dd2"], l2, gamma2) if dragonscale else Ext(0)
    r["length1"], r["length2"], r["weight1"], r["weight2"] = l1, l2, w1, w2
    if dragonscale:
        r["ring_text"] = "%d + %d" % (c1, c2)
        r["length_text"] = format_fixed(l1, 2, ",") + " " + format_fixed(l2, 2, ",")
        r["weight_text"] = format_fixed(add(w1, w2), 3, ",")
        r["height"] = 29
    else:
        r["ring_text"] = "%d" % c1
        r["length_text"] = format_fixed(l1, 2, ",")
        r["weight_text"] = format_fixed(w1, 3, ",")
        r["height"] = 21
    return r


def cases():
    """(name, changed fields, weave, King's, Dragonscale, Gamma2 text)."""
    for weave in WEAVES:
        for kings in (False, True):
            for dragonscale in (False, True):
                name = "defaults_%s%s%s" % (weave, "_kings" if kings else "", "_dragonscale" if dragonscale else "")
                yield name, {}, weave, kings, dragonscale, "7,92"
    yield "dragonscale_second_density_zero", {}, "opt4in1", False, True, "0"
    yield "negative_extra_torso_length", {"txtTLp": "-10"}, "opt4in1", False, False, "7,92"
    negative = {"txtTL": "-80", "txtAL": "-20"}
    yield "negative_lengths", negative, "opt4in1", False, False, "7,92"
    yield "negative_lengths_dragonscale", negative, "opt4in1", False, True, "7,92"
    zero = {f: "0" for f in ("txtBU", "txtAU", "txtBUp", "txtAUp", "txtTL", "txtTLp", "txtAL")}
    yield "zero_area", zero, "opt4in1", False, False, "7,92"
    plain = {"txtBU": "100", "txtTL": "50", "txtAU": "30", "txtAL": "60", "txtBUp": "0", "txtAUp": "0"}
    yield "no_extra_measures", plain, "opt4in1", False, False, "7,92"
    yield "wire_thickness_zero", {"txtDd": "0"}, "opt4in1", False, False, "7,92"
    yield "wire_thickness_zero_kings", {"txtDd": "0"}, "opt4in1", True, False, "7,92"
    yield "past_the_zero_of_d_8", {"txtDd": "8"}, "opt8in1", False, False, "7,92"
    yield "past_the_zero_of_d_9", {"txtDd": "9"}, "opt8in1", False, False, "7,92"


def cxx_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def table():
    out = []
    w = out.append
    w("// Generated by tests/reference/estimate_reference.py; do not edit by hand.")
    w("// Every value is an exact extended literal: mantissa * 2^exponent.")
    w("")
    w("// clang-format off")
    for name, changed, weave, kings, dragonscale, gamma2_text in cases():
        texts = dict(DEFAULTS)
        texts.update(changed)
        gamma2 = read_number(gamma2_text, ",")
        r = estimate(texts, weave, kings, dragonscale, gamma2)
        m = r["measures"]
        w("{")
        w("  %s," % cxx_string(name))
        w("  {%s}," % ", ".join(cxx_string(texts[f]) for f in FIELDS))
        w("  TWeave::%s, %s, %s, %s," % (weave, str(kings).lower(), str(dragonscale).lower(), gamma2.literal()))
        w("  // Di, Di2, Dd, Dd2, Gamma, AL, TL, TLp, BU, AU, BUp, AUp")
        w("  {%s," % ", ".join(m[n].literal() for n, _, _ in MEASURES[:6]))
        w("   %s}," % ", ".join(m[n].literal() for n, _, _ in MEASURES[6:]))
        w("  %s,  // Area" % r["area"].literal())
        w("  %s, %d,  // first set before and after rounding" % (r["value1"].literal(), r["raw1"]))
        w("  %s, %d,  // second set" % (r["value2"].literal(), r["raw2"]))
        w("  %d,  // the count each set takes" % r["count"])
        w("  %s, %s,  // wire lengths" % (r["length1"].literal(), r["length2"].literal()))
        w("  %s, %s,  // weights" % (r["weight1"].literal(), r["weight2"].literal()))
        w("  %s, %s, %s, %d," % (cxx_string(r["ring_text"]), cxx_string(r["length_text"]),
                                 cxx_string(r["weight_text"]), r["height"]))
        w("},")
    w("// clang-format on")
    return "\n".join(out) + "\n"


def main(argv):
    text = table()
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], encoding="utf-8") as f:
            if f.read() != text:
                print("%s differs from the output of %s; regenerate it:\n  python3 %s > %s"
                      % (argv[2], argv[0], argv[0], argv[2]), file=sys.stderr)
                return 1
        return 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

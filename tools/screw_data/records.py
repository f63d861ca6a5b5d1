# The 402 coefficient records: Ev lines by size and port, power forms fitted to a
# physical model of the indicated and mechanical power.
import math, itertools
from common import disp, PSAT, KAPPA, KGF, tsat

GIVEN = {
    1: "125SL 51 .9150 .02900 .000500  32.00   .000100   .0000400  80.000   2.500  .00400 1130. 1.00 1.00 1.00",
    4: "125ML 51 .0000 .00000 .000000    .00   .000000   .0000000    .000    .000  .00000    0.  .00  .00  .00",
    295: "160SLB62 .9200 .01250 .000014  49.00   .001000  1.0000000    .002 100.000  .90000  805. 1.01 1.01 1.00",
    296: "160SMB62 .9200 .01250 .000014  16.70 18.130000  9.0000000    .000    .000  .00000 1210.  .00  .00  .00",
    343: "160SLB63 .9100 .01100 .000014 119.00   .003000  1.0000000    .002 100.000 2.30000 2350. 1.01 1.01 1.01",
    367: " 80LL 51 .8600 .03250 .000500  32.00   .000100   .0000400  80.000   2.500  .00400 1130. 1.01 1.01 1.00",
}
# (start col 1-based, end col, decimals)
FIELDS = [(9, 14, 4), (15, 21, 5), (22, 29, 6), (30, 36, 2), (37, 46, 6), (47, 57, 7), (58, 65, 3), (66, 73, 3),
          (74, 81, 5), (82, 87, 0), (88, 92, 2), (93, 97, 2), (98, 102, 2)]

def fmt_field(v, width, dec):
    if dec == 0:
        s = "%d." % int(round(v))
    else:
        s = "%.*f" % (dec, v)
        if s.startswith("0."):
            s = s[1:]
    assert not s.startswith("-"), (v, width, dec)
    assert len(s) < width, (v, width, dec, s)
    return s.rjust(width)

def fmt_record(key, vals):
    assert len(key) == 8 and len(vals) == 13
    t = key + "".join(fmt_field(v, e - s + 1, d) for v, (s, e, d) in zip(vals, FIELDS))
    assert len(t) == 102
    return t

def parse_record(t):
    return t[:8], [float(t[s - 1:e].strip() or "0") if any(ch.isdigit() for ch in t[s - 1:e]) else 0.0
                   for s, e, d in FIELDS]

for n, t in GIVEN.items():
    k, v = parse_record(t)
    assert fmt_record(k, v) == t, (n, fmt_record(k, v), t)

FRAMES = ["125", "160", "200", "250", "320"]
LENS = ["S", "M", "L"]
PORTS = ["L", "M", "H"]
VI = {"L": 2.63, "M": 3.65, "H": 5.0}
GASNAME = {1: "R12", 2: "R22", 3: "NH3"}

def key_lmh(r, q, f, l, p):
    return FRAMES[f] + LENS[l] + PORTS[p - 1] + " " + str(q) + str(r)

def key_boost(r, q, f, l, b):
    return FRAMES[f] + LENS[l] + "LM"[b - 1] + "B" + str(q) + str(r)

def key_small(r, q, s, p):
    return [" 80", "100"][s] + "L" + PORTS[p - 1] + " " + str(q) + str(r)

def number_lmh(r, q, f, l, p): return 90 * r + 45 * q + 9 * f + 3 * l + p - 315
def number_boost(r, q, f, l, b): return 48 * r + 24 * q + 6 * f + 2 * l + b + 48
def number_small(r, q, s, p): return 12 * r + 6 * q + 3 * s + p + 324

def va(frame, length):
    return disp(frame, length, "A")

# ---------------------------------------------------------------- volumetric efficiency
X0 = va("125", "S")
XMAX = math.log(va("320", "L") / X0)

def xsize(frame, length):
    return math.log(va(frame, length) / X0)

# R12 lines at 2950 rpm: (A1, A2) of 125S and of 320L per port; frames 80 and 100 their own.
R12_LINE = {"L": ((0.915, 0.0290), (0.950, 0.0200)),
            "H": ((0.875, 0.0120), (0.915, 0.0060))}
R12_SMALL = {" 80": {"L": (0.860, 0.0325), "H": (0.820, 0.0134)},
             "100": {"L": (0.890, 0.0305), "H": (0.850, 0.0126)}}
A3 = {"L": 0.0005, "M": 0.0004, "H": 0.0003}
GAS_EV = {1: (0.0, 1.0, 1.0), 2: (-0.005, 0.8, 1.0), 3: (-0.010, 0.7, 0.8)}  # dA1, A2 x, A3 x

def ev_fields(r, q, frame, length, port):
    if frame in (" 80", "100"):
        L, H = R12_SMALL[frame]["L"], R12_SMALL[frame]["H"]
    else:
        t = xsize(frame, length) / XMAX
        L = tuple(R12_LINE["L"][0][i] + (R12_LINE["L"][1][i] - R12_LINE["L"][0][i]) * t for i in range(2))
        H = tuple(R12_LINE["H"][0][i] + (R12_LINE["H"][1][i] - R12_LINE["H"][0][i]) * t for i in range(2))
    a1, a2 = {"L": L, "H": H, "M": tuple(0.5 * (L[i] + H[i]) for i in range(2))}[port]
    da, ka2, ka3 = GAS_EV[r]
    a1 = a1 + da + (0.010 if q == 6 else 0.0)
    return round(a1, 3), round(a2 * ka2, 4), round(A3[port] * ka3, 5)

BOOST_LINE = {2: ((0.920, 0.0125), (0.950, 0.0085)), 3: ((0.910, 0.0110), (0.940, 0.0075))}  # 160S, 320L at 3550

def ev_boost(r, q, frame, length):
    x0 = math.log(va("160", "S") / X0)
    t = (xsize(frame, length) - x0) / (XMAX - x0)
    (a0, b0), (a1, b1) = BOOST_LINE[r]
    A1 = a0 + (a1 - a0) * t - (0.010 if q == 5 else 0.0)
    A2 = b0 + (b1 - b0) * t
    return round(A1, 3), round(A2, 4), 0.000014

# ---------------------------------------------------------------- power model
def cs(k, vi):
    return (vi ** (k - 1) - k) / (k - 1)

def model_kj(r, vi, ps, pd, eta, mech):
    """shaft power per m3 of displacement [kJ/m3]"""
    return KGF * (ps * cs(KAPPA[r], vi) + pd / vi) / eta + mech

def size_params(frame, length, q, eta0, mech0):
    x = math.log(va(frame, length) / X0)
    eta = eta0 + 0.010 * x + (0.005 if q == 6 else 0.0)
    mech = mech0 * math.exp(-0.15 * x) * ((3550 / 2950) ** 0.5 if q == 6 else 1.0)
    return eta, mech

def grid_single(r):
    pts = []
    for i in range(13):
        tc = 20 + 2.5 * i
        for j in range(21):
            te = -40 + 2.5 * j
            if tc - te < 15: continue
            ps, pd = PSAT[r](te), PSAT[r](tc)
            if pd / ps > 20: continue
            pts.append((tc, te, ps, pd))
    return pts

def grid_boost(r):
    pts = []
    for i in range(11):
        tc = -20 + 2.5 * i
        for j in range(15):
            te = -60 + 2.5 * j
            if tc - te < 15: continue
            ps, pd = PSAT[r](te), PSAT[r](tc)
            if pd / ps > 10: continue
            pts.append((tc, te, ps, pd))
    return pts

def lsq(rows, ys, ws):
    """least squares with every coefficient >= 0 (best of all active sets)"""
    n = len(rows[0])
    best = None
    for mask in range(1, 1 << n):
        idx = [i for i in range(n) if mask >> i & 1]
        m = len(idx)
        A = [[0.0] * m for _ in range(m)]
        y = [0.0] * m
        for row, t, w in zip(rows, ys, ws):
            for i in range(m):
                y[i] += w * row[idx[i]] * t
                for j in range(m):
                    A[i][j] += w * row[idx[i]] * row[idx[j]]
        # gauss
        try:
            for c in range(m):
                piv = max(range(c, m), key=lambda i: abs(A[i][c]))
                A[c], A[piv] = A[piv], A[c]
                y[c], y[piv] = y[piv], y[c]
                if abs(A[c][c]) < 1e-300: raise ZeroDivisionError
                for i in range(m):
                    if i != c:
                        f = A[i][c] / A[c][c]
                        for j in range(c, m):
                            A[i][j] -= f * A[c][j]
                        y[i] -= f * y[c]
            sol = [y[i] / A[i][i] for i in range(m)]
        except ZeroDivisionError:
            continue
        if min(sol) < 0: continue
        coef = [0.0] * n
        for i, v in zip(idx, sol): coef[i] = v
        err = sum(w * (sum(c * x for c, x in zip(coef, row)) - t) ** 2 for row, t, w in zip(rows, ys, ws))
        if best is None or err < best[0]:
            best = (err, coef)
    return best[1]

def w_lmh(B, tc, te):
    B1, B2, B3, B4, B5, B6 = B
    return B1 + (B2 + B3 * (tc - 30)) * (te + B4) ** 2 + tc * (B5 + B6 * tc)

def fit_lmh(target, r, b4):
    pts = grid_single(r)
    rows, ys, ws = [], [], []
    for tc, te, ps, pd in pts:
        y = target(tc, te, ps, pd)
        rows.append([1.0, (te + b4) ** 2, (tc - 30) * (te + b4) ** 2, tc, tc * tc])
        ys.append(y)
        ws.append(1.0 / y ** 2)
    c = lsq(rows, ys, ws)
    B = [round(c[0], 1), round(c[1], 5), round(c[2], 7), b4, round(c[3], 2), round(c[4], 4)]
    err = max(abs(w_lmh(B, tc, te) / target(tc, te, ps, pd) - 1) for tc, te, ps, pd in pts)
    return B, err

def w_lb(B, tc, te):
    B1, B2, B3, B4, B5, B6 = B
    return B1 + B2 * (B3 + B4 * (tc - 10)) * (te + B5) ** 2 + B6 * tc

def fit_lb(target, r):
    pts = grid_boost(r)
    rows, ys, ws = [], [], []
    for tc, te, ps, pd in pts:
        y = target(tc, te, ps, pd) - 0.0
        # B6 * Tc with Tc < 0 would need B6 < 0 for a rising Pd: fit B6 on (Tc + 0) as given
        rows.append([1.0, (1 + 0.002 * (tc - 10)) * (te + 100) ** 2, tc])
        ys.append(y)
        ws.append(1.0 / y ** 2)
    c = lsq(rows, ys, ws)
    B = [round(c[0], 2), round(c[1], 6), 1.0, 0.002, 100.0, round(c[2], 5)]
    err = max(abs(w_lb(B, tc, te) / target(tc, te, ps, pd) - 1) for tc, te, ps, pd in pts)
    return B, err

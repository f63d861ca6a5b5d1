import math
import sys
from records import *
from common import ws, tsat
from gen_records import all_records

recs, gen, errs = all_records()
R = {n: parse_record(t) for n, t in recs.items()}

def ev_rec(v, kind, tc, pd, ps):
    A1, A2, A3 = v[0:3]
    if kind == "B":
        return A1 - (A2 + A3 * (tc - 10) ** 2) * pd / ps
    return A1 - (A2 + A3 * (tc - 30)) * pd / ps

def kw_rec(v, kind, tc, te, pd, ps, vth):
    B = v[3:13]
    if kind == "MB":
        W = B[0] + B[1] * ps + B[2] * pd
        return W * vth / B[6]
    if kind == "LB":
        W = B[0] + B[1] * (B[2] + B[3] * (tc - 10)) * (te + B[4]) ** 2 + B[5] * tc
    else:
        W = B[0] + (B[1] + B[2] * (tc - 30)) * (te + B[3]) ** 2 + tc * (B[4] + B[5] * tc)
    return W * B[7] * B[8] * B[9] * vth / B[6]

SIZES = [(" 80", "L"), ("100", "L")] + [(f, l) for f in FRAMES for l in LENS if not (f == "125" and l == "M")]
RR = {"L": (2, 6), "M": (2.5, 8), "H": (4, 12)}
def rgrid(lo, hi, n=8):
    return [lo + (hi - lo) * i / n for i in range(n + 1)]
TC = {1: [20, 25, 30, 35, 40, 45], 2: [20, 25, 30, 35, 40, 45], 3: [20, 25, 30, 35, 40, 45]}

def num(r, q, frame, length, port):
    if frame in (" 80", "100"):
        return number_small(r, q, [" 80", "100"].index(frame), "LMH".index(port) + 1)
    return number_lmh(r, q, FRAMES.index(frame), LENS.index(length), "LMH".index(port) + 1)

bad = 0; lo, hi = 9, 0
nord = 0
for r in (1, 2, 3):
    for q in (5, 6):
        for port in "LMH":
            for tc in TC[r]:
                for rr in rgrid(*RR[port]):
                    pd = PSAT[r](tc); ps = pd / rr
                    prev = None
                    for frame, length in SIZES:
                        n = num(r, q, frame, length, port)
                        e = ev_rec(R[n][1], "", tc, pd, ps)
                        lo = min(lo, e); hi = max(hi, e)
                        if not 0.6 <= e <= 0.98:
                            bad += 1
                            if bad < 10: print("EV", n, R[n][0], tc, rr, e)
                        if prev is not None and e < prev - 1e-12:
                            nord += 1
                            if nord < 10: print("ORD", n, R[n][0], tc, rr, e, prev)
                        prev = e
print("LMH ev", lo, hi, "bad", bad, "order", nord)
failures = bad + nord
# boosters
bad = 0; lo, hi = 9, 0; nord = 0
BS = [(f, l) for f in FRAMES[1:] for l in LENS]
for r in (2, 3):
    for q in (5, 6):
        for b in (1, 2):
            for tc in (-20, -15, -10, -5, 0, 5):
                for rr in rgrid(2, 6) if b == 1 else rgrid(2.5, 8):
                    pd = PSAT[r](tc); ps = pd / rr
                    prev = None
                    for frame, length in BS:
                        n = number_boost(r, q, FRAMES.index(frame), LENS.index(length), b)
                        e = ev_rec(R[n][1], "B", tc, pd, ps)
                        lo = min(lo, e); hi = max(hi, e)
                        if not 0.6 <= e <= 0.98:
                            bad += 1
                            if bad < 10: print("EVB", n, R[n][0], tc, rr, e)
                        if prev is not None and e < prev - 1e-12:
                            nord += 1
                        prev = e
print("boost ev", lo, hi, "bad", bad, "order", nord)
failures += bad + nord

# eta through the record route (Vth = VA at the data speed)
TYP = {"L": 3.5, "M": 5.0, "H": 7.5}
lo, hi = 9, 0; nb = 0; nbest = 0; npow = 0
for r in (1, 2, 3):
    for q in (5, 6):
        rpm = 2950 if q == 5 else 3550
        for frame, length in SIZES:
            vth = disp(frame, length, "A", rpm)
            for tc in TC[r]:
                pd = PSAT[r](tc)
                def eta(port, rr):
                    ps = pd / rr
                    te = tsat(r, ps)
                    n = num(r, q, frame, length, port)
                    v = R[n][1]
                    e = ev_rec(v, "", tc, pd, ps)
                    return e * vth / 3600 * ws(KAPPA[r], ps, pd) / kw_rec(v, "", tc, te, pd, ps, vth)
                for port in "LMH":
                    x = eta(port, TYP[port])
                    lo = min(lo, x); hi = max(hi, x)
                    if not 0.55 <= x <= 0.85:
                        nb += 1
                        if nb < 10: print("ETA", r, q, frame, length, port, tc, x)
                el = {p: eta(p, 2.5) for p in "LMH"}
                eh = {p: eta(p, 12) for p in "LMH"}
                if not (el["L"] > max(el["M"], el["H"]) and eh["H"] > max(eh["M"], eh["L"])):
                    nbest += 1
                    if nbest < 10: print("BEST", r, q, frame, length, tc, el, eh)
print("LMH eta", lo, hi, "bad", nb, "best", nbest)
failures += nb + nbest
lo, hi = 9, 0; nb = 0
for r in (2, 3):
    for q in (5, 6):
        rpm = 2950 if q == 5 else 3550
        for frame, length in BS:
            vth = disp(frame, length, "A", rpm)
            for b, kind, typ in ((1, "LB", 3.5), (2, "MB", 5.0)):
                n = number_boost(r, q, FRAMES.index(frame), LENS.index(length), b)
                v = R[n][1]
                for tc in (-10, -7.5, -5, -2.5, 0):
                    pd = PSAT[r](tc); ps = pd / typ; te = tsat(r, ps)
                    e = ev_rec(v, "B", tc, pd, ps)
                    x = e * vth / 3600 * ws(KAPPA[r], ps, pd) / kw_rec(v, kind, tc, te, pd, ps, vth)
                    lo = min(lo, x); hi = max(hi, x)
                    if not 0.55 <= x <= 0.85:
                        nb += 1
                        if nb < 10: print("ETAB", n, R[n][0], tc, x)
print("boost eta", lo, hi, "bad", nb)
failures += nb
print("given boosters")
for n in (295, 296, 343, 271, 272, 319, 320, 366, 365, 342, 341):
    k, v = R[n]
    r = int(k[7]); q = int(k[6]); kind = k[4] + "B"
    rpm = 2950 if q == 5 else 3550
    vth = disp(k[:3], k[3], "A", rpm)
    out = []
    for tc in (-20, -15, -10, -5, 0, 5):
        pd = PSAT[r](tc)
        row = []
        for typ in (2.5, 3.5, 5, 7):
            ps = pd / typ; te = tsat(r, ps)
            e = ev_rec(v, "B", tc, pd, ps)
            row.append(round(e * vth / 3600 * ws(KAPPA[r], ps, pd) / kw_rec(v, kind, tc, te, pd, ps, vth), 3))
        out.append((tc, row))
    print(n, k, out)
# Any violation fails the run, so the check can serve as a test.
sys.exit(1 if failures else 0)

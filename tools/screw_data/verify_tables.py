import math
import sys
ORDRHO = len(sys.argv) > 1
from common import disp, ws
from tables import tables, KEYS, parse, F1, size_of_key

T = tables()
F2 = {}
for k in KEYS:
    fr, ln = k[:3], k[3:5]
    if k[:4] in ("125S", "160S"): F2[k] = (1.03, 1.04)
    elif k[:4] in ("125L", "160L"): F2[k] = (1.01, 1.01)
    elif k[:4] == "160M": F2[k] = (1.02, 1.02)
    elif k[:4] == "200S": F2[k] = (1.0, 1.03)
    elif fr == "200": F2[k] = (1.0, 1.01)
    elif fr == "250" or (fr == "320" and ln != "LL"): F2[k] = (1.0, 1.0)
    else: F2[k] = (1.0, 1.05)
def r134f(k):
    return 1.1 if (k[:3] == "400" or k[3:5] == "LL") else 1.0

TAB = {("EO", 2950): "VolEffR134aEster2950", ("EO", 3550): "VolEffR134aEster3550",
       ("MO", 2950): "VolEffR134aMineral2950", ("MO", 3550): "VolEffR134aMineral3550",
       ("R22", 2950): "VolEffR22At2950", ("R22", 3550): "VolEffR22At3550",
       ("NH3", 2950): "VolEffAmmoniaAt2950", ("NH3", 3550): "VolEffAmmoniaAt3550",
       ("NG", 2950): "VolEffAmmoniaAt2950", ("NG", 3550): "VolEffAmmoniaAt3550"}
def geo(k):
    fr = k[:3]; ln = k[3:5].strip()
    return fr, ln
def ev(gas, rpm, k, port, pd, ps, rho=True):
    key = k[:5] + port
    s = 1.0
    if port in "JK":
        if gas != "NG": return 0.0
        key = k[:5] + "L"; s = 1.9
    t = T[TAB[(gas, rpm)]][KEYS.index(key)]
    a, b, c = parse(t)
    e = a - (b + c * pd * s) * pd / ps
    e = max(e, 0.0)
    if gas in ("R22", "NH3", "NG"):
        e *= F2[key][0]
    fr, ln = geo(k)
    return e * disp(fr, ln, "A", rpm) / disp(fr, ln, "O", rpm) if rho else e
COEF = {"R22": (54.5696, 16.6757, 13.66426, 1.4, 619), "NH3": (36.5457, 11.2643, 8.52292, 1.4, 412),
        "MO": (61.3643, 16.1089, 4.80722, 1.35, 619), "EO": (44.0574, 16.4789, 7.26744, 1.5, 619)}
VI = {"L": 2.63, "M": 3.65, "H": 5.0, "J": 2.0, "K": 2.2}
def kw(gas, rpm, k, port, pd, ps):
    A, B, C, kk, dv = COEF[gas]
    v = VI[port]
    pi = v ** kk
    W = A * ps * (pi ** ((kk - 1) / kk) - 1) + B * ps * pi ** (-1 / kk) * (pd / ps - pi) + C
    fr, ln = geo(k)
    va, vo = disp(fr, ln, "A", rpm), disp(fr, ln, "O", rpm)
    d = 1.0 if rpm == 2950 else 1.01
    P = W * vo / dv * d * (va / vo)
    if gas in ("R22", "NH3"):
        return P * F2[k[:5] + "L"][1]
    if fr == "400" or ln == "LL":
        return P * 1.1
    return P
KAP = {"R22": 1.184, "NH3": 1.28, "MO": 1.12, "EO": 1.12}
def eta(gas, rpm, k, port, pd, r):
    ps = pd / r
    e = ev(gas, rpm, k, port, pd, ps)
    fr, ln = geo(k)
    vo = disp(fr, ln, "O", rpm)
    return e * vo / 3600 * ws(KAP[gas], ps, pd) / kw(gas, rpm, k, port, pd, ps)

PD = {"R22": [8, 10, 12, 14, 16, 18], "NH3": [8, 10, 12, 14, 16, 18], "NG": [8, 10, 12, 14, 16, 18],
      "MO": [6, 8, 10, 12, 13], "EO": [6, 8, 10, 12, 13]}
RR = {"J": (1.5, 4), "K": (1.5, 4), "L": (2, 6), "M": (2.5, 8), "H": (4, 12)}
def rgrid(port):
    lo, hi = RR[port]
    n = 8
    return [lo + (hi - lo) * i / n for i in range(n + 1)]

bad = 0
lo_e, hi_e = 9, 0
for gas in ("R22", "NH3", "NG", "MO", "EO"):
    for rpm in (2950, 3550):
        for k in KEYS:
            for port in ("L", "M", "H", "J", "K") if gas == "NG" else ("L", "M", "H"):
                if k[5] != "L": continue
                for pd in PD[gas]:
                    for r in rgrid(port):
                        e = ev(gas, rpm, k, port, pd, pd / r)
                        lo_e = min(lo_e, e); hi_e = max(hi_e, e)
                        if not (0.6 <= e <= 0.98):
                            bad += 1
                            if bad < 20: print("EV", gas, rpm, k, port, pd, r, e)
print("ev range", lo_e, hi_e)
# ordering
SZ = ["125S", "125L", "160S", "160M", "160L", "200S", "200M", "200L", "250S", "250M", "250L"]
nord = 0
for gas in ("R22", "NH3", "NG", "MO", "EO"):
    for rpm in (2950, 3550):
        for port in ("L", "M", "H", "J", "K") if gas == "NG" else ("L", "M", "H"):
            for pd in PD[gas]:
                for r in rgrid(port):
                    prev = None
                    for s in SZ:
                        k = s[:3] + (s[3] + " ") + "L"
                        e = ev(gas, rpm, k, port, pd, pd / r, ORDRHO)
                        if prev is not None and e < prev[1] - 1e-12:
                            nord += 1
                            if True: print("ORDER", gas, rpm, port, pd, r, prev[0], s, prev[1], e)
                        prev = (s, e)
print("order violations", nord)
# eta
TYP = {"L": 3.5, "M": 5.0, "H": 7.5}
lo_a, hi_a = 9, 0
nb = 0
for gas in ("R22", "NH3", "MO", "EO"):
    for rpm in (2950, 3550):
        for k in KEYS:
            if k[5] != "L": continue
            for port in "LMH":
                for pd in PD[gas]:
                    x = eta(gas, rpm, k, port, pd, TYP[port])
                    lo_a = min(lo_a, x); hi_a = max(hi_a, x)
                    if not (0.55 <= x <= 0.85):
                        nb += 1
                        if nb < 20: print("ETA", gas, rpm, k, port, pd, x)
print("eta range", lo_a, hi_a, "bad", nb)
# best port
nbest = 0
for gas in ("R22", "NH3", "MO", "EO"):
    for rpm in (2950, 3550):
        for k in KEYS:
            if k[5] != "L": continue
            for pd in PD[gas]:
                lowr, highr = 2.5, 12
                el = {p: eta(gas, rpm, k, p, pd, lowr) for p in "LMH"}
                eh = {p: eta(gas, rpm, k, p, pd, highr) for p in "LMH"}
                if not (el["L"] > el["M"] and el["L"] > el["H"]) or not (eh["H"] > eh["M"] and eh["H"] > eh["L"]):
                    nbest += 1
                    if nbest < 10: print("BEST", gas, rpm, k, pd, el, eh)
print("best violations", nbest)
# distinct
for n, rows in T.items():
    d = set(r[:22] for r in rows)
    assert len(d) == 33, (n, len(d))
print("distinct ok")
# Any violation fails the run, so the check can serve as a test.
sys.exit(1 if bad or nord or nb or nbest else 0)

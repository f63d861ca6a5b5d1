# Volumetric-efficiency texts of the ten tables.
# Texts are held as integers: a in 1e-4, b in 1e-5, c in 1e-5.
import math
from common import disp

SIZES = ["125S", "125L", "160S", "160M", "160L", "200S", "200M", "200L", "250S", "250M", "250L"]
F1 = {"125S": 1.03, "125L": 1.01, "160S": 1.03, "160M": 1.02, "160L": 1.01,
      "200S": 1.0, "200M": 1.0, "200L": 1.0, "250S": 1.0, "250M": 1.0, "250L": 1.0}
PORTS = ["L", "M", "H"]

def vo(size):
    return disp(size[:3], size[3], "O")

X = {s: math.log(vo(s) / vo("250L")) for s in SIZES}

def pwl(anchors, x):
    """piecewise-linear in x through anchors [(x, y)], linear extrapolation"""
    pts = sorted(anchors)
    if len(pts) == 1:
        return pts[0][1]
    for i in range(len(pts) - 1):
        x0, y0 = pts[i]
        x1, y1 = pts[i + 1]
        if x <= x1 or i == len(pts) - 2:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)

# Given texts (a 1e-4, b 1e-5, c 1e-5).
GIVEN = {
    ("R22", "125S", "L"): (8750, 810, 65),
    ("R22", "250S", "H"): (8950, -30, 52),
    ("R22", "250M", "L"): (9375, 435, 65),
    ("R22", "250L", "L"): (9400, 410, 65),
    ("R22", "250L", "H"): (9000, -80, 52),
    # chosen so that Pd = 25, Ps = 0.4 gives -0.1775 exactly
    ("R22", "125S", "H"): (8475, 340, 52),
    ("NH3", "125S", "L"): (8600, 490, 68),
    ("NH3", "250L", "L"): (9250, 190, 68),
    ("NH3", "250L", "H"): (8850, 0, 34),
    ("MO", "125S", "L"): (8530, 1266, 4),
    ("MO", "250L", "L"): (9130, 916, 4),
    ("EO", "125S", "L"): (8620, 769, 93),
}

# Constant c per gas and port (text).
C = {("R22", "L"): 65, ("R22", "M"): 58, ("R22", "H"): 52,
     ("NH3", "L"): 68, ("NH3", "M"): 51, ("NH3", "H"): 34,
     ("MO", "L"): 4, ("MO", "M"): 4, ("MO", "H"): 3,
     ("EO", "L"): 93, ("EO", "M"): 82, ("EO", "H"): 70}

FACTORED = {"R22": True, "NH3": True, "MO": False, "EO": False}

def final_anchor(gas, size, port, a=None, b=None):
    g = GIVEN[(gas, size, port)] if a is None else (a, b)
    f = F1[size] if FACTORED[gas] else 1.0
    return g[0] * 1e-4 * f, g[1] * 1e-5 * f

# Anchors of the final efficiency (text x first factor) per gas and port: (size, a, b).
def anchors(gas, port):
    A = {}
    if gas == "R22":
        A["L"] = [final_anchor("R22", s, "L") + (s,) for s in ("125S", "250M", "250L")]
        A["H"] = [final_anchor("R22", s, "H") + (s,) for s in ("125S", "250S", "250L")]
    elif gas == "NH3":
        A["L"] = [final_anchor("NH3", s, "L") + (s,) for s in ("125S", "250L")]
        # H: the size trend of the R22 H port, scaled by the NH3/R22 ratio of the L-port trends
        h250 = final_anchor("NH3", "250L", "H")
        r22h125 = final_anchor("R22", "125S", "H")
        r22h250 = final_anchor("R22", "250L", "H")
        r22l125 = final_anchor("R22", "125S", "L")
        r22l250 = final_anchor("R22", "250L", "L")
        nl125 = final_anchor("NH3", "125S", "L")
        nl250 = final_anchor("NH3", "250L", "L")
        ka = (nl250[0] - nl125[0]) / (r22l250[0] - r22l125[0])
        kb = (nl125[1] - nl250[1]) / (r22l125[1] - r22l250[1])
        A["H"] = [(h250[0] - ka * (r22h250[0] - r22h125[0]), h250[1] + kb * (r22h125[1] - r22h250[1]), "125S"),
                  h250 + ("250L",)]
    elif gas == "MO":
        # 250L L falls at 3550 rpm (0.913 -> 0.908); 250M L stays below it at both speeds.
        A["L"] = [final_anchor("MO", "125S", "L") + ("125S",), (0.9025, 0.00940, "250M"),
                  final_anchor("MO", "250L", "L") + ("250L",)]
        A["H"] = [(0.8150, 0.00720, "125S"), (0.8750, 0.00400, "250L")]
    elif gas == "EO":
        # b follows the mineral-oil trend scaled to the ester row of 125S L
        A["L"] = [final_anchor("EO", "125S", "L") + ("125S",), (0.9220, 0.00556, "250L")]
        A["H"] = [(0.8250, 0.00300, "125S"), (0.8850, 0.00050, "250L")]
    return A[port]

def design(gas):
    """texts (a, b, c) as integers per (size, port) for the 2950 rpm table"""
    out = {}
    fin = {}
    for port in ("L", "H"):
        an = anchors(gas, port)
        for s in SIZES:
            a = pwl([(X[z], aa) for aa, bb, z in an], X[s])
            b = pwl([(X[z], bb) for aa, bb, z in an], X[s])
            fin[(s, port)] = (a, b)
    for s in SIZES:
        fin[(s, "M")] = tuple(0.5 * (fin[(s, "L")][i] + fin[(s, "H")][i]) for i in range(2))
    for s in SIZES:
        for port in PORTS:
            if (gas, s, port) in GIVEN:
                out[(s, port)] = GIVEN[(gas, s, port)]
                continue
            f = F1[s] if FACTORED[gas] else 1.0
            a, b = fin[(s, port)]
            out[(s, port)] = (int(round(a / f * 1e3)) * 10, int(round(b / f * 1e5)), C[(gas, port)])
    return out

def to_3550(gas, s, port, t):
    a, b, c = t
    if gas in ("R22", "NH3"):
        return (a + 100, b, c)
    if gas == "EO":
        return (a + 50, b, c if (s, port) == ("125L", "L") else c - 10)
    if gas == "MO":
        if (s, port) == ("250L", "L"):
            return (a - 50, b, c)
        return (a + 50, b, c)

def fmt_a(v):
    s = "%.4f" % (v / 1e4)
    if v % 10 == 0:
        s = "%.3f" % (v / 1e4)
    return s.ljust(6)

def fmt_bc(v, width=7, five=False):
    if v < 0:
        s = ("%.5f" % (v / 1e5)).rstrip("0")
        s = "-" + s[2:]  # "-0.0003" -> "-.0003"
        if len(s) < 6:
            s = s + "0" * (6 - len(s))
    elif v == 0:
        s = "0.0000"
    else:
        s = "%.5f" % (v / 1e5)
        if v % 10 == 0 and not five:
            s = "%.4f" % (v / 1e5)
    return s.ljust(width)

def text(t):
    a, b, c = t
    return fmt_a(a) + " " + fmt_bc(b) + " " + fmt_bc(c, five=True)

KEYS = []
for fr, lens in (("125", "SL"), ("160", "SML"), ("200", "SML"), ("250", "SML"), ("320", ["S", "M", "L", "LL"]),
                 ("400", "SML")):
    for l in lens:
        for p in PORTS:
            KEYS.append(fr + (l + " ")[:2] + p)

def size_of_key(k):
    fr = k[:3]
    if fr in ("320", "400"):
        return "250L"
    return fr + k[3]

def tables():
    """ten tables: name -> list of 54 texts in key order"""
    res = {}
    for gas, n29, n35 in (("EO", "VolEffR134aEster2950", "VolEffR134aEster3550"),
                          ("MO", "VolEffR134aMineral2950", "VolEffR134aMineral3550"),
                          ("R22", "VolEffR22At2950", "VolEffR22At3550"),
                          ("NH3", "VolEffAmmoniaAt2950", "VolEffAmmoniaAt3550")):
        d = design(gas)
        t29, t35 = [], []
        for k in KEYS:
            s = size_of_key(k)
            t = d[(s, k[5])]
            t29.append(text(t))
            t35.append(text(to_3550(gas, s, k[5], t)))
        if gas == "R22":
            for i, k in enumerate(KEYS):
                if k in ("320S M", "400S M"):
                    t35[i] += " "
        res[n29] = t29
        res[n35] = t35
    return res

def parse(t):
    return float(t[0:6]), float(t[7:14]), float(t[15:22])

if __name__ == "__main__":
    T = tables()
    for name, rows in T.items():
        print(name)
        for k, r in zip(KEYS, rows):
            if k[:3] not in ("320", "400"):
                print("  ", k, repr(r))

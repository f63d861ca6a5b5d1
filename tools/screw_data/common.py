# Shared physics for authoring the screw product data (saturation as the refrigerant
# library has it, ideal-gas isentropic work, rotor displacement).
import math

def p_r12(t):
    T = t + 273.0
    return math.exp(18.19633 - 3268.791 / T - 0.0261939 * T + 2.78409e-5 * T * T)

def p_r22(t):
    T = t + 273.0
    return math.exp(18.09323 - 3197.5078 / T - 0.02452299 * T + 2.6005626e-5 * T * T)

def p_nh3(t):
    return math.exp(10.46504 - 2160.44 / (t + 240.425))

PSAT = {1: p_r12, 2: p_r22, 3: p_nh3}
KAPPA = {1: 1.136, 2: 1.184, 3: 1.28}   # Akappa of R12, R22, AMMONIA

def tsat(r, p):
    lo, hi = -100.0, 100.0
    f = PSAT[r]
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if f(mid) < p:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)

KGF = 98.0665  # kJ per m3 per kgf/cm2

def ws(k, ps, pd):
    """isentropic work per m3 of suction gas [kJ/m3], ideal gas"""
    m = (k - 1) / k
    return ps * KGF * (pd / ps) ** m / m - ps * KGF / m if False else ps * KGF / m * ((pd / ps) ** m - 1)

GEOM = {" 80": (0.0816, {"L": 0.135}), "100": (0.102, {"L": 0.17}),
        "125": (0.1275, {"L": 0.21, "S": 0.14}),
        "160": (0.1632, {"L": 0.27, "M": 0.225, "S": 0.18}),
        "200": (0.204, {"L": 0.337, "M": 0.282, "S": 0.225}),
        "250": (0.255, {"L": 0.42, "M": 0.352, "S": 0.28}),
        "320": (0.3213, {"L": 0.53, "M": 0.443, "S": 0.355, "LL": 0.627}),
        "400": (0.408, {"L": 0.675, "M": 0.565, "S": 0.45})}

def round3(x):
    if x == 0:
        return 0.0
    c = abs(x)
    k = 0
    if c > 0.1:
        while c > 1:
            c /= 10
            k += 1
        s = 10.0 ** (k - 3)
    else:
        while c < 0.1:
            c *= 10
            k += 1
        s = 10.0 ** (-(3 + k))
    return math.floor(abs(x) / s + 0.5) * s

def disp(frame, length, prof, rpm=2950.0):
    a = {"A": 0.486, "O": 0.489}[prof]
    d, ls = GEOM[frame]
    lr = ls.get(length, 0.0)
    return round3(a * d ** 3 * lr / d * rpm * 60)

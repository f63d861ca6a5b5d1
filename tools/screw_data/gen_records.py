from records import *

SINGLE = (0.86, 11.0)                  # eta, mech [kJ/m3] of 125S at 2950 rpm (record 1)
LB = {2: (1.18, 75.0), 3: (1.195, 65.0)}  # of 160S at 3550 rpm (records 295, 343)
MB = {2: (0.93, 47.0), 3: (0.93, 47.0 * 65.0 / 75.0)}  # (record 296)
B4 = {}

def b7_lmh(r, frame):
    if frame in ("125", " 80", "100"):
        return 751 if r == 3 else 1130
    return 805

def mult_lmh(r, q, frame):
    if frame in (" 80", "100"):
        return (1.01, 1.01, 1.00)
    if r == 1 and q == 6:
        return (1.00, 1.00, 0.99)
    return (1.00, 1.00, 1.00)

def lmh_record(r, q, frame, length, port, b4):
    eta, mech = size_params(frame, length, q, *SINGLE)
    b7 = b7_lmh(r, frame)
    m = mult_lmh(r, q, frame)
    mm = m[0] * m[1] * m[2]
    target = lambda tc, te, ps, pd: model_kj(r, VI[port], ps, pd, eta, mech) * b7 / 3600 / mm
    B, err = fit_lmh(target, r, b4)
    return list(ev_fields(r, q, frame, length, port)) + B + [b7] + list(m), err

BOOST_POINT = (-10.0, -40.0)  # Tc, Te of the booster design point

def boost_scale(r, q, frame, length):
    """power per displacement of a booster size relative to 160S at 3550 rpm (LB port)"""
    tc, te = BOOST_POINT
    ps, pd = PSAT[r](te), PSAT[r](tc)
    e0, m0 = size_params("160", "S", 6, *SINGLE)
    e1, m1 = size_params(frame, length, q, *SINGLE)
    return model_kj(r, 2.63, ps, pd, e1, m1) / model_kj(r, 2.63, ps, pd, e0, m0)

def boost_pair(r, q, frame, length):
    g = boost_scale(r, q, frame, length)
    a = list(ev_boost(r, q, frame, length))
    _, lb0 = parse_record(GIVEN[295 if r == 2 else 343])
    lb = a + [round(lb0[3] * g, 1), round(lb0[4] * g, 5), 1.0, 0.002, 100.0, round(lb0[8] * g, 3)] + lb0[9:]
    _, mb0 = parse_record(GIVEN[296])
    # ammonia: the suction-pressure term by the ratio of the under-compression coefficients
    # and the constant term like that of the given LB pair (per m3 of reference displacement)
    ks = cs(KAPPA[3], 3.65) / cs(KAPPA[2], 3.65) if r == 3 else 1.0
    k1 = (parse_record(GIVEN[343])[1][3] / 2350) / (parse_record(GIVEN[295])[1][3] / 805) if r == 3 else 1.0
    mb = a + [round(mb0[3] * k1 * g, 1), round(mb0[4] * ks * g, 2), round(mb0[5] * g, 2), 0.0, 0.0, 0.0, 1210,
              0.0, 0.0, 0.0]
    return lb, mb, 0.0

def choose_b4(r, port):
    best = None
    for b4 in (40, 50, 60, 70, 80, 90, 100):
        worst = 0
        for frame, length in (("125", "S"), ("200", "M"), ("320", "L")):
            _, err = lmh_record(r, 5, frame, length, port, b4)
            worst = max(worst, err)
        if best is None or worst < best[0]:
            best = (worst, b4)
    return best[1]

def all_records():
    recs = {}
    errs = []
    for r in (1, 2, 3):
        for port in PORTS:
            B4[(r, port)] = 80 if (r, port) == (1, "L") else choose_b4(r, port)
    for r in (1, 2, 3):
        for q in (5, 6):
            for f in range(5):
                for l in range(3):
                    for p in (1, 2, 3):
                        n = number_lmh(r, q, f, l, p)
                        key = key_lmh(r, q, f, l, p)
                        if FRAMES[f] == "125" and LENS[l] == "M":
                            recs[n] = fmt_record(key, [0.0] * 13)
                            continue
                        vals, err = lmh_record(r, q, FRAMES[f], LENS[l], PORTS[p - 1], B4[(r, PORTS[p - 1])])
                        errs.append((err, key))
                        recs[n] = fmt_record(key, vals)
            for s in range(2):
                for p in (1, 2, 3):
                    n = number_small(r, q, s, p)
                    key = key_small(r, q, s, p)
                    vals, err = lmh_record(r, q, [" 80", "100"][s], "L", PORTS[p - 1], B4[(r, PORTS[p - 1])])
                    errs.append((err, key))
                    recs[n] = fmt_record(key, vals)
    for r in (2, 3):
        for q in (5, 6):
            for f in range(1, 5):
                for l in range(3):
                    lb, mb, err = boost_pair(r, q, FRAMES[f], LENS[l])
                    errs.append((err, key_boost(r, q, f, l, 1)))
                    recs[number_boost(r, q, f, l, 1)] = fmt_record(key_boost(r, q, f, l, 1), lb)
                    recs[number_boost(r, q, f, l, 2)] = fmt_record(key_boost(r, q, f, l, 2), mb)
    gen = dict(recs)
    for n, t in GIVEN.items():
        recs[n] = t
    return recs, gen, errs

if __name__ == "__main__":
    recs, gen, errs = all_records()
    assert sorted(recs) == list(range(1, 403))
    print("B4", B4)
    print("worst fit", sorted(errs)[-5:])
    for n in sorted(GIVEN):
        print(n)
        print("  given", GIVEN[n])
        print("  model", gen[n])
    for n in (2, 3, 7, 8, 9, 91, 181, 271, 272, 297, 298, 319, 320, 344, 366, 368, 372, 379, 391, 402):
        print(n, recs[n])

from records import *
def rec_w(n, tc, te, ps, pd):
    k, v = parse_record(GIVEN[n])
    B = v[3:9]
    m = v[10] * v[11] * v[12]
    if k[5] == "B" and k[4] == "M":
        return (B[0] + B[1] * ps + B[2] * pd) * 1.0
    if k[5] == "B":
        return w_lb(B, tc, te) * m
    return w_lmh(B, tc, te) * m

def calib(n, r, vi, grid, b7):
    best = None
    for i in range(100):
        eta = 0.70 + 0.005 * i
        for j in range(80):
            mech = 1.0 * j
            e = 0
            for tc, te, ps, pd in grid:
                y = model_kj(r, vi, ps, pd, eta, mech) * b7 / 3600
                e += (y / rec_w(n, tc, te, ps, pd) - 1) ** 2
            if best is None or e < best[0]:
                best = (e, eta, mech)
    e, eta, mech = best
    mx = max(abs(model_kj(r, vi, ps, pd, eta, mech) * b7 / 3600 / rec_w(n, tc, te, ps, pd) - 1) for tc, te, ps, pd in grid)
    return eta, mech, mx

print("rec1", calib(1, 1, 2.63, grid_single(1), 1130))
print("rec367", calib(367, 1, 2.63, grid_single(1), 1130))
print("rec295 LB R22", calib(295, 2, 2.63, grid_boost(2), 805))
print("rec343 LB NH3", calib(343, 3, 2.63, grid_boost(3), 2350))
print("rec296 MB R22", calib(296, 2, 3.65, grid_boost(2), 1210))

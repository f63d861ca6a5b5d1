# Writes the data blocks of ev_tables.cpp and coefficient_records.cpp.
from tables import tables, KEYS
from gen_records import all_records
import records as R

def ev_block():
    T = tables()
    out = []
    for arr, n29, n35, what in (
            ("kR134aEsterTexts", "VolEffR134aEster2950", "VolEffR134aEster3550", "R134a with ester oil"),
            ("kR134aMineralTexts", "VolEffR134aMineral2950", "VolEffR134aMineral3550", "R134a with mineral oil"),
            ("kR22Texts", "VolEffR22At2950", "VolEffR22At3550", "R22"),
            ("kAmmoniaTexts", "VolEffAmmoniaAt2950", "VolEffAmmoniaAt3550", "ammonia (and natural gas)")):
        out.append("// %s: {2950 rpm, 3550 rpm}" % what)
        out.append("constexpr TextPairs %s = {{" % arr)
        for k, a, b in zip(KEYS, T[n29], T[n35]):
            out.append('    {"%s", "%s"},  // %s' % (a, b, k))
        out.append("}};")
        out.append("")
    return "\n".join(out)

def group_name(n):
    for lo, hi, text in ((1, 45, "R12, 2950 rpm"), (46, 90, "R12, 3550 rpm"), (91, 135, "R22, 2950 rpm"),
                         (136, 180, "R22, 3550 rpm"), (181, 225, "ammonia, 2950 rpm"), (226, 270, "ammonia, 3550 rpm"),
                         (271, 294, "booster ports, R22, 2950 rpm"), (295, 318, "booster ports, R22, 3550 rpm"),
                         (319, 342, "booster ports, ammonia, 2950 rpm"), (343, 366, "booster ports, ammonia, 3550 rpm"),
                         (367, 402, "frames 80 and 100")):
        if n == lo:
            return "    // %d-%d: %s" % (lo, hi, text)
    return None

def rec_block():
    recs, gen, errs = all_records()
    out = []
    for n in range(1, 403):
        g = group_name(n)
        if g: out.append(g)
        out.append('    "%s",' % recs[n])
    return "\n".join(out)

if __name__ == "__main__":
    import sys
    open(sys.argv[1], "w").write(ev_block())
    open(sys.argv[2], "w").write(rec_block())

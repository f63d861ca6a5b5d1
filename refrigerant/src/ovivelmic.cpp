// The class OVIVelmic and the entry points of the library OviVelmicus150.

#include "refrigerant/ovivelmic.h"

#include <cmath>

#include "platform/automation/list_control.h"
#include "platform/automation/server.h"
#include "refrigerant/src/correlations.h"

namespace verko::refrigerant {

using namespace automation;

namespace {

// InvokeMember picks its case by the dispatch number in this table, so the numbers here and the
// case labels there must change together. The last figure of each row counts the arguments without
// the result: Zsvol has 3, read as a[0] to a[2].
const TypeInfo kTypeInfo{
    "OVIVelmic150",
    "OVI Velmic Edition 1.50",
    "1.50",
    kLIBID_OVIVelmic150,
    "_OVIVelmic",
    kIID__OVIVelmic,
    {
        {"MolWt", 1, "Molecular Weight [-] = f( Ref. )", 1},
        {"ZList", 2, "Refrigerant List", 0},
        {"Ztemp", 3, "Saturation Temperature[C] = f( Ref., Pressure[kgf/cm2abs] )", 2},
        {"Zsvol", 4, "Specific Volume(Vapor)[m3/kgf] = f( Ref., Temperature[C], Pressure[kgf/cm2abs] )", 3},
        {"ZRSV", 5, "Ref. Factor[-] for Recip. = f( Ref. )", 1},
        {"Zpres", 6, "Saturation Pressure[kgf/cm2abs] = f( Ref., Temperature[C] )", 2},
        {"Zlent", 7, "Specific Enthalpy(Liquid)[kcal/kgf] = f( Ref., Temperature[C] )", 2},
        {"Zgent", 8, "Specific Enthalpy(Vapor)[kcal/kgf] = f( Ref., Temperature[C], Pressure[kgf/cm2abs] )",
         3},
        {"EntryComboBox_AddItem", 9, "Refrigerant List to ComboBox", 1},
        {"Zdensity", 10, "Density(Liquid)[kg/L] = f( Ref., Temperature(C) )", 2},
        {"Akappa", 11, "Specific Heat Ratio [-] = f( Ref. )", 1},
        {"GetComboBox_ListIndex", 12, "Get ComboBox.ListIndex = f( Ref. )", 1},
    },
};

// Runs one numeric member: an unknown name gives 0; a fault fails the call and leaves
// the caller's value alone.
template <typename F>
HResult Numeric(std::string_view name, double* result, F&& evaluate) {
    // The null test comes before the lookup, so a missing result pointer fails even for an unknown
    // name.
    if (!result) return kPointer;
    double value = 0.0;
    if (const auto r = FindRefrigerant(name)) {
        try {
            // The value goes to a local first, which is what keeps the caller's variable untouched
            // on failure. Catching everything here keeps C++ exceptions from crossing the
            // interface, whose callers expect a status.
            value = evaluate(*r);
        } catch (...) {
            return StatusOfCurrentException();
        }
        // An infinity or NaN that raised no exception is still reported as a failure.
        if (!std::isfinite(value)) return kOverflow;
    }
    *result = value;
    return kOk;
}

// The offered names in list order, each followed by a tab.
const std::string& OfferedList() {
    // Built on the first call and kept for the life of the module, so the views ForEachSegment
    // hands out stay valid. Two names A and B would give A, tab, B, tab.
    static const std::string list = [] {
        std::string l;
        for (std::string_view name : OfferedNames()) {
            l += name;
            l += '\t';
        }
        return l;
    }();
    return list;
}

// Callers reach the members either directly through the interface or by dispatch number through
// InvokeMember, which converts the arguments and then calls the same methods. The numeric ones
// share Numeric for lookup and failure handling; the list ones share OfferedList, so text, list
// control and index agree on the order.
class OVIVelmic final : public DispatchObject<_OVIVelmic> {
  public:
    HResult MolWt(std::string_view n, double* r) override {
        return Numeric(n, r, [](Refrigerant x) { return ConstantsOf(x).molWt; });
    }
    HResult ZList(std::string* r) override {
        if (!r) return kPointer;
        *r = OfferedList();
        return kOk;
    }
    HResult Ztemp(std::string_view n, double p, double* r) override {
        // The solver behind this throws once it passes kMaxSolverSteps; Numeric turns that into a
        // failed status.
        return Numeric(n, r, [p](Refrigerant x) { return SaturationTemperature(x, p); });
    }
    HResult Zsvol(std::string_view n, double t, double p, double* r) override {
        // The -1000000 answer for R12B1 and R500 is finite, so it is delivered with kOk and a
        // caller has to test for the value itself. Zgent behaves the same way.
        return Numeric(n, r, [t, p](Refrigerant x) { return VapourVolume(x, t, p); });
    }
    HResult ZRSV(std::string_view n, double* r) override {
        return Numeric(n, r, [](Refrigerant x) { return ConstantsOf(x).zrsv; });
    }
    HResult Zpres(std::string_view n, double t, double* r) override {
        return Numeric(n, r, [t](Refrigerant x) { return SaturationPressure(x, t); });
    }
    HResult Zlent(std::string_view n, double t, double* r) override {
        return Numeric(n, r, [t](Refrigerant x) { return LiquidEnthalpy(x, t); });
    }
    HResult Zgent(std::string_view n, double t, double p, double* r) override {
        return Numeric(n, r, [t, p](Refrigerant x) { return VapourEnthalpy(x, t, p); });
    }
    HResult EntryComboBox_AddItem(IUnknown** box) override {
        // A null pointer, a null object and an object without the list interface all count as
        // success with nothing added.
        if (!box || !*box) return kOk;
        ComPtr<IListControl> list;
        if (Failed((*box)->QueryInterface(kIID_IListControl, list.Out())) || !list) return kOk;
        // The control is not emptied first, so filling it twice adds the names twice.
        ForEachSegment([&](std::string_view name) {
            list->AddItem(name);
            return true;
        });
        return kOk;
    }
    HResult Zdensity(std::string_view n, double t, double* r) override {
        return Numeric(n, r, [t](Refrigerant x) { return LiquidDensity(x, t); });
    }
    HResult Akappa(std::string_view n, double* r) override {
        return Numeric(n, r, [](Refrigerant x) { return ConstantsOf(x).akappa; });
    }
    HResult GetComboBox_ListIndex(std::string_view n, std::int16_t* r) override {
        if (!r) return kPointer;
        // The position counts from 0 and the comparison is exact, including case. An unlisted name
        // walks the whole list and yields the number of names: with three names, the second gives
        // 1 and an unknown one gives 3.
        std::int16_t position = 0;
        ForEachSegment([&](std::string_view name) {
            if (name == n) return false;
            ++position;
            return true;
        });
        *r = position;
        return kOk;
    }

  protected:
    const TypeInfo& Info() const override { return kTypeInfo; }

    // Members that do not fit the pattern of a name in and a double out are finished in the first
    // switch. The others need the name as their first argument, so it is converted once between
    // the two switches.
    HResult InvokeMember(std::size_t index, std::vector<Variant>& a, Variant* result) override {
        const DispId id = kTypeInfo.members[index].dispId;
        auto text = [&](std::size_t i) { return AsString(a[i]); };
        auto num = [&](std::size_t i) { return AsDouble(a[i]); };
        double d = 0;
        // Starting from a mismatch lets the numeric cases below skip their call when an argument
        // does not convert, without an error branch of their own.
        HResult hr = kTypeMismatch;
        switch (id) {
            case 2: {
                std::string s;
                hr = ZList(&s);
                // The result pointer may be null when the caller wants no value, so it is tested
                // before each write.
                if (result && Succeeded(hr)) *result = s;
                return hr;
            }
            case 9: {
                // This points at the object pointer inside the argument itself, which is the
                // double indirection EntryComboBox_AddItem takes. No reference is added here.
                IUnknown** box = std::get_if<IUnknown*>(&a[0]);
                if (!box) return kOk;  // not an object: nothing to fill
                return EntryComboBox_AddItem(box);
            }
            case 12: {
                const auto n = text(0);
                if (!n) return kTypeMismatch;
                std::int16_t i = 0;
                hr = GetComboBox_ListIndex(*n, &i);
                if (result && Succeeded(hr)) *result = i;
                return hr;
            }
            default:
                break;
        }
        const auto n = text(0);
        if (!n) return kTypeMismatch;
        switch (id) {
            case 1:
                hr = MolWt(*n, &d);
                break;
            case 5:
                hr = ZRSV(*n, &d);
                break;
            case 11:
                hr = Akappa(*n, &d);
                break;
            case 3:
                if (auto p = num(1)) hr = Ztemp(*n, *p, &d);
                break;
            case 6:
                if (auto t = num(1)) hr = Zpres(*n, *t, &d);
                break;
            case 7:
                if (auto t = num(1)) hr = Zlent(*n, *t, &d);
                break;
            case 10:
                if (auto t = num(1)) hr = Zdensity(*n, *t, &d);
                break;
            case 4:
                // Temperature is argument 1 and pressure argument 2. Both must convert, or the
                // mismatch status stands.
                if (auto t = num(1), p = num(2); t && p) hr = Zsvol(*n, *t, *p, &d);
                break;
            case 8:
                if (auto t = num(1), p = num(2); t && p) hr = Zgent(*n, *t, *p, &d);
                break;
            default:
                return kMemberNotFound;
        }
        if (result && Succeeded(hr)) *result = d;
        return hr;
    }

  private:
    // Walks the non-empty tab-separated segments of the offered list until `f` says stop.
    template <typename F>
    static void ForEachSegment(F&& f) {
        const std::string& list = OfferedList();
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t tab = list.find('\t', start);
            if (tab == std::string::npos) tab = list.size();
            // An empty segment is passed over without calling f. For A, tab, B, tab the walk gives
            // A from 0 to 1 and B from 2 to 3, then start is 4, the length, and the loop ends.
            if (tab > start && !f(std::string_view(list).substr(start, tab - start))) return;
            start = tab + 1;
        }
    }
};

// Registering and unregistering use the same two tables, so what one enters the other can find
// again.
const std::vector<ServerRegistration> kClasses{{kCLSID_OVIVelmic, kIID__OVIVelmic, "_OVIVelmic"}};
const TypeLibraryRegistration kTypeLibrary{kLIBID_OVIVelmic150, "OVIVelmic150", "1.50"};

}  // namespace

}  // namespace verko::refrigerant

using namespace verko::automation;
using verko::refrigerant::kCLSID_OVIVelmic;

extern "C" {
VERKO_EXPORT HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** out) {
    if (!clsid || !iid) return kPointer;
    return GetClassObject<verko::refrigerant::OVIVelmic>(*clsid, kCLSID_OVIVelmic, *iid, out);
}
VERKO_EXPORT HResult DllCanUnloadNow() {
    // kFalse is a success code that means the library is still in use and has to stay loaded.
    return ModuleCount::CanUnload() ? kOk : kFalse;
}
VERKO_EXPORT HResult DllRegisterServer() {
    return RegisterServer(reinterpret_cast<const void*>(&DllRegisterServer), verko::refrigerant::kClasses,
                          verko::refrigerant::kTypeLibrary);
}
VERKO_EXPORT HResult DllUnregisterServer() {
    return UnregisterServer(reinterpret_cast<const void*>(&DllRegisterServer), verko::refrigerant::kClasses,
                            verko::refrigerant::kTypeLibrary);
}
}

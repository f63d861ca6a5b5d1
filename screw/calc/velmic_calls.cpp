/*
 * Calls the gVelmic automation object and turns its status codes into C++ results. Each method
 * passes the address of a local for the answer and sends the status through Checked, which throws
 * AutomationFault on failure and otherwise returns the local. Filling a combo works the other way
 * round: the library calls back into a list object that gathers the entries. The object in gVelmic
 * must be set before any of these methods is used.
 */
#include "screw/calc/velmic_calls.h"

#include <atomic>
#include <string>

#include "platform/automation/list_control.h"

namespace verko::screw {

using automation::HResult;

namespace {

// `value` is read only after the member has run (argument order is not fixed).
template <typename T>
T Checked(std::string_view member, HResult hr, const T& value) {
    // The member name goes into the fault so that a failed call can be traced to its source.
    if (automation::Failed(hr)) throw AutomationFault(member, hr, {});
    return value;
}

// The combo as the library's list interface: entries are collected and handed over only
// once the call has succeeded.
class ComboCollector final : public automation::IListControl {
  public:
    // Answers for just two interfaces with the same pointer; for any other, `out` is cleared so
    // the caller is not left with a stale pointer.
    HResult QueryInterface(const automation::Guid& iid, void** out) override {
        if (!out) return automation::kPointer;
        if (iid == automation::kIID_IUnknown || iid == automation::kIID_IListControl) {
            *out = static_cast<automation::IListControl*>(this);
            // A pointer handed out through QueryInterface carries its own reference, which the
            // receiver releases.
            AddRef();
            return automation::kOk;
        }
        *out = nullptr;
        return automation::kNoInterface;
    }
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override { return --refs_; }  // lives on the caller's stack
    HResult AddItem(std::string_view item) override {
        // Copies the text, since the view need not stay valid after this call returns.
        items.emplace_back(item);
        return automation::kOk;
    }

    std::vector<std::string> items;

  private:
    // Starts at 1 for the owner on the stack. Reaching 0 deletes nothing, so the library must not
    // use the pointer once the call is over.
    std::atomic<std::uint32_t> refs_{1};
};

}  // namespace

double VelmicCalls::Zpres(std::string_view r, double t) {
    double v = 0;
    // Checked takes `v` by reference; a by-value parameter could be copied before the call and
    // return the initial 0.
    return Checked("OVIVelmic.Zpres", s_.gVelmic->Zpres(r, t, &v), v);
}

double VelmicCalls::Ztemp(std::string_view r, double p) {
    double v = 0;
    return Checked("OVIVelmic.Ztemp", s_.gVelmic->Ztemp(r, p, &v), v);
}

double VelmicCalls::Zgent(std::string_view r, double t, double p) {
    double v = 0;
    return Checked("OVIVelmic.Zgent", s_.gVelmic->Zgent(r, t, p, &v), v);
}

double VelmicCalls::Zlent(std::string_view r, double t) {
    double v = 0;
    return Checked("OVIVelmic.Zlent", s_.gVelmic->Zlent(r, t, &v), v);
}

double VelmicCalls::Zsvol(std::string_view r, double t, double p) {
    double v = 0;
    return Checked("OVIVelmic.Zsvol", s_.gVelmic->Zsvol(r, t, p, &v), v);
}

double VelmicCalls::Zdensity(std::string_view r, double t) {
    double v = 0;
    return Checked("OVIVelmic.Zdensity", s_.gVelmic->Zdensity(r, t, &v), v);
}

double VelmicCalls::Akappa(std::string_view r) {
    double v = 0;
    return Checked("OVIVelmic.Akappa", s_.gVelmic->Akappa(r, &v), v);
}

double VelmicCalls::MolWt(std::string_view r) {
    double v = 0;
    return Checked("OVIVelmic.MolWt", s_.gVelmic->MolWt(r, &v), v);
}

void VelmicCalls::EntryComboBox_AddItem(ComboModel& combo) {
    ComboCollector collector;
    // The library expects the address of an IUnknown pointer, hence the named variable.
    automation::IUnknown* list = static_cast<automation::IListControl*>(&collector);
    Checked("OVIVelmic.EntryComboBox_AddItem", s_.gVelmic->EntryComboBox_AddItem(&list), 0);
    // Entries are appended, so filling the same combo twice doubles them. After a failed call
    // Checked has already thrown and the combo is untouched.
    combo.items.insert(combo.items.end(), collector.items.begin(), collector.items.end());
}

std::int16_t VelmicCalls::GetComboBox_ListIndex(std::string_view r) {
    std::int16_t v = 0;
    return Checked("OVIVelmic.GetComboBox_ListIndex", s_.gVelmic->GetComboBox_ListIndex(r, &v), v);
}

}  // namespace verko::screw

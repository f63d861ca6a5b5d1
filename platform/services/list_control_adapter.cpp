/*
 * Lets a caller that knows only the list control interface add UTF-8 entries to a Qt combo box.
 */
#include "platform/services/list_control_adapter.h"

namespace verko::services {

using namespace automation;

HResult ComboBoxListControl::QueryInterface(const Guid& iid, void** out) {
    if (!out) return kPointer;
    if (iid == kIID_IUnknown || iid == kIID_IListControl) {
        *out = static_cast<IListControl*>(this);
        AddRef();
        return kOk;
    }
    *out = nullptr;
    return kNoInterface;
}

HResult ComboBoxListControl::AddItem(std::string_view item) {
    // The QPointer turns null when the combo box is destroyed, so a late call reports an error.
    if (!box_) return kPointer;
    box_->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    return kOk;
}

}  // namespace verko::services

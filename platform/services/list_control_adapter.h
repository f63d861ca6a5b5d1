#pragma once
// A Qt combo box seen as a list control, so that a library can append entries to it
// without knowing Qt. The adapter lives on the caller's stack for the one call.

#include <QComboBox>
#include <QPointer>
#include <atomic>

#include "platform/automation/list_control.h"

namespace verko::services {

class ComboBoxListControl final : public automation::IListControl {
  public:
    explicit ComboBoxListControl(QComboBox* box) : box_(box) {}
    ComboBoxListControl(const ComboBoxListControl&) = delete;
    ComboBoxListControl& operator=(const ComboBoxListControl&) = delete;

    automation::HResult QueryInterface(const automation::Guid& iid, void** out) override;
    std::uint32_t AddRef() override { return ++refs_; }
    // Owned by the caller: the count only tracks borrowers.
    std::uint32_t Release() override { return --refs_; }
    automation::HResult AddItem(std::string_view item) override;

    // What a library may be handed as the list argument.
    automation::IUnknown* AsUnknown() { return this; }

  private:
    QPointer<QComboBox> box_;
    std::atomic<std::uint32_t> refs_{1};
};

}  // namespace verko::services

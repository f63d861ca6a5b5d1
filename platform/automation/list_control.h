#pragma once
// A list that takes entries one at a time: what a library may fill without knowing
// the user-interface toolkit. The toolkit side adapts its combo box to it.

#include <string_view>

#include "platform/automation/automation.h"

namespace verko::automation {

inline constexpr Guid kIID_IListControl = MakeGuid("{3E0B7D21-58C4-4C7A-B1E6-0F5A9D2C4B10}");

struct IListControl : IUnknown {
    virtual HResult AddItem(std::string_view item) = 0;

  protected:
    ~IListControl() = default;
};

}  // namespace verko::automation

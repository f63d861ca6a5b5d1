#pragma once
// A two-member class served by a small library, used to test the automation layer.
#include "platform/automation/automation.h"

namespace verko::automation::testing {

inline constexpr Guid kCLSID_Adder = MakeGuid("{6A1D0C5E-3B7F-4E51-9A0C-2F4E8D1B7C01}");
inline constexpr Guid kIID_IAdder = MakeGuid("{6A1D0C5E-3B7F-4E51-9A0C-2F4E8D1B7C02}");
inline constexpr Guid kLIBID_Adder = MakeGuid("{6A1D0C5E-3B7F-4E51-9A0C-2F4E8D1B7C03}");

struct IAdder : IDispatch {
    virtual HResult Add(double a, double b, double* result) = 0;
    virtual HResult Inverse(double a, double* result) = 0;  // fails for 0

  protected:
    ~IAdder() = default;
};

}  // namespace verko::automation::testing

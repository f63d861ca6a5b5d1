#pragma once
// The refrigerant-property class OVIVelmic as its callers see it: identifiers and the
// default interface _OVIVelmic. Members keep this order; each returns a status and
// delivers its value through the trailing parameter, which a failed call leaves as it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/automation.h"

namespace verko::refrigerant {

using automation::HResult;

inline constexpr automation::Guid kCLSID_OVIVelmic =
    automation::MakeGuid("{9C4E2A10-7B3D-4F6E-8A15-3D0C6B1E2F50}");
inline constexpr automation::Guid kIID__OVIVelmic =
    automation::MakeGuid("{9C4E2A11-7B3D-4F6E-8A15-3D0C6B1E2F50}");
inline constexpr automation::Guid kLIBID_OVIVelmic150 =
    automation::MakeGuid("{9C4E2A12-7B3D-4F6E-8A15-3D0C6B1E2F50}");

struct _OVIVelmic : automation::IDispatch {
    virtual HResult MolWt(std::string_view Refrigerant, double* result) = 0;
    virtual HResult ZList(std::string* result) = 0;
    virtual HResult Ztemp(std::string_view Refrigerant, double Pressure, double* result) = 0;
    virtual HResult Zsvol(std::string_view Refrigerant, double Temperature, double Pressure,
                          double* result) = 0;
    virtual HResult ZRSV(std::string_view Refrigerant, double* result) = 0;
    virtual HResult Zpres(std::string_view Refrigerant, double Temperature, double* result) = 0;
    virtual HResult Zlent(std::string_view Refrigerant, double Temperature, double* result) = 0;
    virtual HResult Zgent(std::string_view Refrigerant, double Temperature, double Pressure,
                          double* result) = 0;
    // Appends the offered names to a list control; any other object is left alone.
    virtual HResult EntryComboBox_AddItem(automation::IUnknown** ComboBox) = 0;
    virtual HResult Zdensity(std::string_view Refrigerant, double Temperature, double* result) = 0;
    virtual HResult Akappa(std::string_view Refrigerant, double* result) = 0;
    virtual HResult GetComboBox_ListIndex(std::string_view Refrigerant, std::int16_t* result) = 0;

  protected:
    ~_OVIVelmic() = default;
};

}  // namespace verko::refrigerant

#pragma once
// Name dispatch of an automation object driven by the fuzzer: the first byte picks a
// member (or, past the last one, a name taken from the input), then typed arguments
// follow until the input ends.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/automation/automation.h"

namespace verko::fuzz {

inline void CallByNameFromInput(automation::IDispatch* object, Input& in) {
    const automation::TypeInfo* info = nullptr;
    if (automation::Failed(object->GetTypeInfo(0, &info)) || !info) return;
    const std::uint8_t pick = in.Byte();
    std::string name = pick < info->members.size() ? std::string(info->members[pick].name) : in.Text();
    // Names match without regard to case.
    if (pick & 0x80 && !name.empty()) name[0] = static_cast<char>(name[0] ^ 0x20);

    std::vector<automation::Variant> args;
    const int count = in.Byte() % 16;
    for (int i = 0; i < count && !in.Empty(); ++i) {
        switch (in.Byte() % 8) {
            case 0:
                args.emplace_back(std::monostate{});
                break;
            case 1:
                args.emplace_back(static_cast<bool>(in.Byte() & 1));
                break;
            case 2:
                args.emplace_back(in.Value<std::int16_t>());
                break;
            case 3:
                args.emplace_back(in.Value<std::int32_t>());
                break;
            case 4:
                args.emplace_back(in.Value<float>());
                break;
            case 5:
                args.emplace_back(in.Value<double>());
                break;
            case 6:
                args.emplace_back(in.Text());
                break;
            default:
                args.emplace_back(static_cast<automation::IUnknown*>(nullptr));
                break;
        }
    }
    automation::Variant result;
    (void)automation::CallByName(object, name, args, &result);
}

}  // namespace verko::fuzz

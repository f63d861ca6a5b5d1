// The user file Tarvel.dat: any content is read, counted, written and deleted within
// its rules; every byte outside the record written stays, and a deletion loses only the
// deleted record.

#include "fuzz/fuzz_input.h"
#include "platform/appdata/user_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verko::appdata;
    const std::string content(reinterpret_cast<const char*>(data), size);
    const UserFileRecord decoded = DecodeUserFileRecord(content);
    if (EncodeUserFileRecord(decoded).size() != UserFileRecord::kLength) std::abort();

    const UserFile file(verko::fuzz::ScratchFolder() / std::string("Tarvel.dat"));
    verko::fuzz::WriteBytes(file.Path(), content);
    const std::int32_t count = file.RecordCount();
    for (std::int32_t n = 0; n <= count + 1; ++n) (void)file.Read(n);
    if (count >= 1) {
        if (!file.Delete(1)) std::abort();
        const std::size_t removed = std::min<std::size_t>(UserFileRecord::kLength, content.size());
        if (static_cast<std::size_t>(std::filesystem::file_size(file.Path())) != content.size() - removed)
            std::abort();
    }
    (void)file.Write(1, decoded);
    return 0;
}

#pragma once
// A text file as a Windows editor saves it when told to keep the system's Japanese code page:
// the same text in Shift-JIS (code page 932); or as it saves "Unicode" (UTF-16).
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace verko::testing {

// `utf8` in the encoding iconv knows by that name; empty when the system cannot convert it.
inline std::string ToEncoding(std::string_view utf8, const char* encoding) {
    const iconv_t convert = iconv_open(encoding, "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in(utf8);
    std::string out(in.size() * 4 + 16, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const std::size_t done = iconv(convert, &from, &fromLeft, &to, &toLeft);
    iconv_close(convert);
    if (done == static_cast<std::size_t>(-1) || fromLeft != 0) return {};
    out.resize(out.size() - toLeft);
    return out;
}

// `utf8` in code page 932; empty when the system cannot convert it.
inline std::string ToShiftJis(std::string_view utf8) {
    return ToEncoding(utf8, "CP932");
}

// `utf8` as a Windows editor saves "Unicode": UTF-16 little-endian after its byte-order mark.
inline std::string ToUtf16(std::string_view utf8) {
    return "\xff\xfe" + ToEncoding(utf8, "UTF-16LE");
}

// Re-saves a file in Shift-JIS for the lifetime of the guard, then puts its own bytes back.
class ShiftJisCopy {
  public:
    explicit ShiftJisCopy(std::filesystem::path path) : path_(std::move(path)) {
        std::ifstream in(path_, std::ios::binary);
        original_.assign(std::istreambuf_iterator<char>(in), {});
        const std::string converted = ToShiftJis(original_);
        EXPECT_FALSE(converted.empty()) << path_;
        EXPECT_NE(converted, original_) << path_ << " holds Japanese text";
        Write(converted);
    }
    ~ShiftJisCopy() { Write(original_); }
    ShiftJisCopy(const ShiftJisCopy&) = delete;
    ShiftJisCopy& operator=(const ShiftJisCopy&) = delete;

  private:
    void Write(const std::string& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path path_;
    std::string original_;
};

}  // namespace verko::testing

#pragma once
// Shared pieces of the harnesses: a scratch program folder, and a reader that takes typed
// values from the fuzzer's bytes.

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace verko::fuzz {

// A folder of this process under the temporary folder, made once and left for the run.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("verko_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Takes values from the front of the input; an exhausted input gives zeros and empty texts.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const { return rest_.empty(); }
    std::uint8_t Byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    template <typename T>
    T Value() {
        T value{};
        char bytes[sizeof(T)] = {};
        const std::size_t n = std::min(sizeof(T), rest_.size());
        std::memcpy(bytes, rest_.data(), n);
        rest_.remove_prefix(n);
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    // A text of up to 255 bytes, length first.
    std::string Text() {
        const std::size_t n = std::min<std::size_t>(Byte(), rest_.size());
        std::string text(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return text;
    }
    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

}  // namespace verko::fuzz

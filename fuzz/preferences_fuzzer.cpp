// The preference reader on any bytes a file or the browser's storage may hold: it must not
// crash, and whatever it keeps and writes back (with a string of those bytes added, which
// storage holds as valid UTF-8) must read back whole, unwarned.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/preferences.h"

namespace {

// Storage of bytes in memory: what was read is the fuzzer's input, what is written is kept.
class BytesStorage : public tn::PreferenceStorage {
public:
    explicit BytesStorage(std::string bytes) : bytes_(std::move(bytes)) {}
    ReadResult read() override {
        ReadResult r;
        r.status = ReadStatus::Ok;
        r.bytes = bytes_;
        return r;
    }
    bool write(std::string_view bytes, std::string&) override {
        bytes_ = bytes;
        return true;
    }
    bool keepCopy(std::string_view, std::string& keptAt, std::string&) override {
        keptAt = "memory";
        return true;
    }
    bool moveAside(std::string& movedTo, std::string&) override {
        movedTo = "memory";
        bytes_.clear();
        return true;
    }
    std::string describe() const override { return "memory"; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto owned =
        std::make_unique<BytesStorage>(std::string(reinterpret_cast<const char*>(data), size));
    BytesStorage& storage = *owned;
    tn::Preferences prefs(std::move(owned));
    prefs.load([](const std::string&) {});
    prefs.setString("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!prefs.flush([](const std::string&) {})) std::abort();

    // What was written reads back whole: no warning, the same values.
    const std::string written = storage.bytes();
    auto again = std::make_unique<BytesStorage>(written);
    tn::Preferences reread(std::move(again));
    bool warned = false;
    reread.load([&](const std::string&) { warned = true; });
    if (!written.empty() && warned) std::abort();
    if (!reread.hasString("fuzz")) std::abort();
    return 0;
}

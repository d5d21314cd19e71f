#pragma once
// Preferences in the browser's local storage, under one key. Writing replaces the whole value
// at once, so a page closed mid-write keeps the old document or the new one. A full storage
// (the quota) or one the browser refuses (private windows, blocked site data) is a failed
// write with the browser's reason; the game goes on with what it holds in memory. Copies of
// damaged preferences are kept under keys of their own, the newest three only.

#include "engine/platform/preference_storage.h"

namespace tn {

class BrowserStorage : public PreferenceStorage {
public:
    // Whether the browser lets the page use local storage at all.
    static bool available();

    ReadResult read() override;
    bool write(std::string_view bytes, std::string& error) override;
    bool keepCopy(std::string_view bytes, std::string& keptAt, std::string& error) override;
    bool moveAside(std::string& movedTo, std::string& error) override;
    std::string describe() const override;
};

}  // namespace tn

/*
 * Turns the page's storage calls, which answer with status codes and malloc'ed strings, into the
 * results and error texts of PreferenceStorage. Each text the page hands over goes into a Text
 * owner or through take(), which frees it on every path. The class holds no state of its own.
 */
#include "backends/web/browser_storage.h"

#include <cstdlib>
#include <memory>

#include "backends/web/browser_imports.h"

namespace tn {
namespace {

struct FreeText {
    void operator()(char* p) const { std::free(p); }
};
using Text = std::unique_ptr<char, FreeText>;

// Copies the page's text and frees it; null gives an empty string. The copy stops at the first
// NUL, so a stored document, which may contain NULs, doesn't go through here.
std::string take(char* p) {
    const Text owned(p);
    return owned ? std::string(owned.get()) : std::string();
}

}  // namespace

bool BrowserStorage::available() {
    return tn_storage_available() != 0;
}

PreferenceStorage::ReadResult BrowserStorage::read() {
    ReadResult result;
    char* text = nullptr;
    int length = 0;
    const int status = tn_storage_read(&text, &length);
    if (status > 0) {
        const Text owned(text);
        result.status = ReadStatus::Ok;
        if (owned) result.bytes.assign(owned.get(), static_cast<size_t>(length));
    } else if (status < 0) {
        result.status = ReadStatus::Failed;
        result.error = take(text);
    } else {
        result.status = ReadStatus::Missing;
    }
    return result;
}

bool BrowserStorage::write(std::string_view bytes, std::string& error) {
    if (char* reason = tn_storage_write(bytes.data(), bytes.size())) {
        error = take(reason);
        return false;
    }
    return true;
}

bool BrowserStorage::keepCopy(std::string_view bytes, std::string& keptAt, std::string& error) {
    char* where = nullptr;
    if (char* reason = tn_storage_keep_copy(bytes.data(), bytes.size(), &where)) {
        // Called only to free a place the page may have set before failing; keptAt keeps its old
        // value.
        take(where);
        error = take(reason);
        return false;
    }
    keptAt = take(where);
    return true;
}

bool BrowserStorage::moveAside(std::string& movedTo, std::string& error) {
    char* where = nullptr;
    if (char* reason = tn_storage_move_aside(&where)) {
        take(where);
        error = take(reason);
        return false;
    }
    movedTo = take(where);
    return true;
}

std::string BrowserStorage::describe() const {
    return "local storage \"tidynest.preferences\"";  // the key canvas_library.js uses
}

}  // namespace tn

/*
 * Derives from a table record what its room needs: template name, anchor lists, hint image and
 * final angle. The functions are pure and keep no state, so callers may use them in any order.
 */
#include "game/content/item_rules.h"

namespace nest::rules {

std::string templateOf(const std::string& key) {
    // Without a "*" find returns npos, and substr then yields the whole key.
    return key.substr(0, key.find('*'));
}

std::vector<std::string> splitKeepingEmpty(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = list.find(';'); at != std::string::npos; at = list.find(';', start)) {
        out.push_back(list.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator is always added, so the result has one entry more than the
    // list has separators; an empty list gives one empty entry.
    out.push_back(list.substr(start));
    return out;
}

bool takesAnEndAnchor(ItemActionType action) {
    return action == ItemActionType::move || action == ItemActionType::moveAndChangeSprite ||
           action == ItemActionType::changeSprite;
}

bool getsAHintImage(const ItemData& record) {
    switch (record.ACTION) {
        case ItemActionType::rotate:
        case ItemActionType::changeSprite:
            return true;
        case ItemActionType::move:
        case ItemActionType::moveAndChangeSprite:
            return !record.DESTROY_WITH_I_H;
        default:
            return false;
    }
}

float endAngleOf(const ItemData& record) {
    // -999 is exact as a float, so comparing with == is reliable. START_ROT 90 with END_ROT -999
    // gives 90.
    return record.END_ROT == -999.f ? static_cast<float>(record.START_ROT) : record.END_ROT;
}

}  // namespace nest::rules

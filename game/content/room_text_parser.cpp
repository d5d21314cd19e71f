/*
 * Turns a room's tab-separated text into a table of item records, or into an error message with a
 * line number. The first line that is neither blank nor a comment names the columns, in free
 * order, and each later one becomes one record. A fixed column list links every name to a setter
 * that checks a cell and writes one field. Parsing stops at the first error. Cells are views into
 * the caller's text, which must outlive the call; the records hold their own copies.
 */
#include "game/content/room_text_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace nest {

namespace {

using Setter = bool (*)(ItemData&, std::string_view);

// For "-12.5" the index starts behind the minus, passes "12", the point and "5", and ends at the
// text's size. "5.", ".5", "+5" and "1e3" are refused.
std::optional<float> ParseDecimal(std::string_view text) {
    // Plain decimals only: an optional minus, digits, and optionally a point and more digits.
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Moves the shared index past a run of digits and tells whether there was at least one.
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (!digits()) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // strtof rounds correctly to the nearest float; the game keeps the "C" number locale.
    const std::string copy(text);
    // strtof needs a terminating null, which a string_view does not promise, hence the copy.
    return std::strtof(copy.c_str(), nullptr);
}

std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The error code covers empty text and values outside int32_t; the pointer test refuses
    // leftovers such as the "a" in "12a".
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Like the other setters that can refuse a value, this leaves the field alone and returns false,
// which ParseRoomText reports as a bad cell.
bool SetAction(ItemData& d, std::string_view v) {
    const auto action = ParseItemActionType(v);
    if (action) d.ACTION = *action;
    return action.has_value();
}

bool SetScale(ItemData& d, std::string_view v) {
    const size_t cross = v.find('x');
    if (cross == std::string_view::npos) return false;
    const auto x = ParseDecimal(v.substr(0, cross));
    const auto y = ParseDecimal(v.substr(cross + 1));
    // Both halves must parse before either is stored. "45x30" gives 45 and 30; "45x" fails on its
    // empty second half.
    if (!x || !y) return false;
    d.SCALE = {*x, *y};
    return true;
}

bool SetEndScaleFactor(ItemData& d, std::string_view v) {
    const auto f = ParseDecimal(v);
    if (f) d.END_SCALE_FACTOR = *f;
    return f.has_value();
}

// Whole degrees only: "90.5" is refused here but accepted for END_ROT.
bool SetStartRot(ItemData& d, std::string_view v) {
    const auto i = ParseInt(v);
    if (i) d.START_ROT = *i;
    return i.has_value();
}

bool SetEndRot(ItemData& d, std::string_view v) {
    const auto f = ParseDecimal(v);
    if (f) d.END_ROT = *f;
    return f.has_value();
}

bool SetTool(ItemData& d, std::string_view v) {
    const auto tool = ParseToolType(v);
    if (tool) d.TOOL = *tool;
    return tool.has_value();
}

bool SetDestroyWithHolder(ItemData& d, std::string_view v) {
    if (v != "true" && v != "false") return false;
    d.DESTROY_WITH_I_H = v == "true";
    return true;
}

// One instantiation per text field gives a plain function that fits Setter, so the column table
// can be constexpr. Any text is accepted.
template <std::string ItemData::*Field>
bool SetText(ItemData& d, std::string_view v) {
    d.*Field = std::string(v);
    return true;
}

struct Column {
    std::string_view name;
    Setter set;  // nullptr for the key column
};

// The size must equal the number of rows. Too small does not compile; too large leaves an entry
// with an empty name, which an empty header cell would match.
constexpr std::array<Column, 14> kColumns = {{
    {"key", nullptr},
    {"ACTION", SetAction},
    {"SCALE", SetScale},
    {"END_SCALE_FACTOR", SetEndScaleFactor},
    {"END_POS_ANCHOR", SetText<&ItemData::END_POS_ANCHOR>},
    {"START_POS_ANCHORS", SetText<&ItemData::START_POS_ANCHORS>},
    {"START_ROT", SetStartRot},
    {"END_ROT", SetEndRot},
    {"TOOL", SetTool},
    {"ITEM_HOLDER", SetText<&ItemData::ITEM_HOLDER>},
    {"DESTROY_WITH_I_H", SetDestroyWithHolder},
    {"ITEMS_LIST", SetText<&ItemData::ITEMS_LIST>},
    {"END_POS_ANCHOR2", SetText<&ItemData::END_POS_ANCHOR2>},
    {"PREFAB2", SetText<&ItemData::PREFAB2>},
}};

// Tabs are kept because they separate cells: a leading tab means an empty first cell. The '\r'
// comes from Windows line endings.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        // On the last cell tab is npos, and substr cuts the oversized count at the end of the
        // line. Two tabs in a row give an empty cell, so positions still match the header.
        cells.push_back(Trim(line.substr(start, tab - start)));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

// Returns a pointer into the static table, so it stays valid and its address identifies the
// column.
const Column* FindColumn(std::string_view name) {
    for (const Column& c : kColumns) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// Starts from a fresh result, so records read before the error are not handed out.
ParsedRoomText Failure(int32_t line, std::string_view what) {
    ParsedRoomText result;
    result.error = "line " + std::to_string(line) + ": " + std::string(what);
    return result;
}

// The columns named by the header line, or an error message.
struct Header {
    std::vector<const Column*> columns;
    size_t keyIndex = 0;
    size_t actionIndex = 0;
    std::string error;
};

Header ReadHeader(const std::vector<std::string_view>& names) {
    Header header;
    std::optional<size_t> key, action;
    for (const std::string_view name : names) {
        const Column* column = FindColumn(name);
        if (!column) {
            header.error = "unknown column \"" + std::string(name) + "\"";
            return header;
        }
        for (const Column* seen : header.columns) {
            if (seen == column) {
                header.error = "column \"" + std::string(name) + "\" twice";
                return header;
            }
        }
        // The size before push_back is this column's index: a header of "ACTION", "key" gives
        // actionIndex 0 and keyIndex 1.
        if (name == "key") key = header.columns.size();
        if (name == "ACTION") action = header.columns.size();
        header.columns.push_back(column);
    }
    if (!key || !action) {
        header.error = "the header needs the columns \"key\" and \"ACTION\"";
        return header;
    }
    header.keyIndex = *key;
    header.actionIndex = *action;
    return header;
}

}  // namespace

ParsedRoomText ParseRoomText(std::string_view text) {
    ParsedRoomText result;
    std::optional<Header> header;
    int32_t lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a newline ends at the text's size; pos then lies beyond it and the
        // loop ends.
        const size_t newline = std::min(text.find('\n', pos), text.size());
        const std::string_view line = Trim(text.substr(pos, newline - pos));
        pos = newline + 1;
        // Counted before blank and comment lines are skipped, so error messages match the line
        // numbers of the text.
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;

        const std::vector<std::string_view> cells = SplitCells(line);
        if (!header) {
            header = ReadHeader(cells);
            if (!header->error.empty()) return Failure(lineNo, header->error);
            continue;
        }

        // Extra cells have no column to go to. Fewer cells are allowed, and the missing ones read
        // as empty.
        if (cells.size() > header->columns.size()) {
            return Failure(lineNo, "more cells than columns");
        }
        const auto cell = [&](size_t i) {
            return i < cells.size() ? cells[i] : std::string_view();
        };
        const std::string_view key = cell(header->keyIndex);
        if (key.empty()) return Failure(lineNo, "empty key");
        // Required because the record's default action is rotate, which a forgotten cell would
        // otherwise select unnoticed.
        if (cell(header->actionIndex).empty()) return Failure(lineNo, "empty ACTION");

        ItemData data;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Column& column = *header->columns[i];
            // An empty cell keeps the default from ItemData, so a blank END_ROT stays -999. The
            // key column has no setter and is skipped.
            if (column.set && !cells[i].empty() && !column.set(data, cells[i])) {
                return Failure(lineNo, "bad " + std::string(column.name) + " \"" +
                                           std::string(cells[i]) + "\"");
            }
        }
        // The table refuses a key it already holds, and otherwise keeps records in line order.
        if (!result.table.add(std::string(key), std::move(data))) {
            return Failure(lineNo, "key \"" + std::string(key) + "\" twice");
        }
    }
    if (!header) return Failure(lineNo, "no header line");
    return result;
}

}  // namespace nest

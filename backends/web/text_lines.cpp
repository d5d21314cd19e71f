/*
 * Breaks styled runs of text into lines and places each line's pieces in a box, in pixels with y
 * down. layOutText() joins the runs into one string, splits it at newlines, lets Layout wrap each
 * paragraph into byte ranges, then measures those ranges in a first pass and positions them in a
 * second. The steps share byte offsets into the joined text, and Paragraphs turns an offset back
 * into its run and so its style. A word too wide for a line is split between letters as
 * letterLength() finds them, not inside a valid UTF-8 sequence.
 */
#include "backends/web/text_lines.h"

#include <algorithm>
#include <cstdint>

namespace tn {
namespace {

constexpr float kLineHeight = 1.2f;

// The code point at `at` and its byte length; a broken byte is a code point of its own.
uint32_t decode(std::string_view s, size_t at, size_t& length) {
    // The top bits of the first byte give the length. For C3 A9, 0xC3 >> 5 is 6, so n is 2; the
    // value bits 3 and 0x29 join to 0xE9.
    const auto b = static_cast<unsigned char>(s[at]);
    const size_t n = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xe  ? 3
                     : (b >> 3) == 0x1e ? 4
                                        : 1;
    // A sequence cut off by the end of the text counts as one byte, so length is at least 1 and
    // callers' loops move on.
    if (at + n > s.size()) return length = 1, b;
    uint32_t cp = n == 1 ? b : b & (0x7f >> n);
    for (size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        if ((c >> 6) != 0x2) return length = 1, b;
        cp = (cp << 6) | (c & 0x3f);
    }
    length = n;
    return cp;
}

// Code points that belong to the letter before them.
bool extendsLetter(uint32_t cp) {
    return (cp >= 0x300 && cp <= 0x36f) || (cp >= 0x1ab0 && cp <= 0x1aff) ||
           (cp >= 0x1dc0 && cp <= 0x1dff) || (cp >= 0x20d0 && cp <= 0x20ff) ||
           (cp >= 0xfe00 && cp <= 0xfe0f) || (cp >= 0x1f3fb && cp <= 0x1f3ff) ||
           (cp >= 0xe0020 && cp <= 0xe007f) || (cp >= 0xe0100 && cp <= 0xe01ef) || cp == 0x200d;
}

bool regionalIndicator(uint32_t cp) {
    return cp >= 0x1f1e6 && cp <= 0x1f1ff;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// The runs as one text, with the run each byte belongs to.
class Paragraphs {
public:
    explicit Paragraphs(const std::vector<TextRun>& runs) {
        for (const TextRun& r : runs) {
            starts_.push_back(text_.size());
            text_ += r.text;
        }
    }
    const std::string& text() const { return text_; }
    size_t runAt(size_t at) const {
        // Finds the last run that starts at or before the byte. With runs "ab", "" and "cd" the
        // starts are 0, 2, 2, and byte 2 belongs to run 2. An offset at the end of the text gives
        // the last run.
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), at);
        size_t run = static_cast<size_t>(it - starts_.begin());
        run = run == 0 ? 0 : run - 1;
        // A run that holds no text owns no byte: the byte is the next non-empty run's.
        while (run + 1 < starts_.size() && starts_[run + 1] <= at)
            ++run;
        return run;
    }
    size_t runEnd(size_t run) const {
        return run + 1 < starts_.size() ? starts_[run + 1] : text_.size();
    }

private:
    std::string text_;
    std::vector<size_t> starts_;
};

struct LineRange {
    size_t begin, end;
};

class Layout {
public:
    Layout(const std::vector<TextRun>& runs, float pixelsPerUnit, TextMeasurer& measurer)
        : runs_(runs), all_(runs), scale_(pixelsPerUnit), measurer_(measurer) {}

    TextStyle style(size_t run) const {
        const TextRun& r = runs_[run];
        return {std::max(r.size * scale_, 0.01f), r.bold, r.italic};
    }

    // Adds up the advances run by run, as each run has its own font style. The loop ends because
    // runAt() picks a run whose end lies beyond the byte.
    float width(size_t begin, size_t end) {
        float w = 0.f;
        while (begin < end) {
            const size_t run = all_.runAt(begin);
            const size_t stop = std::min(end, all_.runEnd(run));
            w += measurer_.measure(style(run), text().substr(begin, stop - begin)).advance;
            begin = stop;
        }
        return w;
    }

    std::string_view text() const { return all_.text(); }
    const Paragraphs& paragraphs() const { return all_; }

    // Greedy lines of one paragraph [p0, p1), wrapped at `maxWidth` when it is above 0.
    void breakParagraph(size_t p0, size_t p1, float maxWidth, std::vector<LineRange>& lines) {
        const bool wrap = maxWidth > 0.f;
        const std::string_view s = text();
        size_t lineBegin = p0, lineEnd = p0;
        bool hasWord = false, wrapped = false;
        float lineWidth = 0.f;
        size_t at = p0;
        while (at < p1) {
            size_t w0 = at;
            while (w0 < p1 && isSpace(s[w0]))
                ++w0;
            if (w0 == p1) break;  // trailing spaces take no room
            size_t w1 = w0;
            while (w1 < p1 && !isSpace(s[w1]))
                ++w1;
            const float spaceWidth = hasWord || !wrapped ? width(at, w0) : 0.f;
            const float wordWidth = width(w0, w1);
            // With maxWidth 100, a line of 60, a space of 5 and a word of 40 make 105: the line
            // ends after its last word and the new word starts the next one.
            if (hasWord && wrap && lineWidth + spaceWidth + wordWidth > maxWidth) {
                lines.push_back({lineBegin, lineEnd});
                hasWord = false;
                wrapped = true;
            }
            if (!hasWord) {
                if (wrapped) {
                    lineBegin = w0;
                    lineWidth = 0.f;
                } else {
                    lineWidth = spaceWidth;  // spaces that start the paragraph are kept
                }
                if (wrap && lineWidth + wordWidth > maxWidth) {
                    // The word's last part stays open as the current line, through lineBegin and
                    // lineWidth, so the next word may follow it.
                    breakWord(w0, w1, maxWidth, lineBegin, lineWidth, lines);
                    wrapped = true;
                } else {
                    lineWidth += wordWidth;
                }
            } else {
                lineWidth += spaceWidth + wordWidth;
            }
            hasWord = true;
            lineEnd = w1;
            at = w1;
        }
        // A paragraph of no words is an empty line of its own.
        lines.push_back({lineBegin, hasWord ? lineEnd : p0});
    }

private:
    // A word too wide for a line: as many letters as fit on each line, at least one.
    void breakWord(size_t w0, size_t w1, float maxWidth, size_t& lineBegin, float& lineWidth,
                   std::vector<LineRange>& lines) {
        size_t at = w0;
        bool lineHasLetter = false;
        while (at < w1) {
            // letterLength() looks past the word: a joiner at its end would take in the space that
            // follows, so the length is capped at the word's end.
            const size_t n = std::min(letterLength(text(), at), w1 - at);
            const float w = width(at, at + n);
            // Without lineHasLetter a first letter wider than maxWidth would leave an empty line
            // before it.
            if (lineHasLetter && lineWidth + w > maxWidth) {
                lines.push_back({lineBegin, at});
                lineBegin = at;
                lineWidth = 0.f;
            }
            lineWidth += w;
            lineHasLetter = true;
            at += n;
        }
    }

    const std::vector<TextRun>& runs_;
    Paragraphs all_;
    float scale_;
    TextMeasurer& measurer_;
};

}  // namespace

size_t letterLength(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    size_t n = 0;
    const uint32_t first = decode(text, at, n);
    size_t end = at + n;
    bool joined = false;
    // Two regional indicators make one flag, so only one more is taken; a third starts the next
    // letter.
    if (regionalIndicator(first) && end < text.size()) {
        const uint32_t next = decode(text, end, n);
        if (regionalIndicator(next)) end += n;
    }
    while (end < text.size()) {
        const uint32_t cp = decode(text, end, n);
        // After a joiner U+200D the next code point belongs to the letter whatever it is: two
        // 4-byte emoji with a joiner between them give 4 + 3 + 4 = 11 bytes.
        if (joined || extendsLetter(cp)) {
            joined = cp == 0x200d;
            end += n;
        } else {
            break;
        }
    }
    return end - at;
}

TextBlock layOutText(const std::vector<TextRun>& runs, float width, float height, TextAlign align,
                     TextVAlign valign, float pixelsPerUnit, TextMeasurer& measurer) {
    TextBlock block;
    if (runs.empty() || !(pixelsPerUnit > 0.f)) return block;
    Layout layout(runs, pixelsPerUnit, measurer);
    const std::string_view s = layout.text();

    std::vector<LineRange> lines;
    size_t p0 = 0;
    // A text has one paragraph more than it has newlines, so "a\n" gives two lines, the second
    // empty.
    while (true) {
        const size_t nl = s.find('\n', p0);
        const size_t p1 = nl == std::string_view::npos ? s.size() : nl;
        layout.breakParagraph(p0, p1, width, lines);
        if (nl == std::string_view::npos) break;
        p0 = nl + 1;
    }

    struct PlacedLine {
        size_t firstPiece;
        float width, height, ascent, descent;
    };
    std::vector<PlacedLine> placed;
    float total = 0.f, widest = 0.f;
    for (const LineRange& line : lines) {
        PlacedLine p{block.pieces.size(), 0.f, 0.f, 0.f, 0.f};
        // The largest run on the line sets its height and its font's baseline.
        size_t largest = layout.paragraphs().runAt(std::min(line.begin, s.size()));
        // An empty line at the very end has no byte of its own and takes its size from the run of
        // the last byte.
        if (line.begin >= s.size() && !s.empty()) largest = layout.paragraphs().runAt(s.size() - 1);
        bool first = true;
        for (size_t at = line.begin; at < line.end;) {
            const size_t run = layout.paragraphs().runAt(at);
            const size_t stop = std::min(line.end, layout.paragraphs().runEnd(run));
            if (first || runs[run].size > runs[largest].size) largest = run;
            first = false;
            // The piece's x is counted from the line's start for now; the second pass adds the
            // line's offset once the widest line is known.
            PlacedText piece{run, std::string(s.substr(at, stop - at)), p.width, 0.f};
            p.width += measurer.measure(layout.style(run), piece.text).advance;
            block.pieces.push_back(std::move(piece));
            at = stop;
        }
        const TextStyle big = layout.style(largest);
        measurer.fontHeight(big, p.ascent, p.descent);
        p.height = kLineHeight * big.px;
        total += p.height;
        widest = std::max(widest, p.width);
        placed.push_back(p);
    }

    const float boxWidth = width > 0.f ? width : widest;
    // For a height of 100 and two lines of 24, y starts at 0 for top, 52 for bottom and 26 for
    // middle. Lines higher than the box together make it negative for bottom and middle.
    float y = valign == TextVAlign::Top      ? 0.f
              : valign == TextVAlign::Bottom ? height - total
                                             : 0.5f * (height - total);
    float logicalLeft = boxWidth, logicalRight = 0.f;
    float inkL = 0.f, inkR = 0.f, inkT = y, inkB = y + total;
    bool anyInk = false;
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlacedLine& p = placed[i];
        const float x = align == TextAlign::Left    ? 0.f
                        : align == TextAlign::Right ? boxWidth - p.width
                                                    : 0.5f * (boxWidth - p.width);
        // The font is centred in its line: height 24, ascent 16 and descent 4 put the baseline 2 +
        // 16 = 18 below the line's top.
        const float baseline = y + 0.5f * (p.height - (p.ascent + p.descent)) + p.ascent;
        logicalLeft = std::min(logicalLeft, x);
        logicalRight = std::max(logicalRight, x + p.width);
        const size_t end = i + 1 < placed.size() ? placed[i + 1].firstPiece : block.pieces.size();
        for (size_t k = p.firstPiece; k < end; ++k) {
            PlacedText& piece = block.pieces[k];
            const TextExtent e = measurer.measure(layout.style(piece.run), piece.text);
            piece.x += x;
            piece.baseline = baseline;
            // Ink may reach beyond the advance, as slanted letters do, so it is collected apart
            // from the logical width and the block covers both.
            const float l = piece.x + e.inkLeft, r = piece.x + e.inkRight;
            const float t = baseline + e.inkTop, b = baseline + e.inkBottom;
            inkL = anyInk ? std::min(inkL, l) : l;
            inkR = anyInk ? std::max(inkR, r) : r;
            inkT = std::min(inkT, t);
            inkB = std::max(inkB, b);
            anyInk = true;
        }
        y += p.height;
    }
    block.left = anyInk ? std::min(logicalLeft, inkL) : logicalLeft;
    block.right = anyInk ? std::max(logicalRight, inkR) : logicalRight;
    block.top = inkT;
    block.bottom = inkB;
    // Pieces that hold only spaces draw nothing.
    std::erase_if(block.pieces, [](const PlacedText& p) {
        // Erasing earlier would shift the positions that firstPiece refers to.
        return std::all_of(p.text.begin(), p.text.end(), [](char c) { return isSpace(c); });
    });
    return block;
}

}  // namespace tn

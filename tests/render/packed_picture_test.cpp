// Pictures read ahead when the content is packed: each is the very picture its text gives, bit
// for bit; a picture the packer leaves, or a broken one, is read from its text with the same
// error; a loose picture in an overlay, or a damaged packed form, leaves the text to be read.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/packed_picture.h"
#include "engine/render/picture_library.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Packs `assets` into `out` with the build's own tool.
void pack(const std::string& assets, const std::string& out) {
    // The two paths stand in single quotes so that the shell takes each as one argument, spaces
    // and all.
    const std::string command = "python3 '" TIDYNEST_PACK_TOOL "' '" + assets + "' '" + out + "'";
    // A fatal assertion leaves only this helper, not the test that called it: after a failed pack
    // the test runs on and its own checks fail too. The command is printed so that it can be run
    // by hand.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Every value of the picture, floats by their bits (0 and -0 differ), for a readable diff.
std::string bitsOf(const Picture& p) {
    // The picture's `path` is not written, so two pictures read from different places compare
    // equal when their contents do.
    std::ostringstream out;
    // `hex` stays set on the stream, so the counts and kinds below come out in hex as well as the
    // floats' bits.
    out << std::hex;
    // 1.f is written as 3f800000, 0.f as 0 and -0.f as 80000000. Comparing as floats would call
    // the last two equal, and printing as decimals could round two neighbours to the same text.
    const auto f = [&](float v) { out << std::bit_cast<std::uint32_t>(v) << ' '; };
    f(p.size.x), f(p.size.y);
    out << p.shapes.size() << '\n';
    for (const Shape& s : p.shapes) {
        out << static_cast<int>(s.kind) << ": ";
        // A field added to Shape must be added here too, or a difference in it goes unnoticed by
        // every comparison in these tests.
        for (const float v : {s.color.r, s.color.g, s.color.b, s.color.a, s.center.x, s.center.y,
                              s.size.x, s.size.y, s.radius, s.rotation, s.width})
            f(v);
        // The number of points is not written; the word "text" after the last one ends the run, so
        // a point more or less still changes the string.
        out << "points ";
        for (const Vec2& v : s.points)
            f(v.x), f(v.y);
        out << "text '" << s.text << "'\n";
    }
    return out.str();
}

// What one load gave, as plain strings that stay valid after the library and its picture are gone.
// A load that works fills `picture` and `path`; one that fails leaves both empty. Even a picture
// of no shapes has its size and a count in bitsOf, so an empty `picture` can only mean failure.
struct Outcome {
    std::string picture;  // bitsOf, or empty
    std::string error;
    std::string path;
};

// Each call makes a library of its own, so no picture kept from an earlier load can answer for
// this one. The path is the short one, without "resources/" and ".json".
Outcome loadWith(Resources& resources, std::string_view path) {
    PictureLibrary library(resources);
    Outcome o;
    const PictureRef p = library.get(path, o.error);
    // The comma keeps both assignments under the `if`: neither may touch a null picture.
    if (p) o.picture = bitsOf(*p), o.path = p->path;
    return o;
}

// Goes through the index of the built pack, picks out the files with a "picture" key, and reads
// each twice: from its text through the loose resources, and from its packed form directly. The
// form is read without the library, so a fall back to the text cannot hide a bad one.
TEST(PackedPictures, EveryPictureOfTheGameIsReadAheadAsItsTextReads) {
    std::ifstream index(TIDYNEST_PACK_DIR "/index.txt");
    ASSERT_TRUE(index) << "the build packs the game's content into " TIDYNEST_PACK_DIR;
    // The same assets both times; only the second is given the pack, and neither has an overlay.
    Resources loose(TIDYNEST_ASSET_DIR), packed(TIDYNEST_ASSET_DIR, {}, TIDYNEST_PACK_DIR);
    std::string line;
    int pictures = 0, readAhead = 0;
    while (std::getline(index, line)) {
        // The file's name is what follows the first tab. It keeps its folder and ending, which
        // loadWith does not want: 10 characters of "resources/" and 5 of ".json", so
        // "resources/Pictures/P.json", 25 long, gives the 10 characters "Pictures/P".
        const std::string file = line.substr(line.find('\t') + 1);
        std::string error;
        const nlohmann::json* doc = loose.load(file, error);
        // The index lists all sorts of content; whatever is not a JSON object with a picture is
        // passed over and not counted.
        if (!doc || !doc->is_object() || !doc->contains("picture")) continue;
        ++pictures;
        // "resources/<path>.json" -> "<path>"
        const Outcome text = loadWith(loose, file.substr(10, file.size() - 15));
        EXPECT_EQ(text.error, "") << file;
        std::string_view form;
        // A picture without a form is no failure here, but it leaves `readAhead` behind
        // `pictures`, which the last check reports.
        if (!packed.packedForm(file, "picture", form)) continue;
        ++readAhead;
        Picture fromForm;
        EXPECT_TRUE(readPackedPicture(form, fromForm)) << file;
        fromForm.path = text.path;
        EXPECT_EQ(bitsOf(fromForm), text.picture) << file;
    }
    // Without a floor an empty index would pass: both counters would be 0, and equal.
    EXPECT_GT(pictures, 300);
    EXPECT_EQ(readAhead, pictures) << "every picture of the game is written the ordinary way";
}

struct PackedCase {
    const char* what;
    const char* text;  // the picture file
    // False both for a broken picture and for a good one the packer leaves to its text, such as
    // one with a repeated key. Whether the text itself loads is not stated in the table; the test
    // only asks that both ways agree.
    bool readAhead;    // whether the packer makes a form of it
};

class PackedPictureCases : public ::testing::TestWithParam<PackedCase> {};

// Packed or loose, the same picture or the same error; and packed from its form where there is
// one.
TEST_P(PackedPictureCases, ReadAsTheLooseFileReads) {
    // Every case has its own assets and its own pack, holding this one file.
    TempDir assets, packs;
    assets.write("resources/Pictures/P.json", GetParam().text);
    pack(assets.path(), packs.path());
    Resources loose(assets.path()), packed(assets.path(), {}, packs.path());
    const Outcome a = loadWith(loose, "Pictures/P"), b = loadWith(packed, "Pictures/P");
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.error, b.error);
    // Exactly one of the two is filled. Without this, two loads that both gave nothing at all
    // would count as agreeing.
    EXPECT_TRUE(a.picture.empty() != a.error.empty()) << a.error;
    std::string_view form;
    // Fatal, because the form is read below on the strength of this answer.
    ASSERT_EQ(packed.packedForm("resources/Pictures/P.json", "picture", form),
              GetParam().readAhead);
    // Read once more without the library: the packed load above would turn to the text if the form
    // were bad, and still match.
    if (GetParam().readAhead) {
        Picture fromForm;
        EXPECT_TRUE(readPackedPicture(form, fromForm)) << form;
        EXPECT_EQ(bitsOf(fromForm), a.picture) << form;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackedPictureCases,
    ::testing::Values(
        PackedCase{"every kind and key", R"({"picture": {"size": [2, 1.5], "shapes": [
            {"kind": "rect", "center": [0.1, -0.2], "size": [0.5, 0.25], "rotation": 30},
            {"kind": "roundedRect", "size": [1, 0.6], "radius": 0.3, "color": "#Ff000080"},
            {"kind": "ellipse", "color": [0, 0.5, 1]},
            {"kind": "polygon", "points": [[0, 0], [1, 0], [0, 1]], "color": [0.1, 0.2, 0.3, 0.4]},
            {"kind": "line", "points": [[0, 0], [1, 1]], "width": 0.1},
            {"kind": "glyph", "text": "🧸 a:b\n\u00e9\ud83e\uddf8", "size": [0.8, 0.8]}]}})",
                   true},
        PackedCase{"defaults alone", R"({"picture": {"shapes": [{"kind": "rect"}]}})", true},
        PackedCase{"no shapes", R"({"picture": {}})", true},
        PackedCase{"a shape of no size",
                   R"({"picture": {"shapes": [{"kind": "ellipse", "size": [0, 0]}]}})", true},
        PackedCase{"numbers of every shape",
                   R"({"picture": {"size": [1e0, 16777216], "shapes": [{"kind": "rect",
                       "center": [-0.0, 1.0000001192092896], "size": [3.4e38, 1E-3],
                       "rotation": -0, "color": [1e-45, 0.1, 0.30000000000000004, 5e-324]}]}})",
                   true},
        PackedCase{"a radius of exactly half", R"({"picture": {"shapes": [{"kind": "roundedRect",
                       "size": [1, 0.4], "radius": 0.2}]}})",
                   true},
        PackedCase{"an integer past a float's exact ones",
                   R"({"picture": {"size": [16777217, 1]}})", false},
        PackedCase{"a number past a float", R"({"picture": {"size": [1e39, 1]}})", false},
        PackedCase{"a size of three numbers", R"({"picture": {"size": [1, 1, 1]}})", false},
        PackedCase{"a repeated key", R"({"picture": {"size": [1, 1], "size": [2, 2]}})", false},
        PackedCase{"a key besides the picture", R"({"picture": {}, "note": "kept"})", false},
        PackedCase{"a lone surrogate",
                   R"({"picture": {"shapes": [{"kind": "glyph", "text": "\ud83e"}]}})", false},
        PackedCase{"not json", R"({"picture": )", false},
        PackedCase{"a number not finite", R"({"picture": {"size": [NaN, 1]}})", false},
        PackedCase{"flat size", R"({"picture": {"size": [1, 0]}})", false},
        PackedCase{"negative size",
                   R"({"picture": {"shapes": [{"kind": "rect", "size": [-1, 1]}]}})", false},
        PackedCase{"key of another kind",
                   R"({"picture": {"shapes": [{"kind": "ellipse", "radius": 1}]}})", false},
        PackedCase{"bad colour",
                   R"({"picture": {"shapes": [{"kind": "rect", "color": "#12345g"}]}})", false},
        PackedCase{"a boolean for a number",
                   R"({"picture": {"shapes": [{"kind": "rect", "rotation": true}]}})", false},
        PackedCase{"two-point polygon",
                   R"({"picture": {"shapes": [{"kind": "polygon", "points": [[0, 0], [1, 1]]}]}})",
                   false},
        PackedCase{"line of one point",
                   R"({"picture": {"shapes": [{"kind": "line", "points": [[0, 0]]}]}})", false},
        PackedCase{"zero width",
                   R"({"picture": {"shapes": [{"kind": "line", "points": [[0, 0], [1, 1]],
                       "width": 0}]}})",
                   false},
        PackedCase{"glyph without text",
                   R"({"picture": {"shapes": [{"kind": "glyph", "text": ""}]}})", false},
        PackedCase{"corner too round", R"({"picture": {"shapes": [{"kind": "roundedRect",
                       "size": [1, 0.4], "radius": 0.3}]}})",
                   false}),
    CaseName());

// Forms the packer does not write: a picture breaking a rule of picture files, or bytes that
// are not the form. The text is read instead.
TEST(PackedPictures, AFormBreakingARuleOrNotTheFormIsNotTaken) {
    // One line of the form: the kind, four colour numbers or one # colour, centre, size, radius,
    // rotation, width, the count of points and the points, then the text's length in bytes, a
    // colon, the text and a newline. The header before it gives the picture's size and its count
    // of shapes.
    const std::string shape = "rect 1 1 1 1 0 0 1 1 0 0 0.05 0 0:\n";
    Picture p;
    ASSERT_TRUE(readPackedPicture("picture 1 1 1\n" + shape, p));
    // The text is taken by its length, not up to a mark: "a:\nb\n" is 5 bytes and holds a colon
    // and two newlines, and the newline after it ends the shape. The good forms are asserted
    // first, so that the refusals below come from what each one changes.
    ASSERT_TRUE(
        readPackedPicture("picture 1 1 1\nglyph #ffcc0080 0 0 1 1 0 0 0.05 0 5:a:\nb\n\n", p));
    EXPECT_EQ(p.shapes.at(0).text, "a:\nb\n");
    // Hex pairs over 255: ff is 1, cc is 204/255 = 0.8, 80 is 128/255.
    EXPECT_EQ(p.shapes[0].color, (Color{1.f, 0.8f, 0.f, 128.f / 255.f}));
    // First the rules of picture files, then the form's own. Among these: a text length of 2 with
    // one byte left, a last line without its newline, a count of 2 for one shape, bytes after the
    // last shape, and a count too big for 32 bits.
    for (const std::string& form : std::vector<std::string>{
             "picture 0 1 1\n" + shape,
             "picture 1 -1 1\n" + shape,
             "picture 1 1 1\nrect 1 1 1 1 0 0 -1 1 0 0 0.05 0 0:\n",
             "picture 1 1 1\nroundedRect 1 1 1 1 0 0 1 0.4 0.3 0 0.05 0 0:\n",
             "picture 1 1 1\nroundedRect 1 1 1 1 0 0 1 1 -0.1 0 0.05 0 0:\n",
             "picture 1 1 1\npolygon 1 1 1 1 0 0 1 1 0 0 0.05 2 0 0 1 1 0:\n",
             "picture 1 1 1\nline 1 1 1 1 0 0 1 1 0 0 0.05 1 0 0 0:\n",
             "picture 1 1 1\nline 1 1 1 1 0 0 1 1 0 0 0 2 0 0 1 1 0:\n",
             "picture 1 1 1\nglyph 1 1 1 1 0 0 1 1 0 0 0.05 0 0:\n",
             "picture 1 1 1\nstar 1 1 1 1 0 0 1 1 0 0 0.05 0 0:\n",
             "picture 1 1 1\nrect #12345 0 0 1 1 0 0 0.05 0 0:\n",
             "picture 1 1 1\nrect 1 1 1 1x 0 0 1 1 0 0 0.05 0 0:\n",
             "picture 1 1 1\nrect 1 1 1 1 0 0 1 1 0 0 0.05 0 2:\n",
             "picture 1 1 1\nrect 1 1 1 1 0 0 1 1 0 0 0.05 0 0:",
             "picture 1 1 1\nrect 1 1 1 1 0 0 1e39 1 0 0 0.05 0 0:\n",
             "picture 1 1 2\n" + shape,
             "picture 1 1 1\n" + shape + "rect",
             "picture 1 1 99999999999\n" + shape,
             "picture 1 1\n",
             "{\"picture\": {}}",
         })
        EXPECT_FALSE(readPackedPicture(form, p)) << form;
}

TEST(PackedPictures, AnOverlayOrADamagedFormLeavesTheTextToBeRead) {
    TempDir assets, overlay, packs;
    const char* packedText = R"({"picture": {"shapes": [{"kind": "rect", "color": "#102030"}]}})";
    assets.write("resources/Pictures/A.json", packedText);
    assets.write("resources/Pictures/B.json", packedText);
    pack(assets.path(), packs.path());
    // The overlay's picture is wrong on purpose: its error can come only from its own text, so
    // seeing it proves that the packed form of A was passed over.
    overlay.write("resources/Pictures/A.json",
                  R"({"picture": {"shapes": [{"kind": "ellipse", "radius": 1}]}})");
    // B's form cut short, the pack's listing mended to its new length.
    std::ifstream in(packs.file("shared.pack"), std::ios::binary);
    // The extra brackets round the first argument keep this from being read as the declaration of
    // a function. The file is opened as binary so that positions and lengths are true byte counts.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string entry = "resources/Pictures/B.json#picture\t";
    const size_t at = bytes.find(entry);
    ASSERT_NE(at, std::string::npos) << bytes;
    // The length stands between the tab that ends `entry` and the end of the line.
    const size_t sizeAt = at + entry.size(), sizeEnd = bytes.find('\n', sizeAt);
    const size_t length = std::stoul(bytes.substr(sizeAt, sizeEnd - sizeAt));
    // The listing must agree with the shortened bytes, so that the damage is in the form and not
    // in the pack's layout. The new number may have fewer digits (100 becomes 97), which moves
    // everything after it; that is why the cut below is counted from the end, after this.
    bytes.replace(sizeAt, sizeEnd - sizeAt, std::to_string(length - 3));
    bytes.erase(bytes.size() - 3);  // B is packed last
    packs.write("shared.pack", bytes);

    // Made only after the pack is rewritten, so that it meets the damaged form.
    Resources resources(assets.path(), {overlay.path()}, packs.path());
    const Outcome a = loadWith(resources, "Pictures/A");
    EXPECT_NE(a.error.find("'radius': unknown key for a ellipse"), std::string::npos)
        << "the overlay's own file: " << a.error;
    std::string_view form;
    EXPECT_FALSE(resources.packedForm("resources/Pictures/C.json", "picture", form))
        << "not packed";
    Resources loose(assets.path());
    const Outcome b = loadWith(resources, "Pictures/B");
    // The bad form is passed over in silence: the load has no error, and the picture is the one
    // the text gives.
    EXPECT_EQ(b.error, "");
    EXPECT_EQ(b.picture, loadWith(loose, "Pictures/B").picture);
}

}  // namespace
}  // namespace tn::test

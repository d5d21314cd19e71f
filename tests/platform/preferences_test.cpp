/*
 * Exercises a key-value store of ints, floats and strings on real files in a temporary directory,
 * with no storage, and on a counting fake. The usual path is to set values, flush them, then load
 * them into a second Preferences on the same path, so that what is compared came from disk and not
 * from memory. Messages go to a Warnings sink, and the number of lines matters as much as their
 * text. Later cases put damaged, blocked or non-regular things at the path and check both the
 * store's answers and what is left on disk.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/file_preference_storage.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

using test::fileExists;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Collects warning lines for counting. The sink captures this, so the object must stay in place
// and outlive each load or flush that was handed the sink.
struct Warnings {
    std::vector<std::string> lines;
    Preferences::Warn sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

// Builds a separate store on the same path at each call and does not load it, so a test that wants
// the file's content calls load itself.
Preferences onFile(const std::string& path) {
    return Preferences(std::make_unique<FilePreferenceStorage>(path));
}

// Float equality would hide a lost sign, since -0.f == 0.f although their bits are 0x80000000 and
// 0. The memcpy reads the bits without breaking the aliasing rules.
uint32_t bitsOf(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

class PreferencesFile : public ::testing::Test {
protected:
    // Declared before path, whose initializer calls dir.file: members are built in declaration
    // order.
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    Warnings warnings;
};

TEST_F(PreferencesFile, ValuesSurviveAFlushAndANewLoad) {
    // Values that a careless text form would bend: 0.1f and 1/3 need up to nine significant digits
    // to come back bit for bit, denorm_min is easily flushed to zero, and 16777217 (2^24 + 1) has
    // no float of its own, so the literal is already 16777216.
    const std::vector<float> floats = {0.1f,
                                       -0.f,
                                       1.f / 3.f,
                                       std::numeric_limits<float>::denorm_min(),
                                       FLT_MIN,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       16777217.f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The explicit length 10 keeps the embedded NUL: 3 letters, the NUL and 6 letters. Without it
    // the string would end at "nul".
    const std::vector<std::string> strings = {
        "", "12/22/2026 6:46:03 PM", "Čišćenje je u toku 🧹",
        "quote \" backslash \\ newline \n tab \t", std::string("nul\0inside", 10)};
    {
        Preferences prefs = onFile(path);
        prefs.load(warnings.sink());
        prefs.setInt("Max", std::numeric_limits<int32_t>::max());
        prefs.setInt("Min", std::numeric_limits<int32_t>::min());
        prefs.setInt("Zero", 0);
        for (size_t i = 0; i < floats.size(); ++i)
            prefs.setFloat("F" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i)
            prefs.setString("S" + std::to_string(i), strings[i]);
        // Kept out of the floats list because it is checked with isnan: a NaN has many bit
        // patterns, and only its being NaN has to survive.
        prefs.setFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        prefs.setString("ключ", "значение");
        ASSERT_TRUE(prefs.flush(warnings.sink()));
    }

    Preferences again = onFile(path);
    again.load(warnings.sink());
    // One sink served both loads and the flush, so this covers all three calls.
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_EQ(again.getInt("Max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(again.getInt("Min"), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(again.hasKey("Zero"));
    // The default 7 tells a stored 0 from a missing key, which would give 7.
    EXPECT_EQ(again.getInt("Zero", 7), 0);
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(bitsOf(again.getFloat("F" + std::to_string(i))), bitsOf(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        // S0 is the empty string, so the default has to be something else for a lost key to show.
        EXPECT_EQ(again.getString("S" + std::to_string(i), "absent"), strings[i]);
    }
    EXPECT_TRUE(std::isnan(again.getFloat("NaN")));
    EXPECT_EQ(again.getString("ключ"), "значение");
}

TEST_F(PreferencesFile, DocumentIsSortedVersionedAndTyped) {
    Preferences prefs = onFile(path);
    // Set out of order on purpose: the file must list LastLevel, Volume, VremeQuit, with "Vo"
    // before "Vr".
    prefs.setString("VremeQuit", "12/22/2026 6:46:03 PM");
    prefs.setInt("LastLevel", 8);
    prefs.setFloat("Volume", 0.5f);
    ASSERT_TRUE(prefs.flush(warnings.sink()));
    // Compared byte for byte, including the indentation and the final newline. 0.5 is exact in
    // binary, so its text has no rounding digits.
    const std::string expected = R"({
  "values": {
    "LastLevel": {
      "int": 8
    },
    "Volume": {
      "float": 0.5
    },
    "VremeQuit": {
      "string": "12/22/2026 6:46:03 PM"
    }
  },
  "version": 1
}
)";
    EXPECT_EQ(readFile(path), expected);
    // A second flush with nothing changed must succeed and leave the same bytes.
    ASSERT_TRUE(prefs.flush(warnings.sink()));
    EXPECT_EQ(readFile(path), expected);
}

TEST_F(PreferencesFile, DeletionsReachTheFile) {
    {
        Preferences prefs = onFile(path);
        prefs.setInt("Keep", 1);
        prefs.setInt("Drop", 2);
        prefs.deleteKey("Drop");
        // Deleting a key that was not set is accepted and does not spoil the flush below.
        prefs.deleteKey("NeverSet");
        ASSERT_TRUE(prefs.flush(warnings.sink()));
    }
    {
        Preferences again = onFile(path);
        again.load(warnings.sink());
        EXPECT_TRUE(again.hasKey("Keep"));
        EXPECT_FALSE(again.hasKey("Drop"));

        // Clears the loaded values in memory; the flush carries the removal to the file.
        again.deleteAll();
        ASSERT_TRUE(again.flush(warnings.sink()));
    }
    Preferences emptied = onFile(path);
    // A document whose values have all been deleted is still valid, so loading it must not warn.
    emptied.load(warnings.sink());
    EXPECT_FALSE(emptied.hasKey("Keep"));
    EXPECT_TRUE(warnings.lines.empty());
}

// A getter answers only for a key stored under its own type and does not convert: LastLevel holds
// the int 8, yet getFloat returns the -1 passed as default, not 8.
TEST(Preferences, AbsentAndWrongTypeKeysGiveTheDefault) {
    Preferences prefs;
    prefs.setInt("LastLevel", 8);
    prefs.setFloat("Volume", 0.25f);
    prefs.setString("VremeQuit", "text");

    EXPECT_FALSE(prefs.hasKey("SoundOn"));
    EXPECT_EQ(prefs.getInt("SoundOn", 1), 1);
    // With no default passed, the fallback is 0 for an int and, below, the empty string.
    EXPECT_EQ(prefs.getInt("SoundOn"), 0);
    EXPECT_EQ(prefs.getFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs.getString("Missing", "none"), "none");
    EXPECT_EQ(prefs.getString("Missing"), "");

    EXPECT_EQ(prefs.getFloat("LastLevel", -1.f), -1.f);
    EXPECT_EQ(prefs.getString("LastLevel", "d"), "d");
    EXPECT_EQ(prefs.getInt("Volume", -1), -1);
    EXPECT_EQ(prefs.getString("Volume", "d"), "d");
    EXPECT_EQ(prefs.getInt("VremeQuit", -1), -1);
    EXPECT_EQ(prefs.getFloat("VremeQuit", -1.f), -1.f);

    // A set of another type replaces the value and its type.
    prefs.setString("LastLevel", "eight");
    EXPECT_EQ(prefs.getInt("LastLevel", -1), -1);
    EXPECT_EQ(prefs.getString("LastLevel"), "eight");
}

TEST(Preferences, MemoryOnlyStoreKeepsValuesAndFlushesSilently) {
    Warnings warnings;
    Preferences prefs;
    prefs.load(warnings.sink());
    prefs.setInt("TUTORIAL", 1);
    // Having no storage counts as success, so callers need no special case for a memory-only
    // store.
    EXPECT_TRUE(prefs.flush(warnings.sink()));
    prefs.load(warnings.sink());  // nothing to load from: starts empty again
    EXPECT_FALSE(prefs.hasKey("TUTORIAL"));
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_TRUE(prefs.flush(nullptr));
}

TEST_F(PreferencesFile, MissingFileIsASilentFirstRun) {
    // Neither a nor a/b exists yet, so both the load and the flush meet missing directories.
    const std::string nested = dir.file("a/b/prefs.json");
    {
        Preferences prefs = onFile(nested);
        prefs.load(warnings.sink());
        EXPECT_TRUE(warnings.lines.empty());
        EXPECT_FALSE(prefs.hasKey("LastLevel"));
        // Loading must not create the file; only the flush does.
        EXPECT_FALSE(fileExists(nested));

        prefs.setInt("LastLevel", 3);
        ASSERT_TRUE(prefs.flush(warnings.sink()));  // creates the missing directories
    }
    Preferences again = onFile(nested);
    again.load(warnings.sink());
    EXPECT_EQ(again.getInt("LastLevel"), 3);
    EXPECT_TRUE(warnings.lines.empty());
}

// Simulates a save that stops after the new bytes are prepared but before they take the real name.
// The path must still hold the previous save in full.
TEST_F(PreferencesFile, FlushInterruptedBeforeRenameLeavesTheOldFile) {
    {
        Preferences prefs = onFile(path);
        prefs.setInt("LastLevel", 2);
        ASSERT_TRUE(prefs.flush(warnings.sink()));
    }
    const std::string before = readFile(path);

    Preferences prefs(std::make_unique<FilePreferenceStorage>(
        path, FilePreferenceStorage::Faults{.failBeforeRename = true}));
    prefs.load(warnings.sink());
    prefs.setInt("LastLevel", 5);
    EXPECT_FALSE(prefs.flush(warnings.sink()));

    // Loading the good file adds no line, so the single warning belongs to the failed flush.
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find(path), std::string::npos) << warnings.lines[0];
    EXPECT_EQ(readFile(path), before);
    // The temporary file is cleaned up on failure too.
    EXPECT_FALSE(fileExists(path + ".tmp"));
    // prefs still holds 5 in memory, so a fresh store is needed to see the 2 on disk.
    Preferences reloaded = onFile(path);
    reloaded.load(warnings.sink());
    EXPECT_EQ(reloaded.getInt("LastLevel"), 2);
}

// Counts what reaches storage; the bytes are kept in memory.
class CountingStorage : public PreferenceStorage {
public:
    // The counter is the test's own variable, because the store takes ownership of this object. It
    // must outlive the store.
    explicit CountingStorage(int& writes) : writes_(writes) {}
    ReadResult read() override {
        // Until something is written, a default ReadResult goes back; afterwards the written bytes
        // return with status Ok, so a load can follow a flush without a file.
        return bytes_.empty() ? ReadResult{} : ReadResult{ReadStatus::Ok, bytes_, {}};
    }
    bool write(std::string_view bytes, std::string&) override {
        ++writes_;
        // Copies the bytes, since the view need not stay valid after the call.
        bytes_ = bytes;
        return true;
    }
    bool keepCopy(std::string_view, std::string&, std::string&) override { return false; }
    bool moveAside(std::string&, std::string&) override { return false; }
    std::string describe() const override { return "memory"; }

private:
    int& writes_;
    std::string bytes_;
};

TEST(Preferences, OnlyAChangeIsWrittenAgain) {
    // Declared before prefs and so destroyed after it, which keeps the storage's reference valid.
    int writes = 0;
    Preferences prefs(std::make_unique<CountingStorage>(writes));
    prefs.load(nullptr);
    prefs.setInt("LastLevel", 2);
    EXPECT_TRUE(prefs.flush(nullptr));
    EXPECT_TRUE(prefs.flush(nullptr)) << "a pause with nothing new";
    EXPECT_EQ(writes, 1);
    prefs.setInt("LastLevel", 2);
    EXPECT_TRUE(prefs.flush(nullptr));
    EXPECT_EQ(writes, 1) << "the same value again changes nothing stored";
    prefs.setInt("LastLevel", 3);
    EXPECT_TRUE(prefs.flush(nullptr));
    EXPECT_EQ(writes, 2);
    // Loading replaces the values with the stored ones and leaves nothing pending, so the next
    // flush has no work.
    prefs.load(nullptr);
    EXPECT_TRUE(prefs.flush(nullptr));
    EXPECT_EQ(writes, 2) << "what was just read is what storage holds";
    // Removing the one stored key is a change, which takes the count from 2 to 3.
    prefs.deleteAll();
    EXPECT_TRUE(prefs.flush(nullptr));
    EXPECT_EQ(writes, 3);
}

// A regular file named blocker stands where a parent directory is needed, so the save cannot
// succeed. The failure is warned about once, stays readable through progressNotKept, and is
// cleared by the next good save.
TEST_F(PreferencesFile, FlushThatCannotWriteWarnsAndReturnsFalse) {
    writeFile(dir.file("blocker"), "a file where a directory should be");
    Preferences prefs = onFile(dir.file("blocker/prefs.json"));
    prefs.setInt("LastLevel", 1);
    EXPECT_FALSE(prefs.flush(warnings.sink()));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("blocker"), std::string::npos) << warnings.lines[0];
    EXPECT_EQ(prefs.progressNotKept(), warnings.lines[0]);
    EXPECT_FALSE(prefs.flush(nullptr));  // an empty sink is simply not called
    prefs.setInt("LastLevel", 2);
    EXPECT_FALSE(prefs.flush(warnings.sink()));
    EXPECT_EQ(warnings.lines.size(), 1u) << "the same trouble at every save is said once";

    std::filesystem::remove(dir.file("blocker"));  // the folder can be made again
    // No set comes before this call: the value 2 from the failed flush is still pending and is
    // written now.
    EXPECT_TRUE(prefs.flush(warnings.sink()));
    EXPECT_EQ(prefs.progressNotKept(), "");
    // By now blocker is a directory holding prefs.json, and plain remove would fail on a directory
    // that is not empty.
    std::filesystem::remove_all(dir.file("blocker"));
    writeFile(dir.file("blocker"), "in the way again");
    // A new value is needed, because a flush without changes would not try to write and so could
    // not fail.
    prefs.setInt("LastLevel", 3);
    EXPECT_FALSE(prefs.flush(warnings.sink()));
    EXPECT_EQ(warnings.lines.size(), 2u) << "after a good save, a new failure is news again";
}

// A good document, cut or bent in the ways a crash, a bad disk or a hand edit would, so that
// it is no document at all.
TEST_F(PreferencesFile, UnusableFileIsMovedAsideWithOneWarning) {
    // Its 46 characters are halved to 23 for the truncated case, which ends just after the brace
    // that opens values.
    const std::string good = R"({"version":1,"values":{"LastLevel":{"int":8}}})";
    // bytes is a std::string so that the NULs stay inside it. In the case with a NUL after the
    // document, a reader that stopped at the NUL would see a good file. In the last case \xc3
    // needs a continuation byte and \x28 is not one.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", "not json at all"},
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"binary", std::string("\x00\xff\xfe{", 4)},
        {"NUL after a document", good + std::string("\0junk", 5)},
        {"array", "[1,2,3]"},
        {"no version", R"({"values":{}})"},
        {"future version", R"({"version":2,"values":{}})"},
        {"values not an object", R"({"version":1,"values":[]})"},
        {"invalid utf-8", "{\"version\":1,\"values\":{\"A\":{\"string\":\"\xc3\x28\"}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        Warnings local;
        // The number stays 1 in each round because the copy is removed at the end of the loop.
        const std::string aside = path + ".corrupt-1";
        {
            Preferences prefs = onFile(path);
            // Set before the load to show that even an unusable file makes load discard what was
            // in memory.
            prefs.setInt("Stale", 1);
            prefs.load(local.sink());

            EXPECT_FALSE(prefs.hasKey("Stale"));
            EXPECT_FALSE(prefs.hasKey("LastLevel"));
            ASSERT_EQ(local.lines.size(), 1u);
            EXPECT_NE(local.lines[0].find(path), std::string::npos) << local.lines[0];
            EXPECT_NE(local.lines[0].find(aside), std::string::npos) << local.lines[0];
            // Moved, not copied: the path is free, and the flush below creates a new file there.
            EXPECT_FALSE(fileExists(path));
            EXPECT_EQ(readFile(aside), c.bytes);

            prefs.setInt("LastLevel", 4);
            ASSERT_TRUE(prefs.flush(local.sink()));
        }
        Preferences again = onFile(path);
        again.load(local.sink());
        EXPECT_EQ(again.getInt("LastLevel"), 4);
        // Still the one line from the first load: neither the flush nor the second load added any.
        EXPECT_EQ(local.lines.size(), 1u);
        std::filesystem::remove(aside);
    }
}

// One value that cannot be read costs that value only: the rest of the player's progress stays.
TEST_F(PreferencesFile, AnUnreadableValueIsDroppedAloneAndNamed) {
    // Each entry is raw JSON placed as the value of SoundOn. The int cases pass the 32-bit limits
    // (3000000000 is above 2147483647), and 1e300 is far above FLT_MAX, about 3.4e38.
    const struct {
        const char* name;
        const char* entry;
    } cases[] = {
        {"untagged value", "8"},
        {"unknown tag", R"({"bool":true})"},
        {"two tags", R"({"int":1,"float":1.0})"},
        {"int as text", R"({"int":"x"})"},
        {"int as fraction", R"({"int":1.5})"},
        {"int too big", R"({"int":3000000000})"},
        {"int too small", R"({"int":-3000000000})"},
        {"float too big", R"({"float":1e300})"},
        {"float bad text", R"({"float":"huge"})"},
        {"string as number", R"({"string":8})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad entry sits between two good ones, so a reader that gave up at the first error
        // would lose VremeQuit.
        const std::string bytes = std::string(R"({"version":1,"values":{"LastLevel":{"int":8},)") +
                                  R"("SoundOn":)" + c.entry +
                                  R"(,"VremeQuit":{"string":"22/12/2026 18:46:03"}}})";
        writeFile(path, bytes);
        Warnings local;
        const std::string aside = path + ".corrupt-1";
        {
            Preferences prefs = onFile(path);
            prefs.load(local.sink());

            EXPECT_EQ(prefs.getInt("LastLevel"), 8);
            EXPECT_EQ(prefs.getString("VremeQuit"), "22/12/2026 18:46:03");
            EXPECT_FALSE(prefs.hasKey("SoundOn"));
            ASSERT_EQ(local.lines.size(), 1u);
            EXPECT_NE(local.lines[0].find("\"SoundOn\""), std::string::npos) << local.lines[0];
            EXPECT_NE(local.lines[0].find(aside), std::string::npos) << local.lines[0];
            EXPECT_EQ(readFile(aside), bytes) << "the damaged file is kept aside";
        }

        Preferences fresh = onFile(path);  // what a crash right now would leave
        // The test calls no flush here, so load itself must have rewritten the file without the
        // bad entry; otherwise this load would warn again.
        fresh.load(local.sink());
        EXPECT_EQ(fresh.getInt("LastLevel"), 8);
        EXPECT_EQ(fresh.getString("VremeQuit"), "22/12/2026 18:46:03");
        EXPECT_EQ(local.lines.size(), 1u) << "the rewritten file reads cleanly";
        std::filesystem::remove(aside);
    }
}

TEST_F(PreferencesFile, EachUnusableFileKeepsItsOwnCopy) {
    // Slot 1 is taken beforehand, so "first" must go to 2 and "second" to 3, with no older copy
    // overwritten.
    writeFile(path + ".corrupt-1", "older");
    writeFile(path, "first");
    onFile(path).load(warnings.sink());
    writeFile(path, "second");
    onFile(path).load(warnings.sink());

    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_EQ(readFile(path + ".corrupt-1"), "older");
    EXPECT_EQ(readFile(path + ".corrupt-2"), "first");
    EXPECT_EQ(readFile(path + ".corrupt-3"), "second");
}

// A path at something the game did not write (a folder, a pipe, a device) is never renamed or
// replaced, and a pipe does not hold the start up: the game plays on with preferences in memory.
TEST_F(PreferencesFile, SomethingOtherThanAFileIsLeftAloneAndTheStoreKeepsToMemory) {
    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    writeFile(folder + "/inside", "x");
    const std::string pipe = dir.file("pipe");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open during load would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // This path hides the fixture's member of the same name for the length of the loop.
    for (const std::string& path : {folder, pipe, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        Warnings local;
        Preferences prefs = onFile(path);
        prefs.load(local.sink());
        ASSERT_EQ(local.lines.size(), 1u);
        EXPECT_NE(local.lines[0].find(path), std::string::npos) << local.lines[0];
        EXPECT_NE(local.lines[0].find("not a regular file"), std::string::npos) << local.lines[0];
        EXPECT_NE(local.lines[0].find("in memory only"), std::string::npos) << local.lines[0];

        prefs.setInt("LastLevel", 6);
        EXPECT_TRUE(prefs.flush(local.sink())) << "nothing to write to: memory only";
        EXPECT_EQ(prefs.getInt("LastLevel"), 6);
        EXPECT_EQ(local.lines.size(), 1u);
        EXPECT_FALSE(fileExists(path + ".corrupt-1")) << "not renamed";
        EXPECT_FALSE(fileExists(path + ".tmp"));
    }
    EXPECT_EQ(readFile(folder + "/inside"), "x");
    struct stat st {};
    // Asks for the type without opening the pipe, which could block.
    ASSERT_EQ(::stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "still the pipe it was";
}

// Calls the storage directly: after a refused read the store keeps to memory, so its flush would
// not show that write and moveAside refuse by themselves.
TEST(FilePreferenceStorageRefusal, NeitherWritesOverNorMovesAsideWhatIsNotARegularFile) {
    TempDir dir;
    std::string error, movedTo;
    FilePreferenceStorage folder(dir.path());
    EXPECT_EQ(folder.read().status, PreferenceStorage::ReadStatus::Refused);
    EXPECT_FALSE(folder.write("new", error));
    EXPECT_NE(error.find("a folder, not a regular file"), std::string::npos) << error;
    // Cleared so that the next check cannot match text left over from write.
    error.clear();
    EXPECT_FALSE(folder.moveAside(movedTo, error));
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    EXPECT_TRUE(movedTo.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

}  // namespace
}  // namespace tn

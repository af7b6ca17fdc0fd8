/*
 * Checks the preferences store against real files: what it reads at opening, what it writes, and
 * what it reports when either goes wrong. Each fixture test gets its own folder, plants files
 * there, opens a Prefs on it and then looks at the values, the folder's contents and the collected
 * log lines. Saves finish apart from setInt, so a test calls flush() or saving(), or lets the
 * store die, before it looks at the disk or at a save's log line. Most checks of a written value
 * open a second store on the same folder, which can know only what reached the file.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/trace.h"
#include "platform/core/log.h"
#include "support/file_bytes.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as given, which the tests comparing a moved-aside file with
// its original rely on. The stream closes on return, so a store opened next sees the whole
// content.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Directory iteration has no fixed order, so the names are sorted to make comparison with an
// expected list stable. Subfolders are listed by name but not entered.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder per test, with log lines and trace lines collected instead of printed.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "playmill-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Trace::capture(&trace);
        // The sink captures this and fills logs, so it must not outlive the fixture; the one it
        // replaces is kept for TearDown to put back.
        previousSink = setLogSink([this](std::string_view line) { logs.emplace_back(line); });
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogToStderr(true);
        Trace::capture(nullptr);
        setLogSink(std::move(previousSink));
        // The error_code overloads do not report a failed clean-up by throwing, so it cannot fail
        // a test that has already made its checks.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path file() const { return dir / "prefs.json"; }

    fs::path dir;
    std::vector<std::string> logs;
    std::vector<nlohmann::json> trace;
    LogSink previousSink;
};

TEST_F(PrefsTest, MissingFileReadsEmpty) {
    Prefs prefs(dir);
    EXPECT_EQ(prefs.getInt("Privacy"), 0);
    EXPECT_EQ(prefs.getInt("Privacy", 7), 7);
    EXPECT_FALSE(prefs.hasKey("Privacy"));
    EXPECT_TRUE(logs.empty());
    EXPECT_TRUE(filesIn(dir).empty()) << "reading must not create files";
}

TEST_F(PrefsTest, ValuesSurviveIntoANewInstanceAndEachWriteIsTraced) {
    {
        // The inner block ends the first store before the second opens, so its saves are finished
        // without a flush() here.
        Prefs prefs(dir);
        prefs.setInt("Privacy", 1);
        prefs.setInt("rateUsCheck", -3);
        prefs.setInt("MouldFilled2", INT_MAX);
        prefs.setInt("Privacy", 0);  // overwrite, and a stored 0 still counts as present
    }
    Prefs reloaded(dir);
    EXPECT_TRUE(reloaded.hasKey("Privacy"));
    // The default of 5 tells a stored 0 from a missing key, which would give 5.
    EXPECT_EQ(reloaded.getInt("Privacy", 5), 0);
    EXPECT_EQ(reloaded.getInt("rateUsCheck"), -3);
    EXPECT_EQ(reloaded.getInt("MouldFilled2"), INT_MAX);
    EXPECT_FALSE(reloaded.hasKey("rated"));
    EXPECT_TRUE(logs.empty());

    // Four setInt calls give four entries, the overwrite included; opening and reading the second
    // store adds none. Entry 3 is the overwrite of Privacy with 0.
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[0]["kind"], "pref");
    EXPECT_EQ(trace[0]["key"], "Privacy");
    EXPECT_EQ(trace[0]["value"], 1);
    EXPECT_EQ(trace[3]["value"], 0);
}

TEST_F(PrefsTest, WriteLeavesOnlyAParsableFile) {
    Prefs prefs(dir);
    prefs.setInt("ConsentSet", 1);
    prefs.setInt("rated", 1);
    // The store is still alive here, so the save has to be waited for before the folder is listed.
    prefs.flush();
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"prefs.json"});
    const auto doc = nlohmann::json::parse(testing::fileBytes(file()));
    EXPECT_EQ(doc, (nlohmann::json{{"ConsentSet", 1}, {"rated", 1}}));
}

// A crash after the temporary file was written but before the rename leaves prefs.json.tmp behind:
// the real file is what counts, and the leftover is cleared as the store opens.
TEST_F(PrefsTest, StaleTemporaryFileFromACrashIsIgnoredAndRemoved) {
    writeBytes(file(), R"({"Privacy": 1})");
    // Its values differ from the real file's on purpose: had it been read, Privacy would be 0 or
    // rated would exist.
    writeBytes(dir / "prefs.json.tmp", R"({"Privacy": 0, "rated": 1)");  // half-written
    Prefs prefs(dir);
    EXPECT_EQ(prefs.getInt("Privacy"), 1);
    EXPECT_FALSE(prefs.hasKey("rated"));
    EXPECT_TRUE(logs.empty()) << "a leftover temporary file is not a corrupt preferences file";
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"prefs.json"}) << "removed before any write";

    prefs.setInt("rateUsCheck", 2);
    prefs.flush();
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"prefs.json"});
    Prefs reloaded(dir);
    EXPECT_EQ(reloaded.getInt("Privacy"), 1);
    EXPECT_EQ(reloaded.getInt("rateUsCheck"), 2);
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideWithOneLineAndTheGameStartsFresh) {
    const std::vector<std::string> corrupt = {
        "",                             // truncated to nothing
        "Privacy=1",                    // not JSON
        R"({"Privacy": 1)",             // cut short
        R"([1, 2])",                    // not an object
        R"({"Privacy": 1.5})",          // not an int
        R"({"Privacy": "1"})",          // a string
        R"({"Privacy": true})",         // a bool
        R"({"Privacy": 99999999999})",  // beyond int
        "{\"Privacy\": 1}\xff\xfe",     // trailing garbage
    };
    for (const std::string& bytes : corrupt) {
        SCOPED_TRACE("file: " + bytes);
        // Each round starts with an empty folder: a prefs.json.corrupt left by the round before
        // would send the next bad file to another name. The previous round's store is already gone
        // by now.
        fs::remove_all(dir);
        fs::create_directories(dir);
        logs.clear();
        writeBytes(file(), bytes);

        Prefs prefs(dir);
        EXPECT_FALSE(prefs.hasKey("Privacy"));
        EXPECT_EQ(prefs.getInt("Privacy"), 0);
        // Fatal, because the next line indexes logs[0].
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(file().string()), std::string::npos) << logs[0];
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(testing::fileBytes(dir / "prefs.json.corrupt"), bytes) << "the original bytes are kept";

        prefs.setInt("Privacy", 1);  // a fresh file, the moved-aside one untouched
        prefs.flush();
        // A second store reads the fresh file while the first is still open, which works because
        // the flush above has put the value on disk.
        EXPECT_EQ(Prefs(dir).getInt("Privacy"), 1);
        EXPECT_EQ(testing::fileBytes(dir / "prefs.json.corrupt"), bytes);
        EXPECT_EQ(logs.size(), 1u);
    }
}

// What stands at prefs.json may be no file at all: it is never waited on or read without bound.
TEST_F(PrefsTest, FifoDeviceDirectoryOrHugeFileGoesAsideWithoutHangingOrFillingMemory) {
    struct Case {
        const char* name;
        // Plants the case's item at the path it is given. It returns nothing because ASSERT_EQ,
        // used for the FIFO, needs a void function.
        std::function<void(const fs::path&)> make;
        const char* problem;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so a plain read would hang or grow without limit. The two bracket cases, of about 1,000,000
    // and 900,000 bytes, stay under the limit of 1,048,576 and so reach the parser, where deep
    // nesting must not be followed.
    const std::vector<Case> cases = {
        {"a FIFO with no writer", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); },
         "is a folder, not a file"},
        {"two megabytes",
         [](const fs::path& p) {
             // 2 << 20 is 2,097,152 bytes of padding, twice the limit. The JSON is otherwise
             // valid, so size alone is the reason to refuse it.
             writeBytes(p, R"({"Privacy": 1, "pad": ")" + std::string(2 << 20, 'x') + "\"}");
         },
         "too large"},
        // Under the size limit, a file of brackets stops at the first one that does not belong.
        {"nested brackets", [](const fs::path& p) { writeBytes(p, std::string(1000000, '[')); },
         "not a JSON object"},
        {"nested object",
         [](const fs::path& p) { writeBytes(p, R"({"Privacy": )" + std::string(900000, '{')); },
         "\"Privacy\" is not an int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        logs.clear();
        c.make(file());

        Prefs prefs(dir);
        EXPECT_FALSE(prefs.hasKey("Privacy"));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(file().string()), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(c.problem), std::string::npos) << logs[0];
        // symlink_status looks at the link itself, so the check is about the entry that was moved
        // and not about the device it points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.json.corrupt"))) << "moved aside, not deleted";
        EXPECT_FALSE(fs::exists(fs::symlink_status(file())));

        prefs.setInt("Privacy", 1);
        // saving() waits for the pending save, so the store opened on the next line finds the
        // value without a flush().
        EXPECT_TRUE(prefs.saving());
        EXPECT_EQ(Prefs(dir).getInt("Privacy"), 1);
        EXPECT_EQ(logs.size(), 1u);
    }
}

// Keys are the file's own text: one that would break a log line is escaped in the report.
TEST_F(PrefsTest, BadKeyIsReportedEscapedOnOneLine) {
    // The file holds JSON escapes, which decode to a real newline and a real escape character in
    // the key. The report has to escape them again, or one message would span two lines and could
    // colour a terminal.
    writeBytes(file(), "{\"Pri\\nvacy\\u001b[31m\": \"x\"}");
    Prefs prefs(dir);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].find('\n'), std::string::npos) << logs[0];
    EXPECT_EQ(logs[0].find('\x1b'), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find(R"("Pri\nvacy\u001b[31m" is not an int)"), std::string::npos) << logs[0];
}

TEST_F(PrefsTest, SecondCorruptionDoesNotOverwriteTheFirst) {
    writeBytes(dir / "prefs.json.corrupt", "first");
    writeBytes(file(), "second");
    Prefs prefs(dir);
    EXPECT_EQ(testing::fileBytes(dir / "prefs.json.corrupt"), "first");
    std::vector<std::string> stamped;
    // rfind with position 0 tests for a prefix. Only the start of the new name is fixed; what
    // follows the dash is left open.
    for (const auto& name : filesIn(dir))
        if (name.rfind("prefs.json.corrupt-", 0) == 0) stamped.push_back(name);
    ASSERT_EQ(stamped.size(), 1u);
    EXPECT_EQ(testing::fileBytes(dir / stamped[0]), "second");
    // The line must give the name actually used, since that is how the moved file can be found.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(stamped[0]), std::string::npos) << logs[0];
}

// Values keep working for the run, the failure is reported once, nothing crashes.
TEST_F(PrefsTest, UnwritableFolderKeepsValuesInMemory) {
    struct Setup {
        const char* name;
        // Prepares the obstacle under the test's folder and returns the path to open the store on.
        std::function<fs::path(const fs::path&)> make;
    };
    std::vector<Setup> setups = {
        {"folder path runs through a file",
         [](const fs::path& d) {
             writeBytes(d / "not-a-folder", "x");
             // A regular file stands where a parent folder is needed, so this path cannot be
             // created, even by root.
             return d / "not-a-folder" / "prefs";
         }},
    };
    if (::geteuid() != 0)  // permissions do not stop root
        setups.push_back({"read-only folder", [](const fs::path& d) {
                              fs::create_directories(d / "ro");
                              // Read and execute let the folder be listed and entered, but without
                              // write permission no file can be created in it.
                              fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                              return d / "ro";
                          }});
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.name);
        logs.clear();
        Prefs prefs(setup.make(dir));
        prefs.setInt("Privacy", 1);
        prefs.setInt("rated", 1);
        prefs.setInt("Privacy", 2);
        EXPECT_EQ(prefs.getInt("Privacy"), 2);
        EXPECT_TRUE(prefs.hasKey("rated"));
        EXPECT_FALSE(prefs.saving());  // waits for the saves, which report
        // Three values were set and none could be saved, yet a single line is expected: later
        // failures of the same store stay quiet.
        EXPECT_EQ(logs.size(), 1u);
    }
}

// A folder that cannot be made is reported with its own reason, not the "No such file or directory"
// of the file that could then not be created in it.
TEST_F(PrefsTest, FolderThatCannotBeMadeIsReportedWithItsOwnReason) {
    struct Setup {
        const char* name;
        fs::path folder;
        int err;
    };
    std::vector<Setup> setups;
    if (::geteuid() != 0) {  // permissions do not stop root
        fs::create_directories(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        setups.push_back({"unwritable parent", dir / "locked" / "Playmill", EACCES});
    }
    // The probe tells whether /sys refuses new folders here with EPERM. errno is looked at only
    // after mkdir has failed, as it means nothing after a success.
    if (::mkdir("/sys/playmill-prefs-probe", 0700) != 0 && errno == EPERM)  // stops root as well
        setups.push_back({"parent in /sys", "/sys/playmill-prefs-probe/Playmill", EPERM});
    // With no case to run, the loop below would check nothing and still pass, so the test is
    // marked as skipped instead.
    if (setups.empty()) GTEST_SKIP() << "no folder here refuses a new folder";
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.name);
        logs.clear();
        Prefs prefs(setup.folder);
        prefs.setInt("Privacy", 1);
        EXPECT_EQ(prefs.getInt("Privacy"), 1);
        // The reason is logged by the save, not by setInt, so the save must be over before logs is
        // read.
        prefs.flush();
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("cannot create the folder " + setup.folder.string() + ": " +
                               std::strerror(setup.err)),
                  std::string::npos)
            << logs[0];
        EXPECT_EQ(logs[0].find(std::strerror(ENOENT)), std::string::npos) << logs[0];
    }
}

TEST_F(PrefsTest, CurrentStoreBacksTheShorthandsAndIsInertWithoutOne) {
    ASSERT_NE(Prefs::current(), nullptr);
    prefs::setInt("Privacy", 1);  // nothing installed: ignored
    EXPECT_EQ(prefs::getInt("Privacy"), 0);
    EXPECT_EQ(prefs::getInt("Privacy", 3), 3);
    EXPECT_FALSE(prefs::hasKey("Privacy"));
    // A write that is ignored must not be traced either.
    EXPECT_TRUE(trace.empty());

    {
        Prefs store(dir);
        // From here the prefs:: shorthands act on this store, which is held by pointer and belongs
        // to the block.
        Prefs::setCurrent(&store);
        prefs::setInt("Privacy", 1);
        EXPECT_TRUE(prefs::hasKey("Privacy"));
        EXPECT_EQ(Prefs::current()->getInt("Privacy"), 1);
    }  // the store uninstalls itself as it dies, its save finished
    // The shorthand must fall back to finding nothing and not reach into the destroyed store,
    // while the value itself remains on disk for the next one.
    EXPECT_FALSE(prefs::hasKey("Privacy"));
    EXPECT_EQ(Prefs(dir).getInt("Privacy"), 1);
}

}  // namespace
}  // namespace pm

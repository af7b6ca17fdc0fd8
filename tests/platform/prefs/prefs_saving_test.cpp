// How the store writes: off the main thread without losing a write, compact and never past what it can
// read back, into a private folder, and never through a link planted beside its file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/app/trace.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_file_writer.h"
#include "support/file_bytes.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

class PrefsSaving : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "playmill-saving-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        previousSink = setLogSink([this](std::string_view line) { logs.emplace_back(line); });
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogToStderr(true);
        setLogSink(std::move(previousSink));
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::vector<std::string> logs;
    LogSink previousSink;
};

// Every value set reaches the disk by the time the store is gone, however fast they came.
TEST_F(PrefsSaving, ABurstOfWritesEndsWithTheLastValuesOnDisk) {
    {
        Prefs prefs(dir / "p");
        for (int i = 0; i <= 500; ++i) {
            prefs.setInt("rateUsCheck", i);
            prefs.setInt("MouldFilled" + std::to_string(i % 4), i);
        }
    }
    Prefs reloaded(dir / "p");
    EXPECT_EQ(reloaded.getInt("rateUsCheck"), 500);
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(reloaded.getInt("MouldFilled" + std::to_string(m)), 500 - (500 - m) % 4);
    EXPECT_TRUE(logs.empty());
}

// The file must never outgrow what the next start reads: compact text, and a store that would still be
// too large keeps the last file it could write.
TEST_F(PrefsSaving, NothingIsWrittenThatTheNextStartWouldRefuse) {
    const fs::path file = dir / "prefs.json";
    // About 0.95 MiB of members: pretty-printed it would pass the limit, compact it stays under it.
    std::string text = "{";
    for (int i = 0; text.size() < Prefs::kMaxFileBytes - 60000; ++i)
        // Appended, never prepended: GCC 12 -Wrestrict misreads a literal put before a temporary.
        text.append(i ? ",\"k" : "\"k").append(std::to_string(i)).append("\":1");
    text += "}";
    std::ofstream(file) << text;
    {
        Prefs prefs(dir);
        ASSERT_TRUE(prefs.hasKey("k0")) << (logs.empty() ? "" : logs[0]);
        prefs.setInt("Privacy", 1);
        EXPECT_TRUE(prefs.saving());
    }
    EXPECT_LE(fs::file_size(file), Prefs::kMaxFileBytes);
    {
        Prefs prefs(dir);
        EXPECT_EQ(prefs.getInt("Privacy"), 1) << "read back whole";
        const std::string lastGood = testing::fileBytes(file);
        prefs.setInt(std::string(70000, 'x'), 1);  // one more key, and the file would pass the limit
        EXPECT_FALSE(prefs.saving());
        EXPECT_EQ(testing::fileBytes(file), lastGood) << "the last good file stays";
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("more than the 1048576 it reads back; keeping the last saved file"),
                  std::string::npos)
            << logs[0];
    }
    EXPECT_TRUE(Prefs(dir).hasKey("k0"));
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(PrefsSaving, ANewFolderIsPrivateAndAPlantedLinkIsNotWrittenThrough) {
    const fs::path folder = dir / "made" / "Playmill";
    const fs::path victim = dir / "victim";
    std::ofstream(victim) << "precious";
    fs::create_directories(folder);
    fs::remove(folder);
    {
        Prefs prefs(folder);
        prefs.setInt("Privacy", 1);
        prefs.flush();
    }
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Someone with write access to the folder points the temporary file's name at another file.
    fs::create_symlink(victim, folder / "prefs.json.tmp");
    {
        Prefs prefs(folder);
        fs::create_symlink(victim, folder / "prefs.json.tmp");  // again, after the store cleared it
        prefs.setInt("Privacy", 2);
        EXPECT_TRUE(prefs.saving());
    }
    EXPECT_EQ(testing::fileBytes(victim), "precious");
    EXPECT_EQ(Prefs(folder).getInt("Privacy"), 2);
    EXPECT_TRUE(logs.empty()) << logs[0];
}

// Each failure to save names its path and its true reason.
TEST_F(PrefsSaving, AFolderThatCannotBeMadeSaysWhy) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a dangling link",
         [](const fs::path& d) {
             fs::create_symlink(d / "nowhere", d / "link");
             return d / "link";
         },
         "cannot create the folder " + (dir / "link").string() + ": it is a link to " +
             (dir / "nowhere").string() + ", which does not exist"},
        {"a file in its place",
         [](const fs::path& d) {
             std::ofstream(d / "file") << "x";
             return d / "file";
         },
         "cannot create the folder " + (dir / "file").string() + ": a file of that name is there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        Prefs prefs(c.make(dir));
        prefs.setInt("Privacy", 1);
        EXPECT_FALSE(prefs.saving());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(c.reason), std::string::npos) << logs[0];
    }
}

// A run that plays by itself: its folder is made at the first save, and gone with the store.
TEST_F(PrefsSaving, ATemporaryStoreLeavesNothingBehind) {
    ::setenv("TMPDIR", dir.c_str(), 1);
    fs::path made;
    {
        std::unique_ptr<Prefs> prefs = Prefs::inFreshTemporaryFolder();
        EXPECT_FALSE(prefs->hasKey("Privacy"));
        EXPECT_TRUE(fs::is_empty(dir)) << "nothing made before the first save";
        prefs->setInt("Privacy", 1);
        prefs->flush();
        made = prefs->file();
        EXPECT_EQ(made.parent_path().parent_path(), dir);
        EXPECT_EQ(testing::fileBytes(made), "{\"Privacy\":1}\n");
    }
    ::unsetenv("TMPDIR");
    EXPECT_FALSE(fs::exists(made.parent_path()));
    EXPECT_TRUE(logs.empty());
}

// The writer is one function a platform may replace; every save goes through it.
std::vector<std::string>* g_written = nullptr;
std::string recordingWriter(const fs::path&, const std::string& text) {
    g_written->push_back(text);
    return {};
}

TEST_F(PrefsSaving, EverySaveGoesThroughTheInstalledWriter) {
    std::vector<std::string> written;
    g_written = &written;
    setPrefsFileWriter(&recordingWriter);
    {
        Prefs prefs(dir);
        prefs.setInt("Privacy", 1);
    }
    setPrefsFileWriter(nullptr);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "{\"Privacy\":1}\n");
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

}  // namespace
}  // namespace pm

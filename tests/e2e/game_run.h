// Runs the real game binary as a child process and reads what it did from its JSON-lines trace.
//
//     GameRun run = runGame({"--autoplay"});
//     ASSERT_TRUE(run.exitedNormally()) << run.describe();
//     EXPECT_EQ(run.scenes().front(), "0.SplashScene");
//
// Every run is headless (unless asked otherwise) with a fixed step, a fresh preference folder and a trace
// file of its own (all in a temporary folder removed afterwards); the arguments are passed as they are, never
// through a shell. A run that outlives its timeout is killed and reported as timed out.
#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pm::e2e {

using Record = nlohmann::json;

struct RunOptions {
    // Wall-clock limit; multiplied by slowdown() (sanitizer builds run several times slower).
    std::chrono::seconds timeout{90};
    // The offscreen surface. Small by default: the software renderer's cost grows with the pixels,
    // and nothing these runs check depends on the size.
    std::string window = "640x360";
    // Headless runs draw only the frames they take a screenshot of; these frames are drawn (and saved
    // into the run's folder), so that the renderer sees what the run went through.
    std::vector<long> drawFrames{};
    // False: no --headless, so the game opens a window on whatever video driver SDL picks.
    bool headless = true;
    // Changes to the child's environment, after the harness's own drivers: a value sets the
    // variable, nullopt removes it.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment{};
    // A preference folder the test prepared and reads afterwards; empty means a fresh one per run.
    std::string prefsDir{};
    // False: no --prefs at all, as a player starts the game (the run then finds its own folder).
    bool givePrefs = true;
};

// What one scene load saw: the records from its "scene" line up to the next one.
struct SceneVisit {
    std::string name;
    long frame = 0;
    std::vector<Record> records;  // the "scene" line first
};

struct GameRun {
    std::vector<std::string> args;  // as passed, after the harness's own
    int exitCode = -1;              // the exit status, -1 when the child did not exit by itself
    int signal = 0;                 // the signal that ended it, 0 if none
    bool timedOut = false;
    double seconds = 0;
    std::string stdoutText;
    std::string stderrText;
    std::vector<Record> trace;
    std::vector<std::string> malformedTraceLines;
    int screenshots = 0;  // of RunOptions::drawFrames, the pictures that were written

    bool exitedNormally() const { return !timedOut && signal == 0 && exitCode >= 0; }
    // A few lines for a failure message: how it ended, the arguments and the end of stderr.
    std::string describe() const;

    // Queries on the trace, in trace order.
    std::vector<Record> ofKind(std::string_view kind) const;
    std::vector<Record> where(const std::function<bool(const Record&)>& match) const;
    std::vector<std::string> scenes() const;    // names of "scene" lines
    std::vector<SceneVisit> visits() const;     // the trace cut at every scene load
    std::vector<Record> sounds() const;         // {clip, source, mode}
    std::vector<std::string> adCalls() const;   // the game's advertising calls ("ad" lines with "call")
    std::vector<Record> prefWrites() const;     // {key, value}
    std::vector<std::string> logLines() const;  // "log" lines
    std::vector<Record> autoplay() const;       // "autoplay" lines
};

// Runs PLAYMILL_BINARY with [--headless] --fixed-step --prefs DIR --trace FILE --window W and `args`.
GameRun runGame(const std::vector<std::string>& args, const RunOptions& options = {});

// Whether assets/scenes/NAME.json exists: a run asked to start in a missing scene would only wait
// for its timeout.
bool sceneBuilt(const std::string& name);
// The first station after scene number `number` that has no scene file yet (one past the last station when
// all have one), and the words the autoplay's verdict holds when it plays on from there: the road follows the
// scene table, so a new station lengthens it without an edit to any test.
int firstStationNotBuiltAfter(int number);
// The scene number of a station's scene, by the scene table.
std::optional<int> sceneNumberOf(std::string_view scene);
std::string autoplayOutcomeAfter(int number);

// 1 normally, more under AddressSanitizer.
int slowdown();

// Counts the strings equal to `value`.
long countOf(const std::vector<std::string>& items, std::string_view value);
// Lines of `lines` containing `part`.
std::vector<std::string> containing(const std::vector<std::string>& lines, std::string_view part);
// The ad calls of the records.
std::vector<std::string> adCallsIn(const std::vector<Record>& records);

}  // namespace pm::e2e

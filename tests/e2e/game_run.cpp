/*
 * Starts the game as a child process, waits for it under a time limit and turns the files it wrote
 * into a GameRun. runGame goes in a fixed order: temporary folder, command line and environment,
 * spawn, polling wait, then reading stdout, stderr and the trace before the folder is removed. The
 * result owns copies of all it holds, so the trace queries further down work after the child and
 * its files are gone. The scene helpers need no run: they consult the scene table and the asset
 * folder.
 */
#include "e2e/game_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "shell/scene_table.h"
#include "support/file_bytes.h"

extern char** environ;

namespace pm::e2e {

namespace fs = std::filesystem;

namespace {

// A private folder for one run's preferences, trace and stderr, removed with the run.
struct RunDir {
    fs::path path;
    RunDir() {
        // mkdtemp replaces the X's in place, so the string then holds the real name. On failure
        // path stays empty, which runGame checks before using the folder.
        std::string pattern = (fs::temp_directory_path() / "playmill-e2e-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~RunDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    // A copy would delete the folder while the first owner still uses it.
    RunDir(const RunDir&) = delete;
    RunDir& operator=(const RunDir&) = delete;
};

// The parent's environment with the drivers every run needs (no sound device, no display), then the
// run's own changes (the later change of a variable wins).
std::vector<std::string> childEnvironment(const RunOptions& options) {
    std::map<std::string, std::optional<std::string>> changes = {{"SDL_AUDIODRIVER", "dummy"},
                                                                 {"SDL_VIDEODRIVER", "offscreen"}};
    for (const auto& [key, value] : options.environment) changes[key] = value;
    std::vector<std::string> env;
    // Inherited entries named in the changes are left out here, and only those with a value are
    // added back below. With {"DISPLAY", nullopt} the child therefore gets no DISPLAY at all, and
    // no variable that is changed appears twice.
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        if (!changes.count(std::string(entry.substr(0, entry.find('='))))) env.emplace_back(entry);
    }
    for (const auto& [key, value] : changes)
        if (value) env.push_back(key + "=" + *value);
    return env;
}

// Builds the null-terminated array posix_spawn expects. The pointers lead into the strings' own
// buffers, so the vector must outlive the result and must not be changed after this call.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

void readTrace(const fs::path& path, GameRun& run) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions turned off, bad JSON comes back as a discarded value. A line cut short,
        // as by a killed child, is then kept as malformed and the rest of the trace is still read.
        Record r = Record::parse(line, nullptr, false);
        if (r.is_discarded() || !r.is_object() || !r.contains("kind"))
            run.malformedTraceLines.push_back(line);
        else
            run.trace.push_back(std::move(r));
    }
}

// A missing key or a value that is not a string gives an empty string, so the queries need not
// check a record's shape first.
std::string text(const Record& r, const char* key) {
    auto it = r.find(key);
    return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool sceneBuilt(const std::string& name) {
    // Looks in the asset folder fixed at build time, whatever assets a run is given through its
    // environment.
    return fs::exists(fs::path(PLAYMILL_ASSET_DIR) / "scenes" / (name + ".json"));
}

int firstStationNotBuiltAfter(int number) {
    // The range test comes first, so the table is not asked for a number past the last station. If
    // 6 and 7 have files and 8 has none, starting from 5 gives 8.
    int n = number + 1;
    while (n <= kLastStationNumber && sceneBuilt(*sceneNameForNumber(n))) ++n;
    return n;
}

std::optional<int> sceneNumberOf(std::string_view scene) {
    // A number without a name yields an empty optional, which equals no scene name and is passed
    // over.
    for (int n = 0; n <= kLastStationNumber; ++n)
        if (sceneNameForNumber(n) == scene) return n;
    return std::nullopt;
}

std::string autoplayOutcomeAfter(int number) {
    int n = firstStationNotBuiltAfter(number);
    return n > kLastStationNumber ? "played to the end" : "(scene number " + std::to_string(n) + ")";
}

int slowdown() {
#if defined(__SANITIZE_ADDRESS__)
    // The default limit of 90 s becomes 720 s.
    return 8;
#else
    return 1;
#endif
}

GameRun runGame(const std::vector<std::string>& args, const RunOptions& options) {
    GameRun run;
    run.args = args;
    RunDir dir;
    if (dir.path.empty()) {
        run.stderrText = "could not make a temporary folder";
        return run;
    }
    const fs::path trace = dir.path / "trace.jsonl";
    const fs::path errors = dir.path / "stderr.txt";
    const fs::path output = dir.path / "stdout.txt";

    const std::string prefs = options.prefsDir.empty() ? (dir.path / "prefs").string() : options.prefsDir;

    std::vector<std::string> argv = {PLAYMILL_BINARY, "--fixed-step", "--prefs",  prefs,
                                     "--trace",       trace.string(), "--window", options.window};
    // Drops "--prefs" and its value, which sit at positions 2 and 3. This has to happen before
    // "--headless" is inserted at position 1, which would shift them.
    if (!options.givePrefs) argv.erase(argv.begin() + 2, argv.begin() + 4);
    if (options.headless) argv.insert(argv.begin() + 1, "--headless");
    // Frame 230 becomes --screenshot=DIR/frame230.png@230; the same file name is looked for after
    // the run to count the pictures.
    for (long frame : options.drawFrames)
        argv.push_back("--screenshot=" + (dir.path / ("frame" + std::to_string(frame) + ".png")).string() +
                       "@" + std::to_string(frame));
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = childEnvironment(options);
    // Taken only once both vectors are complete, since a later insertion could move the strings.
    std::vector<char*> argvPtrs = pointers(argv), envPtrs = pointers(env);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Output goes to files and not pipes, so a child that prints a lot cannot block while the
    // parent is only polling.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argvPtrs[0], &files, nullptr, argvPtrs.data(), envPtrs.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns its error number directly, hence strerror(spawned) and not errno.
    if (spawned != 0) {
        run.stderrText = std::string("posix_spawn failed: ") + std::strerror(spawned);
        return run;
    }

    const auto limit = options.timeout * slowdown();
    int status = 0;
    while (true) {
        // WNOHANG makes waitpid return 0 while the child is still running, which lets the loop
        // check the time limit between sleeps of 10 ms.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) {
            run.stderrText = std::string("waitpid failed: ") + std::strerror(errno);
            return run;
        }
        if (std::chrono::steady_clock::now() - started > limit) {
            // After the kill, a blocking wait reaps the child, so no zombie is left and its files
            // are final before they are read.
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A timed-out run keeps exitCode -1 and signal 0, so the harness's own SIGKILL is not mistaken
    // for a crash of the game.
    if (!run.timedOut) {
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    }
    for (long frame : options.drawFrames)
        run.screenshots += fs::exists(dir.path / ("frame" + std::to_string(frame) + ".png"));
    // Everything must be read before returning, because dir's destructor deletes these files.
    run.stdoutText = testing::fileBytes(output);
    run.stderrText = testing::fileBytes(errors);
    readTrace(trace, run);
    return run;
}

std::string GameRun::describe() const {
    std::ostringstream out;
    out << "playmill";
    for (const auto& a : args) out << ' ' << a;
    out << "\n  ";
    if (timedOut)
        out << "timed out after " << seconds << " s";
    else if (signal)
        out << "killed by signal " << signal << " (" << strsignal(signal) << ")";
    else
        out << "exit code " << exitCode;
    out << ", " << trace.size() << " trace lines";
    // The frame shows as -1 when the last record carries none.
    if (!trace.empty()) out << ", last frame " << trace.back().value("frame", -1L);
    // The end of stderr holds the autoplay's verdict and any sanitizer report.
    std::string tail =
        stderrText.size() > 3000 ? "..." + stderrText.substr(stderrText.size() - 3000) : stderrText;
    if (!tail.empty()) out << "\n  stderr:\n" << tail;
    return out.str();
}

std::vector<Record> GameRun::where(const std::function<bool(const Record&)>& match) const {
    std::vector<Record> out;
    for (const auto& r : trace)
        if (match(r)) out.push_back(r);
    return out;
}

std::vector<Record> GameRun::ofKind(std::string_view kind) const {
    return where([kind](const Record& r) { return text(r, "kind") == kind; });
}

std::vector<std::string> GameRun::scenes() const {
    std::vector<std::string> out;
    for (const auto& r : ofKind("scene")) out.push_back(text(r, "name"));
    return out;
}

std::vector<SceneVisit> GameRun::visits() const {
    std::vector<SceneVisit> out;
    for (const auto& r : trace) {
        // The new visit is opened before the record is stored, so the "scene" line becomes the
        // first record of its own visit and not the last of the one before.
        if (text(r, "kind") == "scene") out.push_back({text(r, "name"), r.value("frame", 0L), {}});
        // Lines before the first scene load (the session starting) belong to no visit.
        if (!out.empty()) out.back().records.push_back(r);
    }
    return out;
}

std::vector<Record> GameRun::sounds() const {
    return ofKind("sound");
}

std::vector<std::string> GameRun::adCalls() const {
    return adCallsIn(trace);
}

std::vector<Record> GameRun::prefWrites() const {
    return ofKind("pref");
}

std::vector<std::string> GameRun::logLines() const {
    std::vector<std::string> out;
    for (const auto& r : ofKind("log")) out.push_back(text(r, "line"));
    return out;
}

std::vector<Record> GameRun::autoplay() const {
    return ofKind("autoplay");
}

long countOf(const std::vector<std::string>& items, std::string_view value) {
    return static_cast<long>(std::count(items.begin(), items.end(), value));
}

std::vector<std::string> containing(const std::vector<std::string>& lines, std::string_view part) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

std::vector<std::string> adCallsIn(const std::vector<Record>& records) {
    std::vector<std::string> out;
    // Takes any list of records, so it serves one visit's records as well as the whole trace; "ad"
    // lines without a "call" are skipped.
    for (const auto& r : records)
        if (text(r, "kind") == "ad" && r.contains("call")) out.push_back(text(r, "call"));
    return out;
}

}  // namespace pm::e2e

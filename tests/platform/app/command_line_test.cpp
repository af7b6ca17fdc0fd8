/*
 * Pins the command line's contract through tables: rows of arguments go through parseCommandLine,
 * and the result either carries options that a per-row check inspects or an error whose text must
 * contain a given fragment. Accepted and refused rows complement each other, since several
 * accepted rows carry an extra option only because the parser refuses the shorter form. The help
 * text is parsed back line by line and its options are fed to the same parser, which ties the
 * documentation to what is understood.
 */
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace pm {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, UnderstoodArguments) {
    struct Case {
        Args args;
        // Returns void because the ASSERT macros return from the function they stand in; a failed
        // ASSERT inside a check therefore leaves only that check, and the loop goes on to the next
        // row.
        std::function<void(const CommandLine&)> check;
    };
    // Rows cover both spellings, "--name value" and "--name=value". The row with "--frames nope
    // --help" must still parse: a request for help wins over a malformed value that would
    // otherwise be an error.
    const std::vector<Case> cases = {
        {{},
         [](const CommandLine& o) {
             // With no arguments the optional settings stay unset, and windowSize() falls back to
             // 1280x720 because the run is not headless.
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.fixedStep);
             EXPECT_FALSE(o.frames);
             EXPECT_TRUE(o.scene.empty());
             EXPECT_TRUE(o.screenshots.empty());
             EXPECT_FALSE(o.monkeySeed);
             EXPECT_FALSE(o.seed);
             EXPECT_EQ(o.windowSize(), (WindowSize{1280, 720}));
         }},
        {{"--headless", "--frames", "1"},
         [](const CommandLine& o) {
             // Without --window, a headless run gets 1920x1080 rather than the windowed default.
             // The row adds --frames 1 because --headless alone is refused.
             EXPECT_EQ(o.windowSize(), (WindowSize{1920, 1080}));
         }},
        {{"--window", "800x600", "--headless", "--autoplay"},
         [](const CommandLine& o) {
             // An explicit size beats the headless default, whichever of the two options comes
             // first in the code that resolves it; --autoplay is there only to make the headless
             // run acceptable.
             EXPECT_EQ(o.windowSize(), (WindowSize{800, 600}));
         }},
        {{"--window=1080X1920"},
         [](const CommandLine& o) {
             EXPECT_EQ(o.windowSize(), (WindowSize{1080, 1920}));
         }},
        {{"--fixed-step"}, [](const CommandLine& o) { EXPECT_DOUBLE_EQ(o.fixedStep.value(), 1.0 / 60); }},
        {{"--fixed-step", "0.02"}, [](const CommandLine& o) { EXPECT_DOUBLE_EQ(o.fixedStep.value(), 0.02); }},
        {{"--fixed-step=1/30"},
         [](const CommandLine& o) { EXPECT_DOUBLE_EQ(o.fixedStep.value(), 1.0 / 30); }},
        {{"--fixed-step", "--frames", "10"},
         [](const CommandLine& o) {
             // The value of --fixed-step is optional: the next argument starts with "--", so it is
             // not taken as the step. The default of 1/60 applies and --frames 10 is still read as
             // an option of its own.
             EXPECT_DOUBLE_EQ(o.fixedStep.value(), 1.0 / 60);
             EXPECT_EQ(o.frames, 10);
         }},
        {{"--headless", "--fixed-step", "--frames", "600", "--scene", "5.MoldFillingScene", "--trace",
          "run.jsonl", "--prefs", "/tmp/p", "--seed", "42"},
         [](const CommandLine& o) {
             // All options of a long scripted run together, to show that none swallows its
             // neighbour: --fixed-step has no value here and is followed directly by --frames 600.
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 600);
             EXPECT_EQ(o.scene, "5.MoldFillingScene");
             EXPECT_EQ(o.tracePath, "run.jsonl");
             EXPECT_EQ(o.prefsDir, "/tmp/p");
             EXPECT_EQ(o.seed, 42u);
         }},
        {{"--screenshot", "menu.png@0", "--screenshot=me@home.png@120"},
         [](const CommandLine& o) {
             ASSERT_EQ(o.screenshots.size(), 2u);
             EXPECT_EQ(o.screenshots[0].file, "menu.png");
             EXPECT_EQ(o.screenshots[0].frame, 0);
             EXPECT_EQ(o.screenshots[1].file, "me@home.png");
             EXPECT_EQ(o.screenshots[1].frame, 120);
         }},
        {{"--autoplay", "--monkey", "7", "--monkey-frames", "900"},
         [](const CommandLine& o) {
             // --autoplay and --monkey exclude each other except in this combination, where
             // --monkey-frames is given as well.
             EXPECT_TRUE(o.autoplay);
             EXPECT_EQ(o.monkeySeed, 7u);
             EXPECT_EQ(o.monkeyFrames, 900);
         }},
        {{"--loops", "3"},  // a soak: the whole game again and again, autoplayed
         [](const CommandLine& o) {
             // --loops switches autoplay on by itself; without it the count is 1, as the next row
             // shows.
             EXPECT_TRUE(o.autoplay);
             EXPECT_EQ(o.loops, 3);
         }},
        {{"--autoplay"}, [](const CommandLine& o) { EXPECT_EQ(o.loops, 1); }},
        {{"--monkey", "18446744073709551615"},
         [](const CommandLine& o) { EXPECT_EQ(o.monkeySeed, 18446744073709551615u); }},
        {{"--autoplay", "--check"},
         [](const CommandLine& o) {
             EXPECT_TRUE(o.autoplay);
             EXPECT_TRUE(o.check);
         }},
        {{"--frames", "nope", "--help"}, [](const CommandLine& o) { EXPECT_TRUE(o.help); }},
        {{"-h"}, [](const CommandLine& o) { EXPECT_TRUE(o.help); }},
        // Whatever ends or drives a headless run is enough on its own.
        {{"--headless", "--monkey", "5"}, [](const CommandLine& o) { EXPECT_TRUE(o.playsByItself()); }},
        {{"--headless", "--screenshot", "a.png@3"},
         [](const CommandLine& o) { EXPECT_TRUE(o.playsByItself()); }},
        {{"--headless", "--check"}, [](const CommandLine& o) { EXPECT_FALSE(o.playsByItself()); }},
        {{"--frames", "9"}, [](const CommandLine& o) { EXPECT_FALSE(o.playsByItself()); }},
        {{"--verbose"}, [](const CommandLine& o) { EXPECT_TRUE(o.verbose); }},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        // Names the row in any failure below, as the checks themselves don't know which arguments
        // they were given.
        SCOPED_TRACE("args: " + joined);
        const CommandLineResult r = parseCommandLine(c.args);
        // Stops the whole test at the first row that fails to parse, since its options would mean
        // nothing to the check.
        ASSERT_TRUE(r.ok()) << r.error;
        c.check(r.options);
    }
}

TEST(CommandLine, RejectedArgumentsSayWhyOnOneLine) {
    struct Case {
        Args args;
        std::string message;  // part of the expected error
    };
    // A following argument that starts with "--" counts as a missing value, so "--frames
    // --headless" needs a value, while "-5" is taken as the value and refused for its range. An
    // empty "--frames=" has its own message. --loops 2 with --monkey 3 reports the autoplay clash
    // because --loops implies --autoplay.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--Headless"}, "unknown option '--Headless'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames="}, "--frames needs N"},
        {{"--frames", "ten"}, "--frames expects a whole number"},
        {{"--frames", "10x"}, "--frames expects a whole number"},
        {{"--frames", "0"}, "--frames expects a whole number of frames, at least 1"},
        {{"--frames", "-5"}, "--frames expects"},
        {{"--frames", "99999999999999999999999"}, "--frames expects"},
        {{"--fixed-step", "fast"}, "--fixed-step expects seconds"},
        {{"--fixed-step", "0"}, "--fixed-step must be more than 0"},
        {{"--fixed-step", "-0.5"}, "--fixed-step must be more than 0"},
        {{"--fixed-step", "2"}, "at most 1 second"},
        {{"--fixed-step", "1/0"}, "--fixed-step expects seconds"},
        {{"--fixed-step", "nan"}, "--fixed-step expects seconds"},
        {{"--screenshot", "shot.png"}, "--screenshot expects FILE@FRAME"},
        {{"--screenshot", "@12"}, "--screenshot expects FILE@FRAME"},
        {{"--screenshot", "shot.png@"}, "--screenshot frame must be a whole number"},
        {{"--screenshot", "shot.png@-1"}, "--screenshot frame must be a whole number"},
        {{"--screenshot", "shot.png@ten"}, "got 'ten' in 'shot.png@ten'"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--window", "1280"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "1280x"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "0x720"}, "--window sides must be 1 to"},
        {{"--window", "99999x720"}, "--window sides must be 1 to"},
        {{"--seed", "-1"}, "--seed expects a whole number"},
        {{"--monkey", "1.5"}, "--monkey expects a whole-number SEED"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--scene="}, "--scene needs NAME"},
        {{"--trace"}, "--trace needs a value"},
        {{"--prefs"}, "--prefs needs a value"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--frames", "1", "--frames", "2"}, "--frames is given more than once"},
        {{"--autoplay", "--monkey", "3"}, "--autoplay and --monkey"},
        {{"--monkey", "3", "--monkey-frames", "10"}, "--monkey-frames needs both"},
        {{"--autoplay", "--monkey", "3", "--monkey-frames", "x"}, "--monkey-frames expects a whole number"},
        // Nothing would ever end it: a silent process waiting at the menu.
        {{"--headless"}, "--headless alone plays nothing"},
        {{"--headless", "--scene", "1.MainScene", "--prefs", "/tmp/p"}, "add --autoplay, --monkey SEED"},
        {{"--loops", "0"}, "--loops expects a whole number of plays, at least 1"},
        {{"--loops", "2", "--monkey", "3"}, "--autoplay and --monkey"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE("args: " + joined);
        const CommandLineResult r = parseCommandLine(c.args);
        ASSERT_FALSE(r.ok());
        // Only a fragment is compared, so the wording around it may change without touching the
        // table.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(CommandLine, ArgvFormSkipsTheProgramName) {
    // Holds exactly three entries with no closing null pointer, so the parser has to go by the
    // count. If the program name were not skipped, it would be refused as an unexpected argument,
    // like "stray" above.
    const char* argv[] = {"playmill", "--frames", "3"};
    const CommandLineResult r = parseCommandLine(3, argv);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.frames, 3);
}

TEST(CommandLine, HelpHasOneLinePerOption) {
    const std::string help = commandLineHelp("playmill");
    // The order matters: the loop below compares entry i with the i-th option line of the help. A
    // new option has to be added here at the place where the help lists it.
    const std::vector<std::string> options = {"--headless",      "--fixed-step", "--frames",   "--scene",
                                              "--screenshot",    "--trace",      "--autoplay", "--monkey",
                                              "--monkey-frames", "--loops",      "--prefs",    "--check",
                                              "--seed",          "--window",     "--verbose",  "--help"};
    std::istringstream lines(help);
    std::vector<std::string> optionLines;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 100u) << line;
        // Tests for a prefix: rfind with position 0 can match only at the start. Lines that don't
        // begin with two spaces and "--" are held to the length limit but not counted as options.
        if (line.rfind("  --", 0) == 0) optionLines.push_back(line);
    }
    // Must come before the loop, which indexes optionLines by the positions in options.
    ASSERT_EQ(optionLines.size(), options.size()) << help;
    for (std::size_t i = 0; i < options.size(); ++i) {
        // The trailing space makes the name match whole; without it "  --monkey" would also accept
        // the line for --monkey-frames.
        EXPECT_EQ(optionLines[i].rfind("  " + options[i] + " ", 0), 0u) << optionLines[i];
        // Every listed option is one the parser knows, so help and parser cannot drift apart.
        const CommandLineResult r = parseCommandLine(Args{options[i]});
        // Parsing the bare option may well fail, for instance --frames for lack of a value. Only
        // the complaint that the option is unknown counts here.
        EXPECT_EQ(r.error.find("unknown option"), std::string::npos) << r.error;
    }
    EXPECT_NE(help.find("1/60"), std::string::npos) << "the default fixed step is documented";
}

}  // namespace
}  // namespace pm

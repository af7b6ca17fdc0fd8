/*
 * Turns the program's arguments into a filled-in options struct or a one-line error, and prints
 * the help from the same table. Each row of the table pairs an option's name and value rule with a
 * small function that checks the text and stores the result. The parser looks for a help request
 * first, then walks the arguments in order, finds each row, settles its value and calls that
 * function, stopping at the first error. Rules that involve several options are tested after the
 * walk, so the order of the arguments does not matter to them. On an error the struct may be
 * partly filled, so callers test the result before using it.
 */
#include "platform/app/command_line.h"

#include <charconv>
#include <cmath>
#include <set>

#include "platform/core/float_chars.h"

namespace pm {

namespace {

constexpr double kDefaultFixedStep = 1.0 / 60.0;
// The largest width or height accepted, inclusive; it bounds each side separately.
constexpr int kMaxWindowSide = 16384;

// Decides where the parser gets a value. Nothing rejects "=..." and leaves the next argument
// alone; Value must find one; OptionalValue takes the next argument unless that looks like an
// option, and otherwise passes an empty string on.
enum class Takes { Nothing, Value, OptionalValue };

// Applies a value to the options; returns an error message, or an empty string.
using Apply = std::string (*)(CommandLine&, std::string_view value);

// One row of the table. The name includes its dashes and is matched whole; metavar and help are
// text for people, though metavar also appears in the parser's errors. Since apply is a plain
// function pointer, the lambdas in the table cannot capture anything.
struct Option {
    std::string_view name;
    Takes takes;
    std::string_view metavar;
    std::string_view help;
    Apply apply;
    // Rows that leave this false may appear once per command line; a second use is an error
    // instead of silently replacing the first value.
    bool repeatable = false;
};

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string temporaries.
std::string quoted(std::string_view s) {
    std::string q = "'";
    q.append(s).append("'");
    return q;
}

// A whole number written with digits only (and a minus sign for signed types), nothing after it.
template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end pointer rejects trailing text, so "12x" fails although from_chars reads
    // the 12. A number too large for T sets ec and fails too, and a minus sign fails for unsigned
    // types.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "0.02", "2e-2" or a fraction "1/50".
std::optional<double> parseSeconds(std::string_view text) {
    if (const auto slash = text.find('/'); slash != std::string_view::npos) {
        const auto num = parseWhole<long>(text.substr(0, slash));
        const auto den = parseWhole<long>(text.substr(slash + 1));
        // Both halves must be whole numbers, so "1/50" gives 0.02 while "1/0", "1/" and "0.5/2"
        // are refused. The result's range is left to the caller.
        if (!num || !den || *den == 0) return std::nullopt;
        return static_cast<double>(*num) / static_cast<double>(*den);
    }
    double value = 0;
    const auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
    // Infinity and NaN have to be refused here: NaN compares false with everything, so it would
    // slip through the caller's range test.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string needsText(std::string_view option, std::string_view what, std::string_view value) {
    return std::string(option) + " expects " + std::string(what) + ", got " + quoted(value);
}

// Built on the first call and never changed afterwards, so pointers to its rows stay valid for the
// rest of the run. The help lists the options in this order.
const std::vector<Option>& options() {
    static const std::vector<Option> list = {
        {"--headless", Takes::Nothing, "", "run without a window: render offscreen, play no sound",
         [](CommandLine& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--fixed-step", Takes::OptionalValue, "[SECONDS]",
         "advance time by SECONDS per frame, like 0.02 or 1/50 (1/60 if omitted)",
         [](CommandLine& o, std::string_view v) {
             // Empty covers both a bare "--fixed-step" and "--fixed-step=", since the parser
             // refuses empty values only for options that must have one.
             if (v.empty()) {
                 o.fixedStep = kDefaultFixedStep;
                 return std::string();
             }
             const auto s = parseSeconds(v);
             if (!s) return needsText("--fixed-step", "seconds such as 0.02 or 1/50", v);
             if (*s <= 0 || *s > 1)
                 return "--fixed-step must be more than 0 and at most 1 second, got " + quoted(v);
             o.fixedStep = *s;
             return std::string();
         }},
        {"--frames", Takes::Value, "N", "quit after N frames",
         [](CommandLine& o, std::string_view v) {
             const auto n = parseWhole<long>(v);
             if (!n || *n < 1) return needsText("--frames", "a whole number of frames, at least 1", v);
             o.frames = *n;
             return std::string();
         }},
        {"--scene", Takes::Value, "NAME", "start in scene NAME instead of the splash",
         [](CommandLine& o, std::string_view v) {
             o.scene = v;
             return std::string();
         }},
        {"--screenshot", Takes::Value, "FILE@FRAME", "save a PNG of frame FRAME to FILE (repeatable)",
         [](CommandLine& o, std::string_view v) {
             const auto at = v.rfind('@');  // the last '@': a file name may hold one too
             // A position of 0 would mean an empty file name. A missing frame, as in "menu.png@",
             // passes here and fails as a number just below.
             if (at == std::string_view::npos || at == 0)
                 return needsText("--screenshot", "FILE@FRAME (like menu.png@120)", v);
             const auto frame = parseWhole<long>(v.substr(at + 1));
             // Frame 0 is valid here, whereas --frames starts at 1.
             if (!frame || *frame < 0)
                 return "--screenshot frame must be a whole number, at least 0, got " +
                        quoted(v.substr(at + 1)) + " in " + quoted(v);
             o.screenshots.push_back({std::string(v.substr(0, at)), *frame});
             return std::string();
         },
         true},
        {"--trace", Takes::Value, "FILE",
         "write JSON lines of what happens (scenes, sounds, ads, prefs, logs)",
         [](CommandLine& o, std::string_view v) {
             o.tracePath = v;
             return std::string();
         }},
        {"--autoplay", Takes::Nothing, "", "play the whole game through the pointer, station by station",
         [](CommandLine& o, std::string_view) {
             o.autoplay = true;
             return std::string();
         }},
        {"--monkey", Takes::Value, "SEED", "press, drag and go back at random, seeded by SEED",
         [](CommandLine& o, std::string_view v) {
             const auto seed = parseWhole<std::uint64_t>(v);
             if (!seed) return needsText("--monkey", "a whole-number SEED", v);
             o.monkeySeed = *seed;
             return std::string();
         }},
        {"--monkey-frames", Takes::Value, "N",
         "with --autoplay: the monkey plays N frames first, then autoplay",
         [](CommandLine& o, std::string_view v) {
             const auto n = parseWhole<long>(v);
             // Zero is accepted and still counts as given, because the later checks ask whether
             // the optional holds a value, not whether the value is non-zero.
             if (!n || *n < 0) return needsText("--monkey-frames", "a whole number N", v);
             o.monkeyFrames = *n;
             return std::string();
         }},
        {"--loops", Takes::Value, "N", "play the whole game N times in one process (implies --autoplay)",
         [](CommandLine& o, std::string_view v) {
             const auto n = parseWhole<long>(v);
             if (!n || *n < 1) return needsText("--loops", "a whole number of plays, at least 1", v);
             o.loops = *n;
             // Set here so that the checks after the walk see a --loops run as autoplay. Giving
             // --autoplay as well is no duplicate, as repeats are tracked by option name.
             o.autoplay = true;
             return std::string();
         }},
        {"--prefs", Takes::Value, "DIR", "keep preferences in DIR instead of the user's folder",
         [](CommandLine& o, std::string_view v) {
             o.prefsDir = v;
             return std::string();
         }},
        {"--check", Takes::Nothing, "", "load every scene and prefab, print every problem, and exit",
         [](CommandLine& o, std::string_view) {
             o.check = true;
             return std::string();
         }},
        {"--seed", Takes::Value, "N", "seed the game's random numbers with N",
         [](CommandLine& o, std::string_view v) {
             const auto seed = parseWhole<std::uint64_t>(v);
             if (!seed) return needsText("--seed", "a whole number", v);
             o.seed = *seed;
             return std::string();
         }},
        {"--window", Takes::Value, "WxH", "window or offscreen size (default 1280x720, headless 1920x1080)",
         [](CommandLine& o, std::string_view v) {
             // Splits at the first x of either case. In "1280x720x2" the height text becomes
             // "720x2", which fails as a whole number.
             const auto x = v.find_first_of("xX");
             const auto w = x == std::string_view::npos ? std::nullopt : parseWhole<int>(v.substr(0, x));
             const auto h = x == std::string_view::npos ? std::nullopt : parseWhole<int>(v.substr(x + 1));
             if (!w || !h) return needsText("--window", "WIDTHxHEIGHT (like 1280x720)", v);
             if (*w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide)
                 return "--window sides must be 1 to " + std::to_string(kMaxWindowSide) + " pixels, got " +
                        quoted(v);
             o.window = WindowSize{*w, *h};
             return std::string();
         }},
        {"--verbose", Takes::Nothing, "", "log SDL's and the sound system's own messages in full",
         [](CommandLine& o, std::string_view) {
             o.verbose = true;
             return std::string();
         }},
        {"--help", Takes::Nothing, "", "print this help and exit",
         [](CommandLine& o, std::string_view) {
             o.help = true;
             return std::string();
         }},
    };
    return list;
}

const Option* findOption(std::string_view name) {
    for (const Option& o : options())
        if (o.name == name) return &o;
    return nullptr;
}

// A bare "--" and anything with a single dash are not options by this test, so in "--frames -1"
// the "-1" is taken as the value and gets the message about the allowed range.
bool looksLikeOption(std::string_view arg) {
    return arg.size() > 2 && arg.substr(0, 2) == "--";
}

}  // namespace

WindowSize CommandLine::windowSize() const {
    if (window) return *window;
    return headless ? WindowSize{1920, 1080} : WindowSize{1280, 720};
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    for (const std::string& arg : args) {
        // A separate pass, so help wins even after a bad argument or where a value is expected, as
        // in "--scene --help". The result then holds nothing but the help flag, and no other check
        // runs.
        if (arg == "--help" || arg == "-h") {
            result.options.help = true;
            return result;
        }
    }
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!looksLikeOption(arg)) {
            result.error = "unexpected argument " + quoted(arg) + " (see --help)";
            return result;
        }
        const auto eq = arg.find('=');
        // Without "=" the position is npos and the whole argument is the name. Only the first "="
        // splits, so a value may contain more of them.
        const std::string_view name = arg.substr(0, eq);
        const Option* option = findOption(name);
        if (!option) {
            result.error = "unknown option " + quoted(name) + " (see --help)";
            return result;
        }
        // Inserting the table's own name keeps the stored view valid, and a failed insert means
        // the option was already seen.
        if (!option->repeatable && !seen.insert(option->name).second) {
            result.error = std::string(option->name) + " is given more than once";
            return result;
        }
        std::string_view value;
        if (eq != std::string_view::npos) {
            if (option->takes == Takes::Nothing) {
                result.error = std::string(option->name) + " takes no value, got " + quoted(arg);
                return result;
            }
            value = arg.substr(eq + 1);
            if (value.empty() && option->takes == Takes::Value) {
                result.error =
                    std::string(option->name) + " needs " + std::string(option->metavar) + " after '='";
                return result;
            }
        } else if (option->takes == Takes::Value) {
            if (i + 1 >= args.size() || looksLikeOption(args[i + 1])) {
                result.error = std::string(option->name) + " needs a value: " + std::string(option->name) +
                               " " + std::string(option->metavar);
                return result;
            }
            // Advancing i consumes the value, so the loop does not read it again as an argument of
            // its own.
            value = args[++i];
        } else if (option->takes == Takes::OptionalValue) {
            if (i + 1 < args.size() && !looksLikeOption(args[i + 1])) value = args[++i];
        }
        // Catches an empty next argument, as in --scene "", which the test after "=" does not see.
        if (option->takes == Takes::Value && value.empty()) {
            result.error = std::string(option->name) + " needs a non-empty " + std::string(option->metavar);
            return result;
        }
        if (std::string error = option->apply(result.options, value); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    // Both drive the pointer: together, the monkey goes first for a set number of frames.
    if (result.options.autoplay && result.options.monkeySeed && !result.options.monkeyFrames)
        result.error =
            "--autoplay and --monkey both drive the pointer; add --monkey-frames N to run one after the "
            "other";
    // Having only one of the two is an error as well: the count says when the monkey hands over to
    // autoplay, so both must be present.
    if (result.options.monkeyFrames && !(result.options.autoplay && result.options.monkeySeed))
        result.error = "--monkey-frames needs both --monkey and --autoplay";
    // Nobody can touch a headless game: with nothing to drive it or end it, it would wait at the menu
    // for ever, silently.
    const CommandLine& o = result.options;
    // Screenshots count as playing by itself, and --loops has already switched autoplay on, so
    // either is enough here.
    if (o.headless && !o.check && !o.frames && !o.playsByItself())
        result.error =
            "--headless alone plays nothing and never ends: add --autoplay, --monkey SEED, --frames N or "
            "--screenshot FILE@FRAME";
    return result;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name. A null entry becomes an empty string, because a
    // std::string cannot be built from a null pointer.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parseCommandLine(args);
}

std::string commandLineHelp(std::string_view program) {
    std::size_t width = 0;
    // The widest "name metavar" pair sets the column. "--screenshot FILE@FRAME" takes 12 + 1 + 10
    // = 23 characters.
    for (const Option& o : options()) width = std::max(width, o.name.size() + 1 + o.metavar.size());
    std::string text = "Usage: ";
    text.append(program).append(" [OPTION]...\n");
    text += "A value follows its option as the next argument or after '=' (--frames=600).\n";
    for (const Option& o : options()) {
        std::string left = std::string(o.name);
        if (!o.metavar.empty()) left.append(" ").append(o.metavar);
        // The width is at least as large as any left part, so this unsigned subtraction cannot
        // wrap. With a width of 23, "--seed N" (8 characters) gets 23 - 8 + 2 = 17 spaces.
        text += "  " + left + std::string(width - left.size() + 2, ' ') + std::string(o.help) + "\n";
    }
    text += "The assets are found next to the program or in its install tree; PLAYMILL_ASSETS=DIR\n";
    text += "reads them from DIR instead. Runs that play by themselves (--autoplay, --monkey,\n";
    text += "--screenshot) keep their settings in a fresh temporary folder unless --prefs is given.\n";
    return text;
}

}  // namespace pm

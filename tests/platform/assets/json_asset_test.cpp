// Numbers the game cannot hold, in the data files read through the JSON-asset helper: each is one
// line naming the file and the JSON path, never an exception out of the loader.
#include "platform/assets/json_asset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/json_error.h"
#include "platform/render/animation_set.h"
#include "platform/render/particle_data.h"

namespace pm {
namespace {

// Feeds JSON text holding numbers that are too large, too small or of the wrong kind to the
// animation and particle loaders, and compares the error text that comes back. A table row pairs
// an input with the start of its message, and a loop runs the rows through fromText, which must
// give a false result and fill the error string. The last test calls the error locator directly
// and checks the JSON pointer it gives for broken text.
struct Case {
    std::string json, expected;
};

// The length is spliced in as raw text, so a literal such as 1e309, which no double can hold,
// reaches the parser as written.
std::string state(const std::string& length) {
    return R"({"states": {"Open": {"length": )" + length +
           R"(, "tracks": [{"property": "scale", "keys": [[0, 1]]}]}}})";
}
// The value lands at keys/0/1, since a key is a pair whose index 0 is the 0 before it. An array
// value adds one more index: the -1e300 in [1, -1e300] is at keys/0/1/1.
std::string scaleKey(const std::string& value) {
    return R"({"states": {"Open": {"length": 1, "tracks": [{"property": "scale", "keys": [[0, )" + value +
           "]]}]}}}";
}

TEST(JsonAsset, AnimationNumbersOutOfRangeAreProblemsWithTheirPath) {
    // 1e309 is beyond a double, so parsing itself fails. 1e300 and 1e39 do parse, but exceed a
    // float's maximum of about 3.4e38 and get the range message instead.
    const std::vector<Case> cases = {
        {state("1e309"), "bad.json: not valid JSON at /states/Open/length (number overflow parsing '1e309')"},
        {state("-1e309"), "bad.json: not valid JSON at /states/Open/length (number overflow"},
        {state("1e300"), "bad.json: /states/Open/length: number out of range"},
        {scaleKey("1e39"), "bad.json: /states/Open/tracks/0/keys/0/1: number out of range"},
        {scaleKey("[1, -1e300]"), "bad.json: /states/Open/tracks/0/keys/0/1/1: number out of range"},
        {R"({"states": {"Open": {"length": 1, "tracks": [{"property": "position", "keys": [[0, [1, 2, 1e999]]]}]}}})",
         "bad.json: not valid JSON at /states/Open/tracks/0/keys/0/1/2 (number overflow"},
        {"{\"states\": \"\xff\"}", "bad.json: not valid JSON at /states ("},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationSet::fromText(c.json, "bad.json", error)) << c.json;
        // With position 0, rfind can match only at the start, so this is a prefix test and a row
        // may leave out the parser's closing words.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.json << "\n  gave: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(JsonAsset, EffectNumbersOutOfRangeAreProblemsWithTheirPath) {
    const std::vector<Case> cases = {
        {R"({"rate": 1e309})", "bad.json: not valid JSON at /rate (number overflow parsing '1e309')"},
        {R"({"emitters": [{}, {"gravity": 1e309}]})", "bad.json: not valid JSON at /emitters/1/gravity ("},
        {R"({"startSpeed": 1e300})", "bad.json: /startSpeed: number out of range"},
        {R"({"startSpeed": [0, 1e300]})", "bad.json: /startSpeed/1: number out of range"},
        {R"({"duration": 1e39})", "bad.json: /duration: number out of range"},
        {R"({"maxParticles": 10000000000})", "bad.json: /maxParticles: expected a whole number above 0"},
        {R"({"maxParticles": 18446744073709551615})", "bad.json: /maxParticles: expected a whole number"},
        {R"({"bursts": [{"time": 0, "count": 4294967296}]})",
         "bad.json: /bursts/0/count: expected a whole number, 0 or more"},
        {R"({"bursts": [{"time": 0, "count": -1}]})", "bad.json: /bursts/0/count: expected a whole number"},
        // Numbers a float holds that would still stall a frame's emission, or overflow its count.
        {R"({"rate": 1e35})", "bad.json: /rate: must be at most 10000 a second"},
        {R"({"bursts": [{"time": 0, "count": 2000000000}]})",
         "bad.json: /bursts/0/count: must be at most 10000"},
        {R"({"maxParticles": 2000000000})", "bad.json: /maxParticles: must be at most 10000"},
        {R"({"duration": 1e-30, "looping": true, "rate": 1})",
         "bad.json: /duration: must be at least 0.001 s"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParticleData::fromText(c.json, "bad.json", error)) << c.json;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.json << "\n  gave: " << error;
    }
}

// Keys and names come from the file: a line break in one must not break the report's line.
TEST(JsonAsset, KeysAndNamesWithLineBreaksStayOnOneLine) {
    // Inside the raw strings, \n is a JSON escape that the parser turns into a real line break,
    // and the report must show it as the four characters \x0a. The last row takes the syntax-error
    // message, the others the checks on parsed values.
    const std::vector<Case> cases = {
        {R"({"states": {"a\nb": {"length": -1}}})", "bad.json: /states/a\\x0ab/length: must not be negative"},
        {R"({"states": {"x\u001b[2J": 5}})", "bad.json: /states/x\\x1b[2J: expected"},
        {R"({"states": {"a\nb": {"length": 1e999}}})",
         "bad.json: not valid JSON at /states/a\\x0ab/length ("},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationSet::fromText(c.json, "bad.json", error)) << c.json;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.json << "\n  gave: " << error;
        // The cast matters: where char is signed, a byte of 0x80 or more would be negative and
        // fail the comparison.
        for (const char ch : error) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << error;
    }
}

TEST(JsonError, LocatesTheFirstErrorByPointer) {
    struct Located {
        std::string text, pointer;
    };
    // In a JSON pointer ~ is written ~0 and / is written ~1, so the key b~/c becomes b~0~1c. An
    // empty pointer means the root, as for the stray ] after an array that is already closed.
    const std::vector<Located> cases = {
        {"", ""},
        {"[1, 2, 1e309]", "/2"},
        {R"({"a": {"b~/c": [0, {"d": tru}]}})", "/a/b~0~1c/1/d"},
        {R"({"a": 1, )", ""},
        {R"({"a": [1, 2]]})", ""},
    };
    for (const Located& c : cases) {
        const JsonSyntaxError at = locateJsonError(c.text);
        EXPECT_TRUE(at) << c.text;
        EXPECT_EQ(at.pointer, c.pointer) << c.text;
    }
    EXPECT_FALSE(locateJsonError(R"({"a": [1e300]})"));
}

}  // namespace
}  // namespace pm

// What the loader says about bad content: one line per problem, naming the file and the JSON path,
// every problem of a file at once, and never a crash.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/loader_test_support.h"
#include "platform/assets/scene_loader.h"

namespace pm::testing {
namespace {

// Writes scenes and prefabs as text into a temporary asset root, loads them through the real
// loader and checks the error text. The table test, the smaller tests after it and the fuzz tests
// share one fixture, which puts a sprite and the Bottle prefab on disk before each test. Most
// checks look for a fragment of a message, so wording around the fragment may change, while file
// name, JSON path and suggestions in it are fixed. The fuzz tests start from one scene that loads
// and damage it, asking only that a load gives either a scene or an error.
const char* kBottle = R"({
  "name": "Bottle",
  "components": [{"type": "Look", "sprite": "dot"}],
  "children": [{"name": "Cap", "components": [{"type": "Look", "sprite": "dot"}]}]
})";

class LoaderErrorsTest : public AssetRootTest {
  protected:
    // The order counts: the base SetUp remembers the old root before useTempRoot replaces it, and
    // write() puts files under the folder that useTempRoot makes, so no file can be written
    // earlier.
    void SetUp() override {
        AssetRootTest::SetUp();
        useTempRoot();
        write("sprites/dot.svg", kDotSvg);
        write("prefabs/Bottle.json", kBottle);
    }
    // Loads scenes/Bad.json; it must fail.
    std::string failure(const std::string& sceneText) {
        write("scenes/Bad.json", sceneText);
        std::string errors;
        auto scene = loadSceneFile("Bad", errors);
        // These are EXPECT checks because ASSERT returns without a value and does not compile in a
        // function that returns a string. After a failed check the text still goes back to the
        // caller.
        EXPECT_FALSE(scene) << "loaded although it should not: " << sceneText;
        EXPECT_FALSE(errors.empty());
        return errors;
    }
};

struct BadCase {
    const char* what;
    const char* scene;
    const char* expected;  // a fragment of the error text
    // Names a second file, relative to the asset root, that must exist before the scene loads;
    // null means the scene needs none. extraText is its content, so the two are given together.
    const char* extraFile = nullptr;
    const char* extraText = nullptr;
};

// Objects that many cases refer to.
#define CONTROLLER R"({"name": "Controller", "components": [{"type": "Clicker"}]})"
// This is a macro because adjacent string literals join only at compile time, which lets a table
// row wrap it in other text and still be one const char*. The Look sits on Body and not on Truck,
// and the row that asks for a Look on Truck depends on that.
#define TRUCK \
    R"({"name": "Truck", "children": [{"name": "Body", "components": [{"type": "Look", "sprite": "dot"}]}]})"

const BadCase kBadCases[] = {
    {"malformed JSON", "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}",
     "assets/scenes/Bad.json: line 3, column 18: malformed JSON"},
    {"truncated file", R"({"objects": [{"name": "A")",
     "assets/scenes/Bad.json: line 1, column 26: malformed JSON"},
    {"key with a line break", R"({"objects": [{"name": "A", "pre\nfab": "Bottle"}]})",
     "assets/scenes/Bad.json: /objects/0/pre\\x0afab: "},
    {"number beyond a double", "{\"objects\": [{\"name\": \"A\",\n  \"position\": [1e309, 0]}]}",
     "assets/scenes/Bad.json: line 2, column 20: malformed JSON: number overflow parsing '1e309'"},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Lok"}]}]})",
     "assets/scenes/Bad.json: /objects/0/components/0/type: "
     "unknown component type 'Lok' (did you mean 'Look'?)"},
    {"unresolved wired name",
     R"({"objects": [)" TRUCK R"(, {"name": "C", "components": [{"type": "Link", "target": "Truk"}]}]})",
     "assets/scenes/Bad.json: /objects/1/components/0/target: "
     "no object named 'Truk' in the scene (did you mean 'Truck'?)"},
    {"unresolved path",
     R"({"objects": [)" TRUCK R"(, {"name": "C", "components": [{"type": "Link", "target": "Truck/Bdy"}]}]})",
     "/objects/1/components/0/target: no object at 'Truck/Bdy' ('Truck' has no child 'Bdy')"},
    {"ambiguous bare name",
     R"({"objects": [{"name": "A", "children": [{"name": "Hole"}]}, {"name": "B", "children": [{"name": "Hole"}]},
                     {"name": "C", "components": [{"type": "Link", "targets": ["A", "Hole"]}]}]})",
     "/objects/2/components/0/targets/1: "
     "'Hole' names 2 objects: 'A/Hole', 'B/Hole'; write a path that names one"},
    {"component reference to an object without it",
     R"({"objects": [)" TRUCK R"(, {"name": "C", "components": [{"type": "Link", "look": "Truck"}]}]})",
     "/objects/1/components/0/look: object 'Truck' has no Look"},
    {"wrong-typed number",
     R"({"objects": [{"name": "A", "components": [{"type": "Marker", "speed": "fast"}]}]})",
     "assets/scenes/Bad.json: /objects/0/components/0/speed: expected a number, got a string"},
    {"fraction for a whole number",
     R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": 2.5}]}]})",
     "/objects/0/components/0/count: expected a whole number, got the number 2.5"},
    {"wrong-typed vector",
     R"({"objects": [{"name": "A", "components": [{"type": "Marker", "offset": [1, "2"]}]}]})",
     "/objects/0/components/0/offset/1: expected a number, got a string"},
    {"bad colour", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "tint": "#12345"}]}]})",
     "/objects/0/components/0/tint: expected a colour"},
    {"reference that is not a string",
     R"({"objects": [{"name": "A", "components": [{"type": "Link", "target": 4}]}]})",
     "/objects/0/components/0/target: expected the name or path of an object, got the number 4"},
    {"the component's own check",
     R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": -2}]}]})",
     "/objects/0/components/0/count: a count cannot be negative"},
    {"unknown setting key", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "sped": 2}]}]})",
     "/objects/0/components/0/sped: "
     "unknown setting 'sped' for Marker (did you mean 'speed'?); it takes: speed, count,"},
    {"unknown object key", R"({"objects": [{"name": "A", "childs": []}]})",
     "/objects/0/childs: unknown key 'childs' in an object (did you mean 'children'?)"},
    {"missing name", R"({"objects": [{"position": [0, 0]}]})",
     "assets/scenes/Bad.json: /objects/0: missing \"name\""},
    {"bad pose", R"({"objects": [{"name": "A", "position": "here"}]})",
     "/objects/0/position: expected [x, y] or [x, y, z], got a string"},
    {"transform listed as a component",
     R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
     "/objects/0/components/0/type: the transform is not listed"},
    {"missing sprite file",
     R"({"objects": [{"name": "A", "components": [{"type": "Look", "sprite": "nope"}]}]})",
     "/objects/0/components/0/sprite: cannot load 'nope': assets/sprites/nope.svg: sprite file not found"},
    {"missing sprite in a list",
     R"({"objects": [{"name": "A", "components": [{"type": "Look", "frames": ["dot", "nah"]}]}]})",
     "/objects/0/components/0/frames/1: cannot load 'nah'"},
    {"unknown method",
     R"({"objects": [)" CONTROLLER
     R"(, {"name": "B", "components": [{"type": "Clicker", "onClick": [{"target": "Controller", "method": "okBtm"}]}]}]})",
     "/objects/1/components/0/onClick/0/method: "
     "'Controller' has no method 'okBtm' (did you mean 'okBtn'?); it offers: okBtn, selectItemAt(int)"},
    {"arg for a method without one",
     R"({"objects": [)" CONTROLLER
     R"(, {"name": "B", "components": [{"type": "Clicker", "onClick": {"target": "Controller", "method": "okBtn", "arg": 1}}]}]})",
     "/objects/1/components/0/onClick/arg: method 'okBtn' of 'Controller' takes no arg"},
    {"missing arg",
     R"({"objects": [)" CONTROLLER
     R"(, {"name": "B", "components": [{"type": "Clicker", "onClick": [{"target": "Controller", "method": "selectItemAt"}]}]}]})",
     "/objects/1/components/0/onClick/0: method 'selectItemAt' of 'Controller' needs an int \"arg\""},
    {"event on an object without methods",
     R"({"objects": [)" TRUCK
     R"(, {"name": "B", "components": [{"type": "Clicker", "onClick": [{"target": "Truck", "method": "go"}]}]}]})",
     "'Truck' has no method 'go'; it offers none"},
    {"unknown prefab", R"({"objects": [{"prefab": "Botle"}]})",
     "/objects/0/prefab: no prefab named 'Botle' (did you mean 'Bottle'?)"},
    {"override of a missing child",
     R"({"objects": [{"prefab": "Bottle", "set": {"Lid/Look": {"sprite": "dot"}}}]})",
     "/objects/0/set/Lid~1Look: prefab 'Bottle' has no object 'Lid'"},
    {"override of a missing component",
     R"({"objects": [{"prefab": "Bottle", "set": {"Cap/Marker": {"speed": 2}}}]})",
     "/objects/0/set/Cap~1Marker: 'Cap' in prefab 'Bottle' has no Marker"},
    {"unknown key in an override",
     R"({"objects": [{"prefab": "Bottle", "set": {"Cap/Look": {"sprit": "dot"}}}]})",
     "/objects/0/set/Cap~1Look/sprit: unknown setting 'sprit' for Look (did you mean 'sprite'?)"},
    {"'./' outside a prefab",
     R"({"objects": [{"name": "A", "components": [{"type": "Link", "target": "./B"}]}]})",
     "'./B': paths starting with './' work only inside a prefab file"},
    {"not a scene", "[1, 2]",
     "assets/scenes/Bad.json: /: expected a scene {\"objects\": [...]}, got an array"},
    {"no objects", R"({"object": []})", "/object: unknown key 'object' in a scene (did you mean 'objects'?)"},
    {"prefab placing itself", R"({"objects": [{"prefab": "Loop"}]})",
     "assets/prefabs/Loop.json: /children/0/prefab: prefab 'Loop' contains itself (Loop > Loop)",
     "prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})"},
    {"malformed prefab", R"({"objects": [{"prefab": "Broken"}]})",
     "assets/prefabs/Broken.json: line 1, column", "prefabs/Broken.json", R"({"name": )"},
    {"prefab reference that the scene cannot satisfy", R"({"objects": [{"name": "X"}, {"prefab": "Needy"}]})",
     "assets/prefabs/Needy.json: /components/0/target: no object named 'Controller' in the scene "
     "(prefab 'Needy' placed at assets/scenes/Bad.json: /objects/1)",
     "prefabs/Needy.json", R"({"name": "Needy", "components": [{"type": "Link", "target": "Controller"}]})"},
};

TEST_F(LoaderErrorsTest, EachProblemIsOneLineNamingFileAndPath) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.what);
        // The extra file has to be there before failure() loads the scene that places it. It stays
        // on disk for later rows, which does no harm as the rows with extra files use different
        // names.
        if (c.extraFile) write(c.extraFile, c.extraText);
        std::string errors = failure(c.scene);
        EXPECT_NE(errors.find(c.expected), std::string::npos) << "errors were:\n" << errors;
        // Empties the asset and loader caches, so that a row cannot pass or fail because of
        // something an earlier row loaded.
        forget();
    }
}

// The scene holds seven problems: three in the first object, three in the second and one in the
// third. They come from different stages, such as unknown types, wrong values and references, so a
// loader that stopped after the first bad stage would report fewer. Object A has faults of its own
// and can still be found by the reference in B.
TEST_F(LoaderErrorsTest, AllProblemsOfAFileAreReportedTogether) {
    std::string errors = failure(R"({"objects": [
        {"name": "A", "components": [{"type": "Nope"}, {"type": "Marker", "speed": true, "lable": "x"}]},
        {"name": "B", "position": [0], "components": [{"type": "Link", "target": "Missing", "look": "A"}]},
        {"prefab": "Bottle", "set": {"Look": {"sprite": "gone"}}}
    ]})");
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const char* expected[] = {
        "/objects/0/components/0/type: unknown component type 'Nope'",
        "/objects/0/components/1/speed: expected a number, got true",
        "/objects/0/components/1/lable: unknown setting 'lable' for Marker (did you mean 'label'?)",
        "/objects/1/position: expected [x, y] or [x, y, z], got an array",
        "/objects/1/components/0/target: no object named 'Missing'",
        "/objects/1/components/0/look: object 'A' has no Look",
        "/objects/2/set/Look/sprite: cannot load 'gone'",
    };
    // The count and the search below work together: seven lines, with seven different paths each
    // found, leave no room for an extra or repeated report.
    EXPECT_EQ(lines.size(), std::size(expected)) << errors;
    for (const char* e : expected) {
        bool found = false;
        // Order is left open. One line must both start with the scene's file name and contain the
        // fragment, so a path reported against another file does not count.
        for (auto& l : lines)
            found = found || (l.rfind("assets/scenes/Bad.json: /", 0) == 0 && l.find(e) != std::string::npos);
        EXPECT_TRUE(found) << "missing: " << e << "\nerrors were:\n" << errors;
    }
}

// The fault lies in the prefab's own file, so its three instances would give the same line three
// times. Problems are separated by line breaks with none at the end, so a text without a line
// break is exactly one problem.
TEST_F(LoaderErrorsTest, AProblemInAPrefabPlacedManyTimesIsReportedOnce) {
    write("prefabs/Odd.json", R"({"name": "Odd", "components": [{"type": "Marker", "sped": 1}]})");
    std::string errors = failure(
        R"({"objects": [{"prefab": "Odd"}, {"prefab": "Odd", "name": "Odd2"}, {"prefab": "Odd", "name": "Odd3"}]})");
    EXPECT_EQ(errors.find('\n'), std::string::npos) << errors;
    EXPECT_NE(errors.find("assets/prefabs/Odd.json: /components/0/sped: unknown setting 'sped'"),
              std::string::npos);
}

TEST_F(LoaderErrorsTest, MissingSceneOrPrefabFile) {
    std::string errors;
    EXPECT_FALSE(loadSceneFile("NoSuchScene", errors));
    EXPECT_EQ(errors, "assets/scenes/NoSuchScene.json: no such scene file");
    // Seen from the scenes folder this name leads to Bottle.json, which does exist, so the load
    // has to fail for a reason other than a missing file.
    EXPECT_FALSE(loadSceneFile("../prefabs/Bottle", errors));
    EXPECT_FALSE(loadPrefab("Nope", errors));
    // An exact comparison after earlier failures into the same string also requires that a call
    // replaces the old text instead of adding to it.
    EXPECT_EQ(errors, "assets/prefabs/Nope.json: no such prefab file");
}

TEST_F(LoaderErrorsTest, ChangedPrefabFileIsReadAgain) {
    write("scenes/S.json", R"({"objects": [{"prefab": "Bottle"}]})");
    std::string errors;
    // The first load has to succeed, or the failure below would say nothing about the file being
    // read again. forget() is not called between the two loads, so the loader itself must notice
    // the change.
    ASSERT_TRUE(loadSceneFile("S", errors)) << errors;
    write("prefabs/Bottle.json",
          R"({"name": "Bottle", "components": [{"type": "Look", "sprite": "changed", "x": 1}]})");
    EXPECT_FALSE(loadSceneFile("S", errors));
    EXPECT_NE(errors.find("cannot load 'changed'"), std::string::npos) << errors;
}

// Four scenes (Good, One, Two, Three) and four prefabs (Bottle, Odd, Button, Self) are on disk.
// One, Two, Odd and Self give one problem each. Odd is placed twice by Three and is also checked
// by itself, yet counts once, and Three adds no line of its own. Self fails even when checked
// alone, because a path starting with ./ can be answered only inside the prefab.
TEST_F(LoaderErrorsTest, CheckAllContentCollectsProblemsOfEveryFile) {
    write("scenes/Good.json", R"({"objects": [{"prefab": "Bottle"}]})");
    write("scenes/One.json", R"({"objects": [{"name": "A", "components": [{"type": "Lok"}]}]})");
    write("scenes/Two.json", R"({"objects": [)");
    write("scenes/Three.json", R"({"objects": [{"prefab": "Odd"}, {"prefab": "Odd", "name": "Again"}]})");
    write("prefabs/Odd.json", R"({"name": "Odd", "components": [{"type": "Marker", "sped": 1}]})");
    // Checked alone, a prefab's references to the scene around it are left to the scenes.
    write(
        "prefabs/Button.json",
        R"({"name": "Button", "components": [{"type": "Clicker", "onClick": [{"target": "Controller", "method": "okBtn"}]}]})");
    write("prefabs/Self.json",
          R"({"name": "Self", "components": [{"type": "Link", "target": "./Nothing"}]})");

    auto problems = checkAllContent();
    std::string all;
    // Each problem gets a line break here to match the printed form, which the comparison with the
    // captured output relies on.
    for (auto& p : problems) all += p + "\n";
    EXPECT_EQ(problems.size(), 4u) << all;
    for (const char* e :
         {"assets/scenes/One.json: /objects/0/components/0/type: unknown component type 'Lok'",
          "assets/scenes/Two.json: line 1, column 14: malformed JSON",
          "assets/prefabs/Odd.json: /components/0/sped: unknown setting 'sped' for Marker",
          "assets/prefabs/Self.json: /components/0/target: no object at './Nothing' (the prefab root "
          "has no child 'Nothing')"})
        EXPECT_NE(all.find(e), std::string::npos) << "missing: " << e << "\n" << all;

    ::testing::internal::CaptureStdout();
    int code = runContentCheck();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    // The whole output is compared, so the command must print the same problems in the same order
    // as checkAllContent returned them, followed by the summary line. Any problem makes the return
    // code 1.
    EXPECT_EQ(out, all + "content check: 4 scenes and 4 prefabs, 4 problems\n");
}

// Bad content of every shape must fail cleanly: no crash, no hang, no half-loaded scene.
class LoaderFuzzTest : public LoaderErrorsTest {
  protected:
    // Accepts either outcome, since a damaged scene may still be valid, for instance when a label
    // is replaced by another string. The two checks together demand exactly one of the two: no
    // scene without an error text fails the first, and a scene that comes with errors fails the
    // second.
    void loadQuietly(const std::string& text) {
        write("scenes/F.json", text);
        std::string errors;
        auto scene = loadSceneFile("F", errors);
        EXPECT_TRUE(scene || !errors.empty());
        EXPECT_TRUE(!scene || errors.empty());
    }
    // Besides returning the scene text this writes the Holder prefab that the text places, so a
    // test must call it before loading. The text uses poses, plain settings, assets, references,
    // overrides, nested prefabs and events, because the mutations can only damage what is present.
    // A feature added here is covered by the truncation and replacement tests without further
    // work.
    std::string goodScene() {
        write("prefabs/Holder.json",
              R"({"name": "Holder", "components": [{"type": "Link", "target": "./Cap", "look": "./Cap"}],
            "children": [{"prefab": "Bottle", "name": "Cap", "set": {"Look": {"frames": ["dot"]}}}]})");
        return R"({"comment": "c", "objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "A", "rotation": 5, "scale": [1, 2], "active": true, "components": [
                {"type": "Marker", "speed": 1, "count": 2, "flipY": false, "label": "l", "tags": ["t"], "offset": [1, 2],
                 "target": [1, 2, 3], "tint": "#FF0000", "path": [[0, 0], [1, 1]]},
                {"type": "Look", "sprite": "dot", "frames": ["dot"]},
                {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}],
             "children": [{"name": "B", "components": [{"type": "Link", "target": "A", "targets": ["A/B", "C"], "look": "A", "looks": ["A"]}]}]},
            {"prefab": "Holder", "name": "C", "set": {"Cap/Look": {"sprite": "dot"}, "Cap/GameObject": {"active": false}},
             "children": [{"name": "D"}]},
            {"name": "P", "components": [{"type": "Clicker", "onClick": [{"target": "P", "method": "okBtn"}, {"target": "P", "method": "selectItemAt", "arg": 1}]}]}
        ]})";
    }
};

// Guards the tests below: if the starting scene failed by itself, the damaged versions would fail
// for that reason and prove nothing.
TEST_F(LoaderFuzzTest, TheUnmutatedSceneLoads) {
    write("scenes/F.json", goodScene());
    std::string errors;
    EXPECT_TRUE(loadSceneFile("F", errors)) << errors;
}

TEST_F(LoaderFuzzTest, EveryTruncationFailsCleanly) {
    std::string text = goodScene();
    // Cuts the text after 0, 3, 6 and so on characters. The last character is the brace that
    // closes the root object, and the bound keeps at least that one off, so each piece is
    // incomplete JSON and the message can be demanded exactly. Writing n + 1 < size() instead of
    // subtracting from an unsigned size avoids wrapping round.
    for (std::size_t n = 0; n + 1 < text.size(); n += 3) {
        write("scenes/F.json", text.substr(0, n));
        std::string errors;
        EXPECT_FALSE(loadSceneFile("F", errors)) << n;
        EXPECT_NE(errors.find("malformed JSON"), std::string::npos) << n << ": " << errors;
    }
}

TEST_F(LoaderFuzzTest, EveryValueReplacedByEveryKindOfValue) {
    using nlohmann::json;
    json good = json::parse(goodScene());
    // Covers each kind of JSON value, plus ones that are right in kind but awkward: a negative
    // number, a fraction, 1e300 which a double holds and a float does not, a prefab-only path, a
    // path with an empty part, and an array longer than a Vec3.
    const json replacements[] = {nullptr,
                                 true,
                                 0,
                                 -7,
                                 2.5,
                                 1e300,
                                 "",
                                 "A",
                                 "./x",
                                 "a//b",
                                 json::array(),
                                 json::array({1, 2, 3, 4}),
                                 json::object(),
                                 json::parse(R"({"type": "Look"})")};
    std::vector<json::json_pointer> places;
    auto flat = good.flatten();  // leaves only; add the containers by walking up
    for (auto& [path, v] : flat.items()) {
        // Starts at a leaf and climbs to its parents, stopping before the root, whose pointer is
        // empty. The leaf /objects/0/position/2 gives itself, then /objects/0/position, /objects/0
        // and /objects. Leaves share parents, so a place already in the list is skipped.
        for (json::json_pointer p(path); !p.empty(); p = p.parent_pointer())
            if (std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    }
    for (auto& place : places)
        for (auto& r : replacements) {
            // Starts from a fresh copy, so just one place differs from the scene that loads and
            // the trace names the whole cause of a failure.
            json mutated = good;
            mutated[place] = r;
            SCOPED_TRACE(place.to_string() + " = " + r.dump());
            loadQuietly(mutated.dump());
        }
}

TEST_F(LoaderFuzzTest, HugeAndDeepContentIsRefused) {
    // Deep JSON that is not deep objects.
    loadQuietly(R"({"objects": [{"name": "A", "components": [{"type": "Marker", "tags": )" +
                std::string(100000, '[') + std::string(100000, ']') + "}]}]}");
    // Objects nested far deeper than any scene.
    std::string deep = R"({"name": "N"})";
    // Each turn wraps the text in one more parent, giving 301 objects inside each other. This has
    // to be stopped by a depth limit with its own message, before recursion can exhaust the stack.
    for (int i = 0; i < 300; ++i) deep = R"({"name": "N", "children": [)" + deep + "]}";
    std::string errors = failure(R"({"objects": [)" + deep + "]}");
    EXPECT_NE(errors.find("nested too deep"), std::string::npos) << errors.substr(0, 400);
    // A prefab of ten prefabs of ten prefabs ... would be billions of objects.
    for (int level = 0; level < 9; ++level) {
        // Turn 0 writes L1 with a single leaf, and each later turn writes a prefab with ten
        // instances of the one before. L1 has 2 objects, L2 has 1 + 10 * 2 = 21, L3 has 211, and
        // L9 would have 211,111,111. Nine small files are enough, so neither file size nor nesting
        // depth gives the danger away, and no prefab contains itself. Only a limit on the number
        // of objects can refuse it.
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"prefab": "L)" + std::to_string(level) +
                        R"(", "name": "c)" + std::to_string(i) + "\"}";
        // The ten children built in turn 0 name an L0 that does not exist, so that turn writes the
        // plain leaf in their place.
        write("prefabs/L" + std::to_string(level + 1) + ".json",
              R"({"name": "L", "children": [)" +
                  (level == 0 ? std::string(R"({"name": "leaf"})") : children) + "]}");
    }
    errors = failure(R"({"objects": [{"prefab": "L9"}]})");
    EXPECT_NE(errors.find("too many objects"), std::string::npos) << errors.substr(0, 400);
}

}  // namespace
}  // namespace pm::testing

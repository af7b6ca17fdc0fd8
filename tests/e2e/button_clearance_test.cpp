// No button covers what the child works with: at a station's start (its machines, its parts, its
// truck) and once its next button shows (where the station has left them), on every screen from 4:3
// to 21:9. The station is played to its end by its automated player, then laid out on each screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/screen_layout.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

// What must stay clear in a scene: the sprites under the object named `root` (wherever the station
// has moved it), or only under its direct children whose names start with `childPrefix` (the parts
// riding a belt, not the belt). A root that is gone (a part delivered into another) is skipped.
struct Clear {
    const char* root;
    const char* childPrefix = "";
};
struct Station {
    const char* scene;
    std::vector<Clear> clear;
    bool playedToItsEnd = true;  // the last station ends on its panel, which covers the shop on purpose
    friend void PrintTo(const Station& s, std::ostream* os) { *os << s.scene; }
};

const Station kStations[] = {
    {"2.WastePlasticCollectionScene",
     {{"Truck"},
      {"BottleWater"},
      {"BottleMilk"},
      {"BottleSoda"},
      {"BottleJuice"},
      {"BottleCrushed"},
      {"BottleShampoo"}}},
    {"3.PlasticMelthingScene",
     {{"MeltingMachine"},
      {"TemperatureMachine"},
      {"pipeWall (0)"},
      {"pipeWall (1)"},
      {"FinalMaterialCollectorTub"},
      {"ColorLiquidBottle"},
      {"PlasticContainer"}}},
    {"5.MoldFillingScene",
     {{"FillingMachine1"}, {"FillingMachine2"}, {"FillingMachine3"}, {"BeltLines", "Mould"}}},
    {"6.0.MouldCoolingScene", {{"CoolingMachine"}, {"Belt", "Mould"}}},
    {"6.1.MouldPouringOutScene", {{"PickingMachine"}, {"PickerHousing"}, {"Belt", "Mould"}}},
    {"7.FaceFittingScene",
     {{"FaceFittingFace"}, {"CuttingMachine"}, {"GlueMachine"}, {"Belt", "nose"}, {"Belt", "cheek"}}},
    {"8.ScrewFittingScene",
     {{"MainMachine"}, {"PickingMachine"}, {"Belt", "Left"}, {"Belt", "Lower"}, {"Belt", "Upper"}}},
    {"9.DollAssemblingScene", {{"Doll"}, {"PickingHand"}}},
    {"10.DollDressupScene", {{"Belt", "Doll"}, {"Rack"}}},
    {"11.PackingDollScene", {{"PackingMachine"}, {"Belt", "Doll"}, {"Belt", "DollBox"}}},
    {"12.LoadingDollToTruckScene", {{"Truck"}, {"BoxToPutIn"}, {"Belt", "PackedDoll"}}},
    {"13.DeliveryToShopScene", {{"LoadedTruck"}}, false},
};

GameObject* named(GameObject& o, const std::string& name) {
    if (o.name == name) return &o;
    for (const auto& child : o.children())
        if (GameObject* found = named(*child, name)) return found;
    return nullptr;
}

class ButtonClearance : public StationTest, public ::testing::WithParamInterface<Station> {
  protected:
    struct Thing {
        std::string path;
        Bounds box;
    };
    // Every shown sprite the station's child works with, in the world.
    std::vector<Thing> thingsToKeepClear() {
        std::vector<Thing> out;
        GameObject& top = engine().scenes.activeScene()->root();
        for (const Clear& c : GetParam().clear) {
            GameObject* root = named(top, c.root);
            if (!root) continue;
            std::vector<GameObject*> roots;
            if (*c.childPrefix == 0) {
                roots.push_back(root);
            } else {
                for (const auto& child : root->children())
                    if (child->name.rfind(c.childPrefix, 0) == 0) roots.push_back(child.get());
            }
            for (GameObject* r : roots) {
                if (!r->activeInHierarchy()) continue;
                for (SpriteRenderer* s : r->getComponentsInChildren<SpriteRenderer>())
                    if (s->enabled() && s->sprite && s->color.a > 0.05f)
                        out.push_back({pathOf(s->gameObject()), s->bounds()});
                for (SpriteMeshInstance* m : r->getComponentsInChildren<SpriteMeshInstance>())
                    if (m->enabled() && m->spriteMesh && m->color.a > 0.05f)
                        out.push_back({pathOf(m->gameObject()), m->bounds()});
            }
        }
        return out;
    }

    // The shown buttons on every screen, against every thing to keep clear.
    void expectClear(const char* when) {
        const std::vector<Thing> things = thingsToKeepClear();
        ASSERT_FALSE(things.empty()) << GetParam().scene << " " << when << ": nothing found to keep clear";
        Scene& scene = *engine().scenes.activeScene();
        for (const Aspect& a : kAspects) {
            const Vec2 screen = pictureOf(a);
            Screen::setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            for (const Placed& p : laidOut(scene, screen)) {
                if (!p.screenSpace || !p.object->getComponent<Button>() || !p.object->activeInHierarchy())
                    continue;
                for (const Thing& t : things)
                    EXPECT_FALSE(overlaps(p.screen, onScreen(t.box, screen)))
                        << GetParam().scene << " " << when << " at " << a.name << ": button "
                        << pathOf(*p.object) << " " << describe(p.screen) << " covers " << t.path << " "
                        << describe(onScreen(t.box, screen));
            }
        }
        Screen::setSize(1920, 1080);
    }
};

TEST_P(ButtonClearance, AtTheStartAndWhenTheNextButtonShows) {
    open(GetParam().scene);
    step(90);  // the station's opening moves
    expectClear("at the start");
    if (!GetParam().playedToItsEnd) return;
    ASSERT_TRUE(autoplayToNextButton(120)) << GetParam().scene << ": the automated player did not finish";
    expectClear("at its end");
}

INSTANTIATE_TEST_SUITE_P(Stations, ButtonClearance, ::testing::ValuesIn(kStations),
                         [](const ::testing::TestParamInfo<Station>& p) {
                             std::string n;
                             for (const char* c = p.param.scene; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                             return n;
                         });

}  // namespace
}  // namespace pm::testing

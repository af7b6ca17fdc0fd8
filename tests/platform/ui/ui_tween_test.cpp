// Fill and colour tweens on UI, through the tween library's value tweens.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/ui_test_support.h"
#include "platform/ui/ui_tweens.h"

namespace pm {
namespace {

class UiTweenTest : public testing::UiSceneTest {
  protected:
    UiTweenTest() {
        GameObject& bar = testing::addUi(addCanvas("Canvas").gameObject(), "Bar", {1000, 40});
        image = &bar.addComponent<Image>();
        label = &testing::addUi(bar, "Label", {400, 40}).addComponent<Text>();
    }
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(UiTweenTest, FillRunsWithTheEaseAndAnOvershootStaysWithinOne) {
    image->setFillAmount(0);
    tween::fill(*image, 1, 1).ease(Ease::Linear);
    frames(30);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    frames(40);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);

    // An ease that overshoots past the end would leave 0..1; the image keeps it inside.
    image->setFillAmount(0.2f);
    float highest = 0;
    tween::fill(*image, 1, 1).ease(Ease::OutBack);
    for (int i = 0; i < 70; ++i) {
        frames(1);
        highest = std::max(highest, image->fillAmount());
    }
    EXPECT_FLOAT_EQ(highest, 1);
}

TEST_F(UiTweenTest, ColourTweensFadeImagesAndLabels) {
    tween::color(*image, Color{1, 1, 1, 0}, 0.5f).ease(Ease::Linear);
    tween::color(*label, Color{1, 0, 0, 1}, 0.5f).ease(Ease::Linear);
    frames(15);
    EXPECT_NEAR(image->color.a, 0.5f, 0.04f);
    frames(20);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace pm

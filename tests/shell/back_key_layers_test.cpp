// The back key over panels that lie on one another: one press closes the top one only. The gate goes
// and what it stood in front of stays, as if its button had not been pressed; a question in the
// parents' corner goes and the corner stays for the grown-up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/progress.h"
#include "shell/shell_test_support.h"

namespace pm {
namespace {

class BackKeyLayersTest : public testing::ShellTest {
  protected:
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    bool gateOpen() { return ParentalGate::current() && ParentalGate::current()->isOpen(); }
    void pressBack() {
        backDown();
        step(3);
        backUp();
        step();
    }
    void openCorner() {
        tap("Canvas/ParentsButton");
        passGate();
    }
};

struct Layers;

struct BackKeyLayersTable : BackKeyLayersTest {
    static std::vector<Layers> layers();
};

struct Layers {
    const char* name;
    bool termsAccepted;
    std::function<void(BackKeyLayersTable&)> openBoth;  // the panel under, then the one on top
    std::function<bool(BackKeyLayersTable&)> topOpen;
    const char* under;
    bool secondPressClosesUnder;  // the exit dialog is not a panel the back key closes
};

std::vector<Layers> BackKeyLayersTable::layers() {
    return {
        {"the gate over the privacy terms", false,
         [](BackKeyLayersTable& t) {
             t.tap("Canvas/PrivacyCard/ReadButton");
             t.tap("Canvas/PrivacyTerms/AcceptButton");
         },
         [](BackKeyLayersTable& t) { return t.gateOpen(); }, "Canvas/PrivacyTerms", true},
        {"the gate over the exit dialog", true,
         [](BackKeyLayersTable& t) {
             t.pressBack();
             t.tap("Canvas/ExitPanel/Yes");
         },
         [](BackKeyLayersTable& t) { return t.gateOpen(); }, "Canvas/ExitPanel", false},
        {"the reset question in the corner", true,
         [](BackKeyLayersTable& t) {
             t.openCorner();
             t.tap("Canvas/ParentsPanel/ResetButton");
         },
         [](BackKeyLayersTable& t) { return t.active("Canvas/ParentsPanel/ResetConfirm"); },
         "Canvas/ParentsPanel", true},
        {"the privacy text in the corner", true,
         [](BackKeyLayersTable& t) {
             t.openCorner();
             t.tap("Canvas/ParentsPanel/PrivacyButton");
         },
         [](BackKeyLayersTable& t) { return t.active("Canvas/ParentsPanel/PrivacyText"); },
         "Canvas/ParentsPanel", true},
    };
}

TEST_F(BackKeyLayersTable, OnePressClosesTheTopPanelAndLeavesTheOneUnderIt) {
    for (const Layers& c : layers()) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.termsAccepted) prefs().setInt("Privacy", 1);
        for (const std::string& key : progress::keys()) prefs().setInt(key, 3);
        open("1.MainScene");
        c.openBoth(*this);
        ASSERT_TRUE(c.topOpen(*this));
        ASSERT_TRUE(active(c.under));
        const std::size_t writesBefore = traced("pref").size();

        pressBack();
        EXPECT_FALSE(c.topOpen(*this)) << "the top panel stayed";
        EXPECT_TRUE(active(c.under)) << "the back key closed " << c.under << " too";
        EXPECT_EQ(traced("pref").size(), writesBefore) << "closing by the back key wrote something";
        EXPECT_EQ(prefs().getInt("Privacy"), c.termsAccepted ? 1 : 0);
        EXPECT_TRUE(traced("quit").empty());
        EXPECT_TRUE(traced("url").empty());

        if (!c.secondPressClosesUnder) continue;
        pressBack();
        EXPECT_FALSE(active(c.under)) << "the next press closes the panel under it";
    }
}

}  // namespace
}  // namespace pm

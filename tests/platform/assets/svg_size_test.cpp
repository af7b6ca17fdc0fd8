// The size a sprite's SVG declares, read by a scanner that no value can make recurse or stall.
#include "platform/assets/svg_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pm {
namespace {

// The namespace attribute contains quotes and slashes of its own, so the cases using it also check
// that the scanner steps over an unrelated attribute first.
const std::string kNs = R"(xmlns="http://www.w3.org/2000/svg")";

TEST(SvgSize, ReadsWidthAndHeightOrTheViewBox) {
    struct Case {
        std::string text;
        float width, height;
    };
    const std::vector<Case> cases = {
        {"<svg " + kNs + R"( width="120" height="80" viewBox="0 0 1 1"></svg>)", 120, 80},
        {"<svg " + kNs + R"( width='120px' height='80px'/>)", 120, 80},
        {"<?xml version=\"1.0\"?>\n<svg\n\twidth = \"1.5e2\"\nheight=\"+40\">", 150, 40},
        {"<svg " + kNs + R"( viewBox="0 0 300 200">)", 300, 200},
        {R"(<svg viewBox="-10,-10, 64,32">)", 64, 32},
        {R"(<svg width="8192" height="8192">)", 8192, 8192},  // the largest side allowed
        {R"(<svg viewBox="0 0 64 32" width="10">)", 64, 32},  // one of the pair alone does not count
        // Other attributes ending in "width", and a '>' inside a quoted value, are not the size.
        {R"(<svg stroke-width="9" data-x="a>b" width="20" height="30">)", 20, 30},
        {R"(<svg style=" width='5' height='5'" width="20" height="30">)", 20, 30},
        // "<svgfoo" is not the root element.
        {R"(<svgfoo width="1" height="1"/><svg width="7" height="8">)", 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SvgSize size;
        EXPECT_EQ(readSvgSize(c.text, size), "");
        EXPECT_FLOAT_EQ(size.width, c.width);
        EXPECT_FLOAT_EQ(size.height, c.height);
    }
}

TEST(SvgSize, RefusesBadSizesWithTheReason) {
    const std::string huge(50 * 1024, '9');  // a recursive regular expression overflowed the stack here
    struct Case {
        std::string text, problem;
    };
    const std::vector<Case> cases = {
        {"", "no <svg> element"},
        {"<html><body/></html>", "no <svg> element"},
        {R"(<svg width="10" height="10")", "does not end"},
        {R"(<svg width="10" height="10>)", "does not end"},
        {"<svg width=\"" + huge + "\" height=\"1\">", "svg width: longer than 256 characters"},
        {"<svg height=\"" + huge + "\">", "svg height: longer than 256 characters"},
        {"<svg viewBox=\"0 0 " + huge + " 1\">", "svg viewBox: longer than 256 characters"},
        {"<svg data=\"" + huge + "\" width=\"1\" height=\"1\"", "does not end"},
        {"<svg" + std::string(kMaxSvgTagBytes, ' ') + "width=\"1\" height=\"1\">", "longer than 64 KB"},
        {R"(<svg width="0" height="10">)", "missing or not positive"},
        {R"(<svg width="-3" height="10">)", "missing or not positive"},
        {R"(<svg width="wide" height="10">)", "missing or not positive"},
        {R"(<svg width="1e39" height="10">)", "missing or not positive"},
        {R"(<svg width="inf" height="10">)", "missing or not positive"},
        {R"(<svg width="nan" height="10">)", "missing or not positive"},
        {R"(<svg viewBox="0 0 10">)", "svg viewBox: expected four numbers"},
        {R"(<svg viewBox="0 0 0 10">)", "missing or not positive"},
        {R"(<svg>)", "missing or not positive"},
        // Declared sizes that would ask the rasteriser for gigabytes, by attribute or by viewBox.
        {R"(<svg width="100000" height="100000">)", "svg size 100000 x 100000 px: larger than 8192"},
        {R"(<svg width="10" height="1e9">)", "larger than 8192 px a side"},
        {R"(<svg viewBox="0 0 8193 10">)", "larger than 8192 px a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        SvgSize size{1, 1};
        const std::string problem = readSvgSize(c.text, size);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(size.width, 0);
    }
}

}  // namespace
}  // namespace pm

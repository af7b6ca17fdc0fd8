/*
 * Runs the whole text through expat once, noting the name of the first element, and reports the
 * outcome as an SvgDamage. The root's name is judged only if the parse succeeded, so Malformed
 * takes precedence over NotSvg.
 */
#include "platform/assets/svg_check.h"

#include <expat.h>

#include <climits>

namespace pm {

namespace {

struct Root {
    std::string name;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char**) {
    auto* root = static_cast<Root*>(data);
    // Start tags arrive in document order, so the first is the root; later ones find the name set.
    if (root->name.empty()) root->name = name;
}

// "svg", or "svg" in a namespace: expat reports "URI name" with namespace processing off as "svg".
bool isSvg(const std::string& name) {
    const auto colon = name.rfind(':');
    return (colon == std::string::npos ? name : name.substr(colon + 1)) == "svg";
}

}  // namespace

SvgDamage svgDamage(std::string_view text) {
    using Kind = SvgDamage::Kind;
    // XML_Parse takes its length as an int.
    if (text.size() > INT_MAX) return {Kind::Malformed, "too large to read"};
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) return {Kind::Malformed, "cannot start the XML reader"};
    Root root;
    XML_SetUserData(parser, &root);
    XML_SetElementHandler(parser, onStart, nullptr);
    SvgDamage damage;
    // XML_TRUE marks this as the last piece, so an element still open at the end is an error.
    if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR) {
        damage.kind = Kind::Malformed;
        // Expat counts columns from 0 and lines from 1, hence the one added. These calls need the
        // parser, so it is freed afterwards.
        damage.text = "not well-formed XML (line " + std::to_string(XML_GetCurrentLineNumber(parser)) +
                      ", column " + std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ": " +
                      XML_ErrorString(XML_GetErrorCode(parser)) + ")";
    } else if (!isSvg(root.name)) {
        damage.kind = Kind::NotSvg;
        damage.text = "the root element is <" + root.name.substr(0, 40) + ">, not <svg>";
    }
    XML_ParserFree(parser);
    return damage;
}

}  // namespace pm

/*
 * Searches an SVG's source text with patterns, without parsing it as XML, and collects a message
 * for each problem. A text without a root tag is returned at once, since the size checks read that
 * tag; otherwise the gradient and feature checks run over the whole text, and one sprite can
 * gather several messages.
 */
#include "tools/artcheck/SvgLint.h"

#include <regex>

namespace artcheck {
namespace {

const char* const FORBIDDEN[] = {"<filter", "<mask", "<clipPath", "<text", "<style", "<image", "<use", "<pattern",
                                 "<foreignObject", "href=\"http", "url(http", "@import"};

} // namespace

std::vector<std::string> LintSvg(const std::string& text) {
    std::vector<std::string> problems;
    std::smatch root;
    if (!std::regex_search(text, root, std::regex("<svg\\b[^>]*>"))) {
        problems.emplace_back("no <svg> root element");
        return problems;
    }
    const std::string tag = root.str();
    for (const char* attribute : {"viewBox", "width", "height"}) {
        // The leading whitespace keeps stroke-width from passing as width.
        if (!std::regex_search(tag, std::regex(std::string("\\s") + attribute + "=\"[0-9]"))) {
            problems.push_back(std::string("root has no numeric ") + attribute);
        }
    }
    // nanosvg reads a plain number in a bounding-box gradient as user units, not as a fraction.
    const std::regex gradient("<(linear|radial)Gradient\\b[^>]*>");
    const std::regex plainCoordinate("\\s(x1|y1|x2|y2|cx|cy|r|fx|fy)=\"[-0-9.]+\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gradient); it != std::sregex_iterator(); ++it) {
        const std::string element = it->str();
        // A value such as 0.5 matches, while 50% does not, because the closing quote must follow
        // the digits directly.
        if (element.find("userSpaceOnUse") == std::string::npos && std::regex_search(element, plainCoordinate)) {
            problems.push_back("gradient with unitless bounding-box coordinates (use %): " + element);
        }
    }
    // A feature is reported once, however often it occurs.
    for (const char* feature : FORBIDDEN) {
        if (text.find(feature) != std::string::npos) problems.push_back(std::string("uses unsupported ") + feature);
    }
    return problems;
}

} // namespace artcheck

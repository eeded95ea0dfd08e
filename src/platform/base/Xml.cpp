/*
 * Parses a document with pugixml and copies the result into a tree of XmlElement values that own
 * their strings, so nothing points into the pugixml tree afterwards. Parse refuses bad input, then
 * Convert descends from the root and asks ResolveNamespace about each element. The Find methods
 * search only that finished copy.
 */
#include "platform/base/Xml.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

namespace platform {
namespace {

// The root has depth 0, so 257 nested levels pass and the next one throws. This bounds the
// recursion in Convert.
constexpr int MAX_DEPTH = 256;

// The nearest declaration wins, searching from the element itself outwards. An undeclared prefix
// gives an empty namespace rather than an error.
std::string ResolveNamespace(pugi::xml_node node, const std::string& prefix) {
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (; node; node = node.parent()) {
        if (const pugi::xml_attribute attribute = node.attribute(declaration.c_str())) {
            return attribute.value();
        }
    }
    return {};
}

XmlElement Convert(pugi::xml_node node, int depth) {
    if (depth > MAX_DEPTH) {
        throw std::invalid_argument("The XML is nested too deeply");
    }
    const std::string name = node.name();
    const size_t colon = name.find(':');
    // Without a colon, npos + 1 wraps to 0 and the whole name is kept; "a:b" gives "b" with the
    // prefix "a".
    XmlElement element{.localName = name.substr(colon + 1),
                       .namespaceUri = ResolveNamespace(node, colon == std::string::npos ? "" : name.substr(0, colon))};
    for (const pugi::xml_attribute attribute : node.attributes()) {
        element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            element.children.push_back(Convert(child, depth + 1));
        } else {
            // Text on both sides of a child element is joined: "x<b/>y" gives "xy".
            element.text += child.value();
        }
    }
    return element;
}

}  // namespace

XmlElement XmlElement::Parse(std::string_view document) {
    pugi::xml_document tree;
    const pugi::xml_parse_result result =
        tree.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        throw std::invalid_argument(std::string(result.description()) + " at offset " + std::to_string(result.offset));
    }
    // pugixml itself accepts several top-level elements, so a second root has to be refused here.
    if (tree.document_element().next_sibling()) {
        throw std::invalid_argument("The XML has more than one root element");
    }
    return Convert(tree.document_element(), 0);
}

// The pointer leads into `children` and is valid only while that vector is left unchanged.
const XmlElement* XmlElement::FindChild(std::string_view uri, std::string_view name) const {
    const auto found = std::ranges::find_if(children, [&](const XmlElement& child) { return child.Is(uri, name); });
    return found == children.end() ? nullptr : &*found;
}

std::optional<std::string> XmlElement::FindAttribute(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &std::pair<std::string, std::string>::first);
    return found == attributes.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace platform

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// An element of a parsed XML document, with its namespace resolved.
struct XmlElement {
    std::string localName;
    std::string namespaceUri;
    /// Names as written, prefix included.
    std::vector<std::pair<std::string, std::string>> attributes;
    /// The text directly inside the element.
    std::string text;
    std::vector<XmlElement> children;

    /// The root element. Nothing external is ever fetched. Throws std::invalid_argument unless well-formed.
    static XmlElement Parse(std::string_view document);

    bool Is(std::string_view uri, std::string_view name) const { return namespaceUri == uri && localName == name; }
    /// The first direct child of that name, if any.
    const XmlElement* FindChild(std::string_view uri, std::string_view name) const;
    std::optional<std::string> FindAttribute(std::string_view name) const;
};

}  // namespace platform

#pragma once

#include <string>
#include <vector>

#include "platform/scene/DataNode.h"

namespace platform {

/// One object of a template with `use`, `with` and `override` worked out.
struct TemplateSource {
    static TemplateSource Read(const std::string& templateName);

    std::string name;
    /// The plain keys: active, layer, position, scale, rotation and rect.
    DataNode properties{.kind = DataNode::Kind::Map};
    /// Each is a map of fields whose key is the class's name.
    std::vector<DataNode> components;
    std::vector<TemplateSource> children;
};

}  // namespace platform

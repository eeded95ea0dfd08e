/*
 * Flattens a template file, with the templates it uses, into one tree of sources. ReadFile fills
 * in the params and hands the root node to Apply, which lays a node over an object: first the used
 * template as a base, then properties, name, components, children and overrides. Apply and
 * ReadFile call each other through ApplyUse, and `depth` counts the files entered that way. Later
 * layers win over earlier ones.
 */
#include "platform/scene/TemplateSource.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/base/Math.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

// Stops a template that uses itself, directly or through others. Depth rises by one per used file
// and stays the same for children, so wide or deeply nested trees do not count towards it.
constexpr int MAX_USE_DEPTH = 32;
constexpr std::array PROPERTY_KEYS{"active", "layer", "position", "scale", "rotation", "rect"};
constexpr std::array STRUCTURE_KEYS{"name",     "use",      "with",   "params", "components",
                                    "children", "override", "remove", "index"};

void Apply(TemplateSource& object, const DataNode& node, int depth);

// Replaces a node whose whole text is "$" and a param's name by that param's value, which may be a
// list or map. Other text stays as it is, including a "$" name that is not a param. An inserted
// value is not searched again.
void SubstituteParams(DataNode& node, const DataNode& params) {
    if (const DataNode* value = node.text.starts_with('$') ? params.Find(node.text.substr(1)) : nullptr) {
        // The assignment overwrites the key too, so the node's own is saved and put back.
        std::string key = std::move(node.key);
        node = *value;
        node.key = std::move(key);
        return;
    }
    for (DataNode& item : node.items) {
        SubstituteParams(item, params);
    }
}

TemplateSource ReadFile(const std::string& name, const DataNode* arguments, int depth) {
    DataNode file = DataNode::Load("templates/" + name);
    // A copy, so that arguments can replace the defaults and the values stay intact while the
    // file's nodes are overwritten.
    DataNode params = file.Find("params") ? file.At("params") : DataNode();
    if (arguments) {
        for (const DataNode& argument : arguments->AsMap()) {
            DataNode* param = params.Find(argument.key);
            if (!param) {
                argument.Fail("'" + name + "' has no such param");
            }
            *param = argument;
        }
    }
    SubstituteParams(file, params);

    TemplateSource root;
    Apply(root, file, depth);
    // Without a name of its own, a file's root is called after the last part of the template name,
    // "ui/Button" giving "Button", even if a used template brought another name along.
    if (root.name.empty() || !file.Find("name")) {
        root.name = name.substr(name.rfind('/') + 1);
    }
    return root;
}

void ApplyComponent(std::vector<DataNode>& components, DataNode entry) {
    const DataNode* extends = entry.Find("extends");
    // Keys are compared whole, any '#' part included. The search has to come before `extends` is
    // erased from the entry, as the pointer leads into it.
    const auto existing = std::ranges::find(components, extends ? extends->text : entry.key, &DataNode::key);
    if (extends && existing == components.end()) {
        extends->Fail("the object has no " + extends->text);
    }
    std::erase_if(entry.items, [](const DataNode& field) { return field.key == "extends"; });

    // An empty entry thus has two meanings: it removes a component that is there, and adds one
    // without fields if it is not.
    if (existing == components.end()) {
        components.push_back(std::move(entry));
    } else if (entry.isNull()) {
        components.erase(existing);
    } else {
        existing->Merge(entry);
        // With `extends` the key may differ, so the component changes class but keeps its merged
        // fields. File and line now point at the newer entry.
        existing->key = entry.key;
        existing->file = entry.file;
        existing->line = entry.line;
    }
}

void ApplyToChild(std::vector<TemplateSource>& siblings, size_t index, const DataNode& node, int depth) {
    if (const DataNode* remove = node.Find("remove"); remove && remove->AsBool()) {
        siblings.erase(siblings.begin() + index);
        return;
    }
    Apply(siblings[index], node, depth);
    if (const DataNode* newIndex = node.Find("index")) {
        TemplateSource moved = std::move(siblings[index]);
        siblings.erase(siblings.begin() + index);
        // The index counts places after the object was taken out. From A, B, C, moving A to 1
        // gives B, A, C; moving it to 99 is clamped to 2 and gives B, C, A.
        siblings.insert(siblings.begin() + Clamp(newIndex->AsInteger(), 0, siblings.size()), std::move(moved));
    }
}

bool ApplyOverride(TemplateSource& scope, std::string_view path, const DataNode& node, int depth) {
    const size_t slash = path.find('/');
    // Goes breadth first, so a plain name finds its shallowest bearer below `scope`. For "A/B", an
    // A without a B anywhere below it is passed over and the search goes on.
    for (std::deque<TemplateSource*> open{&scope}; !open.empty(); open.pop_front()) {
        std::vector<TemplateSource>& children = open.front()->children;
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i].name == path) {
                ApplyToChild(children, i, node, depth);
                // Has to stop here: the change may have erased or moved siblings that `open`
                // points to.
                return true;
            }
            if (children[i].name == path.substr(0, slash) &&
                ApplyOverride(children[i], path.substr(slash + 1), node, depth)) {
                return true;
            }
            open.push_back(&children[i]);
        }
    }
    return false;
}

void ApplyChildren(TemplateSource& object, const DataNode& children, int depth) {
    // Only what was there before can be merged into; two new children may share a name.
    std::vector<std::string> inherited;
    for (const TemplateSource& child : object.children) {
        inherited.push_back(child.name);
    }
    for (const DataNode& child : children.AsList()) {
        const std::string& name = child.At("name").AsString();
        // Looked up afresh for each entry, since earlier ones may have removed or moved siblings.
        size_t index = std::ranges::find(object.children, name, &TemplateSource::name) - object.children.begin();
        // Erasing uses the name up. If the object already had one "Icon" and two are listed, the
        // first merges into it and the second is appended.
        if (std::erase(inherited, name) == 0) {
            index = object.children.size();
            object.children.emplace_back();
        }
        ApplyToChild(object.children, index, child, depth);
    }
}

void ApplyUse(TemplateSource& object, const DataNode& node, int depth) {
    const DataNode* use = node.Find("use");
    if (!use || use->isNull()) {
        if (const DataNode* with = node.Find("with"); with && !use) {
            with->Fail("needs `use` beside it");
        }
        return;
    }
    if (!TemplateExists(use->AsString())) {
        use->Fail("no template '" + use->text + "'");
    }
    if (depth > MAX_USE_DEPTH) {
        use->Fail("the template uses itself");
    }
    TemplateSource used = ReadFile(use->text, node.Find("with"), depth + 1);
    // An object that is given another template keeps its name and its place.
    if (!object.name.empty()) {
        used.name = object.name;
        used.properties.Merge(object.properties);
    }
    // Components and children the object had so far are dropped here; its name and properties
    // survive if it was named.
    object = std::move(used);
}

void Apply(TemplateSource& object, const DataNode& node, int depth) {
    // Comes first because it replaces the whole object, which would wipe out anything applied
    // earlier.
    ApplyUse(object, node, depth);
    for (const DataNode& entry : node.AsMap()) {
        if (std::ranges::count(PROPERTY_KEYS, entry.key)) {
            object.properties.Merge({.kind = DataNode::Kind::Map, .items = {entry}});
        } else if (!std::ranges::count(STRUCTURE_KEYS, entry.key)) {
            entry.Fail("an object has no such key");
        }
    }
    if (const DataNode* name = node.Find("name")) {
        object.name = name->AsString();
    }
    if (const DataNode* components = node.Find("components")) {
        for (const DataNode& entry : components->AsMap()) {
            ApplyComponent(object.components, entry);
        }
    }
    if (const DataNode* children = node.Find("children")) {
        ApplyChildren(object, *children, depth);
    }
    // Follows the children, so an override can also reach objects that this same node has just
    // added.
    if (const DataNode* overrides = node.Find("override")) {
        for (const DataNode& entry : overrides->AsMap()) {
            if (!ApplyOverride(object, entry.key, entry, depth)) {
                entry.Fail("no such object to override");
            }
        }
    }
}

}  // namespace

TemplateSource TemplateSource::Read(const std::string& templateName) {
    // The outermost file gets no arguments, so its params keep their defaults.
    return ReadFile(templateName, nullptr, 0);
}

}  // namespace platform

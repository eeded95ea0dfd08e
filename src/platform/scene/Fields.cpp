/*
 * Turns authored YAML values into C++ members and resolves the names by which they refer to
 * objects. A FieldVisitor's list drives loading, copying and remapping through the operations
 * stored with each field. References go through FindAuthoredReference, which climbs from the
 * context's object and searches the tree below each step. A value that does not fit ends in
 * DataNode::Fail, which does not return.
 */
#include "platform/scene/Fields.h"

#include <cxxabi.h>
#include <fmt/ranges.h>

#include <deque>
#include <ranges>

#include "platform/scene/Component.h"

namespace platform {
namespace {

using Fits = bool (*)(Object&);

// The object itself is tried before its components, so a reference to a SceneObject gives the
// object, and one to a component type the first that fits.
Object* FittingPart(SceneObject& object, Fits fits) {
    if (fits(object)) {
        return &object;
    }
    const auto found = std::ranges::find_if(object.components(), [fits](const auto& part) { return fits(*part); });
    return found == object.components().end() ? nullptr : found->get();
}

Object* FindBelow(SceneObject& scope, std::string_view path, Fits fits);

/// Follows a path whose first name is this object's.
Object* FindAt(SceneObject& object, std::string_view path, Fits fits) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first != object.name() && first != ".") {
        return nullptr;
    }
    // An object can have the right name and still not fit; the null then lets FindBelow go on to
    // the next of that name.
    return slash == path.npos ? FittingPart(object, fits) : FindBelow(object, path.substr(slash + 1), fits);
}

// Breadth first, so a shallower match wins over a deeper one. The scope itself is not tested.
Object* FindBelow(SceneObject& scope, std::string_view path, Fits fits) {
    for (std::deque<SceneObject*> open{&scope}; !open.empty(); open.pop_front()) {
        for (const auto& child : open.front()->childObjects()) {
            if (Object* found = FindAt(*child, path, fits)) {
                return found;
            }
            open.push_back(child.get());
        }
    }
    return nullptr;
}

Object* FindNearest(SceneObject* origin, std::string_view path, Fits fits) {
    if (!origin) {
        return nullptr;
    }
    if (path.starts_with("..")) {
        // Each step up strips one level: "../../Title" becomes "../Title" for the parent and
        // "./Title" for the grandparent, which is then searched below.
        return FindNearest(origin->parentObject(), path.starts_with("../..") ? path.substr(3) : path.substr(1), fits);
    }
    if (path.starts_with('.')) {
        return FindAt(*origin, path, fits);
    }
    // The object itself comes after what lies below it and before its parent, whose search covers
    // this subtree once more.
    Object* found = FindBelow(*origin, path, fits);
    found = found ? found : FindAt(*origin, path, fits);
    return found ? found : FindNearest(origin->parentObject(), path, fits);
}

}  // namespace

void FieldVisitor::Load(const DataNode& node, const LoadContext& context) const {
    for (const DataNode& entry : node.AsMap()) {
        const auto field = std::ranges::find(fields_, entry.key, &Field::name);
        if (field == fields_.end()) {
            entry.Fail(fmt::format("unknown field; there are: {}",
                                   fmt::join(fields_ | std::views::transform(&Field::name), ", ")));
        }
        // An empty entry is skipped here, but for a required field it counts as missing below.
        if (!entry.isNull()) {
            field->operations->load(entry, field->value, context);
        }
    }
    for (const Field& field : fields_) {
        if (const DataNode* entry = node.Find(field.name); field.required && (!entry || entry->isNull())) {
            node.Fail(fmt::format("the field '{}' is missing", field.name));
        }
    }
}

void FieldVisitor::CopyFrom(const FieldVisitor& source) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Fields are paired by position, not by name, so both visitors must come from the same
        // type; `at` throws if the source lists fewer.
        fields_[i].operations->copy(source.fields_.at(i).value, fields_[i].value);
    }
}

void FieldVisitor::Remap(const CloneMap& clones) const {
    for (const Field& field : fields_) {
        field.operations->remap(field.value, clones);
    }
}

// Without an object in the context the search finds nothing, so the reference fails.
Object& FindAuthoredReference(const DataNode& node, const LoadContext& context, Fits fits, const std::type_info& type) {
    Object* found = FindNearest(context.object, node.AsString(), fits);
    if (!found) {
        node.Fail(fmt::format("no object '{}' with a {}", node.text, TypeName(type)));
    }
    return *found;
}

std::string TypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence `free`. It gives null on failure, and the raw
    // name serves instead.
    const std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      free);
    const std::string name = full ? full.get() : type.name();
    // The search for the last colon starts at the first '<', so namespaces in template arguments
    // do not count: "platform::Ref<game::Item>" gives "Ref<game::Item>". Without a colon, npos + 1
    // wraps to 0 and the whole name stays.
    return name.substr(name.rfind(':', name.find('<')) + 1);
}

long long LoadEnum(const DataNode& node, std::span<const EnumEntry> entries) {
    if (node.isList()) {
        // Names worth 1 and 4 give 5; an empty list gives 0.
        long long flags = 0;
        for (const DataNode& item : node.items) {
            flags |= LoadEnum(item, entries);
        }
        return flags;
    }
    if (const auto entry = std::ranges::find(entries, node.AsString(), &EnumEntry::name); entry != entries.end()) {
        return entry->value;
    }
    if (node.text.find_first_not_of("-0123456789") != std::string::npos) {
        node.Fail(fmt::format("'{}' is none of: {}", node.text,
                              fmt::join(entries | std::views::transform(&EnumEntry::name), ", ")));
    }
    return node.AsInteger();
}

void LoadNumbers(const DataNode& node, std::span<float> values, size_t least) {
    if (node.isScalar()) {
        std::ranges::fill(values, static_cast<float>(node.AsNumber()));
        return;
    }
    if (node.AsList().size() < least || node.items.size() > values.size()) {
        node.Fail(fmt::format("expected a list of {} numbers", values.size()));
    }
    // Values past the end of a shorter list keep what the caller put there.
    std::ranges::transform(node.items, values.begin(), &DataNode::AsNumber);
}

void FieldTraits<Color>::Load(const DataNode& node, Color& value, const LoadContext&) {
    if (node.isList()) {
        // Alpha stays 1 for a list of three: [1, 0.5, 0] gives (1, 0.5, 0, 1).
        Vector4 channels(1);
        LoadNumbers(node, {&channels.x, 4}, 3);
        value = Color(channels);
    } else if (const std::optional<Color> color = Color::Parse(node.AsString())) {
        value = *color;
    } else {
        node.Fail("expected a colour such as \"#FFD36B\"");
    }
}

void FieldTraits<Rect>::Load(const DataNode& node, Rect& value, const LoadContext&) {
    // Goes through std::array, which demands exactly four numbers, where LoadNumbers would also
    // take a single one.
    const auto [x, y, width, height] = LoadValue<std::array<float, 4>>(node);
    value = {x, y, width, height};
}

}  // namespace platform

/*
 * Turns template sources into object trees outside the scene and keeps one finished tree per name.
 * LoadPrototype looks a name up and, on a miss, has TemplateBuilder make it: MakeTree creates
 * objects, poses and components from the source, then Load fills in the components' fields. Poses
 * go through ApplyPose, which reads the `rect`, `position`, `scale` and `rotation` keys.
 */
#include "platform/scene/Template.h"

#include <map>

#include "platform/base/Statics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/TemplateSource.h"

namespace platform {
namespace {

// Owns the prototypes. LoadPrototype hands out plain references into these trees, which stay good
// as long as the entry does.
Static<std::map<std::string, std::shared_ptr<SceneObject>>> prototypes;

struct Anchors {
    Vector2 min{0.5f};
    Vector2 max{0.5f};
};

// Accepts a name, a list such as [0, 1] for a single point used as both corners, or nothing, which
// means the centre. The lookup below counts on Fail not returning, as `found` is read right after
// it.
Anchors ReadAnchors(const DataNode& node) {
    static const std::map<std::string, Anchors> NAMED{
        {"center", {{.5f, .5f}, {.5f, .5f}}}, {"top", {{.5f, 1}, {.5f, 1}}},     {"bottom", {{.5f, 0}, {.5f, 0}}},
        {"left", {{0, .5f}, {0, .5f}}},       {"right", {{1, .5f}, {1, .5f}}},   {"top-left", {{0, 1}, {0, 1}}},
        {"top-right", {{1, 1}, {1, 1}}},      {"bottom-left", {{0, 0}, {0, 0}}}, {"bottom-right", {{1, 0}, {1, 0}}},
        {"fill", {{0, 0}, {1, 1}}},           {"fill-x", {{0, .5f}, {1, .5f}}},  {"fill-y", {{.5f, 0}, {.5f, 1}}},
        {"fill-top", {{0, 1}, {1, 1}}},       {"fill-bottom", {{0, 0}, {1, 0}}}, {"fill-left", {{0, 0}, {0, 1}}},
        {"fill-right", {{1, 0}, {1, 1}}}};
    if (node.isNull()) {
        return {};
    }
    if (node.isList()) {
        return {LoadValue<Vector2>(node), LoadValue<Vector2>(node)};
    }
    const auto found = NAMED.find(node.AsString());
    if (found == NAMED.end()) {
        node.Fail("no place called '" + node.text + "'");
    }
    return found->second;
}

/// The `rect` key of an object.
struct AuthoredRect {
    void Fields(FieldVisitor& field) {
        field("anchor", anchor);
        field("anchorMin", anchorMin);
        field("anchorMax", anchorMax);
        field("pivot", pivot);
        field("x", position.x);
        field("y", position.y);
        field("size", size);
        field("w", sides[0]);
        field("h", sides[1]);
        field("margin", margin);
        field("left", lowMargins[0]);
        field("bottom", lowMargins[1]);
        field("right", highMargins[0]);
        field("top", highMargins[1]);
    }

    void ApplyTo(RectTransform& rect) const {
        const Anchors anchors = ReadAnchors(anchor);
        // Both anchors and the pivot are set before the loop, which reads them back from the
        // rectangle. An authored `anchorMin` or `anchorMax` replaces just its own corner of the
        // named place.
        rect.setAnchorMin(anchorMin.value_or(anchors.min));
        rect.setAnchorMax(anchorMax.value_or(anchors.max));
        // A pivot is one point, so the lower corner of the named place serves: "top-left" gives
        // (0, 1).
        rect.setPivot(ReadAnchors(pivot).min);

        Vector2 delta;
        Vector2 offset = position;
        for (int axis : {0, 1}) {
            // Decided per axis. Where the anchors meet, the size counts and margins are ignored;
            // where they lie apart, margins count and the size is ignored.
            if (rect.anchorMin()[axis] == rect.anchorMax()[axis]) {
                delta[axis] = sides[axis].value_or(size[axis]);
            } else {
                const float low = lowMargins[axis].value_or(margin);
                delta[axis] = -low - highMargins[axis].value_or(margin);
                // Places the pivot so that the margins come out as authored. With left 30, right
                // 10 and a pivot of 0.5, delta is -40 and the offset grows by 30 - 20 = 10.
                offset[axis] += low + delta[axis] * rect.pivot()[axis];
            }
        }
        rect.setSizeDelta(delta);
        rect.setAnchoredPosition(offset);
    }

    DataNode anchor, pivot;
    std::optional<Vector2> anchorMin, anchorMax;
    Vector2 position, size;
    float margin = 0;
    // Index 0 is x and 1 is y. Being optional, a value of zero differs from one left out: `w: 0`
    // wins over `size`, and `left: 0` over `margin`.
    std::array<std::optional<float>, 2> sides, lowMargins, highMargins;
};

void ApplyPose(RectTransform& transform, const DataNode& properties) {
    const DataNode* rect = properties.Find("rect");
    const DataNode* position = properties.Find("position");
    if (rect) {
        // An object with neither `rect` nor `position` fills its parent; `position` alone is
        // enough to prevent that.
        LoadValue<AuthoredRect>(*rect).ApplyTo(transform);
    } else if (!position) {
        transform.StretchToParent();
    }
    if (position) {
        // Added to what the rectangle gave, so this has to follow ApplyTo.
        transform.setLocalPosition(transform.localPosition() + LoadValue<Vector3>(*position));
    }
    if (const DataNode* scale = properties.Find("scale")) {
        Vector3 factors(1);
        LoadField(*scale, factors);
        transform.setLocalScale(factors);
    }
    if (const DataNode* rotation = properties.Find("rotation")) {
        // A plain number is a turn about z: 90 becomes (0, 0, 90).
        transform.setLocalEulerAngles(rotation->isList() ? LoadValue<Vector3>(*rotation)
                                                         : Vector3(0, 0, rotation->AsNumber()));
    }
}

}  // namespace

/// Makes a template's objects and components first and loads the fields afterwards, so that a
/// reference may point anywhere in the tree.
class TemplateBuilder {
public:
    static std::shared_ptr<SceneObject> Build(const TemplateSource& source) {
        TemplateBuilder builder;
        std::shared_ptr<SceneObject> root = builder.MakeTree(source, nullptr);
        for (const auto& [component, fields] : builder.unloaded_) {
            Load(*component, *fields);
        }
        return root;
    }

    // Gives CopyOfTemplates a way to the private copying method, which this class may call as a
    // friend.
    static std::shared_ptr<SceneObject> Copy(const SceneObject& prototype) { return prototype.CopyOutsideTheScene(); }

private:
    std::shared_ptr<SceneObject> MakeTree(const TemplateSource& source, SceneObject* parent) {
        std::shared_ptr<SceneObject> object = SceneObject::Make(source.name);
        if (parent) {
            object->Link(parent);
            // Inherited before the object's own `layer` key is read, so a layer spreads down the
            // tree until an object names another.
            object->layer_ = parent->layer_;
        }
        if (const DataNode* layer = source.properties.Find("layer")) {
            object->layer_ = LoadLayer(*layer);
        }
        if (const DataNode* active = source.properties.Find("active")) {
            object->activeSelf_ = active->AsBool();
        }
        ApplyPose(object->rectTransform(), source.properties);

        for (const DataNode& fields : source.components) {
            // What follows a '#' merely tells entries apart, so one object can hold a class twice:
            // "Button#2" finds the type "Button". A key without '#' is used whole.
            const ComponentType* type = ComponentType::Find(fields.key.substr(0, fields.key.find('#')));
            if (!type) {
                fields.Fail("unknown component");
            }
            unloaded_.emplace_back(&object->Attach(*type), &fields);
        }
        for (const TemplateSource& child : source.children) {
            MakeTree(child, object.get());
        }
        return object;
    }

    // "enabled" is read here, so that it also works for a class whose `Fields` does not call its base.
    static void Load(Component& component, DataNode fields) {
        if (const DataNode* enabled = fields.Find("enabled")) {
            component.setEnabled(enabled->AsBool());
            // `fields` is a copy, so dropping the key here leaves the source untouched.
            std::erase_if(fields.items, [](const DataNode& field) { return field.key == "enabled"; });
        }
        FieldVisitor::Of(component).Load(fields, {&component.sceneObject()});
    }

    // Plain pointers: the tree owns the components and the source owns the nodes, so both have to
    // outlive the loop in Build.
    std::vector<std::pair<Component*, const DataNode*>> unloaded_;
};

bool TemplateExists(const std::string& name) {
    return DataNode::Exists("templates/" + name);
}

SceneObject& LoadPrototype(const std::string& name) {
    auto found = prototypes->find(name);
    if (found == prototypes->end()) {
        // Build runs before anything is stored, so a template that throws leaves no entry and is
        // read again on the next call.
        found = prototypes->emplace(name, TemplateBuilder::Build(TemplateSource::Read(name))).first;
    }
    return *found->second;
}

std::shared_ptr<const void> CopyOfTemplates() {
    struct Copies {
        std::vector<std::shared_ptr<SceneObject>> prototypes;
        std::vector<DataNode> files;
    };
    auto copies = std::make_shared<Copies>();
    // Reserved exactly, so that spare capacity does not add to the measured growth.
    copies->prototypes.reserve(prototypes->size());
    for (const auto& [name, prototype] : *prototypes) {
        copies->prototypes.push_back(TemplateBuilder::Copy(*prototype));
    }
    copies->files = DataNode::CopiesOfLoaded("templates/");
    return copies;
}

void detail::ThrowTemplateLacks(const std::string& name, const std::type_info& type) {
    // Reads the file's node so that the error is raised on it. Fail does not return, which the
    // declaration's `[[noreturn]]` depends on.
    DataNode::Load("templates/" + name).Fail("the root has no " + TypeName(type));
}

}  // namespace platform

#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace platform {

/// Whether `assets/templates/<name>.yaml` exists. docs/templates.md describes the format.
bool TemplateExists(const std::string& name);

/// The template's tree, built once. It is outside the scene and gets no callbacks: read it, or clone it.
/// Throws `DataError`.
SceneObject& LoadPrototype(const std::string& name);

/// Copies of the templates built so far and of the files they were read from, held together: what the heap grows by
/// while they are held is what the templates take.
std::shared_ptr<const void> CopyOfTemplates();

namespace detail {

template <typename T>
Ref<T> RootAs(const Ref<SceneObject>& root) {
    if constexpr (std::same_as<T, SceneObject>) {
        return root;
    } else {
        return root->GetComponent<T>();
    }
}

[[noreturn]] void ThrowTemplateLacks(const std::string& name, const std::type_info& type);

}  // namespace detail

/// Clones a live object or a prototype, and gives the copy of the object or component passed in.
template <typename T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = nullptr, bool keepWorldPose = false) {
    if constexpr (std::same_as<T, SceneObject>) {
        return original->Clone(parent, keepWorldPose);
    } else {
        return detail::RootAs<T>(original->sceneObject().Clone(parent, keepWorldPose));
    }
}

/// A template, by name, whose root has the component `T`. As a field it is authored as that name.
template <typename T = SceneObject>
class Template {
public:
    Template() = default;
    explicit Template(std::string name) : name_(std::move(name)) {}
    template <typename U>
    requires(!std::same_as<U, T> && (std::same_as<T, SceneObject> || std::derived_from<U, T>))
        Template(const Template<U>& other)
        : name_(other.name()) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const Template&) const = default;

    /// The authored values, without making an instance.
    Ref<T> prototype() const {
        Ref<T> root = detail::RootAs<T>(LoadPrototype(name_));
        if (!root) {
            detail::ThrowTemplateLacks(name_, typeid(T));
        }
        return root;
    }
    T* operator->() const { return &*prototype(); }

    /// Makes an instance with the authored local pose.
    Ref<T> Instantiate(const Ref<Transform>& parent = nullptr) const {
        prototype();
        return detail::RootAs<T>(LoadPrototype(name_).Clone(parent));
    }

private:
    std::string name_;
};

template <typename T>
struct FieldTraits<Template<T>> {
    static constexpr bool REQUIRED = true;

    static void Load(const DataNode& node, Template<T>& value, const LoadContext&) {
        if (!node.isNull() && !TemplateExists(node.AsString())) {
            node.Fail("no template '" + node.text + "'");
        }
        value = Template<T>(node.text);
    }
};

}  // namespace platform

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Callback.h"
#include "platform/base/EnumNames.h"
#include "platform/base/Math.h"
#include "platform/scene/DataNode.h"

namespace platform {

class SceneObject;

/// What a value is loaded for: references are resolved from this object. Null for a data asset.
struct LoadContext {
    SceneObject* object = nullptr;
};

/// Each object and component of a cloned tree, and its copy.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// How a type is authored. A specialisation has
///     static void Load(const DataNode&, T&, const LoadContext&);
/// and may have `static constexpr bool REQUIRED = true` and `static void Remap(T&, const CloneMap&)`.
///
/// Given here: numbers, bool, text; enumerations by name (a list of names is their union); vectors
/// as `[x, y]` or one number for all axes; `Color` as "#RRGGBB[AA]" or `[r, g, b, a]`; `Rect` as
/// `[x, y, width, height]`; vector, array, pair, optional and maps; any copyable record with a
/// `Fields` method; and `Ref<T>` (see `FindAuthoredReference`).
template <typename T>
struct FieldTraits;

template <typename T>
void LoadField(const DataNode& node, T& value, const LoadContext& context = {}) {
    FieldTraits<T>::Load(node, value, context);
}

template <typename T>
T LoadValue(const DataNode& node, const LoadContext& context = {}) {
    T value{};
    LoadField(node, value, context);
    return value;
}

template <typename T>
void RemapField(T& value, const CloneMap& clones) {
    if constexpr (requires { FieldTraits<T>::Remap(value, clones); }) {
        FieldTraits<T>::Remap(value, clones);
    }
}

/// References, templates and assets must be authored unless `Optional`; other fields keep their
/// default unless `Required`.
enum class FieldNeed { ByType, Optional, Required };
inline constexpr FieldNeed Optional = FieldNeed::Optional;
inline constexpr FieldNeed Required = FieldNeed::Required;

/// Collects the authored fields of one component, asset or record; the list then loads, clones or
/// checks it. `Fields` must list members (not temporaries), the same ones every time.
class FieldVisitor {
public:
    template <typename T>
    void operator()(std::string_view name, T& value, FieldNeed need = FieldNeed::ByType) {
        static constexpr Operations OPERATIONS{
            [](const DataNode& node, void* to, const LoadContext& context) {
                LoadField(node, *static_cast<T*>(to), context);
            },
            [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
            [](void* to, const CloneMap& clones) { RemapField(*static_cast<T*>(to), clones); }};
        constexpr bool requiredByType = requires {
            requires FieldTraits<T>::REQUIRED;
        };
        fields_.push_back({name, &value, &OPERATIONS, need == FieldNeed::ByType ? requiredByType : need == Required});
    }

    template <typename T>
    static FieldVisitor Of(T& holder) {
        FieldVisitor visitor;
        holder.Fields(visitor);
        return visitor;
    }

    /// Loads a map. An unknown or missing field fails; an empty value (`~`) leaves the default.
    void Load(const DataNode& node, const LoadContext& context) const;
    void CopyFrom(const FieldVisitor& source) const;
    void Remap(const CloneMap& clones) const;

private:
    struct Operations {
        void (*load)(const DataNode&, void*, const LoadContext&);
        void (*copy)(const void*, void*);
        void (*remap)(void*, const CloneMap&);
    };
    struct Field {
        std::string_view name;
        void* value;
        const Operations* operations;
        bool required;
    };

    std::vector<Field> fields_;
};

/// Resolves a reference: "." is the component's own object and ".." its parent; a name is the nearest
/// object of that name that fits, looking below the component's object first and then below each
/// ancestor in turn; "Panel/Title" is a Title below such a Panel. Gives the object or its component.
Object& FindAuthoredReference(const DataNode& node, const LoadContext& context, bool (*fits)(Object&),
                              const std::type_info& type);

/// A class's name without its namespace.
std::string TypeName(const std::type_info& type);

long long LoadEnum(const DataNode& node, std::span<const EnumEntry> entries);
/// Reads a list of `least` or more numbers into the front of `values`, or one number into all of them.
void LoadNumbers(const DataNode& node, std::span<float> values, size_t least);

template <typename T>
requires std::is_arithmetic_v<T>
struct FieldTraits<T> {
    static void Load(const DataNode& node, T& value, const LoadContext&) {
        if constexpr (std::same_as<T, bool>) {
            value = node.AsBool();
        } else if constexpr (std::integral<T>) {
            value = static_cast<T>(node.AsInteger());
        } else {
            value = static_cast<T>(node.AsNumber());
        }
    }
};

template <typename T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    static void Load(const DataNode& node, T& value, const LoadContext&) {
        value = static_cast<T>(LoadEnum(node, EnumEntries<T>()));
    }
};

template <>
struct FieldTraits<std::string> {
    static void Load(const DataNode& node, std::string& value, const LoadContext&) { value = node.AsString(); }
};

/// Keeps a value as it was written, for a holder that reads it itself.
template <>
struct FieldTraits<DataNode> {
    static void Load(const DataNode& node, DataNode& value, const LoadContext&) { value = node; }
};

template <glm::length_t N, typename Scalar>
struct FieldTraits<glm::vec<N, Scalar>> {
    static void Load(const DataNode& node, glm::vec<N, Scalar>& value, const LoadContext&) {
        glm::vec<N, float> numbers(value);
        LoadNumbers(node, {&numbers.x, N}, 2);
        value = numbers;
    }
};

template <>
struct FieldTraits<Color> {
    static void Load(const DataNode& node, Color& value, const LoadContext&);
};

template <>
struct FieldTraits<Rect> {
    static void Load(const DataNode& node, Rect& value, const LoadContext&);
};

template <typename T>
requires requires(T& record, FieldVisitor& visitor) {
    record.Fields(visitor);
}
struct FieldTraits<T> {
    static void Load(const DataNode& node, T& value, const LoadContext& context) {
        FieldVisitor::Of(value).Load(node, context);
    }
    static void Remap(T& value, const CloneMap& clones) { FieldVisitor::Of(value).Remap(clones); }
};

template <typename T>
struct FieldTraits<Ref<T>> {
    static constexpr bool REQUIRED = true;

    static void Load(const DataNode& node, Ref<T>& value, const LoadContext& context) {
        constexpr auto fits = [](Object& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
        value = node.isNull() ? nullptr : dynamic_cast<T*>(&FindAuthoredReference(node, context, fits, typeid(T)));
    }
    static void Remap(Ref<T>& value, const CloneMap& clones) {
        if (const auto found = clones.find(dynamic_cast<const Object*>(value.get())); found != clones.end()) {
            value = dynamic_cast<T*>(found->second);
        }
    }
};

template <typename T>
struct FieldTraits<std::optional<T>> {
    static void Load(const DataNode& node, std::optional<T>& value, const LoadContext& context) {
        value = node.isNull() ? std::optional<T>() : LoadValue<T>(node, context);
    }
    static void Remap(std::optional<T>& value, const CloneMap& clones) {
        if (value) {
            RemapField(*value, clones);
        }
    }
};

template <typename A, typename B>
struct FieldTraits<std::pair<A, B>> {
    static void Load(const DataNode& node, std::pair<A, B>& value, const LoadContext& context) {
        if (node.AsList().size() != 2) {
            node.Fail("expected a list of 2");
        }
        value = {LoadValue<A>(node.items[0], context), LoadValue<B>(node.items[1], context)};
    }
    static void Remap(std::pair<A, B>& value, const CloneMap& clones) {
        RemapField(value.first, clones);
        RemapField(value.second, clones);
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static void Load(const DataNode& node, std::vector<T>& values, const LoadContext& context) {
        values.clear();
        for (const DataNode& item : node.AsList()) {
            values.push_back(LoadValue<T>(item, context));
        }
    }
    static void Remap(std::vector<T>& values, const CloneMap& clones) requires(!std::is_arithmetic_v<T>) {
        for (T& value : values) {
            RemapField(value, clones);
        }
    }
};

template <typename T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static void Load(const DataNode& node, std::array<T, N>& values, const LoadContext& context) {
        if (node.AsList().size() != N) {
            node.Fail("expected a list of " + std::to_string(N));
        }
        for (size_t i = 0; i < N; ++i) {
            LoadField(node.items[i], values[i], context);
        }
    }
    static void Remap(std::array<T, N>& values, const CloneMap& clones) {
        for (T& value : values) {
            RemapField(value, clones);
        }
    }
};

template <typename Map>
requires requires {
    typename Map::mapped_type;
}
struct FieldTraits<Map> {
    static void Load(const DataNode& node, Map& values, const LoadContext& context) {
        values.clear();
        for (const DataNode& entry : node.AsMap()) {
            const DataNode key{
                .kind = DataNode::Kind::Scalar, .text = entry.key, .file = entry.file, .line = entry.line};
            LoadField(entry, values[LoadValue<typename Map::key_type>(key, context)], context);
        }
    }
    static void Remap(Map& values, const CloneMap& clones) {
        for (const auto& entry : values) {
            RemapField(values[entry.first], clones);
        }
    }
};

}  // namespace platform

#define PLATFORM_JOIN_EXPANDED(a, b) a##b
#define PLATFORM_JOIN(a, b) PLATFORM_JOIN_EXPANDED(a, b)

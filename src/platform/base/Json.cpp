/*
 * Builds, searches, compares and reads JSON values held in memory. An object is a plain vector of
 * members that Find walks from the front, and the other lookups rest on it. A Json is a variant
 * whose strict readers all go through Expect, which throws on the wrong kind, while Find and Get
 * answer a miss without throwing. The non-const accessors reuse the const ones and cast the result
 * back, which is sound because they run on a non-const object.
 */
#include "platform/base/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace platform {

// Goes through operator[], so a repeated key keeps its first place and takes its last value: a=1,
// b=2, a=3 gives a=3, b=2.
JsonObject::JsonObject(std::initializer_list<JsonMember> initial) {
    members.reserve(initial.size());
    for (const JsonMember& member : initial) {
        (*this)[member.key] = member.value;
    }
}

const Json* JsonObject::Find(std::string_view key) const {
    const auto found = std::ranges::find(members, key, &JsonMember::key);
    return found == members.end() ? nullptr : &found->value;
}

Json* JsonObject::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& JsonObject::at(std::string_view key) const {
    if (const Json* found = Find(key)) {
        return *found;
    }
    throw JsonError(fmt::format("The JSON object has no member \"{}\"", key));
}

// The reference may dangle once another member is added or one is erased, since the vector moves
// its members.
Json& JsonObject::operator[](std::string_view key) {
    Json* found = Find(key);
    return found ? *found : Append(std::string(key), {});
}

Json& JsonObject::Append(std::string key, Json value) {
    constexpr size_t TYPICAL_SIZE = 6;
    // The first member makes room for six at once; later calls reserve 0, which does nothing, and
    // leave growth to the vector.
    members.reserve(members.empty() ? TYPICAL_SIZE : 0);
    members.push_back({std::move(key), std::move(value)});
    return members.back().value;
}

bool JsonObject::erase(std::string_view key) {
    const auto found = std::ranges::find(members, key, &JsonMember::key);
    if (found == members.end()) {
        return false;
    }
    members.erase(found);
    return true;
}

bool JsonObject::operator==(const JsonObject& other) const {
    return members == other.members;
}

Json::Json(float number) : value(double{number}) {
    char text[32];
    // Writes the float's shortest text and reads that back as a double: widening 0.1f directly
    // would give 0.10000000149. The initializer has already made the variant hold a double, which
    // std::get needs.
    std::from_chars(text, std::to_chars(text, std::end(text), number).ptr, std::get<double>(value));
}

Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both go through a temporary, because the source may be a part of this value.
Json& Json::operator=(const Json& other) {
    return *this = Json(other);
}

Json& Json::operator=(Json&& other) noexcept {
    // With `j = std::move(j["a"])`, assigning directly would destroy the object that holds the
    // source while it is being read.
    auto taken = std::move(other.value);
    value = std::move(taken);
    return *this;
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string_view Json::KindName(Kind kind) {
    // In the order of Kind, which must also be the order of the variant's alternatives, since
    // kind() is a cast of the index. A new kind has to go into all three at the same place.
    constexpr std::string_view NAMES[] = {"null", "boolean", "integer", "real", "string", "array", "object"};
    return NAMES[int(kind)];
}

// T decides what is accepted and `expected` only words the error, so callers must pass the pair
// that belongs together.
template <class T>
const T& Json::Expect(Kind expected) const {
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    throw JsonError(fmt::format("Expected a JSON {}, found {}", KindName(expected), KindName(kind())));
}

bool Json::AsBool() const {
    return Expect<bool>(Kind::Bool);
}

int64_t Json::AsLong() const {
    return Expect<int64_t>(Kind::Integer);
}

double Json::AsDouble() const {
    // An integer beyond 2^53 may be rounded here.
    return isInteger() ? double(AsLong()) : Expect<double>(Kind::Real);
}

const std::string& Json::AsString() const {
    return Expect<std::string>(Kind::String);
}

const JsonArray& Json::AsArray() const {
    return Expect<JsonArray>(Kind::Array);
}

JsonArray& Json::AsArray() {
    return const_cast<JsonArray&>(std::as_const(*this).AsArray());
}

const JsonObject& Json::AsObject() const {
    return Expect<JsonObject>(Kind::Object);
}

JsonObject& Json::AsObject() {
    return const_cast<JsonObject&>(std::as_const(*this).AsObject());
}

std::string Json::StringOr(std::string_view fallback) const {
    return isString() ? AsString() : std::string(fallback);
}

const Json* Json::Find(std::string_view key) const {
    return isObject() ? AsObject().Find(key) : nullptr;
}

const Json& Json::Get(std::string_view key) const {
    // One null shared by every miss, so the reference outlives the call and a chain of Gets can go
    // on from it.
    static const Json null;
    const Json* found = Find(key);
    return found ? *found : null;
}

Json& Json::operator[](std::string_view key) {
    // Only null is converted; a number, string or array is left alone and AsObject throws.
    if (isNull()) {
        value = JsonObject();
    }
    return AsObject()[key];
}

bool Json::operator==(const Json& other) const {
    // Kinds are compared first, so the integer 1 does not equal the real 1.0.
    return value == other.value;
}

}  // namespace platform

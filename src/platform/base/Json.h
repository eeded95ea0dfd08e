#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Json;
struct JsonMember;

/// Text that is not JSON, a missing key, or a value read as a kind that it is not.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using JsonArray = std::vector<Json>;

/// The members of a JSON object in the order they were added: `JsonObject{{"X", 1}, {"TAGS", JsonArray{"a", "b"}}}`.
/// Lookup is a linear search, which beats hashing at the sizes that records have.
class JsonObject {
public:
    JsonObject() = default;
    JsonObject(std::initializer_list<JsonMember> initial);

    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Throws JsonError when the key is missing.
    const Json& at(std::string_view key) const;
    /// Adds a null member when the key is missing.
    Json& operator[](std::string_view key);
    /// Adds a member without searching, for a key known to be new.
    Json& Append(std::string key, Json value);
    bool erase(std::string_view key);

    size_t size() const;
    bool empty() const;
    /// For `for (const auto& [key, value] : object)`.
    const JsonMember* begin() const;
    const JsonMember* end() const;

    /// Order counts.
    bool operator==(const JsonObject& other) const;

private:
    std::vector<JsonMember> members;
};

/// A JSON value that keeps the order of keys and tells integers from reals.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}
    template <std::same_as<bool> Bool>
    Json(Bool flag) : value(flag) {}
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) Json(Integer number) : value(static_cast<int64_t>(number)) {}
    Json(double number) : value(number) {}
    /// Keeps the float's shortest decimal form, so 0.1f is written 0.1.
    Json(float number);
    Json(std::string text) : value(std::move(text)) {}
    Json(std::string_view text) : value(std::string(text)) {}
    Json(const char* text) : value(std::string(text)) {}
    Json(JsonArray array) : value(std::move(array)) {}
    Json(JsonObject object) : value(std::move(object)) {}

    // Out of line, so that the recursive variant is compiled once.
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    /// An array of anything that converts to Json.
    template <class Range>
    static Json ArrayOf(const Range& range) {
        return JsonArray(std::begin(range), std::end(range));
    }

    /// Throws JsonError, saying where. Of two members with one key the later value stays.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);
    /// Compact text. A real has its shortest exact form (2.0 is written 2), and is null unless finite.
    std::string ToString() const;
    /// Compact text in which a whole real keeps its point (2.0), so that a reader tells it from an integer.
    std::string ToTypedString() const;
    /// The same over several lines, for files that people read.
    std::string ToPrettyString() const;

    Kind kind() const { return static_cast<Kind>(value.index()); }
    static std::string_view KindName(Kind kind);
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // These throw JsonError for another kind, except that an integer also reads as a real.
    bool AsBool() const;
    int64_t AsLong() const;
    /// The low 32 bits.
    int AsInt() const { return static_cast<int>(AsLong()); }
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;
    const JsonArray& AsArray() const;
    JsonArray& AsArray();
    const JsonObject& AsObject() const;
    JsonObject& AsObject();

    // These give the fallback for another kind.
    bool BoolOr(bool fallback) const { return isBool() ? AsBool() : fallback; }
    int IntOr(int fallback) const { return isInteger() ? AsInt() : fallback; }
    int64_t LongOr(int64_t fallback) const { return isInteger() ? AsLong() : fallback; }
    double DoubleOr(double fallback) const { return isNumber() ? AsDouble() : fallback; }
    float FloatOr(float fallback) const { return isNumber() ? AsFloat() : fallback; }
    std::string StringOr(std::string_view fallback = {}) const;

    /// A member, if this is an object that has it.
    const Json* Find(std::string_view key) const;
    /// A member, or else a null value, so that reads chain: `json.Get("a").Get("b").IntOr(0)`.
    const Json& Get(std::string_view key) const;
    /// For writing: a null value becomes an object, and a missing member is added.
    Json& operator[](std::string_view key);

    bool operator==(const Json& other) const;

private:
    template <class T>
    const T& Expect(Kind expected) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, JsonArray, JsonObject> value;
};

struct JsonMember {
    std::string key;
    Json value;

    bool operator==(const JsonMember&) const = default;
};

inline size_t JsonObject::size() const {
    return members.size();
}

inline bool JsonObject::empty() const {
    return members.empty();
}

inline const JsonMember* JsonObject::begin() const {
    return members.data();
}

inline const JsonMember* JsonObject::end() const {
    return members.data() + members.size();
}

}  // namespace platform

#include <nlohmann/json.hpp>
#include <span>
#include <unordered_set>

#include "platform/base/Json.h"

namespace platform {
namespace {

/// Builds a value from the parser's events, without the library's own tree in between.
class Builder {
public:
    bool null() { return Add({}); }
    bool boolean(bool flag) { return Add(flag); }
    bool number_integer(int64_t number) { return Add(number); }
    bool number_unsigned(uint64_t number) { return number > INT64_MAX ? Add(double(number)) : Add(number); }
    bool number_float(double number, const std::string&) { return Add(number); }
    bool string(std::string& text) { return Add(text); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(size_t) { return Open(JsonObject()); }
    bool start_array(size_t) { return Open(JsonArray()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const std::exception& error) { throw JsonError(error.what()); }

    bool key(std::string& name) {
        open.back().key = name;
        return true;
    }

    Json root;

private:
    /// Values are copied and destroyed by recursion, so hostile nesting must not get in.
    static constexpr size_t MAX_DEPTH = 256;
    /// Above this many members, searching an object for each new key would make parsing quadratic.
    static constexpr size_t MAX_SEARCHED_MEMBERS = 32;

    struct Container {
        Json value;
        std::string key;
        /// The keys of the members after the searched ones.
        std::unordered_set<std::string> laterKeys;
    };

    bool Open(Json container) {
        if (open.size() == MAX_DEPTH) {
            throw JsonError("The JSON is nested too deeply");
        }
        open.push_back({std::move(container)});
        return true;
    }

    bool Close() {
        Json finished = std::move(open.back().value);
        open.pop_back();
        return Add(std::move(finished));
    }

    bool Add(Json value) {
        if (open.empty()) {
            root = std::move(value);
        } else if (Container& parent = open.back(); parent.value.isArray()) {
            parent.value.AsArray().push_back(std::move(value));
        } else if (IsNewKey(parent)) {
            parent.value.AsObject().Append(std::move(parent.key), std::move(value));
        } else {
            parent.value[parent.key] = std::move(value);
        }
        return true;
    }

    static bool IsNewKey(Container& parent) {
        const JsonObject& object = parent.value.AsObject();
        const std::span searched(object.begin(), std::min(object.size(), MAX_SEARCHED_MEMBERS));
        return std::ranges::find(searched, parent.key, &JsonMember::key) == searched.end() &&
               (object.size() < MAX_SEARCHED_MEMBERS || parent.laterKeys.insert(parent.key).second);
    }

    std::vector<Container> open;
};

}  // namespace

Json Json::Parse(std::string_view text) {
    Builder builder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.root);
}

}  // namespace platform

#include "platform/scene/DataNode.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <set>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Yaml.h"

namespace platform {
namespace {

/// Files do not change while the game runs, so what was read serves every boot of the process.
struct Library {
    std::vector<std::string> searchPaths;
    std::map<std::string, DataNode> files;
    std::set<std::string> fileNames;
};

Library& library() {
    static auto* instance = new Library;
    return *instance;
}

std::optional<std::string> FindFile(const std::string& name) {
    std::vector<std::string> folders = library().searchPaths;
    folders.push_back(Paths::assetRoot());
    for (const std::string& folder : folders) {
        if (std::string path = folder + "/" + name + ".yaml"; Files::Exists(path)) {
            return path;
        }
    }
    return std::nullopt;
}

DataNode Convert(YamlNode&& yaml, std::string_view file) {
    DataNode node{.key = std::move(yaml.key), .text = std::move(yaml.text), .file = file, .line = yaml.line};
    switch (yaml.kind) {
        case YamlNode::Kind::Null:
            break;
        case YamlNode::Kind::Scalar:
            node.kind = DataNode::Kind::Scalar;
            break;
        case YamlNode::Kind::List:
            node.kind = DataNode::Kind::List;
            break;
        case YamlNode::Kind::Map:
            node.kind = DataNode::Kind::Map;
            break;
    }
    std::set<std::string_view> keys;
    node.items.reserve(yaml.items.size());
    for (YamlNode& item : yaml.items) {
        const DataNode& entry = node.items.emplace_back(Convert(std::move(item), file));
        if (node.isMap() && !keys.insert(entry.key).second) {
            entry.Fail("'" + entry.key + "' is given twice");
        }
    }
    return node;
}

template <typename Number, typename... Format>
Number ReadNumber(const DataNode& node, std::string_view text, const char* expected, Format... format) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, format...);
    if (error != std::errc() || end != text.data() + text.size()) {
        node.Fail(fmt::format("expected {}, not '{}'", expected, node.text));
    }
    return number;
}

const std::vector<DataNode>& ItemsOf(const DataNode& node, DataNode::Kind kind, const std::string& expected) {
    if (node.kind != kind && !node.isNull()) {
        node.Fail("expected " + expected);
    }
    return node.items;
}

}  // namespace

const DataNode& DataNode::Load(const std::string& name) {
    if (!library().files.contains(name)) {
        const std::optional<std::string> path = FindFile(name);
        const std::optional<std::string> text = path ? Files::TryRead(*path) : std::nullopt;
        if (!text) {
            throw DataError(name + ".yaml: no such file among the assets");
        }
        Define(name, *text);
    }
    return library().files.at(name);
}

bool DataNode::Exists(const std::string& name) {
    return library().files.contains(name) || FindFile(name);
}

DataNode DataNode::Parse(const std::string& text, const std::string& fileName) {
    try {
        return Convert(Yaml::Parse(text), *library().fileNames.insert(fileName).first);
    } catch (const YamlError& error) {
        throw DataError(fmt::format("{}:{}: {}", fileName, error.line, error.what()));
    }
}

std::vector<DataNode> DataNode::CopiesOfLoaded(std::string_view prefix) {
    std::vector<DataNode> copies;
    for (const auto& [name, file] : library().files) {
        if (name.starts_with(prefix)) {
            copies.push_back(file);
        }
    }
    return copies;
}

void DataNode::AddSearchPath(const std::string& folder) {
    if (std::ranges::count(library().searchPaths, folder) == 0) {
        library().searchPaths.push_back(folder);
    }
}

void DataNode::Define(const std::string& name, const std::string& text) {
    library().files[name] = Parse(text, name + ".yaml");
}

const DataNode* DataNode::Find(std::string_view entryKey) const {
    const auto found = std::ranges::find(items, entryKey, &DataNode::key);
    return isMap() && found != items.end() ? &*found : nullptr;
}

DataNode* DataNode::Find(std::string_view entryKey) {
    return const_cast<DataNode*>(std::as_const(*this).Find(entryKey));
}

const DataNode& DataNode::At(std::string_view entryKey) const {
    const DataNode* entry = Find(entryKey);
    if (!entry) {
        Fail(fmt::format("'{}' is missing", entryKey));
    }
    return *entry;
}

const std::string& DataNode::AsString() const {
    if (isList() || isMap()) {
        Fail("expected a single value");
    }
    return text;
}

bool DataNode::AsBool() const {
    if (text != "true" && text != "false") {
        Fail("expected true or false");
    }
    return text == "true";
}

long long DataNode::AsInteger() const {
    const bool hex = text.starts_with("0x");
    return ReadNumber<long long>(*this, std::string_view(text).substr(hex ? 2 : 0), "a whole number", hex ? 16 : 10);
}

double DataNode::AsNumber() const {
    return ReadNumber<double>(*this, text, "a number");
}

const std::vector<DataNode>& DataNode::AsList() const {
    return ItemsOf(*this, Kind::List, "a list");
}

const std::vector<DataNode>& DataNode::AsMap() const {
    return ItemsOf(*this, Kind::Map, "a map");
}

void DataNode::Merge(const DataNode& over) {
    if (!isMap() || !over.isMap()) {
        *this = over;
        return;
    }
    for (const DataNode& entry : over.items) {
        if (DataNode* mine = Find(entry.key)) {
            mine->Merge(entry);
        } else {
            items.push_back(entry);
        }
    }
}

void DataNode::Fail(const std::string& problem) const {
    throw DataError(fmt::format("{}:{}: {}{}", file, line, key.empty() ? "" : key + ": ", problem));
}

}  // namespace platform

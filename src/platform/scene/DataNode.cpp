/*
 * Finds, parses and keeps the authored YAML files as trees of nodes, and gives checked access to
 * their values. `Load` answers from a shared library or reads the file itself, while a worker
 * started by `ReadAhead` may fill the same library beforehand. One mutex guards that library, and
 * it is released while files are read and parsed. Faults surface as `DataError` with the file and
 * line, for which each node carries its origin.
 */
#include "platform/scene/DataNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Yaml.h"

namespace platform {
namespace {

/// Files do not change while the game runs, so what was read serves every boot of the process.
struct Library {
    std::vector<std::string> searchPaths;
    // `Load` hands out references into this map, which stay valid because inserting into a
    // `std::map` does not move its entries and nothing here erases them.
    std::map<std::string, DataNode> files;
    // Nodes hold views of these names, so a name must not be removed while a node from that file
    // exists.
    std::set<std::string> fileNames;
    /// Guards the rest for the worker that reads ahead.
    std::mutex mutex;
    std::condition_variable parsed;
    /// What the worker is reading.
    std::string readingAhead;
};

Library& library() {
    // Never deleted, so a worker still running while statics are destroyed can go on using it.
    static auto* instance = new Library;
    return *instance;
}

std::optional<std::string> FindFile(const std::string& name) {
    std::vector<std::string> folders;
    {
        // The list is copied so that the disk is searched without the lock. The mutex is not
        // recursive, so a caller must not hold it here.
        const std::scoped_lock lock(library().mutex);
        folders = library().searchPaths;
    }
    folders.push_back(Paths::assetRoot());
    // The first match wins: search paths in the order they were added, then the asset root.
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
    // Needed for more than speed: `keys` holds views of the entries' own strings, and a
    // reallocation could move short strings and leave those views dangling.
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
    // The whole text has to be used up, so `12px` fails although 12 could be read. Empty text and
    // a number out of range set `error`.
    if (error != std::errc() || end != text.data() + text.size()) {
        node.Fail(fmt::format("expected {}, not '{}'", expected, node.text));
    }
    return number;
}

const std::vector<DataNode>& ItemsOf(const DataNode& node, DataNode::Kind kind, const std::string& expected) {
    // A null node passes as well, so an entry with nothing written after its key is not a fault.
    if (node.kind != kind && !node.isNull()) {
        node.Fail("expected " + expected);
    }
    return node.items;
}

std::string_view FileNameFor(const std::string& fileName) {
    const std::scoped_lock lock(library().mutex);
    // A name seen before yields the stored string, so all nodes of a file share one copy.
    return *library().fileNames.insert(fileName).first;
}

/// Where a text that may name a template would find it.
std::optional<std::string> TemplateNamed(const std::string& text) {
    // A cheap filter before the disk is searched: `Panel` fails for its capital and `0.6` for its
    // point.
    const bool mayBeName = !text.empty() && text.size() < 100 && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '/';
    });
    if (!mayBeName) {
        return std::nullopt;
    }
    std::string name = "templates/" + text;
    return FindFile(name) ? std::optional(std::move(name)) : std::nullopt;
}

void CollectNamedTemplates(const DataNode& node, std::vector<std::string>& names) {
    // Any scalar counts, whatever its key, so a text that happens to match a template's name gets
    // that template read too.
    if (node.isScalar()) {
        if (std::optional<std::string> name = TemplateNamed(node.text)) {
            names.push_back(std::move(*name));
        }
    }
    for (const DataNode& item : node.items) {
        CollectNamedTemplates(item, names);
    }
}

/// The files below a folder named as "tuning/", by name, wherever `Load` looks.
void AddFilesBelow(const std::string& folder, std::deque<std::string>& names) {
    std::vector<std::string> roots;
    {
        const std::scoped_lock lock(library().mutex);
        roots = library().searchPaths;
    }
    roots.push_back(Paths::assetRoot());
    for (const std::filesystem::path root : roots) {
        // With an error code the iterator does not throw, so a root without this folder simply
        // adds nothing.
        std::error_code failed;
        for (std::filesystem::recursive_directory_iterator file(root / folder, failed), end; !failed && file != end;
             file.increment(failed)) {
            if (file->path().extension() == ".yaml") {
                // By the path as found, not as resolved: a folder linked in from elsewhere is named as `Load` names it.
                names.push_back(file->path().lexically_relative(root).replace_extension().generic_string());
            }
        }
    }
}

void ReadAheadOnWorker(const std::stop_token& stop, const std::vector<std::string>& named) {
    std::deque<std::string> toRead;
    for (const std::string& name : named) {
        name.ends_with('/') ? AddFilesBelow(name, toRead) : toRead.push_back(name);
    }
    // Holds all names ever queued, so templates that name each other are not queued again and
    // again.
    std::set<std::string> asked(toRead.begin(), toRead.end());
    for (; !toRead.empty() && !stop.stop_requested(); toRead.pop_front()) {
        // The reference survives the `push_back` calls below, as adding at the end of a deque does
        // not move its elements. The loop header pops the name, so `continue` passes on to the
        // next one too.
        const std::string& name = toRead.front();
        {
            const std::scoped_lock lock(library().mutex);
            // A file already in the library is skipped whole, without looking for the templates it
            // names.
            if (library().files.contains(name)) {
                continue;
            }
            // Set under the same lock as the check, so a `Load` of this file either finds it or
            // waits for it, and does not read it a second time meanwhile.
            library().readingAhead = name;
        }
        std::optional<DataNode> parsed;
        try {
            const std::optional<std::string> path = FindFile(name);
            if (const std::optional<std::string> text = path ? Files::TryRead(*path) : std::nullopt) {
                parsed = DataNode::Parse(*text, name + ".yaml");
            }
        } catch (const std::exception&) {
            // Left to the load, which tells the fault where it is wanted.
        }
        if (parsed) {
            std::vector<std::string> named;
            CollectNamedTemplates(*parsed, named);
            for (std::string& more : named) {
                if (asked.insert(more).second) {
                    toRead.push_back(std::move(more));
                }
            }
        }
        {
            const std::scoped_lock lock(library().mutex);
            if (parsed) {
                // Does not replace a tree that was put there in the meantime, as references to it
                // may be in use.
                library().files.try_emplace(name, std::move(*parsed));
            }
            // Cleared after a failure too, or a `Load` waiting for this name would never wake.
            // That load then reads the file itself and throws.
            library().readingAhead.clear();
        }
        library().parsed.notify_all();
    }
}

}  // namespace

const DataNode& DataNode::Load(const std::string& name) {
    {
        std::unique_lock lock(library().mutex);
        // Waits only if the worker is on this very file. One that is merely queued is read here at
        // once, and the worker skips it later.
        library().parsed.wait(lock, [&] { return library().readingAhead != name; });
        if (const auto found = library().files.find(name); found != library().files.end()) {
            return found->second;
        }
    }
    const std::optional<std::string> path = FindFile(name);
    const std::optional<std::string> text = path ? Files::TryRead(*path) : std::nullopt;
    if (!text) {
        throw DataError(name + ".yaml: no such file among the assets");
    }
    // Parsed before the lock is taken, because `Parse` locks the mutex itself to store the file's
    // name.
    DataNode parsed = Parse(*text, name + ".yaml");
    const std::scoped_lock lock(library().mutex);
    // If the name was added since the first look, the earlier tree stays and is the one returned.
    return library().files.try_emplace(name, std::move(parsed)).first->second;
}

void DataNode::ReadAhead(std::vector<std::string> names) {
    // Stopped and waited for at the end, or when another takes its place.
    static std::jthread reader;
    // Returns without waiting for the new worker. Replacing one that still runs does wait, and as
    // the stop is checked only between files, that can take as long as the file in hand.
    reader = std::jthread(ReadAheadOnWorker, std::move(names));
}

bool DataNode::Exists(const std::string& name) {
    {
        const std::scoped_lock lock(library().mutex);
        // Looked at first, as a text given to `Define` need not have a file on disk.
        if (library().files.contains(name)) {
            return true;
        }
    }
    return FindFile(name).has_value();
}

DataNode DataNode::Parse(const std::string& text, const std::string& fileName) {
    try {
        return Convert(Yaml::Parse(text), FileNameFor(fileName));
    } catch (const YamlError& error) {
        // Adds the file name, which the YAML error does not carry in its line and message here.
        throw DataError(fmt::format("{}:{}: {}", fileName, error.line, error.what()));
    }
}

std::vector<DataNode> DataNode::CopiesOfLoaded(std::string_view prefix) {
    std::vector<DataNode> copies;
    const std::scoped_lock lock(library().mutex);
    for (const auto& [name, file] : library().files) {
        if (name.starts_with(prefix)) {
            // Copies, because the lock ends with this call. Files not read yet are left out, and
            // the order is by name.
            copies.push_back(file);
        }
    }
    return copies;
}

void DataNode::AddSearchPath(const std::string& folder) {
    const std::scoped_lock lock(library().mutex);
    // A folder added twice keeps its first place in the search order. Trees already loaded are not
    // looked up again.
    if (std::ranges::count(library().searchPaths, folder) == 0) {
        library().searchPaths.push_back(folder);
    }
}

void DataNode::Define(const std::string& name, const std::string& text) {
    DataNode parsed = Parse(text, name + ".yaml");
    const std::scoped_lock lock(library().mutex);
    // Unlike `Load`, this replaces an existing tree. A reference to its root then shows the new
    // content, but pointers to entries inside the old one no longer hold.
    library().files[name] = std::move(parsed);
}

const DataNode* DataNode::Find(std::string_view entryKey) const {
    const auto found = std::ranges::find(items, entryKey, &DataNode::key);
    // Only a map answers. Its keys are unique after parsing, so the first match is the only one.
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
    // `from_chars` does not accept the prefix, so `0x1F` is read as `1F` in base 16, giving 31.
    // The prefix must come first: `-0x1F` is read as decimal and fails at the `x`.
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
    // Only two maps are merged entry by entry: `{a: {x: 1, y: 2}}` under `{a: {y: 3}}` becomes
    // `{a: {x: 1, y: 3}}`. Anything else, lists included, is replaced whole, together with its
    // file and line, so a later fault points to the overriding text.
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
    // Reads like `tuning/board.yaml:12: speed: expected a number`; a node without a key leaves
    // that part out.
    throw DataError(fmt::format("{}:{}: {}{}", file, line, key.empty() ? "" : key + ": ", problem));
}

}  // namespace platform

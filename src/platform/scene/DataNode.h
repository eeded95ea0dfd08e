#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A fault in authored data. Its text starts with the file and line.
class DataError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// A value of a YAML file that remembers where it was written.
struct DataNode {
    enum class Kind { Null, Scalar, List, Map };

    /// Reads and caches `<name>.yaml` from the assets, or from a folder added with `AddSearchPath`.
    static const DataNode& Load(const std::string& name);
    static bool Exists(const std::string& name);
    /// Reads and parses on a worker the files named, those below the folders named as "tuning/", and the templates
    /// that what it reads names in turn, so that `Load` finds them parsed, or waits for the one the worker is on. A
    /// file that does not read there is left to `Load`, which says why.
    static void ReadAhead(std::vector<std::string> names);
    static DataNode Parse(const std::string& text, const std::string& fileName);
    /// Copies of the files read so far whose names start with `prefix`, such as "templates/".
    static std::vector<DataNode> CopiesOfLoaded(std::string_view prefix);

    /// For tests: a folder laid out like the assets, or the text of one file. Both outlast `ResetStatics`.
    static void AddSearchPath(const std::string& folder);
    static void Define(const std::string& name, const std::string& text);

    bool isNull() const { return kind == Kind::Null; }
    bool isScalar() const { return kind == Kind::Scalar; }
    bool isList() const { return kind == Kind::List; }
    bool isMap() const { return kind == Kind::Map; }

    /// A map's entry, or null.
    const DataNode* Find(std::string_view entryKey) const;
    DataNode* Find(std::string_view entryKey);

    // Each of these fails if the value is of another kind. An empty value is an empty text, list or map.
    const DataNode& At(std::string_view entryKey) const;
    const std::string& AsString() const;
    bool AsBool() const;
    long long AsInteger() const;
    double AsNumber() const;
    const std::vector<DataNode>& AsList() const;
    const std::vector<DataNode>& AsMap() const;

    /// Lays another value over this one: maps merge entry by entry, anything else is replaced.
    void Merge(const DataNode& over);

    [[noreturn]] void Fail(const std::string& problem) const;

    Kind kind = Kind::Null;
    std::string key;  ///< Set on the entries of a map.
    std::string text;
    std::vector<DataNode> items;
    std::string_view file;
    int line = 0;
};

}  // namespace platform

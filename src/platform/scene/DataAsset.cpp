/*
 * Builds asset objects from authored maps: it expands `use`, picks the class, loads the fields and
 * then calls `OnLoaded`. Assets named by file are kept in one table and shared, while a map
 * written in place gives a new object on each load. The class is checked against the wanted one,
 * which the typed wrappers rely on for their static casts.
 */
#include "platform/scene/DataAsset.h"

#include <map>

#include "platform/base/Statics.h"

namespace platform {
namespace {

constexpr int MAX_USE_DEPTH = 16;

std::map<std::string_view, AssetType>& RegisteredTypes() {
    static std::map<std::string_view, AssetType> types;
    return types;
}

Static<std::map<std::string, std::shared_ptr<DataAsset>>> loadedAssets;

const DataNode& FileNamedBy(const DataNode& name) {
    if (!DataNode::Exists(name.AsString())) {
        name.Fail("no asset '" + name.text + "'");
    }
    return DataNode::Load(name.text);
}

DataNode ExpandUse(const DataNode& node, int depth = 0) {
    const DataNode* use = node.Find("use");
    if (!use) {
        return node;
    }
    // Ends a cycle of `use`, which would otherwise recurse without end.
    if (depth > MAX_USE_DEPTH) {
        use->Fail("the asset uses itself");
    }
    DataNode merged = ExpandUse(FileNamedBy(*use), depth + 1);
    // The asset's own entries win over those it starts from: `speed: 2` over a base with `speed:
    // 1` and `loop: true` gives 2 and true. A `type` in the base is inherited too.
    merged.Merge(node);
    return merged;
}

void RequireFit(const DataAsset& asset, const AssetType& wanted, const DataNode& where) {
    if (!wanted.fits(asset)) {
        where.Fail("expected a " + TypeName(*wanted.id) + ", not a " + TypeName(typeid(asset)));
    }
}

std::shared_ptr<DataAsset> Build(const DataNode& source, std::string name, const AssetType& wanted) {
    DataNode node = ExpandUse(source);
    std::shared_ptr<DataAsset> asset = wanted.create ? wanted.create() : nullptr;
    // A class may have a field called "type" of its own, which is then left for it.
    const DataNode* type = node.Find("type");
    const auto registered = RegisteredTypes().find(type ? type->text : "");
    const bool namesClass = registered != RegisteredTypes().end();
    if (namesClass) {
        asset = registered->second.create();
    } else if (!asset) {
        (type ? *type : node).Fail("`type` must name a kind of " + TypeName(*wanted.id));
    }
    RequireFit(*asset, wanted, node);

    // Entries that only chose the base and the class are taken out before the fields are loaded.
    std::erase_if(node.items, [&](const DataNode& entry) {
        return entry.key == "use" || (entry.key == "type" && (namesClass || entry.text == TypeName(*wanted.id)));
    });
    asset->setAssetName(std::move(name));
    FieldVisitor::Of(*asset).Load(node, {});
    asset->OnLoaded();
    return asset;
}

}  // namespace

bool AssetType::Register(std::string_view name, AssetType type) {
    return type.create && RegisteredTypes().emplace(name, type).second;
}

std::shared_ptr<DataAsset> LoadAsset(const std::string& name, const AssetType& type) {
    const DataNode& file = DataNode::Load(name);
    if (!loadedAssets->contains(name)) {
        // `tuning/board` gets the name `board`. Without a slash, `npos` plus 1 wraps to 0 and
        // keeps the whole name. If `Build` throws, nothing is stored.
        loadedAssets->emplace(name, Build(file, name.substr(name.rfind('/') + 1), type));
    }
    const std::shared_ptr<DataAsset>& asset = loadedAssets->at(name);
    // A shared asset may have been built for a request that wanted another class.
    RequireFit(*asset, type, file);
    return asset;
}

std::shared_ptr<DataAsset> LoadAsset(const DataNode& nameOrMap, const AssetType& type) {
    if (nameOrMap.isNull()) {
        return nullptr;
    }
    if (nameOrMap.isMap()) {
        return Build(nameOrMap, nameOrMap.key, type);
    }
    // Called for its check alone, so that a wrong name is reported at the place where it is
    // written.
    FileNamedBy(nameOrMap);
    return LoadAsset(nameOrMap.text, type);
}

}  // namespace platform

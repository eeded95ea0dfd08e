/*
 * Finds assets by name, whether as raw files, sheets of sprites, paths built in code or entries of
 * a bundle. Lookups report a missing asset as null, while a field that names a missing text file
 * fails the load.
 */
#include "platform/assets/Resources.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"

namespace platform {

std::shared_ptr<TextAsset> TextAsset::Find(const std::string& path) {
    // The bare path goes first, so a name with its extension is taken as it stands. After that the
    // first match wins: .txt is preferred to .json.
    for (const char* extension : {"", ".txt", ".json", ".yaml", ".svg", ".png", ".jpg"}) {
        if (std::optional<std::string> text = Files::TryRead(Paths::Asset(path + extension))) {
            return std::make_shared<TextAsset>(TextAsset{Paths::Stem(path), std::move(*text)});
        }
    }
    return nullptr;
}

void FieldTraits<std::shared_ptr<TextAsset>>::Load(const DataNode& node, std::shared_ptr<TextAsset>& value,
                                                   const LoadContext&) {
    value = node.isNull() ? nullptr : TextAsset::Find(node.AsString());
    // A field authored as null stays null without an error.
    if (!value && !node.isNull()) {
        node.Fail("no file '" + node.text + "'");
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Find(const std::string& sheet) {
    // A sheet counts as present if its first page, numbered 0, is there.
    const bool exists = Files::Exists(Paths::Asset("art/" + sheet + "_0.png"));
    return exists ? std::make_shared<SpriteAtlas>(SpriteAtlas{sheet}) : nullptr;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    // Dropping the folder lets both "button" and "ui/button" find "ui/button" in the sheet "ui".
    return Sprite::Find(name + "/" + Paths::FileName(spriteName));
}

std::string Resources::Resolve(const std::string& path) {
    const std::string name = path.substr(0, path.size() - Paths::Extension(path).size());
    // Only the whole folder is looked up. If "A" is listed as "b", "A/x" becomes "b/x", and a path
    // in an unlisted folder keeps its name.
    const DataNode* folder = DataNode::Load("resources").Find(Paths::DirectoryName(name));
    return folder ? Paths::Join(folder->AsString(), Paths::FileName(name)) : name;
}

std::string AssetBundle::streamingAssetsPath() {
    return Paths::assetRoot();
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& filePath) {
    // The path is used as given, not placed below the asset folder.
    const std::optional<std::string> text = Files::TryRead(filePath);
    if (!text) {
        return nullptr;
    }
    try {
        auto bundle = std::make_shared<AssetBundle>();
        bundle->entries_ = DataNode::Parse(*text, filePath).AsMap();
        return bundle;
    } catch (const DataError&) {
        return nullptr;
    }
}

const DataNode* AssetBundle::FindEntry(const std::string& name) const {
    // The first match wins. The result points into entries_, so it is valid only as long as the
    // bundle.
    const auto found = std::ranges::find_if(
        entries_, [&](const DataNode& entry) { return Strings::EqualsIgnoreCase(entry.key, Paths::Stem(name)); });
    return found == entries_.end() ? nullptr : &*found;
}

}  // namespace platform

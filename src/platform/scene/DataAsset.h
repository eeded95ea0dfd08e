#pragma once

#include <memory>
#include <string>

#include "platform/scene/Fields.h"

namespace platform {

/// Authored data that is not part of a scene, such as tuning, a clip or a sound hook. A file holds its
/// fields, `type:` (a class named by `REGISTER_ASSET`; it may be left out when the user asks for that
/// very class) and optionally `use:` (another asset to start from). Each file is loaded once and shared.
///
/// A `std::shared_ptr<SomeAsset>` field is authored as a name (`tuning/board`) or as such a map in place.
class DataAsset : public Object {
public:
    virtual void Fields(FieldVisitor&) {}
    /// Runs once the fields are loaded.
    virtual void OnLoaded() {}

    /// The last part of the file's name, or the field's name for an asset written in place.
    const std::string& assetName() const { return assetName_; }
    void setAssetName(std::string name) { assetName_ = std::move(name); }

private:
    std::string assetName_;
};

struct AssetType {
    template <typename T>
    static AssetType Of() {
        AssetType type{&typeid(T), [](const DataAsset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }};
        if constexpr (std::default_initializable<T>) {
            type.create = []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); };
        }
        return type;
    }
    static bool Register(std::string_view name, AssetType type);

    const std::type_info* id;
    bool (*fits)(const DataAsset&);
    std::shared_ptr<DataAsset> (*create)() = nullptr;
};

std::shared_ptr<DataAsset> LoadAsset(const std::string& name, const AssetType& type);
std::shared_ptr<DataAsset> LoadAsset(const DataNode& nameOrMap, const AssetType& type);

/// Loads `<name>.yaml`, as in `LoadAsset<LumEconomy>("tuning/economy")`. Throws `DataError`.
template <std::derived_from<DataAsset> T>
std::shared_ptr<T> LoadAsset(const std::string& name) {
    return std::static_pointer_cast<T>(LoadAsset(name, AssetType::Of<T>()));
}

template <std::derived_from<DataAsset> T>
struct FieldTraits<std::shared_ptr<T>> {
    static constexpr bool REQUIRED = true;

    static void Load(const DataNode& node, std::shared_ptr<T>& value, const LoadContext&) {
        value = std::static_pointer_cast<T>(LoadAsset(node, AssetType::Of<std::remove_const_t<T>>()));
    }
};

}  // namespace platform

/// Lets `type:` name an asset class. Write it once, in the class's .cpp, inside its namespace.
#define REGISTER_ASSET(Type)                                        \
    static const bool PLATFORM_JOIN(assetRegistered, __COUNTER__) = \
        ::platform::AssetType::Register(#Type, ::platform::AssetType::Of<Type>())

#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>

#include "core/Prelude.h"
#include "platform/scene/Fields.h"

/// One owner's share of a loaded asset. The owner calls `Unload` when it is done: the destructor does not, because a
/// reference may also be given back by its key.
template <typename T>
class KRTAsset {
public:
    explicit KRTAsset(std::shared_ptr<T> argAsset) : _asset(std::move(argAsset)) {}
    KRTAsset(const KRTAsset&) = delete;
    KRTAsset& operator=(const KRTAsset&) = delete;
    virtual ~KRTAsset() = default;

    /// Null after `Unload`, and possibly before.
    const std::shared_ptr<T>& asset() const { return _asset; }
    bool isLoaded() const { return isLoaded_; }

    /// A second call does nothing.
    void Unload() {
        if (std::exchange(isLoaded_, false)) {
            PerformMemoryCleanup();
            _asset.reset();
        }
    }

    virtual std::string ToString() const = 0;

protected:
    virtual void PerformMemoryCleanup() = 0;

    std::string Describe(std::string_view argSource) const {
        return fmt::format("[{}-Type:{}-Loaded:{}", argSource, TypeName(typeid(T)), isLoaded_ ? "True" : "False");
    }

private:
    std::shared_ptr<T> _asset;
    bool isLoaded_ = true;
};

template <typename T>
using KRTAssetPtr = std::shared_ptr<KRTAsset<T>>;

/// An asset that was made at run time, and goes with its handle.
template <typename T>
class KRTRuntimeAsset final : public KRTAsset<T> {
public:
    using KRTAsset<T>::KRTAsset;

    std::string ToString() const override {
        return this->Describe(fmt::format("KRTRuntimeAsset-Asset:{}", fmt::ptr(this->asset().get())));
    }

private:
    // Dropping the pointer frees it.
    void PerformMemoryCleanup() override {}
};

namespace KRTAssetExtensions {

template <typename Handle>
void UnloadSafely(const std::shared_ptr<Handle>& argHandle) {
    if (argHandle) {
        argHandle->Unload();
    }
}

}  // namespace KRTAssetExtensions

/// A loaded asset of any type, as the loaders keep it.
class KRTLoadedAsset {
public:
    KRTLoadedAsset() = default;
    template <typename T>
    KRTLoadedAsset(std::shared_ptr<T> argAsset) : asset(std::move(argAsset)), type(&typeid(T)) {}

    explicit operator bool() const { return asset != nullptr; }
    std::string typeName() const { return TypeName(*type); }

    /// Null unless it is of that very type.
    template <typename T>
    std::shared_ptr<T> As() const {
        return *type == typeid(T) ? std::static_pointer_cast<T>(asset) : nullptr;
    }

private:
    std::shared_ptr<void> asset;
    const std::type_info* type = &typeid(void);
};

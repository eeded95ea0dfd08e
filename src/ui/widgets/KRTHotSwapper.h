#pragma once

#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"

/// A list of alternatives, authored as `items`, of which a swapper shows one.
template <typename HotSwappedType>
class KRTHotSwapBank : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override { argField("items", items); }
    /// Replaces the items by that many empty ones.
    virtual void Initialize(int argSize) { items.assign(argSize, {}); }

    int size() const { return static_cast<int>(items.size()); }
    const HotSwappedType& operator[](int argIndex) const { return items.at(argIndex); }

    std::vector<HotSwappedType> items;
};

/// A bank with an item for each member of an enumeration that counts from 0.
template <typename Bank, typename EnumType>
class KRTEnumTypedHotSwapBank : public Bank {
public:
    using Bank::Initialize;
    using Bank::operator[];

    void Initialize() { Initialize(static_cast<int>(EnumEntries<EnumType>().size())); }
    const auto& operator[](EnumType argMember) const { return (*this)[static_cast<int>(argMember)]; }
};

/// Shows one item of its `bank`, so that a view can change a picture without knowing the pictures.
template <typename HotSwappedType, typename HotSwapBankType = KRTHotSwapBank<HotSwappedType>>
class KRTHotSwapper : public Component {
public:
    void Fields(FieldVisitor& argField) override { argField("bank", _bank, Optional); }

    /// An index that the bank lacks is an error, and changes nothing.
    virtual void SwapTo(int argImageIndex) = 0;
    template <typename EnumType>
    requires std::is_enum_v<EnumType>
    void SwapTo(EnumType argImageEnum) { SwapTo(static_cast<int>(argImageEnum)); }
    int GetCurrentHotSwapImageIndex() const { return currentHotSwapIndex; }

    const std::shared_ptr<HotSwapBankType>& bank() const { return _bank; }
    /// Shows nothing new until the next swap.
    void setBank(std::shared_ptr<HotSwapBankType> argBank) {
        _bank = std::move(argBank);
        currentHotSwapIndex = _bank ? std::max(0, std::min(currentHotSwapIndex, _bank->size() - 1)) : 0;
    }

protected:
    int currentHotSwapIndex = 0;

private:
    std::shared_ptr<HotSwapBankType> _bank;
};

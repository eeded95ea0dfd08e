#pragma once

#include <memory>

/// What a goal requires of the next deal. Each game has its own kind.
class WBNDealDescription {
public:
    virtual ~WBNDealDescription() = default;

    /// The description that covers both.
    virtual std::shared_ptr<WBNDealDescription> MergedWith(const WBNDealDescription& argOtherDescription) const = 0;
};

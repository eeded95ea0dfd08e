#pragma once

/// A move that a game can suggest. The framework's hint manager holds moves through this type without knowing them.
class WBNHintMove {
public:
    virtual ~WBNHintMove() = default;
};

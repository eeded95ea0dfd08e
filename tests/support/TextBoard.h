#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/logic/LumEngineLogic.h"

/// Boards drawn as text, one string a row:
///
///     R Y G B P  gems           f h v o *  flyer, horizontal and vertical arrow, bomb, rainbow
///     .          an empty cell  b w c k l  box, wall, coin, key, lock
///     -          no cell        ?          any other Base object, in a picture
namespace TextBoard {

using Rows = std::vector<std::string>;
using Board = std::shared_ptr<Lumara::LumLevelState>;

inline constexpr std::string_view LETTERS = "RYGBPfhvo*bwckl";
inline constexpr std::array KEYS{0, 1, 2, 3, 4, 50, 51, 52, 53, 54, 101, 451, 401, 901, 902};

/// Null when the board refuses it.
inline Lumara::LumObjectPtr Put(const Board& argBoard, int argKey, Vector2Int argCell) {
    const auto object = Lumara::LumObjectBase::CreateInstanceFromDefinitionKey(argKey);
    object->SetPosition(argCell);
    return argBoard->AddObject(object) ? object : nullptr;
}

inline Board Make(const Rows& argRows) {
    auto board = std::make_shared<Lumara::LumLevelState>(int(argRows.front().size()), int(argRows.size()));
    for (const Vector2Int cell : board->CellsByRows()) {
        const char letter = argRows[cell.y][cell.x];
        board->SetPositionPlayable(cell, letter != '-');
        if (letter != '-' && letter != '.') {
            Put(board, KEYS.at(LETTERS.find(letter)), cell);
        }
    }
    return board;
}

/// The Base layer.
inline Rows Picture(const Lumara::LumLevelState& argBoard) {
    Rows rows(argBoard.height());
    for (const Vector2Int cell : argBoard.CellsByRows()) {
        char letter = argBoard.IsPositionPlayable(cell) ? '.' : '-';
        if (const auto* object = argBoard.PeekBaseObjectAt(cell)) {
            const auto key = std::ranges::find(KEYS, object->definition()->uniqueKey);
            letter = key == KEYS.end() ? '?' : LETTERS[key - KEYS.begin()];
        }
        rows[cell.y] += letter;
    }
    return rows;
}

}  // namespace TextBoard

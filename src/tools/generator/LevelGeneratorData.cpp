/*
 * Turns the level generator's palette text into object keys and colours, and hands the fields of
 * its assets to a visitor. An entry is split at spaces into tokens, then a token at "#" into key
 * and colour. Both steps use one splitter that drops empty parts, so the code after it never meets
 * an empty token.
 */
#include "tools/generator/LevelGeneratorData.h"

#include "core/util/StringExtensions.h"

namespace Lumara::Tools::LevelGenerator {

REGISTER_ASSET(LevelGeneratorGridPalette);
REGISTER_ASSET(LevelGeneratorGridValues);
REGISTER_ASSET(LevelGeneratorPhaseListObject);

namespace {

// Leading, trailing and doubled separators add no part: "12  7 " split at a space gives "12" and
// "7".
std::vector<std::string> SplitDroppingEmpty(const std::string& argText, char argSeparator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= argText.size()) {
        // After the last separator `find` gives npos, which `min` cuts to the text's length.
        // `start` then becomes length + 1, which ends the loop.
        const size_t end = std::min(argText.find(argSeparator, start), argText.size());
        if (end > start) {
            parts.push_back(argText.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::vector<std::string> LevelGeneratorGridPaletteData::GetUniqueKeysString(int argIndex) const {
    if (argIndex < 0 || argIndex >= static_cast<int>(paletteData.size())) {
        return {};
    }
    return GetUniqueKeysString(paletteData[argIndex]);
}

std::vector<std::string> LevelGeneratorGridPaletteData::GetUniqueKeysString(const std::string& argEntry) {
    return SplitDroppingEmpty(argEntry, ' ');
}

std::pair<int, int> LevelGeneratorGridPaletteData::GetUniqueKeyAndColorIndex(const std::string& argToken) {
    const auto parts = SplitDroppingEmpty(argToken, '#');
    if (parts.empty()) {
        return {0, -1};
    }
    const int key = StringExtensions::ToInt32(parts[0]);
    // Only the first character after the "#" counts: "12#34" gives key 12 and colour 3. `front()`
    // has a character to read because the splitter keeps no empty part.
    const int color = parts.size() > 1 ? parts[1].front() - '0' : -1;
    return {key, color};
}

void LevelGeneratorGridPaletteData::EnsureCapacity(int argCapacity) {
    // The comparison is signed, so a negative capacity changes nothing. Added entries are empty
    // strings, which hold no tokens.
    if (argCapacity > static_cast<int>(paletteData.size())) {
        paletteData.resize(argCapacity);
    }
}

void LevelGeneratorGridPaletteData::Fields(FieldVisitor& argField) {
    argField("paletteData", paletteData);
}

void LevelGeneratorGridPalette::Fields(FieldVisitor& argField) {
    argField("data", data);
}

void LevelGeneratorGridValues::Fields(FieldVisitor& argField) {
    argField("gridValues", gridValues);
}

void LevelGeneratorPhaseListObject::Fields(FieldVisitor& argField) {
    argField("phaseListData", phaseListData);
    argField("stackUnbalancedByDesign", stackUnbalancedByDesign);
    argField("comment", comment);
}

}  // namespace Lumara::Tools::LevelGenerator

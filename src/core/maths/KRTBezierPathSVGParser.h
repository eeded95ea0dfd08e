#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maths/KRTBezierPath.h"

/// Reads a route drawn as an SVG path. Moves, lines and curves are understood; other commands and their numbers are
/// skipped. The y axis is flipped to point up.
namespace KRTBezierPathSVGParser {

/// An empty path when the document cannot be read.
KRTBezierPath CreateBezierPathFromTextAsset(std::string_view argTextAsset, float argScaleFactor);
/// The commands and numbers of the first path directly under the root. A failure is logged and gives none.
std::optional<std::vector<std::string>> ParsePathPoints(std::string_view argSvgPathXmlString);
KRTBezierPath CreateBezierPathFromPathPoints(const std::vector<std::string>& argPathPoints, float argScaleFactor);

}  // namespace KRTBezierPathSVGParser

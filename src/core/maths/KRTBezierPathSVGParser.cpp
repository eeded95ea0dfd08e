/*
 * Builds a Bezier path from the path data of an SVG document. The text is split into command and
 * number tokens, and a builder then walks them with a pen, adding one curve per drawing command.
 * Coordinates are scaled and y is negated as numbers are read, so the pen and control points are
 * already in the path's own space. A document that fails to parse is logged and gives an empty
 * path.
 */
#include "core/maths/KRTBezierPathSVGParser.h"

#include "core/logging/KRTLogger.h"
#include "core/util/KRTUtilText.h"
#include "platform/base/Parse.h"
#include "platform/base/Regex.h"
#include "platform/base/Strings.h"
#include "platform/base/Xml.h"

namespace KRTBezierPathSVGParser {
namespace {

constexpr std::string_view SVG_NAMESPACE = "http://www.w3.org/2000/svg";

// Looks no deeper than the direct children of the root. The exception is caught in
// ParsePathPoints.
std::string PathData(const XmlElement& argRoot) {
    const XmlElement* path = argRoot.Is(SVG_NAMESPACE, "svg") ? argRoot.FindChild(SVG_NAMESPACE, "path") : nullptr;
    if (const auto data = path ? path->FindAttribute("d") : std::nullopt) {
        return *data;
    }
    throw std::invalid_argument("There is no path data directly under the svg element");
}

/// Follows the commands with a pen.
class PathBuilder {
public:
    PathBuilder(const std::vector<std::string>& argTokens, float argScale) : scale(argScale) {
        // An empty token would use up the place of a coordinate and shift those after it.
        std::ranges::remove_copy(argTokens, std::back_inserter(tokens), "");
    }

    // Good for one call, as it moves the path out and leaves the tokens used up.
    KRTBezierPath Build() {
        while (next < tokens.size()) {
            const size_t before = next;
            ReadCommand();
            RunCommand();
            // What an unsupported command leaves behind is skipped.
            next = std::max(next, before + 1);
        }
        return std::move(path);
    }

private:
    // Leaves the command as it was when the token is a number, so "L 1 2 3 4" draws two lines.
    void ReadCommand() {
        const char first = tokens[next][0];
        const bool isLower = first >= 'a' && first <= 'z';
        if (isLower || (first >= 'A' && first <= 'Z')) {
            isRelative = isLower;
            command = Strings::ToUpper(tokens[next++]);
        }
    }

    void RunCommand() {
        if (command == "M") {
            pen = ReadPoint();
            // Further pairs after a move are lines, and isRelative stays as it was. The move
            // itself adds no curve, so a gap does not count towards the path's length.
            command.assign(1, 'L');
        } else if (command == "L") {
            Draw({pen, ReadPoint()});
        } else if (command == "H") {
            Draw({pen, {ReadX(), pen.y, 0}});
        } else if (command == "V") {
            Draw({pen, {pen.x, ReadY(), 0}});
        } else if (command == "C" || command == "S") {
            // The pen does not move until Draw, so relative control points and the end point are
            // all offset from the start of the segment.
            const Vector3 firstControl = command == "C" ? ReadPoint() : MirroredControl();
            lastControl = ReadPoint();
            Draw({pen, firstControl, lastControl, ReadPoint()});
        } else if (command == "Q" || command == "T") {
            lastControl = command == "Q" ? ReadPoint() : MirroredControl();
            Draw({pen, lastControl, ReadPoint()});
        }
    }

    void Draw(const KRTBezierCurve& argCurve) {
        path.AddBezierCurve(argCurve);
        pen = argCurve.GetEndPoint();
    }

    // Reflects the last control point through the pen, so the next curve leaves in the direction
    // the previous one arrived: pen (10, 0) and control (8, 3) give (12, -3).
    Vector3 MirroredControl() const { return 2.f * pen - lastControl; }
    // A missing number, or a token that does not parse, counts as 0; the latter is still consumed.
    float ReadNumber() { return next < tokens.size() ? ParseFloat(tokens[next++]).value_or(0) * scale : 0; }
    float ReadX() { return (isRelative ? pen.x : 0) + ReadNumber(); }
    // With a scale of 2, "M 10 10 l 5 5" puts the pen at (20, -20) and then draws to (30, -30).
    float ReadY() { return (isRelative ? pen.y : 0) - ReadNumber(); }

    Vector3 ReadPoint() {
        // x is read into a variable first because both reads advance through the same tokens.
        const float x = ReadX();
        return {x, ReadY(), 0};
    }

    std::vector<std::string> tokens;
    float scale;
    size_t next = 0;
    std::string command;
    bool isRelative = false;
    Vector3 pen{};
    Vector3 lastControl{};
    KRTBezierPath path;
};

}  // namespace

KRTBezierPath CreateBezierPathFromTextAsset(std::string_view argTextAsset, float argScaleFactor) {
    const auto points = ParsePathPoints(argTextAsset);
    return points ? CreateBezierPathFromPathPoints(*points, argScaleFactor) : KRTBezierPath();
}

std::optional<std::vector<std::string>> ParsePathPoints(std::string_view argSvgPathXmlString) {
    // A minus sign starts a new number, so "M10-5" splits into "M", "10" and "-5" without a
    // separator.
    static const Regex token(R"(([A-z]+|-?\d+\.?\d*))");
    try {
        std::vector<std::string> points;
        for (const auto& match : token.Matches(PathData(KRTUtil::LoadDocumentFromXmlString(argSvgPathXmlString)))) {
            points.push_back(match[0]);
        }
        return points;
    } catch (const std::exception& failure) {
        KRTLogger::LogErrorFormat("Error parsing SVG Path: {0}", KRTLogger::Describe(failure));
        return std::nullopt;
    }
}

KRTBezierPath CreateBezierPathFromPathPoints(const std::vector<std::string>& argPathPoints, float argScaleFactor) {
    return PathBuilder(argPathPoints, argScaleFactor).Build();
}

}  // namespace KRTBezierPathSVGParser

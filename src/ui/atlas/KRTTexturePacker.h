#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/Prelude.h"
#include "platform/assets/Material.h"

using KRTRect = Rect;

/// A bin, and a place in it for each rectangle in the order they were given. All zero when packing failed.
struct KRTTexturePackerResults {
    KRTRect& operator[](size_t argIndex) { return packedRects.at(argIndex); }
    const KRTRect& operator[](size_t argIndex) const { return packedRects.at(argIndex); }
    bool hasFailed() const { return width == 0; }
    /// Turns pixels into fractions of the bin.
    void NormalizePackedRects();

    int width = 0;
    int height = 0;
    std::vector<KRTRect> packedRects;
};

/// Places rectangles in a bin by keeping its maximal free rectangles, and draws textures into an atlas that way. It is
/// meant for tens of small images.
class KRTTexturePacker {
public:
    static constexpr int DEFAULT_PADDING = 1;
    static constexpr int DEFAULT_STARTING_SIZE = 4;

    enum class FreeRectChoiceHeuristic {
        RectBestShortSideFit,
        RectBestLongSideFit,
        RectBestAreaFit,
        RectBottomLeftRule,
        RectContactPointRule
    };

    /// The bin to start from. It doubles until everything fits or both its sides exceed `maxSize`.
    struct Bin {
        int width = DEFAULT_STARTING_SIZE;
        int height = DEFAULT_STARTING_SIZE;
        /// Right of and above each rectangle, where there is room.
        int padding = DEFAULT_PADDING;
        int maxSize = Texture::MAX_SIZE;
    };

    struct TexturePackerFunctionalityCheckResults {
        bool isFunctionalityAvailable = false;
        int numTries = 0;
        float secondsPassed = 0;
    };

    static KRTTexturePackerResults PackRectangles(std::span<const Vector2> argSizes, Bin argBin, bool argNormalize);
    /// From the default bin, in pixels.
    static KRTTexturePackerResults PackRectangles(std::span<const float> argWidths, std::span<const float> argHeights);
    /// Gives normalised results. If packing fails, the atlas stays as it is.
    static KRTTexturePackerResults PackTextures(Texture& argAtlas,
                                                std::span<const std::shared_ptr<Texture>> argTextures,
                                                const Bin& argBin, const Color& argBackgroundColor, bool argReadOnly,
                                                const Material* argMaterial);

    /// Tries, now and then once a frame, to draw into a texture and read it back.
    static void WaitUntilTexturePackerFunctionalityIsAvailable(
        int argNumFramesToRetry, const Callback<void(TexturePackerFunctionalityCheckResults)>& argCallback);

    KRTTexturePacker(int argWidth, int argHeight) { Init(argWidth, argHeight); }

    void Init(int argWidth, int argHeight);
    /// All zero when it does not fit.
    KRTRect Insert(int argWidth, int argHeight, FreeRectChoiceHeuristic argHeuristic);

private:
    /// Lower is better; the second number breaks ties.
    using Score = std::pair<double, double>;

    /// Gives the rectangle without its padding.
    std::optional<KRTRect> InsertPadded(Vector2 argSize, int argPadding);
    KRTRect FindPosition(Vector2 argSize, FreeRectChoiceHeuristic argHeuristic) const;
    std::optional<Score> Rate(const KRTRect& argFree, const KRTRect& argPlace,
                              FreeRectChoiceHeuristic argHeuristic) const;
    float ContactLength(const KRTRect& argPlace) const;
    void SplitFreeRectangles(const KRTRect& argUsed);
    void PruneFreeRectangles();

    int binWidth = 0;
    int binHeight = 0;
    std::vector<KRTRect> usedRectangles;
    /// They may overlap each other.
    std::vector<KRTRect> freeRectangles;
};

/// Packing results as the device's native utilities read them: an array for each component.
class KRTTexturePackerResultsAndroidProxy {
public:
    explicit KRTTexturePackerResultsAndroidProxy(KRTTexturePackerResults argResults) : results(std::move(argResults)) {}

    int GetWidth() const { return results.width; }
    int GetHeight() const { return results.height; }
    std::vector<float> GetPackedTextureX() const { return Column(&KRTRect::x); }
    std::vector<float> GetPackedTextureY() const { return Column(&KRTRect::y); }
    std::vector<float> GetPackedTextureWidth() const { return Column(&KRTRect::width); }
    std::vector<float> GetPackedTextureHeight() const { return Column(&KRTRect::height); }
    void NormalizePackedRects() { results.NormalizePackedRects(); }

private:
    std::vector<float> Column(float KRTRect::*argComponent) const;

    KRTTexturePackerResults results;
};

/*
 * Draws many textures into one atlas on the graphics device and reads the result back as a bitmap.
 * PackTextures gets the places from PackRectangles, has DrawPacked render one quad for each
 * texture, and stores the pixels in the atlas. The availability check sends one small texture
 * through the same DrawPacked, so it tries the steps that packing relies on.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "core/app/KRTAppManager.h"
#include "platform/base/Clock.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "ui/atlas/KRTTexturePacker.h"

namespace {

/// Draws each texture into its place, given in pixels, and reads the bin back.
Bitmap DrawPacked(std::span<const std::shared_ptr<Texture>> argTextures, const KRTTexturePackerResults& argPacking,
                  const Color& argBackgroundColor, const Material* argMaterial) {
    DrawList list;
    for (size_t i = 0; i < argTextures.size(); ++i) {
        Geometry quad;
        quad.AddRect(argPacking[i], {0, 0, 1, 1});
        list.Add(quad, Matrix4(1), {argTextures[i].get(), argMaterial});
    }
    const RenderTexture target(argPacking.width, argPacking.height);
    // Maps one unit to one pixel of the bin, so the packed places serve directly as quad
    // positions.
    const Matrix4 pixelsToClip = glm::ortho<float>(0, argPacking.width, 0, argPacking.height);
    GraphicsDevice::Get().Draw(list, {&target, pixelsToClip, argBackgroundColor});
    return target.ReadPixels();
}

bool CanDrawAndReadBack() {
    constexpr int SIDE = 4;
    constexpr Color32 MAGENTA{255, 0, 255, 255};
    const auto sentinel = std::make_shared<Texture>(Bitmap(SIDE, SIDE, MAGENTA));
    try {
        // The background is clear, so magenta at the corner shows that the quad was drawn and not
        // merely that the target was cleared.
        return DrawPacked({&sentinel, 1}, {SIDE, SIDE, {{0, 0, SIDE, SIDE}}}, Color::CLEAR, nullptr).at(0, 0) ==
               MAGENTA;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

KRTTexturePackerResults KRTTexturePacker::PackTextures(Texture& argAtlas,
                                                       std::span<const std::shared_ptr<Texture>> argTextures,
                                                       const Bin& argBin, const Color& argBackgroundColor,
                                                       bool argReadOnly, const Material* argMaterial) {
    std::vector<Vector2> sizes;
    for (const auto& texture : argTextures) {
        sizes.emplace_back(texture->width(), texture->height());
    }
    KRTTexturePackerResults results = PackRectangles(sizes, argBin, false);
    if (results.hasFailed()) {
        return results;
    }
    argAtlas.setBitmap(DrawPacked(argTextures, results, argBackgroundColor, argMaterial));
    if (argReadOnly) {
        argAtlas.MakeReadOnly();
    }
    // Drawing needs pixels, so the places become fractions only after it.
    results.NormalizePackedRects();
    return results;
}

void KRTTexturePacker::WaitUntilTexturePackerFunctionalityIsAvailable(
    int argNumFramesToRetry, const Callback<void(TexturePackerFunctionalityCheckResults)>& argCallback) {
    if (!argCallback) {
        return;
    }
    // Returns true while another try is wanted. With 3 allowed tries that all fail, the fourth
    // call reports the failure; with 0 the first call does so without drawing.
    auto goesOn = [=, start = Clock::Seconds(), results = TexturePackerFunctionalityCheckResults()]() mutable {
        if (results.numTries < argNumFramesToRetry) {
            ++results.numTries;
            results.isFunctionalityAvailable = CanDrawAndReadBack();
            if (!results.isFunctionalityAvailable) {
                return true;
            }
        }
        results.secondsPassed = float(Clock::Seconds() - start);
        argCallback(results);
        return false;
    };
    // The first try runs at once, so the callback may come before this function returns. The
    // routine continues with the count and start time kept in the lambda.
    if (goesOn()) {
        KRTAppManager::instance()->StartRoutine(goesOn);
    }
}

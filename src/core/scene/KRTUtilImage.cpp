/*
 * Captures, scales and saves images, and works out how large a canvas image appears. The
 * screenshot functions write PNG data to the file name exactly as given, while SaveOutImage goes
 * through WriteImage, which picks both the encoder and the extension from the format.
 */
#include "core/scene/KRTUtilImage.h"

#include "core/logging/KRTLogger.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/canvas/Image.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace {

constexpr int JPEG_QUALITY = 100;

void WriteImage(const std::string& argPath, KRTUtil::KRTImageFormats argFormat, const Bitmap& argPicture) {
    if (argFormat == KRTUtil::KRTImageFormats::EXR) {
        Files::Write(Paths::WithExtension(argPath, ".exr"), argPicture.EncodeExr());
    } else if (argFormat == KRTUtil::KRTImageFormats::PNG) {
        Files::Write(Paths::WithExtension(argPath, ".png"), argPicture.EncodePng());
    } else {
        Files::Write(Paths::WithExtension(argPath, ".jpg"), argPicture.EncodeJpeg(JPEG_QUALITY));
    }
}

}  // namespace

void KRTUtil::TakeScreenshot(const std::string& argFileName, int argSuperSize) {
    // The lambda copies its arguments because it runs after this function has returned. A size of
    // zero or less is raised to 1.
    Scene::AtEndOfFrame([=] { Files::Write(argFileName, CaptureScreen(std::max(argSuperSize, 1)).EncodePng()); });
}

void KRTUtil::TakeScreenshot(Camera& argScreenshotCamera, const std::string& argFileName) {
    const RenderTexture target(argScreenshotCamera.pixelWidth(), argScreenshotCamera.pixelHeight());
    // The previous target is not put back afterwards, so a caller that needs it must set it again.
    argScreenshotCamera.targetTexture = nullptr;
    argScreenshotCamera.Render(&target);
    Files::Write(argFileName, target.ReadPixels().EncodePng());
}

std::shared_ptr<Texture> KRTUtil::CreateScaledTexture(const Texture& argSource, int argNewWidth, int argNewHeight) {
    const Bitmap& source = argSource.bitmap();
    Bitmap scaled(argNewWidth, argNewHeight);
    for (int y = 0; y < argNewHeight; ++y) {
        for (int x = 0; x < argNewWidth; ++x) {
            // Samples at fractions from 0 to just below 1: a new width of 4 reads at 0, 0.25, 0.5
            // and 0.75.
            scaled.at(x, y) = Color32::From(source.SampleBilinear(float(x) / argNewWidth, float(y) / argNewHeight));
        }
    }
    return std::make_shared<Texture>(std::move(scaled));
}

void KRTUtil::SaveOutImage(const std::string& argImagePath, KRTImageFormats argFormat, const Texture& argImageToSave,
                           const Callback<void(bool)>& argOnSaveCB) {
    bool saved = false;
    try {
        WriteImage(argImagePath, argFormat, argImageToSave.bitmap());
        // Reached only if neither encoding nor writing threw, so the flag stays false after a
        // failure.
        saved = true;
    } catch (const std::exception& exception) {
        KRTLogger::LogError(exception.what());
    }
    // Called outside the try block, so an exception from the callback is not logged as a failed
    // save.
    argOnSaveCB(saved);
}

Vector2 KRTUtil::GetDisplayedSize(const Image& argImage) {
    const Vector2 size = argImage.rectTransform().rect().size();
    if (!argImage.preserveAspect() || !argImage.sprite()) {
        return size;
    }
    const Vector2 sprite = argImage.sprite()->size;
    // The longer side of the box is recomputed from the sprite's proportions and the shorter one
    // kept: a square sprite in a 200 by 100 box shows at 100 by 100. A square box keeps its width.
    return size.x > size.y ? Vector2(sprite.x * size.y / sprite.y, size.y)
                           : Vector2(size.x, sprite.y * size.x / sprite.x);
}

void Texture2DExtensions::MakeReadonly(const std::shared_ptr<Texture>& argTexture) {
    if (argTexture) {
        argTexture->MakeReadOnly();
    }
}

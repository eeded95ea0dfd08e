#pragma once

#include <memory>
#include <string>

#include "core/Prelude.h"

namespace platform {
class Camera;
class Image;
class Texture;
}  // namespace platform

namespace KRTUtil {

enum class KRTImageFormats { JPG, PNG, EXR };

/// Writes the screen as a PNG, `argSuperSize` times as large, once this frame is drawn.
void TakeScreenshot(const std::string& argFileName, int argSuperSize = 1);
/// Writes what one camera sees as a PNG, now. The camera is left drawing to the screen.
void TakeScreenshot(Camera& argScreenshotCamera, const std::string& argFileName);

std::shared_ptr<Texture> CreateScaledTexture(const Texture& argSource, int argNewWidth, int argNewHeight);
/// Gives the path the format's extension. A failure is logged, and the callback learns whether there was none.
void SaveOutImage(const std::string& argImagePath, KRTImageFormats argFormat, const Texture& argImageToSave,
                  const Callback<void(bool)>& argOnSaveCB = {});

/// The size at which the image shows its sprite.
Vector2 GetDisplayedSize(const Image& argImage);

}  // namespace KRTUtil

namespace Texture2DExtensions {

/// Does nothing without a texture.
void MakeReadonly(const std::shared_ptr<Texture>& argTexture);

}  // namespace Texture2DExtensions

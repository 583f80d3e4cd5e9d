/*
 * Draws a camera's view into a stored picture and swaps that picture only when the drawing
 * succeeded. A texture goes from blank to drawn to released, and nothing leads back from released.
 */
#include "game/render/render_texture.h"

#include <stdexcept>

#include <snoot/game_object.h>
#include <snoot/render.h>
#include <snoot/render_system.h>

namespace Render {

RenderTexture::RenderTexture(PixelSize size) : _size(size), _pixels(size.width, size.height) {}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(PixelSize size) {
    if (size.width < 1 || size.height < 1)
        throw std::invalid_argument("a render texture of " + std::to_string(size.width) + "x" +
                                    std::to_string(size.height) + " pixels cannot be made");
    return std::make_shared<RenderTexture>(size);
}

bool RenderTexture::Render(snoot::Camera& camera, std::string* error) {
    auto fail = [error](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    if (_released) return fail("the render texture was released");
    snoot::RenderSystem* system = snoot::RenderSystem::Current();
    if (!system) return fail("there is no render system to draw with");
    // Set on every draw and before RenderCamera, which is to draw at this texture's size rather
    // than the screen's.
    camera.renderToTexture = true;
    camera.textureSize = {static_cast<float>(_size.width), static_cast<float>(_size.height)};
    std::string why;
    snoot::Image picture = system->RenderCamera(camera.GetGameObject().GetScene(), camera, &why);
    // The picture itself shows whether drawing worked; the stock message covers a failure that
    // left no reason.
    if (picture.width != _size.width || picture.height != _size.height || !picture.IsConsistent())
        return fail(why.empty() ? "the camera drew no picture of the texture's size" : why);
    // Picture and count change together, so a count of 0 means the starting image is still there.
    _pixels = std::move(picture);
    ++_renderCount;
    return true;
}

void RenderTexture::Release() {
    _released = true;
    _pixels = snoot::Image();
}

}  // namespace Render

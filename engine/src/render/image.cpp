// PNG reading and writing through cairo (which links libpng).
#include <snoot/image.h>

#include <cairo/cairo.h>

#include <filesystem>
#include <system_error>

#include "render/pixels.h"

namespace snoot {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

// On failure this returns an empty image and sets the error. cairo reports a failed load through
// the status of the surface it returns, not through null, so that surface has to be destroyed on
// the failure path as well.
Image ReadPng(const std::string& path, std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        SetError(error, path + ": cannot read PNG: " +
                            (status == CAIRO_STATUS_FILE_NOT_FOUND ? std::string("no such file")
                                                                   : cairo_status_to_string(status)));
        return {};
    }
    // cairo hands back ARGB32 for images with alpha and RGB24 otherwise; bring both to ARGB32.
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // Painting onto a fresh ARGB32 surface makes cairo do the conversion; pixels from an RGB24
        // source come out fully opaque.
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        surface = argb;
    }
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    // cairo keeps colour already multiplied by alpha. The stride is passed because the length of a
    // row in bytes is cairo's choice.
    internal::PremultipliedToRgba(cairo_image_surface_get_data(surface),
                                  cairo_image_surface_get_stride(surface), image.width, image.height,
                                  image.pixels.data());
    cairo_surface_destroy(surface);
    return image;
}

// Returns true only once the finished file stands at `path`; each failure sets the error and
// returns false.
bool WritePng(const std::string& path, const Image& image, std::string* error) {
    // This must come before the conversion, which gets only a pointer and the dimensions and so
    // could not tell that the buffer is too short.
    if (!image.IsConsistent()) {
        SetError(error, path + ": cannot write PNG: the image's pixel buffer does not match its size");
        return false;
    }
    if (image.Empty()) {
        SetError(error, path + ": cannot write PNG: the image is empty");
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        SetError(error,
                 path + ": cannot write PNG: " + cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    internal::RgbaToPremultiplied(image.pixels.data(), image.width, image.height,
                                  cairo_image_surface_get_data(surface),
                                  cairo_image_surface_get_stride(surface));
    // Tells cairo that its pixels were changed directly, so that it does not go on using anything
    // it derived from the old contents.
    cairo_surface_mark_dirty(surface);

    // Write beside the target and rename into place, so a failed write leaves any old file intact.
    std::string temp = path + ".partial";
    cairo_status_t status = cairo_surface_write_to_png(surface, temp.c_str());
    // The status is a plain value, so the surface can go before it is examined, and both outcomes
    // below are covered.
    cairo_surface_destroy(surface);
    std::error_code ec;
    if (status != CAIRO_STATUS_SUCCESS) {
        // The result of this removal is ignored; the write failure is what the caller needs to
        // hear about.
        std::filesystem::remove(temp, ec);
        SetError(error, path + ": cannot write PNG: " + cairo_status_to_string(status));
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is taken first because remove() overwrites `ec`.
        std::string reason = ec.message();
        std::filesystem::remove(temp, ec);
        SetError(error, path + ": cannot write PNG: " + reason);
        return false;
    }
    return true;
}

}  // namespace snoot

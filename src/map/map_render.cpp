// Rendering the map through librsvg and cairo (see map_render.h).
#include "map/map_render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace orveltan {
namespace {

// Used for the PDF only, since cairo measures PDF surfaces in points: 793.7 pixels of A4 width
// become 595.3 points.
constexpr double PointsPerPixel = 72.0 / 96.0;

// Cairo hands over its output in pieces, so each is added to the string that `closure` points to;
// that string must outlive the surface.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct HandleFree {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleFree>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

// Takes ownership of `error`: the message is copied before the error is freed, so the caller must
// not use it again. A null error gives `otherwise`.
std::string Reason(GError* error, const char* otherwise) {
  std::string reason = error != nullptr ? error->message : otherwise;
  if (error != nullptr) g_error_free(error);
  return reason;
}

// Draws the picture over the whole surface of `width` x `height` (the surface's units).
bool Draw(RsvgHandle* handle, cairo_surface_t* surface, double width, double height, std::string& error) {
  Context context(cairo_create(surface));
  // The viewport scales the picture to fill the surface, whether its units are points or pixels.
  RsvgRectangle viewport{0, 0, width, height};
  GError* failure = nullptr;
  if (rsvg_handle_render_document(handle, context.get(), &viewport, &failure) == 0) {
    error = "the picture could not be drawn: " + Reason(failure, "librsvg refused it");
    return false;
  }
  // Cairo keeps a context's first error instead of returning it from each call, so it is asked for
  // once after drawing.
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
    error = std::string("the picture could not be drawn: ") + cairo_status_to_string(cairo_status(context.get()));
    return false;
  }
  return true;
}

}  // namespace

// After false, `bytes` may hold part of a PDF and is not to be used.
bool RenderPicture(const std::string& svg, PictureFormat format, double widthPixels, double heightPixels,
                   std::string& bytes, std::string& error) {
  bytes.clear();
  if (format == PictureFormat::Svg) {
    bytes = svg;
    return true;
  }
  GError* failure = nullptr;
  Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure));
  if (!handle) {
    error = "the picture could not be read: " + Reason(failure, "librsvg refused it");
    return false;
  }
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  if (format == PictureFormat::Pdf) {
    double width = widthPixels * PointsPerPixel, height = heightPixels * PointsPerPixel;
    Surface surface(cairo_pdf_surface_create_for_stream(Append, &bytes, width, height));
    if (!Draw(handle.get(), surface.get(), width, height, error)) return false;
    // Finishing writes the rest of the PDF through Append, so the status is read only afterwards
    // and `bytes` is complete before the return.
    cairo_surface_finish(surface.get());
    status = cairo_surface_status(surface.get());
  } else {
    // An image has whole pixels: A4's 793.7 x 1122.5 becomes 794 x 1123, and drawing at the
    // rounded size leaves no uncovered edge.
    auto width = static_cast<int>(std::lround(widthPixels)), height = static_cast<int>(std::lround(heightPixels));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (!Draw(handle.get(), surface.get(), width, height, error)) return false;
    status = cairo_surface_write_to_png_stream(surface.get(), Append, &bytes);
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("the picture could not be written: ") + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace orveltan

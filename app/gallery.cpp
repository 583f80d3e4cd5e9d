/*
 * Tours the screen states, saves a picture of each, then joins the saved ones into a contact
 * sheet. A failed picture or a missed stop does not end the tour, but makes the exit code 1.
 */
#include "app/gallery.h"

#include <cstdio>
#include <filesystem>

#include <snoot/engine.h>
#include <snoot/host.h>
#include <snoot/image.h>
#include <snoot/render.h>
#include <snoot/render_system.h>

#include "app/contact_sheet.h"
#include "app/screen_tour.h"

namespace App {

namespace fs = std::filesystem;

int RunGallery(const Options& o) {
    std::string out = o.out.empty() ? "build/gallery" : o.out;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "snoot gallery: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<snoot::Image> frames;
    int failures = 0;
    // The callback runs once per stop and sets the frame size before drawing, so the pictures
    // share one size.
    std::vector<std::string> missed = TourScreens(o, [&](TourStop& stop) {
        if (auto* rs = stop.engine.GetSystem<snoot::RenderSystem>())
            rs->SetFrameSize(static_cast<int>(snoot::kReferenceWidth),
                             static_cast<int>(snoot::kReferenceHeight));
        std::string err;
        snoot::Image frame = stop.host.Frame(&err);
        std::string path = (fs::path(out) / (stop.name + ".png")).string();
        if (frame.Empty() || !snoot::WritePng(path, frame, &err)) {
            std::fprintf(stderr, "snoot gallery: %s: %s\n", stop.name.c_str(), err.c_str());
            ++failures;
            return;
        }
        std::printf("%s\n", path.c_str());
        // Moved only after the file is written, so the sheet holds just the states that were
        // saved.
        frames.push_back(std::move(frame));
    });
    for (const std::string& m : missed) std::fprintf(stderr, "snoot gallery: %s\n", m.c_str());
    std::string sheet = (fs::path(out) / "contact_sheet.png").string();
    std::string err;
    // The empty test comes first, so no sheet is built from nothing. The sheet has 8 columns at a
    // fifth of the size: 1080x1920 becomes 216x384.
    if (frames.empty() || !snoot::WritePng(sheet, ContactSheet(frames, 8, 5), &err)) {
        std::fprintf(stderr, "snoot gallery: no contact sheet: %s\n",
                     frames.empty() ? "no pictures" : err.c_str());
        return 1;
    }
    std::printf("contact sheet: %s (%zu screen states)\n", sheet.c_str(), frames.size());
    return failures == 0 && missed.empty() ? 0 : 1;
}

}  // namespace App

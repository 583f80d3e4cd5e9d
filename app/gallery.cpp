#include "app/gallery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <snoot/engine.h>
#include <snoot/host.h>
#include <snoot/image.h>
#include <snoot/render.h>
#include <snoot/render_system.h>

#include "app/colour_vision.h"
#include "app/contact_sheet.h"
#include "app/screen_tour.h"

namespace App {

namespace fs = std::filesystem;

namespace {

// The screens every language is shown on: the main menu, a level, the shop, and the settings.
bool LanguageState(const std::string& name) {
    return name == "main_menu_coins_0" || name == "level_01_start" || name == "shop" ||
           name.rfind("settings", 0) == 0;
}

// Every catalogue of the content, and the pseudo-language.
std::vector<std::string> GalleryLanguages(const std::string& content) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(fs::path(content) / "locale", ec))
        if (f.path().extension() == ".po") out.push_back(f.path().stem().string());
    std::sort(out.begin(), out.end());
    out.emplace_back(snoot::kPseudoLanguage);
    return out;
}

// The shapes beside the portrait reference every gallery shows a few states at: a handheld's and a desktop's
// landscape, a square window and an ultra-tall phone.
constexpr std::pair<int, int> kShapes[] = {{1280, 800}, {1920, 1080}, {1000, 1000}, {1080, 2520}};
bool ShapeState(const std::string& name) {
    return name == "main_menu_coins_4_digits" || name == "levels_menu_midway" || name == "shop" ||
           name == "level_01_start" || name == "win_panel" || name.rfind("settings", 0) == 0;
}

// Draws the state at w x h into PATH; false (counted) when it could not.
bool WriteFrame(TourStop& stop, int w, int h, const std::string& path, snoot::Image* kept, int& failures) {
    if (auto* rs = stop.engine.GetSystem<snoot::RenderSystem>()) rs->SetFrameSize(w, h);
    std::string err;
    snoot::Image frame = stop.host.Frame(&err);
    if (frame.Empty() || !snoot::WritePng(path, frame, &err)) {
        std::fprintf(stderr, "snoot gallery: %s: %s\n", stop.name.c_str(), err.c_str());
        ++failures;
        return false;
    }
    std::printf("%s\n", path.c_str());
    if (kept) *kept = std::move(frame);
    return true;
}

// The states that show the shipped art: the levels, the shop and the menu.
bool ShowsArt(const std::string& name) {
    return name.rfind("level_", 0) == 0 || name == "shop" || name == "main_menu_coins_0";
}

// Writes each state's frame as DIR/NAME.png (and, with `small`, at half size as DIR/NAME_540x960.png, where
// small text shows how it reads on a phone); adds the full frames to `frames` (and those of the art to `art`,
// when given) and counts what failed.
std::vector<std::string> WriteStates(const Options& o, const std::string& dir,
                                     const std::function<bool(const std::string&)>& only, bool small,
                                     std::vector<snoot::Image>& frames, int& failures,
                                     std::vector<snoot::Image>* art = nullptr) {
    const int w = o.width > 0 ? o.width : static_cast<int>(snoot::kReferenceWidth),
              h = o.height > 0 ? o.height : static_cast<int>(snoot::kReferenceHeight);
    return TourScreens(
        o,
        [&](TourStop& stop) {
            snoot::Image frame;
            if (WriteFrame(stop, w, h, (fs::path(dir) / (stop.name + ".png")).string(), &frame, failures)) {
                if (art && ShowsArt(stop.name)) art->push_back(frame);
                frames.push_back(std::move(frame));
            }
            if (small)
                WriteFrame(stop, w / 2, h / 2, (fs::path(dir) / (stop.name + "_540x960.png")).string(),
                           nullptr, failures);
        },
        only);
}

}  // namespace

int RunGallery(const Options& o) {
    std::string out = o.out.empty() ? "build/gallery" : o.out;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "snoot gallery: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<snoot::Image> frames;
    std::vector<snoot::Image> art;
    int failures = 0;
    std::vector<std::string> missed = WriteStates(o, out, {}, false, frames, failures, &art);
    // Without --language, the screens a player meets first once more in every language, each in its own
    // folder (DIR/de/shop.png): the languages' lengths side by side.
    if (o.language.empty())
        for (const std::string& code : GalleryLanguages(o.content)) {
            Options in = o;
            in.language = code;
            std::string dir = (fs::path(out) / code).string();
            fs::create_directories(dir, ec);
            std::vector<snoot::Image> unused;
            for (const std::string& m : WriteStates(in, dir, LanguageState, true, unused, failures))
                missed.push_back(code + ": " + m);
        }
    // Without --size, a few states once more at every other shape, each in its own folder
    // (DIR/1920x1080/shop.png), with a contact sheet of their own.
    std::vector<snoot::Image> shapes;
    if (o.width == 0)
        for (auto [w, h] : kShapes) {
            Options shaped = o;
            shaped.width = w;
            shaped.height = h;
            const std::string name = std::to_string(w) + "x" + std::to_string(h);
            std::string dir = (fs::path(out) / name).string();
            fs::create_directories(dir, ec);
            for (const std::string& m : WriteStates(shaped, dir, ShapeState, false, shapes, failures))
                missed.push_back(name + ": " + m);
        }
    for (const std::string& m : missed) std::fprintf(stderr, "snoot gallery: %s\n", m.c_str());
    std::string sheet = (fs::path(out) / "contact_sheet.png").string();
    std::string err;
    if (frames.empty() || !snoot::WritePng(sheet, ContactSheet(frames, 8, 5), &err)) {
        std::fprintf(stderr, "snoot gallery: no contact sheet: %s\n",
                     frames.empty() ? "no pictures" : err.c_str());
        return 1;
    }
    std::printf("contact sheet: %s (%zu screen states)\n", sheet.c_str(), frames.size());
    // The art as players with each common colour-vision deficiency see it, beside the art as it is.
    if (!art.empty()) {
        const snoot::Image seen = ContactSheet(art, 8, 5);
        std::vector<std::pair<std::string, snoot::Image>> sheets{{"normal", seen}};
        for (ColourVision v :
             {ColourVision::Protanopia, ColourVision::Deuteranopia, ColourVision::Tritanopia})
            sheets.emplace_back(std::string(ColourVisionName(v)), SimulateColourVision(seen, v));
        for (const auto& [name, image] : sheets) {
            const std::string path = (fs::path(out) / ("colour_vision_" + name + ".png")).string();
            if (!snoot::WritePng(path, image, &err)) {
                std::fprintf(stderr, "snoot gallery: %s: %s\n", path.c_str(), err.c_str());
                ++failures;
            } else {
                std::printf("%s\n", path.c_str());
            }
        }
    }
    if (!shapes.empty()) {
        std::string shapesSheet = (fs::path(out) / "shapes_contact_sheet.png").string();
        if (!snoot::WritePng(shapesSheet, ContactSheet(shapes, 5, 4), &err)) {
            std::fprintf(stderr, "snoot gallery: no shapes contact sheet: %s\n", err.c_str());
            return 1;
        }
        std::printf("shapes contact sheet: %s (%zu pictures)\n", shapesSheet.c_str(), shapes.size());
    }
    return failures == 0 && missed.empty() ? 0 : 1;
}

}  // namespace App

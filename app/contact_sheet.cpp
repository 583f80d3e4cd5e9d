/*
 * Lays frames out in equal cells as large as the biggest shrunk frame, so smaller ones sit at the
 * top left of theirs. `columns` and `shrink` are divisors and must be at least 1.
 */
#include "app/contact_sheet.h"

#include <algorithm>

namespace App {

snoot::Image ContactSheet(const std::vector<snoot::Image>& frames, int columns, int shrink) {
    int cw = 0, ch = 0;
    for (auto& f : frames) {
        cw = std::max(cw, f.width / shrink);
        ch = std::max(ch, f.height / shrink);
    }
    // Rounds up to count a part-filled last row: 10 frames in 4 columns give (10 + 3) / 4 = 3.
    int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    const int gap = 8;
    snoot::Image sheet(columns * (cw + gap) + gap, rows * (ch + gap) + gap);
    for (size_t p = 0; p < sheet.pixels.size(); p += 4) {
        sheet.pixels[p] = 30;
        sheet.pixels[p + 1] = 30;
        sheet.pixels[p + 2] = 36;
        sheet.pixels[p + 3] = 255;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        const snoot::Image& f = frames[i];
        // With 4 columns, frame 5 lands in column 1, row 1.
        int ox = gap + static_cast<int>(i % columns) * (cw + gap),
            oy = gap + static_cast<int>(i / columns) * (ch + gap);
        for (int y = 0; y < f.height / shrink; ++y)
            for (int x = 0; x < f.width / shrink; ++x) {
                // A box filter over the shrunk block keeps thin lines visible.
                int sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < shrink; ++dy)
                    for (int dx = 0; dx < shrink; ++dx) {
                        auto px = f.At(x * shrink + dx, y * shrink + dy);
                        for (int c = 0; c < 4; ++c) sum[c] += px[c];
                    }
                uint8_t* d = &sheet.pixels[(static_cast<size_t>(oy + y) * sheet.width + ox + x) * 4];
                // Averages the block; for shrink 5 that is 25 pixels. Alpha is not averaged, as
                // the sheet stays opaque.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(sum[c] / (shrink * shrink));
                d[3] = 255;
            }
    }
    return sheet;
}

}  // namespace App

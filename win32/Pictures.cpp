/*
 * Builds button icons from XPM text compiled into the program. The name picks a pair of drawings
 * and the resolution picks one of the two with a whole enlargement factor. The chosen drawing is
 * decoded to 32-bit pixels, enlarged into a bitmap and joined with a one-bit mask into an icon.
 * The size query and the icon creation share the same choice, so a layout made with one fits the
 * other.
 */
#include "Pictures.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "WindowText.h"

namespace pictures {
// The pictures are XPM files, which are C source: two images side by side,
// the picture and its greyed copy, one character a pixel.
#include "browse-32.xpm"
#include "browse.xpm"
#include "calculator-32.xpm"
#include "calculator.xpm"
#include "close-32.xpm"
#include "close.xpm"
#include "execute-32.xpm"
#include "execute.xpm"
#include "instructions-32.xpm"
#include "instructions.xpm"
}  // namespace pictures

namespace {

struct TDrawings {
    const char* const* Small;  // 16 pixels
    const char* const* Large;  // 32 pixels
};

const TDrawings* DrawingsOf(std::string_view name) {
    using namespace pictures;
    // Static, so the pointer handed out below stays valid after the return.
    static const std::map<std::string_view, TDrawings> drawings = {
        {"browse", {browse, browse_32}},
        {"execute", {execute, execute_32}},
        {"calculator", {calculator, calculator_32}},
        {"instructions", {instructions, instructions_32}},
        {"close", {close, close_32}},
    };
    const auto found = drawings.find(name);
    return found == drawings.end() ? nullptr : &found->second;
}

// The candidate drawing and its whole multiple for `dpi`: side and factor.
struct TChoice {
    int Art;
    int Factor;
};

TChoice Choose(UINT dpi) {
    const int wanted = Scaled(16, dpi);
    // Also the answer when fewer than 16 pixels are wanted, as no candidate then fits.
    TChoice best{16, 1};
    for (int art : {16, 32}) {
        for (int factor = 1; art * factor <= wanted; ++factor) {
            // The >= lets the later 32-pixel drawing win a tie: for 32 wanted pixels, 16 x 2 is
            // found first and 32 x 1 replaces it. For 48, 16 x 3 stays, as 32 x 2 is too large.
            if (art * factor >= best.Art * best.Factor) best = {art, factor};
        }
    }
    return best;
}

// The picture half of an XPM image, as 0xAARRGGBB pixels, row by row; the
// colour of its bottom-left pixel transparent.
std::vector<std::uint32_t> Pixels(const char* const* xpm, int& side) {
    int width = 0, height = 0, colours = 0, perPixel = 0;
    std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel);
    std::map<std::string, std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string line = xpm[i];
        const std::string key = line.substr(0, static_cast<std::size_t>(perPixel));
        const std::size_t hash = line.find('#');
        // A colour without a hexadecimal value becomes 0, fully transparent. The others get full
        // alpha, so black is 0xFF000000 and never mistaken for transparent.
        palette[key] = hash == std::string::npos
                           ? 0
                           : 0xFF000000u | std::stoul(line.substr(hash + 1, 6), nullptr, 16);
    }
    side = height;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        // Runs to the height, not the width: the picture is the left square, and the greyed copy
        // to its right is skipped.
        for (int x = 0; x < height; ++x) {
            pixels.push_back(
                palette[std::string(row + x * perPixel, static_cast<std::size_t>(perPixel))]);
        }
    }
    // Rows are `height` pixels long, so this is the first pixel of the last row.
    const std::uint32_t transparent = pixels[static_cast<std::size_t>((height - 1) * height)];
    for (std::uint32_t& pixel : pixels) {
        if (pixel == transparent) pixel = 0;
    }
    return pixels;
}

}  // namespace

int ButtonPictureSide(UINT dpi) {
    const TChoice choice = Choose(dpi);
    return choice.Art * choice.Factor;
}

HICON CreateButtonPicture(std::string_view name, UINT dpi) {
    const TDrawings* drawings = DrawingsOf(name);
    if (drawings == nullptr) return nullptr;
    const TChoice choice = Choose(dpi);
    int art = 0;
    const std::vector<std::uint32_t> pixels =
        Pixels(choice.Art == 32 ? drawings->Large : drawings->Small, art);
    const int side = art * choice.Factor;

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = side;
    format.bmiHeader.biHeight = -side;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (colour == nullptr) return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Whole division repeats pixels: with factor 3, columns 0 to 2 read drawing column 0,
            // and 3 to 5 read column 1.
            out[y * side + x] =
                pixels[static_cast<std::size_t>(y / choice.Factor * art + x / choice.Factor)];
        }
    }
    // The alpha channel draws; the mask only says the same for old drawers.
    std::vector<BYTE> maskBits(static_cast<std::size_t>((side + 15) / 16 * 2 * side), 0);
    // CreateBitmap expects rows padded to 16 bits: a side of 48 takes 6 bytes.
    const int stride = (side + 15) / 16 * 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (out[y * side + x] == 0) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second
                // byte.
                maskBits[static_cast<std::size_t>(y * stride + x / 8)] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
            }
        }
    }
    HBITMAP mask = ::CreateBitmap(side, side, 1, 1, maskBits.data());
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmColor = colour;
    icon.hbmMask = mask;
    // The icon gets its own copies of both bitmaps, so they are deleted here whether or not it
    // succeeds.
    HICON picture = ::CreateIconIndirect(&icon);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return picture;
}

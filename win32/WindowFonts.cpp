#include "WindowFonts.h"

#include <initializer_list>
#include <string_view>

#include "WindowText.h"

namespace {

// Faces as Windows ships them; the Chinese ones under both their names.
constexpr std::initializer_list<const wchar_t*> kWindowFaces = {
    L"Microsoft YaHei", L"微软雅黑", L"SimSun", L"宋体", L"MS Shell Dlg 2"};
constexpr std::initializer_list<const wchar_t*> kBoxFaces = {L"Segoe UI", L"Tahoma",
                                                             L"MS Shell Dlg 2"};
constexpr std::initializer_list<const wchar_t*> kMemoFaces = {L"SimSun", L"宋体", L"NSimSun",
                                                              L"MS Shell Dlg 2"};

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceInstalled(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

const wchar_t* FirstInstalled(std::initializer_list<const wchar_t*> faces) {
    for (const wchar_t* face : faces) {
        if (FaceInstalled(face)) return face;
    }
    return *(faces.end() - 1);
}

// A negative height is the character height, the positive one the height of
// a line (the character cell, internal leading included).
HFONT FontAt(const wchar_t* face, int height) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

}  // namespace

HFONT CreateWindowFont(UINT dpi) {
    static const wchar_t* const face = FirstInstalled(kWindowFaces);
    return FontAt(face, -Scaled(12, dpi));
}

HFONT CreateBoxFont(UINT dpi) {
    return CreateBoxFontAt(Scaled(11, dpi));
}

HFONT CreateBoxFontAt(int pixels) {
    static const wchar_t* const face = FirstInstalled(kBoxFaces);
    return FontAt(face, -pixels);
}

HFONT CreateMemoFont(UINT dpi) {
    static const wchar_t* const face = FirstInstalled(kMemoFaces);
    // Lines 16 pixels apart, which the Song faces' 16-pixel characters fill:
    // a face that asks for more spacing is made smaller instead, so that the
    // whole text, signature and date too, stays inside the memo, which shows
    // no line in part.
    return FontAt(face, Scaled(16, dpi));
}

/*
 * Runs the system dialog on a buffer preloaded with the last choice, and replaces that choice only
 * on success.
 */
#include "OpenDialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace {

// Room for a long path; the dialog asks for more with FNERR_BUFFERTOOSMALL.
constexpr DWORD kNameRoom = 32768;

}  // namespace

bool TOpenDialog::Execute(HWND owner) {
    std::vector<wchar_t> name(kNameRoom, L'\0');
    // Copies at most kNameRoom - 1 characters, so the zero-filled buffer stays terminated.
    fileName_.copy(name.data(), std::min<std::size_t>(fileName_.size(), kNameRoom - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = kNameRoom;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_LONGNAMES;
    if (!::GetOpenFileNameW(&dialog)) return false;
    fileName_ = name.data();
    return true;
}

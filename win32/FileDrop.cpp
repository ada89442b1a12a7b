#include "FileDrop.h"

#include <shellapi.h>

std::optional<std::wstring> DraggedFirstFile(HDROP drop) {
    // Asked for its length first: a path may be longer than MAX_PATH.
    const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
    if (length == 0) return std::nullopt;
    std::wstring path(length + 1, L'\0');
    const UINT copied = ::DragQueryFileW(drop, 0, path.data(), length + 1);
    if (copied == 0) return std::nullopt;
    path.resize(copied);
    return path;
}

#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The path of the first file of a drop (WM_DROPFILES), whole, however long;
// nothing when the drop holds no file. The drop is not released: its receiver
// does that with DragFinish.
std::optional<std::wstring> DraggedFirstFile(HDROP drop);

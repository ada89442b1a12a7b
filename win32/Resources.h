#pragma once

// The resource numbers of the program's resource script.
#define SHULAN_ICON 1

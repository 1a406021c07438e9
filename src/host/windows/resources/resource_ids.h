#pragma once

// The application icon: icon group 101, used by the window class.
#define IDI_APP_ICON 101

#pragma once
// Identifiers of the disk-usage page (dialog 116).
#define IDC_USAGE_ANALYSE 310
#define IDC_USAGE_DRIVES 343
#define IDC_USAGE_LIST 387

// Context menus of its list: a folder row and a file row.
#define IDR_MENU_USAGE_FOLDER 154
#define IDR_MENU_USAGE_FILE 155

#pragma once
// Identifiers of the operations windows.

// The window of the program's own deletion (dialog IDD_DELETE_PROGRESS).
#define IDC_DELETE_PROGRESS_BAR 100
#define IDC_DELETE_PROGRESS_STATUS 448

// Strings
#define IDS_OPERATION_CAPTION 103
#define IDS_CONFIRM_LAST_COPY 3501

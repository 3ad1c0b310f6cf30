#pragma once
// Identifiers of the dialogs windows.

// Folder-selection dialog
#define IDC_FOLDER_COMBO 345
#define IDC_FOLDER_TREE 360

// Context menu of the folder lists
#define ID_FOLDER_LIST_ADD 32768
#define ID_FOLDER_LIST_CHANGE 32771
#define ID_FOLDER_LIST_DELETE 32778

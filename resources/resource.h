// Numeric identifiers of the program's resources, commands and controls.
#pragma once

// Icons and bitmaps
#define IDI_PROGRAM 128
// The _HOT partner of each icon is numbered one higher, from IDI_SEARCH at 1001 to IDI_EXIT_HOT at
// 1012.
#define IDI_SEARCH 1001
#define IDI_SEARCH_HOT 1002
#define IDI_SETTINGS 1003
#define IDI_SETTINGS_HOT 1004
#define IDI_RECYCLE 1005
#define IDI_RECYCLE_HOT 1006
#define IDI_HELP 1007
#define IDI_HELP_HOT 1008
#define IDI_ABOUT 1009
#define IDI_ABOUT_HOT 1010
#define IDI_EXIT 1011
#define IDI_EXIT_HOT 1012
#define IDB_SPLASH 106

// Dialogs
#define IDD_PROGRESS 101
#define IDD_DELETE_PROGRESS 102
#define IDD_ABOUT 107
#define IDD_FOLDER 109
#define IDD_SEARCH_PARAMS 110
#define IDD_FIND 111
#define IDD_MAIN 115
// The page identifiers 116, 125 and 127 are the dialog numbers that disk_usage_ids.h and
// cleanup_ids.h name in their comments.
#define IDD_PAGE_DISK_USAGE 116
#define IDD_PREFS_DUPLICATES 117
#define IDD_PREFS_SIZE 118
#define IDD_PAGE_FIND 119
#define IDD_PREFS_GENERAL 120
#define IDD_PREFS_MASK 122
#define IDD_PREFS_DATE 123
#define IDD_PAGE_SYSINFO 124
#define IDD_PAGE_TEMP_FILES 125
#define IDD_PAGE_RESULTS 126
#define IDD_PAGE_PROGRAMS 127
// This number is shared with IDI_PROGRAM. That is allowed because a resource is looked up by its
// type and identifier together.
#define IDD_PREFS_VIEW 128
#define IDD_STATISTICS 129
#define IDD_PREFS_FRAME 130
#define IDD_FILTER 131
#define IDD_SPLASH 132

// Menus and accelerators
#define IDR_ACCELERATORS 147
// Context menus; the disk-usage page's own menus, 154 and 155, are in disk_usage_ids.h.
#define IDR_MENU_FOLDER_LIST 148
#define IDR_MENU_SEARCH 153
#define IDR_MENU_TRAY 160

// Main window buttons and commands
#define IDC_BTN_ABOUT 309
#define IDC_BTN_RECYCLE 314
#define IDC_BTN_EXIT 315
#define IDC_BTN_HELP 316
#define IDC_BTN_SETTINGS 317
#define IDC_BTN_SEARCH 320
#define IDC_MAIN_TABS 471
// Menu and tray commands are numbered from 32768 upward, like the folder-list menu commands in
// dialogs_ids.h.
#define ID_TRAY_EXIT 32784
#define ID_LOAD_RESULTS 32787
#define ID_SAVE_RESULTS 32795
#define ID_TRAY_OPEN 32798
#define ID_NEW_SEARCH 32799

// About box
#define IDC_ABOUT_MAIL 390
#define IDC_ABOUT_WEB 478

// Strings
#define IDS_ANALYSIS 161
#define IDS_MASKS_BORLAND 162
#define IDS_UNINSTALL_FAILED 163
#define IDS_COMPRESSING_TITLE 165
#define IDS_COMPRESSING_FILE 166
#define IDS_CONFIRM_DELETE 167
#define IDS_SEARCH_BY_DATE 169
#define IDS_CONFIRM_REMOVE_PROGRAM 170
#define IDS_DELETING 171
#define IDS_SEARCH_IDENTICAL_FOLDERS 172
#define IDS_SEARCH_IDENTICAL 173
#define IDS_FILE_CREATE_ERROR 174
#define IDS_FILE_TOO_OLD 175
#define IDS_FILE_TOO_NEW 176
#define IDS_FILE_OPEN_ERROR 177
#define IDS_COLUMN_OPENED 178
#define IDS_COLUMN_CREATED 179
#define IDS_RESULTS_FILTER 181
#define IDS_COLUMN_CHANGED 183
#define IDS_COLUMN_NAME 184
#define IDS_COLUMN_PATH 185
#define IDS_SIZE 186
#define IDS_COLUMN_SIZE_ON_DISK 187
#define IDS_COLUMN_TYPE 189
#define IDS_FILES 190
#define IDS_FIND 191
#define IDS_GENERAL 192
#define IDS_INSTALLED_PROGRAMS 194
#define IDS_LOADING 196
#define IDS_MASK 197
#define IDS_MASKS_BACKUP 198
#define IDS_MASKS_CPP 199
#define IDS_NAME 200
#define IDS_SEARCH_BY_MASK 201
#define IDS_MASKS_TEMPORARY 202
#define IDS_MASKS_WORD 203
#define IDS_SETTINGS 205
#define IDS_SAVING 206
#define IDS_SEARCHING 207
#define IDS_SEARCH_BY_SIZE 209
#define IDS_SYSTEM_INFO 211
#define IDS_TEMPORARY_FILES 220
#define IDS_TIP_ABOUT 221
#define IDS_TIP_RECYCLE 222
#define IDS_TIP_EXIT 223
#define IDS_TIP_HELP 224
#define IDS_TIP_SETTINGS 225
#define IDS_TIP_SEARCH 226
#define IDS_VIEW 227

// Messages that the tray icon sends to the main window.
#define WM_TRAY_NOTIFY (WM_USER + 2)

// Progress window and statistics
#define IDC_PROGRESS_BAR 100
#define IDC_PROGRESS_LINE1 467
#define IDC_PROGRESS_LINE2 468
#define IDC_PROGRESS_BACKGROUND 32770
#define IDC_STAT_IDENTICAL 429
#define IDC_STAT_SIZE 430
#define IDC_STAT_MASK 431
#define IDC_STAT_OLD 432
#define IDC_STAT_TIME 433
#define IDC_STAT_TOTAL 434

// Search parameters
#define IDC_PARAMS_FOLDERS 358
#define IDC_PARAMS_DUPLICATES 364
#define IDC_PARAMS_BY_SIZE 376
#define IDC_PARAMS_IMAGES 384
#define IDC_PARAMS_BY_MASK 391
#define IDC_PARAMS_BY_DATE 397
#define IDC_PARAMS_OPTIONS 317

#include "results_ids.h"
#include "dialogs_ids.h"
#include "operations_ids.h"
#include "marking_ids.h"
#include "results_file_ids.h"
#include "settings_file_ids.h"
#include "cleanup_ids.h"
#include "sysinfo_ids.h"
#include "find_ids.h"
#include "disk_usage_ids.h"
#include "preferences_ids.h"

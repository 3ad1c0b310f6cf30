#pragma once
// Identifiers of the cleanup pages: temporary files and installed programs.

// Temporary-files page (dialog 125)
#define IDC_TEMP_DELETE_CONTENTS 354
#define IDC_TEMP_REFRESH 380
#define IDC_CLEANUP_LIST 387

// Installed-programs page (dialog 127)
#define IDC_PROGRAMS_UNINSTALL 312
#define IDC_PROGRAMS_REMOVE_ENTRY 313
#define IDC_PROGRAMS_REFRESH 319

// Texts of the cleanup pages
#define IDS_TEMP_COLUMN_NAME 4701
#define IDS_TEMP_COLUMN_SIZE 4702
#define IDS_TEMP_COLUMN_DESCRIPTION 4703
#define IDS_TEMP_MEASURING 4704
#define IDS_TEMP_COLLECTING 4712
#define IDS_TEMP_COUNTING 4713
#define IDS_PROGRAMS_CAPTION 4720
#define IDS_PROGRAMS_DELETE_FAILED 4721
#define IDS_PROGRAMS_NO_RIGHTS 4722
#define IDS_PROGRAMS_HAS_SUBKEYS 4723
#define IDS_PROGRAMS_OTHER_ERROR 4724
#define IDS_PROGRAMS_WAITING 4725

#pragma once
// Identifiers of the marking windows.

// Filter dialog: the action on the chosen rows
#define IDC_FILTER_REMOVE 407
#define IDC_FILTER_REMOVE_ALL_EXCEPT 408
#define IDC_FILTER_CLEAR 409
#define IDC_FILTER_CHECK 415
// Filter dialog: the criteria
#define IDC_FILTER_BROWSE 303
#define IDC_FILTER_BY_FOLDER 321
#define IDC_FILTER_BY_MASK 334
#define IDC_FILTER_MASK 374
#define IDC_FILTER_FOLDER 400

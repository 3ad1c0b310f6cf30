#pragma once
// Identifiers of the notices about the settings file.

// The settings file is no text: it was moved aside (%1 its name, %2 the new name).
#define IDS_SETTINGS_SET_ASIDE 3801
// The settings file is no text and could not be moved aside (%1 its name).
#define IDS_SETTINGS_LEFT_ALONE 3802

#pragma once
// The records the preference pages edit. The pages work on copies; the settings take the copies
// back only when the preferences end with OK, so nothing a page does is seen before that.
#include "app/settings.h"

namespace tw {

struct PreferenceRecords {
    MaskCriteria mask;
    DuplicateCriteria duplicates;
    SizeCriteria size;
    DateCriteria date;
    ListColours colours;
    GeneralOptions general;
};

// Copies of the settings' records; the mask copy has its active patterns rebuilt.
PreferenceRecords CopyPreferences(const Settings& settings);

// Puts the copies into the settings, rebuilding the active patterns. The recently chosen folders
// are the session's, not a preference: the settings keep their own list.
void TakeBackPreferences(Settings& settings, PreferenceRecords records);

}  // namespace tw

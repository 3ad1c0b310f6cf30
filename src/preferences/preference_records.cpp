/*
 * Copies the preference records out of the settings and puts edited copies back, rebuilding the
 * mask's active patterns both ways.
 */
#include "preferences/preference_records.h"

#include <utility>

namespace tw {

PreferenceRecords CopyPreferences(const Settings& settings) {
    PreferenceRecords records{settings.mask, settings.duplicates, settings.size,
                              settings.date, settings.colours,    settings.general};
    RebuildActivePatterns(records.mask);
    return records;
}

void TakeBackPreferences(Settings& settings, PreferenceRecords records) {
    RebuildActivePatterns(records.mask);
    // This must come before general is replaced below, or the settings' own list would be lost for
    // the copy's.
    records.general.sessionTexts = std::move(settings.general.sessionTexts);
    settings.mask = std::move(records.mask);
    settings.duplicates = std::move(records.duplicates);
    settings.size = records.size;
    settings.date = std::move(records.date);
    settings.colours = records.colours;
    settings.general = std::move(records.general);
}

}  // namespace tw

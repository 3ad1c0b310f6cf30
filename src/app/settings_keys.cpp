/*
 * Holds every key of the settings file as one static array, which SettingKeys hands out as a span.
 * Each entry names its section and key, a small function that returns a reference to the member of
 * a Settings record it holds, and a default. Ranged, Guarded and FromSystem each copy an entry and
 * set one more of its fields: a range, a guard switch or a default taken from the system. The
 * array order is the order the file is written, and the SaveWindowPos and SaveLastSearch switches
 * stand before the keys they guard.
 */
#include "app/settings_keys.h"

namespace tw {
namespace {

// Section names. Several sections reuse a key name (ExcludeDir%d in three, SizePrefix in two), so
// a key is told apart only by its section and name together.
constexpr std::string_view kGeneral = "General";
constexpr std::string_view kDuplicates = "SearchDuplicates";
constexpr std::string_view kSize = "SearchSize";
constexpr std::string_view kMask = "SearchMask";
constexpr std::string_view kDate = "SearchDate";
constexpr std::string_view kView = "View";
constexpr std::string_view kCommon = "Common";

// The member `field` of the record `record` of the settings.
template <auto record, auto field>
auto& Member(Settings& settings) {
    // `.*` groups from the left, so this is (settings.*record).*field: first the sub-record of
    // Settings, then its member. The reference type that results picks the SettingMember
    // alternative, and that alternative decides how the key is written.
    return settings.*record.*field;
}

// For members held directly in Settings rather than in a sub-record; only commonFolders uses it.
template <auto field>
auto& Field(Settings& settings) {
    return settings.*field;
}

// Returns a copy with the bounds set. For example, Priority is ranged 0 to 2 with default 1, so a
// stored 5 or -3 reads as 1.
SettingKey Ranged(SettingKey key, std::int32_t minimum, std::int32_t maximum) {
    key.minimum = minimum;
    key.maximum = maximum;
    return key;
}

// Returns a copy that is read and written only while the given switch is on.
SettingKey Guarded(SettingKey key, SettingGuard guard) {
    key.guard = guard;
    return key;
}

// Returns a copy whose default comes from the SettingsEnvironment at load rather than from
// defaultValue. BkColor, for example, takes the system's window colour.
SettingKey FromSystem(SettingKey key, SystemDefault systemDefault) {
    key.systemDefault = systemDefault;
    return key;
}

// Braced entries fill section, key, member, defaultValue and then defaultText in that order. List
// entries ("%d" keys) give no default and keep 0. Both SizePrefix keys are bounded to 0 through
// kSizeUnitCount - 1, with default 0 under SearchDuplicates and 1 under SearchSize. SearchType and
// DateType are bounded by the first and last constants of their kinds. From and To read as the
// current time when they are missing. Language carries its default as text, matching
// GeneralOptions::language.
const SettingKey kKeys[] = {
    {kDuplicates, "DeleteNotDuplicatedFromList",
     &Member<&Settings::duplicates, &DuplicateCriteria::removeUnpaired>, 0},
    {kDuplicates, "FindFiles", &Member<&Settings::duplicates, &DuplicateCriteria::compareFiles>, 1},
    {kDuplicates, "MatchSizeAtLeast",
     &Member<&Settings::duplicates, &DuplicateCriteria::useSizeAtLeast>, 0},
    {kDuplicates, "MatchSizeAtMost",
     &Member<&Settings::duplicates, &DuplicateCriteria::useSizeAtMost>, 0},
    {kDuplicates, "SizeAtLeast", &Member<&Settings::duplicates, &DuplicateCriteria::sizeAtLeast>,
     0},
    {kDuplicates, "SizeAtMost", &Member<&Settings::duplicates, &DuplicateCriteria::sizeAtMost>, 0},
    // Files written before the unit was kept have no key: their limits were bytes.
    Ranged({kDuplicates, "SizePrefix", &Member<&Settings::duplicates, &DuplicateCriteria::sizeUnit>,
            0},
           0, kSizeUnitCount - 1),
    {kDuplicates, "ExcludeDir%d", &Member<&Settings::duplicates, &DuplicateCriteria::excludeDirs>},

    {kSize, "FindEmptyFiles", &Member<&Settings::size, &SizeCriteria::findEmptyFiles>, 1},
    {kSize, "FindEmptyDirs", &Member<&Settings::size, &SizeCriteria::findEmptyDirs>, 1},
    {kSize, "LessThen", &Member<&Settings::size, &SizeCriteria::useLessThan>, 0},
    {kSize, "GreaterThen", &Member<&Settings::size, &SizeCriteria::useGreaterThan>, 0},
    {kSize, "LessThenSize", &Member<&Settings::size, &SizeCriteria::lessThan>, 0},
    {kSize, "GreaterThenSize", &Member<&Settings::size, &SizeCriteria::greaterThan>, 0},
    Ranged({kSize, "SizePrefix", &Member<&Settings::size, &SizeCriteria::sizeUnit>, 1}, 0,
           kSizeUnitCount - 1),

    {kMask, "Mask%d", &Member<&Settings::mask, &MaskCriteria::groups>},
    {kMask, "ExcludeDir%d", &Member<&Settings::mask, &MaskCriteria::excludeDirs>},

    Ranged({kDate, "SearchType", &Member<&Settings::date, &DateCriteria::windowKind>, kLastMonths},
           kLastMonths, kExplicitRange),
    Ranged({kDate, "DateType", &Member<&Settings::date, &DateCriteria::timeKind>, kCreationTime},
           kCreationTime, kLastWriteTime),
    {kDate, "Days", &Member<&Settings::date, &DateCriteria::days>, 0},
    {kDate, "Months", &Member<&Settings::date, &DateCriteria::months>, 1},
    FromSystem({kDate, "From", &Member<&Settings::date, &DateCriteria::from>}, SystemDefault::kNow),
    FromSystem({kDate, "To", &Member<&Settings::date, &DateCriteria::to>}, SystemDefault::kNow),
    {kDate, "ExcludeDir%d", &Member<&Settings::date, &DateCriteria::excludeDirs>},

    FromSystem({kView, "BkColor", &Member<&Settings::colours, &ListColours::background>},
               SystemDefault::kWindowColour),
    FromSystem({kView, "DefaultColor", &Member<&Settings::colours, &ListColours::defaultText>},
               SystemDefault::kWindowTextColour),
    FromSystem({kView, "ArchiveColor", &Member<&Settings::colours, &ListColours::archiveFile>},
               SystemDefault::kWindowTextColour),
    FromSystem({kView, "HiddenColor", &Member<&Settings::colours, &ListColours::hiddenFile>},
               SystemDefault::kWindowTextColour),
    {kView, "SysColor", &Member<&Settings::colours, &ListColours::systemFile>, 255},
    {kView, "CompressedColor", &Member<&Settings::colours, &ListColours::compressedFile>, 16711680},
    {kView, "ReadOnlyColor", &Member<&Settings::colours, &ListColours::readOnlyFile>, 255},
    {kView, "DuplicatesColor", &Member<&Settings::colours, &ListColours::duplicate>, 9342606},
    {kView, "AutoArrange", &Member<&Settings::colours, &ListColours::autoArrange>, 1},

    {kGeneral, "Language", &Member<&Settings::general, &GeneralOptions::language>, 0, "English"},
    {kGeneral, "UseSystemDiskOperations",
     &Member<&Settings::general, &GeneralOptions::useSystemDiskOperations>, 1},
    {kGeneral, "RemoveToRecycleBin",
     &Member<&Settings::general, &GeneralOptions::removeToRecycleBin>, 1},
    {kGeneral, "SoundAfterFinish", &Member<&Settings::general, &GeneralOptions::soundAfterFinish>,
     1},
    // The search thread runs at Priority - 2: lowest, below normal or normal.
    Ranged({kGeneral, "Priority", &Member<&Settings::general, &GeneralOptions::priority>, 1}, 0, 2),
    {kGeneral, "SafeMode", &Member<&Settings::general, &GeneralOptions::safeMode>, 1},
    {kGeneral, "Integrate", &Member<&Settings::general, &GeneralOptions::integrate>, 0},
    {kGeneral, "SaveWindowPos", &Member<&Settings::general, &GeneralOptions::saveWindowPos>, 1},
    Guarded({kGeneral, "WindowLeft", &Member<&Settings::window, &WindowRect::left>, 1},
            SettingGuard::kSaveWindowPos),
    Guarded({kGeneral, "WindowTop", &Member<&Settings::window, &WindowRect::top>, 1},
            SettingGuard::kSaveWindowPos),
    Guarded({kGeneral, "WindowRight", &Member<&Settings::window, &WindowRect::right>, 1},
            SettingGuard::kSaveWindowPos),
    Guarded({kGeneral, "WindowBottom", &Member<&Settings::window, &WindowRect::bottom>, 1},
            SettingGuard::kSaveWindowPos),
    {kGeneral, "SaveLastSearch", &Member<&Settings::general, &GeneralOptions::saveLastSearch>, 1},
    Guarded(
        {kGeneral, "Duplicates", &Member<&Settings::lastSearch, &SearchRequest::findDuplicates>, 1},
        SettingGuard::kSaveLastSearch),
    Guarded({kGeneral, "Mask", &Member<&Settings::lastSearch, &SearchRequest::findByMask>, 1},
            SettingGuard::kSaveLastSearch),
    Guarded({kGeneral, "Old", &Member<&Settings::lastSearch, &SearchRequest::findByDate>, 1},
            SettingGuard::kSaveLastSearch),
    Guarded({kGeneral, "Size", &Member<&Settings::lastSearch, &SearchRequest::findBySize>, 1},
            SettingGuard::kSaveLastSearch),
    Guarded({kGeneral, "LastDir%d", &Member<&Settings::lastSearch, &SearchRequest::folders>},
            SettingGuard::kSaveLastSearch),

    // Kept for other tools: read and written back unchanged.
    {kCommon, "Dir%d", &Field<&Settings::commonFolders>},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run and callers may keep it.
std::span<const SettingKey> SettingKeys() {
    return kKeys;
}

}  // namespace tw

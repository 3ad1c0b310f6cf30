// The preferences frame and its six pages, run as the preferences command runs them, on settings
// loaded from a file in a temporary folder.
#include <windows.h>
#include <commctrl.h>

#include <ctime>
#include <functional>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "preferences/ui/preferences_command.h"
#include "preferences/ui/preferences_driving.h"
#include "resource.h"
#include "shell_integration/ui/integrate_into_shell.h"
#include "shell_integration/ui/shell_integration.h"

namespace tw {
namespace {

using uitest::ChoosePage;
using uitest::Enabled;
using uitest::MessageAfter;
using uitest::Ticked;

// ChoosePage finds pages by matching these captions exactly as the tree shows them.
const std::wstring kMaskCaption = L"Поиск по маске";
const std::wstring kDuplicatesCaption = L"Поиск одинаковых";
const std::wstring kSizeCaption = L"Поиск по размеру";
const std::wstring kDateCaption = L"Поиск по дате";
const std::wstring kViewCaption = L"Вид";
const std::wstring kGeneralCaption = L"Основные";

class PreferencesFrameTest : public testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own ini file in a fresh temporary folder, so saves never reach a real
        // settings file.
        environment_.iniPath = folder_.Utf8() + "\\Tidewrack.ini";
        environment_.windowsFolder = "C:\\windows";
        environment_.now = static_cast<int64_t>(std::time(nullptr));
        settings_.LoadSettings(environment_);
    }

    // Runs the preferences; `drive` gets the frame once it is up and must close it.
    bool Run(const std::function<void(HWND frame)>& drive) {
        bool driven = false;
        // The frame is modal, so it is driven from the dialog hook; RunPreferences returns only
        // after drive has closed the frame.
        uitest::AnswerNextDialog([&](HWND frame) {
            driven = true;
            drive(frame);
        });
        // The two callbacks only count calls: one for help opening, one for the lists being
        // applied.
        const PreferencesContext context{settings_,
                                         environment_,
                                         SystemFileSystem(),
                                         shell_.get(),
                                         [this](HWND) { ++helpOpened_; },
                                         [this] { ++listsApplied_; }};
        // True after OK and false after Cancel, as the tests below expect.
        const bool ok = RunPreferences(nullptr, context);
        EXPECT_TRUE(driven);
        return ok;
    }

    // A fresh Settings loaded from the ini path shows what was actually saved, not what is held in
    // memory.
    Settings Reloaded() {
        Settings reloaded;
        reloaded.LoadSettings(environment_);
        return reloaded;
    }

    uitest::TempFolder folder_;
    SettingsEnvironment environment_;
    Settings settings_;
    std::unique_ptr<CShellIntegration> shell_ =
        std::make_unique<CShellIntegration>(Widen(folder_.Utf8()) + L"\\no such\\twshx.dll");
    int helpOpened_ = 0;
    int listsApplied_ = 0;
};

TEST_F(PreferencesFrameTest, TreeListsTheSixPagesInOrderAndMakesEachPageWhenFirstShown) {
    EXPECT_FALSE(Run([&](HWND frame) {
        EXPECT_EQ(uitest::WindowText(frame), L"Установки");
        EXPECT_EQ(uitest::TreeCaptions(frame),
                  (std::vector<std::wstring>{kMaskCaption, kDuplicatesCaption, kSizeCaption,
                                             kDateCaption, kViewCaption, kGeneralCaption}));
        // Only the first page exists when the frame opens; the others are made when first chosen.
        EXPECT_EQ(uitest::MadePages(frame), 1);
        EXPECT_TRUE(GetDlgItem(uitest::ShownPage(frame), IDC_PREFS_MASK_LIST));
        HWND general = ChoosePage(frame, kGeneralCaption);
        ASSERT_TRUE(general);
        EXPECT_TRUE(GetDlgItem(general, IDC_PREFS_PRIORITY));
        EXPECT_EQ(uitest::MadePages(frame), 2);
        // Back and forth: a page is made once and keeps what was done on it.
        SendDlgItemMessageW(general, IDC_PREFS_PRIORITY, TBM_SETPOS, TRUE, 0);
        ChoosePage(frame, kMaskCaption);
        EXPECT_EQ(ChoosePage(frame, kGeneralCaption), general);
        // The position set before leaving is still there on return, so the page was kept rather
        // than rebuilt.
        EXPECT_EQ(SendDlgItemMessageW(general, IDC_PREFS_PRIORITY, TBM_GETPOS, 0, 0), 0);
        EXPECT_EQ(uitest::MadePages(frame), 2);
        uitest::ClickButton(frame, IDC_PREFS_HELP);
        EXPECT_EQ(helpOpened_, 1);
        uitest::ClickButton(frame, IDCANCEL);
    }));
    // After Cancel the priority is still what was loaded, and no lists were applied.
    EXPECT_EQ(settings_.general.priority, 1);
    EXPECT_EQ(listsApplied_, 0);
}

// Pages never shown hand back what they were given, whatever it is.
TEST_F(PreferencesFrameTest, OkWithoutVisitingAPageLeavesItsSettingsAsTheyWere) {
    settings_.general.priority = 7;  // out of the slider's range
    settings_.general.integrate = true;
    settings_.date.days = 45;
    EXPECT_TRUE(Run([&](HWND frame) { uitest::ClickButton(frame, IDOK); }));
    // The general page was never made, so 7 is handed back even though the slider's range of 0 to
    // 2 could not show it.
    EXPECT_EQ(settings_.general.priority, 7);
    EXPECT_TRUE(settings_.general.integrate);
    EXPECT_EQ(settings_.date.days, 45);
    // OK applies the lists once, even when no page changed.
    EXPECT_EQ(listsApplied_, 1);
    // OK also saved: a reload reads 45 back.
    EXPECT_EQ(Reloaded().date.days, 45);
}

TEST_F(PreferencesFrameTest, EnablingRulesOfTheGeneralDateAndLimitControls) {
    settings_.general.removeToRecycleBin = true;
    settings_.date.windowKind = kLastDays;
    EXPECT_TRUE(Run([&](HWND frame) {
        HWND general = ChoosePage(frame, kGeneralCaption);
        EXPECT_TRUE(Enabled(general, IDC_PREFS_RECYCLE));
        uitest::ClickButton(general, IDC_PREFS_SYSTEM_DELETE);  // off
        EXPECT_FALSE(Enabled(general, IDC_PREFS_RECYCLE));
        EXPECT_TRUE(Ticked(general, IDC_PREFS_RECYCLE));        // keeps its tick while disabled
        uitest::ClickButton(general, IDC_PREFS_SYSTEM_DELETE);  // on again
        EXPECT_TRUE(Enabled(general, IDC_PREFS_RECYCLE));
        EXPECT_TRUE(Ticked(general, IDC_PREFS_RECYCLE));
        // The slider's three positions from left to right.
        HWND slider = GetDlgItem(general, IDC_PREFS_PRIORITY);
        EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 0);
        EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 2);
        // Moves the slider to its right end, 2, which is the priority expected after OK.
        SendMessageW(slider, TBM_SETPOS, TRUE, 2);
        // Clicking this is what makes safeMode false after OK.
        uitest::ClickButton(general, IDC_PREFS_SAFE_LOW);

        HWND date = ChoosePage(frame, kDateCaption);
        struct Expect {
            int radio;
            bool months, days, range;
        };
        // The first row clicks no radio (0) and checks the state the page opened in, from
        // windowKind kLastDays.
        for (const Expect& e : {Expect{0, false, true, false},  // as handed in: the days
                                Expect{IDC_PREFS_LAST_MONTHS, true, false, false},
                                Expect{IDC_PREFS_RANGE, false, false, true},
                                Expect{IDC_PREFS_LAST_DAYS, false, true, false}}) {
            if (e.radio)
                uitest::ClickButton(date, e.radio);
            // Each spin control must follow the enabled state of its edit box.
            EXPECT_EQ(Enabled(date, IDC_PREFS_MONTHS), e.months) << e.radio;
            EXPECT_EQ(Enabled(date, IDC_PREFS_MONTHS_SPIN), e.months) << e.radio;
            EXPECT_EQ(Enabled(date, IDC_PREFS_DAYS), e.days) << e.radio;
            EXPECT_EQ(Enabled(date, IDC_PREFS_DAYS_SPIN), e.days) << e.radio;
            EXPECT_EQ(Enabled(date, IDC_PREFS_FROM), e.range) << e.radio;
            EXPECT_EQ(Enabled(date, IDC_PREFS_TO), e.range) << e.radio;
        }

        HWND size = ChoosePage(frame, kSizeCaption);
        // The size page opens with the at-least box unticked, so its edit is disabled until the
        // tick; the at-most edit stays disabled because its box is never ticked here.
        EXPECT_FALSE(Enabled(size, IDC_PREFS_AT_LEAST));
        uitest::ClickButton(size, IDC_PREFS_USE_AT_LEAST);
        EXPECT_TRUE(Enabled(size, IDC_PREFS_AT_LEAST));
        EXPECT_FALSE(Enabled(size, IDC_PREFS_AT_MOST));
        uitest::ClickButton(frame, IDOK);
    }));
    EXPECT_EQ(settings_.general.priority, 2);
    EXPECT_FALSE(settings_.general.safeMode);
    EXPECT_TRUE(settings_.general.removeToRecycleBin);
    // kLastDays because the last radio clicked in the loop was the days one.
    EXPECT_EQ(settings_.date.windowKind, kLastDays);
    // Ticked with the value 0: stored unticked.
    EXPECT_FALSE(settings_.size.useGreaterThan);
}

// A size of "10 МБ" comes back as 10 МБ, not as 10 bytes.
TEST_F(PreferencesFrameTest, DuplicateSizeLimitKeepsItsUnitAcrossARestart) {
    EXPECT_TRUE(Run([&](HWND frame) {
        HWND page = ChoosePage(frame, kDuplicatesCaption);
        uitest::ClickButton(page, IDC_PREFS_USE_AT_LEAST);
        uitest::SetItemText(page, IDC_PREFS_AT_LEAST, L"10");
        // Combo index 2 is the unit read back as "МБ" in the second run.
        SendDlgItemMessageW(page, IDC_PREFS_SIZE_UNIT, CB_SETCURSEL, 2, 0);
        // Greater than 500 and less than 100 are kept as 100 and 500.
        HWND size = ChoosePage(frame, kSizeCaption);
        uitest::ClickButton(size, IDC_PREFS_USE_AT_LEAST);
        uitest::SetItemText(size, IDC_PREFS_AT_LEAST, L"500");
        uitest::ClickButton(size, IDC_PREFS_USE_AT_MOST);
        uitest::SetItemText(size, IDC_PREFS_AT_MOST, L"100");
        uitest::ClickButton(frame, IDOK);
    }));
    const Settings restarted = Reloaded();
    EXPECT_TRUE(restarted.duplicates.useSizeAtLeast);
    EXPECT_EQ(restarted.duplicates.sizeAtLeast, 10);
    EXPECT_EQ(restarted.duplicates.sizeUnit, 2);
    // With unit 2 the test expects a factor of 1024000, so 10 in that unit is 10240000 bytes.
    EXPECT_EQ(LimitInBytes(restarted.duplicates.sizeAtLeast, restarted.duplicates.sizeUnit),
              10 * 1024000);
    EXPECT_EQ(restarted.size.greaterThan, 100);
    EXPECT_EQ(restarted.size.lessThan, 500);

    // The second run starts from what was saved, so the page must show the reloaded values.
    settings_ = Reloaded();
    EXPECT_FALSE(Run([&](HWND frame) {
        HWND page = ChoosePage(frame, kDuplicatesCaption);
        EXPECT_TRUE(Ticked(page, IDC_PREFS_USE_AT_LEAST));
        EXPECT_EQ(uitest::ItemText(page, IDC_PREFS_AT_LEAST), L"10");
        EXPECT_EQ(uitest::ComboText(page, IDC_PREFS_SIZE_UNIT), L"МБ");
        uitest::ClickButton(frame, IDCANCEL);
    }));
}

// A value that cannot be kept is refused with a message, its page comes to the front and the
// frame stays open; nothing is taken back until every page is right.
TEST_F(PreferencesFrameTest, NegativeOrOverflowingValuesAreRefusedAndTheirPageStays) {
    struct Case {
        const std::wstring* caption;
        int box;  // ticked before the value is typed; 0 when ticked already
        int edit;
        const wchar_t* value;
        const wchar_t* message;  // a piece of it
    };
    // Months mode is set so the months edit is enabled without a click, which is the case with box
    // 0.
    settings_.date.windowKind = kLastMonths;
    const Case cases[] = {
        {&kDuplicatesCaption, IDC_PREFS_USE_AT_LEAST, IDC_PREFS_AT_LEAST, L"-5",
         L"от 0 до 2147483647"},
        {&kDuplicatesCaption, IDC_PREFS_USE_AT_MOST, IDC_PREFS_AT_MOST, L"2147483648",
         L"от 0 до 2147483647"},
        {&kSizeCaption, IDC_PREFS_USE_AT_MOST, IDC_PREFS_AT_MOST, L"99999999999",
         L"от 0 до 2147483647"},
        {&kSizeCaption, IDC_PREFS_USE_AT_LEAST, IDC_PREFS_AT_LEAST, L"1,5", L"от 0 до 2147483647"},
        {&kDateCaption, 0, IDC_PREFS_MONTHS, L"13", L"от 0 до 12"},
        {&kDateCaption, IDC_PREFS_LAST_DAYS, IDC_PREFS_DAYS, L"-1", L"от 0 до 30"},
    };
    // Kept to check that a refused OK changes none of these fields.
    const Settings before = settings_;
    for (const Case& c : cases) {
        // Names the edit and the value in any failure, since one loop runs all six cases.
        SCOPED_TRACE(testing::Message()
                     << c.edit << " " << testing::PrintToString(std::wstring(c.value)));
        EXPECT_FALSE(Run([&](HWND frame) {
            HWND page = ChoosePage(frame, *c.caption);
            if (c.box)
                uitest::ClickButton(page, c.box);
            uitest::SetItemText(page, c.edit, c.value);
            // Moving to another page first shows that the refusal brings the faulty page back to
            // the front.
            ChoosePage(frame, kViewCaption);  // OK from another page
            const std::wstring shown =
                MessageAfter([&] { uitest::ClickButton(frame, IDOK); }, {frame});
            EXPECT_NE(shown.find(c.message), std::wstring::npos);
            EXPECT_TRUE(IsWindowVisible(frame));
            EXPECT_EQ(uitest::ShownPage(frame), page);
            // Focus goes to the edit holding the bad value.
            EXPECT_EQ(GetFocus(), GetDlgItem(page, c.edit));
            // Cancel after a refusal: nothing is taken back, so Run returns false and no lists are
            // applied.
            uitest::ClickButton(frame, IDCANCEL);
        }));
        EXPECT_EQ(settings_.duplicates.sizeAtLeast, before.duplicates.sizeAtLeast);
        EXPECT_EQ(settings_.size.lessThan, before.size.lessThan);
        EXPECT_EQ(settings_.date.months, before.date.months);
        EXPECT_EQ(listsApplied_, 0);
    }

    // Put right, the same value goes through.
    EXPECT_TRUE(Run([&](HWND frame) {
        HWND page = ChoosePage(frame, kDuplicatesCaption);
        uitest::ClickButton(page, IDC_PREFS_USE_AT_LEAST);
        uitest::SetItemText(page, IDC_PREFS_AT_LEAST, L"-5");
        // The first OK is refused and its message dismissed; the frame stays open for the
        // corrected value.
        MessageAfter([&] { uitest::ClickButton(frame, IDOK); }, {frame});
        // Spaces around the maximum are accepted, as ParseLimitText allows.
        uitest::SetItemText(page, IDC_PREFS_AT_LEAST, L" 2147483647 ");
        uitest::ClickButton(frame, IDOK);
    }));
    EXPECT_EQ(settings_.duplicates.sizeAtLeast, 2147483647);
}

// A hand-written ";=OFF" does not switch a group off for the search, so the page shows it ticked,
// and OK alone keeps it on; patterns after a mark are kept.
TEST_F(PreferencesFrameTest, GroupMarkedOffInCapitalsIsShownTickedAndStaysOnAfterOk) {
    settings_.mask.groups = {"Archive\t*.zip;*.rar;=OFF", "Temp\t*.tmp;=off;*.bak", "Plain\t*.old"};
    // Rebuilt from the stored lines so that activeBefore holds what the search uses now.
    RebuildActivePatterns(settings_.mask);
    const std::vector<std::string> activeBefore = settings_.mask.activePatterns;
    EXPECT_TRUE(Run([&](HWND frame) {
        HWND list = GetDlgItem(uitest::ShownPage(frame), IDC_PREFS_MASK_LIST);
        // The groups are shown in stored order: the "=OFF" group ticked, the "=off" group
        // unticked, the unmarked one ticked.
        ASSERT_EQ(ListView_GetItemCount(list), 3);
        EXPECT_TRUE(ListView_GetCheckState(list, 0));
        EXPECT_FALSE(ListView_GetCheckState(list, 1));
        EXPECT_TRUE(ListView_GetCheckState(list, 2));
        wchar_t text[64] = L"";
        // Column 1 holds the patterns without the mark, with the parts before and after it joined.
        ListView_GetItemText(list, 1, 1, text, 64);
        EXPECT_STREQ(text, L"*.tmp;*.bak");
        uitest::ClickButton(frame, IDOK);
    }));
    EXPECT_EQ(settings_.mask.groups,
              (std::vector<std::string>{"Archive\t*.zip;*.rar;=on", "Temp\t*.tmp;*.bak;=off",
                                        "Plain\t*.old;=on"}));
    // The rewritten lines give the same active patterns, both in memory and after a reload.
    EXPECT_EQ(settings_.mask.activePatterns, activeBefore);
    EXPECT_EQ(Reloaded().mask.activePatterns, activeBefore);
}

TEST_F(PreferencesFrameTest, MaskGroupsAreAddedChangedAndDeletedAndTheDialogRefusesMarks) {
    settings_.mask.groups = {"Temp\t*.tmp;=on", "Bak\t*.bak;=off"};
    EXPECT_TRUE(Run([&](HWND frame) {
        HWND page = uitest::ShownPage(frame);
        HWND list = GetDlgItem(page, IDC_PREFS_MASK_LIST);

        // A new group: the dialog refuses what would break the stored line, then takes it.
        struct Typed {
            const wchar_t* name;
            const wchar_t* patterns;
            const wchar_t* message;  // a piece of it; null: taken
        };
        // Each refused entry leaves the dialog open for the next values to be typed into it; only
        // the last, valid entry closes it.
        const Typed typed[] = {
            {L"Log", L"*.log;=off", L";="},    {L"Lo\tg", L"*.log", L"табуляции"},
            {L"A;=on", L"*.log", L";="},       {L"Log", L" ; ", L"хотя бы одну маску"},
            {L"Log", L"*.log;*.lo_", nullptr},
        };
        bool closed = false;
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                EXPECT_EQ(uitest::WindowText(dialog), L"Маска");
                for (const Typed& t : typed) {
                    uitest::SetItemText(dialog, IDC_MASK_NAME, t.name);
                    uitest::SetItemText(dialog, IDC_MASK_PATTERNS, t.patterns);
                    const std::wstring shown =
                        MessageAfter([&] { uitest::ClickButton(dialog, IDOK); }, {frame, dialog});
                    if (t.message) {
                        EXPECT_NE(shown.find(t.message), std::wstring::npos) << t.patterns;
                        EXPECT_TRUE(IsWindowVisible(dialog));
                    } else {
                        // Taken with no message: the dialog closes on its own OK.
                        EXPECT_EQ(shown, L"");
                    }
                }
                closed = true;
            },
            {frame});
        // The command is sent directly; the modal mask dialog it opens is handled by the hook set
        // just above.
        SendMessageW(page, WM_COMMAND, ID_MASK_LIST_ADD, 0);
        EXPECT_TRUE(closed);
        ASSERT_EQ(ListView_GetItemCount(list), 3);
        EXPECT_FALSE(ListView_GetCheckState(list, 2));  // a new group starts switched off

        // Changing the second group keeps its tick (off).
        ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
        uitest::AnswerNextDialog(
            [&](HWND dialog) {
                EXPECT_EQ(uitest::ItemText(dialog, IDC_MASK_NAME), L"Bak");
                EXPECT_EQ(uitest::ItemText(dialog, IDC_MASK_PATTERNS), L"*.bak");
                uitest::SetItemText(dialog, IDC_MASK_PATTERNS, L"*.bak;*.bk1");
                uitest::ClickButton(dialog, IDOK);
            },
            {frame});
        // The dialog opened with the selected row's name and patterns, and after OK the row is
        // still unticked.
        SendMessageW(page, WM_COMMAND, ID_MASK_LIST_CHANGE, 0);
        EXPECT_FALSE(ListView_GetCheckState(list, 1));

        // The first group goes; the tick of the new one is set by hand.
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        // The selection was cleared on the line above, so only row 0 is selected and deleted.
        ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
        SendMessageW(page, WM_COMMAND, ID_MASK_LIST_DELETE, 0);
        // After the deletion the new Log group is row 1; ticking it makes it active.
        ListView_SetCheckState(list, 1, TRUE);
        uitest::ClickButton(frame, IDOK);
    }));
    EXPECT_EQ(settings_.mask.groups,
              (std::vector<std::string>{"Bak\t*.bak;*.bk1;=off", "Log\t*.log;*.lo_;=on"}));
    // Only the ticked Log group contributes, and its patterns come out in byte order rather than
    // as typed.
    EXPECT_EQ(settings_.mask.activePatterns, (std::vector<std::string>{"*.lo_", "*.log"}));
}

// Registration that fails leaves the box as the registry is (unticked), keeps "Integrate" and
// says why; the box shows the registry's state, not the stored setting.
class ShellIntegrationPageTest : public PreferencesFrameTest {
  protected:
    // Unregisters the real library after each test, so a registration made by one test does not
    // carry into the next.
    void TearDown() override { RunRegistrationTool(realLibrary_, false); }

    // Clicks 332 on the general page of a frame that uses `library`; the message shown.
    std::wstring ClickIntegrate(const std::wstring& library, bool& tickedBefore,
                                bool& tickedAfter) {
        // Replaces the fixture's shell integration, so the page reads and changes registration
        // through `library`.
        shell_ = std::make_unique<CShellIntegration>(library);
        std::wstring shown;
        EXPECT_TRUE(Run([&](HWND frame) {
            HWND page = ChoosePage(frame, kGeneralCaption);
            tickedBefore = Ticked(page, IDC_PREFS_INTEGRATE);
            // A message box the click raises is answered and its text kept; "" means the click
            // raised none.
            shown = MessageAfter([&] { uitest::ClickButton(page, IDC_PREFS_INTEGRATE); }, {frame});
            tickedAfter = Ticked(page, IDC_PREFS_INTEGRATE);
            uitest::ClickButton(frame, IDOK);
        }));
        return shown;
    }

    // A library beside the test program, used where registration is meant to succeed.
    std::wstring realLibrary_ = uitest::TestProgramFolder() + L"shellext\\twshx.dll";
};

TEST_F(ShellIntegrationPageTest, FailedRegistrationLeavesTheBoxUntickedAndSaysWhy) {
    // A file that exists but is not a library, to make loading fail.
    uitest::WriteBytes(folder_.Path() / "damaged" / "twshx.dll", "not a library");
    struct Case {
        std::wstring library;
        const wchar_t* reason;  // a piece of the message
    };
    const Case cases[] = {
        {Widen(folder_.Utf8()) + L"\\missing\\twshx.dll", L"нет файла расширения"},
        {Widen(folder_.Utf8()) + L"\\damaged\\twshx.dll", L"не удалось загрузить"},
        {uitest::TestProgramFolder() + L"refusing_extension\\twshx.dll", L"права администратора"},
    };
    // Each failing library is tried with the stored setting both off and on, since the box must
    // follow the registry either way.
    for (const bool integrateBefore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Narrow(c.library));
            settings_.general.integrate = integrateBefore;
            bool before = true, after = true;
            const std::wstring shown = ClickIntegrate(c.library, before, after);
            EXPECT_FALSE(before);
            EXPECT_FALSE(after);
            EXPECT_NE(shown.find(L"Не удалось встроить Tidewrack в оболочку."), std::wstring::npos)
                << Narrow(shown);
            EXPECT_NE(shown.find(c.reason), std::wstring::npos) << Narrow(shown);
            // A failed registration changes the stored setting neither in memory nor in the saved
            // file.
            EXPECT_EQ(settings_.general.integrate, integrateBefore);
            EXPECT_EQ(Reloaded().general.integrate, integrateBefore);
        }
    }
}

TEST_F(ShellIntegrationPageTest, BoxShowsTheRegistryAndAChangeThatWorksIsKeptOnOk) {
    // Stored as on, but not registered: shown unticked. Ticking registers it.
    settings_.general.integrate = true;
    bool before = true, after = false;
    // No message, so registration succeeded.
    EXPECT_EQ(ClickIntegrate(realLibrary_, before, after), L"");
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(CShellIntegration(realLibrary_).IsIntegrated());
    // Stays true: it was stored as true, and the box now agrees.
    EXPECT_TRUE(settings_.general.integrate);

    // Stored as off, but registered: shown ticked. Unticking removes it.
    settings_.general.integrate = false;
    EXPECT_EQ(ClickIntegrate(realLibrary_, before, after), L"");
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    EXPECT_FALSE(CShellIntegration(realLibrary_).IsIntegrated());
    // After unticking succeeds and OK is clicked, the stored setting follows the box to false.
    EXPECT_FALSE(settings_.general.integrate);
}

}  // namespace
}  // namespace tw

/*
 * Edits the list colours and the auto-arrange flag through eight owner-drawn colour buttons.
 * kColours pairs each button id with a ListColours member, and pickers_ follows the same index, so
 * OnInitDialog, Picker and TakeData walk both arrays together. A click opens the picker's chooser,
 * WM_DRAWITEM paints the button through its picker, and TakeData writes every picker's colour
 * back.
 */
#include "preferences/ui/view_prefs_page.h"

#include <iterator>

#include "resource.h"

namespace tw {
namespace {

struct ColourControl {
    int id;
    std::uint32_t ListColours::*colour;
};

// Only the position matters, since pickers_[i] belongs to kColours[i]; adding a colour means a row
// here and a larger kColourCount, which the static_assert ties together.
constexpr ColourControl kColours[] = {
    {IDC_PREFS_BACKGROUND, &ListColours::background},
    {IDC_PREFS_DEFAULT_COLOUR, &ListColours::defaultText},
    {IDC_PREFS_DUPLICATE_COLOUR, &ListColours::duplicate},
    {IDC_PREFS_SYSTEM_COLOUR, &ListColours::systemFile},
    {IDC_PREFS_HIDDEN_COLOUR, &ListColours::hiddenFile},
    {IDC_PREFS_READ_ONLY_COLOUR, &ListColours::readOnlyFile},
    {IDC_PREFS_ARCHIVE_COLOUR, &ListColours::archiveFile},
    {IDC_PREFS_COMPRESSED_COLOUR, &ListColours::compressedFile},
};

}  // namespace

CViewPrefsPage::CViewPrefsPage(ListColours& colours)
    : CPreferencesPage(IDD_PREFS_VIEW), colours_(colours) {
    static_assert(std::size(kColours) == kColourCount);
}

bool CViewPrefsPage::OnInitDialog() {
    for (int i = 0; i < kColourCount; ++i)
        pickers_[i].Attach(Item(kColours[i].id), colours_.*kColours[i].colour);
    SetTicked(IDC_PREFS_AUTO_ARRANGE, colours_.autoArrange);
    return true;
}

CColourPicker* CViewPrefsPage::Picker(int id) {
    for (int i = 0; i < kColourCount; ++i)
        if (kColours[i].id == id)
            return &pickers_[i];
    return nullptr;
}

bool CViewPrefsPage::OnCommand(int id, int code, HWND control) {
    CColourPicker* picker = Picker(id);
    if (picker && code == BN_CLICKED) {
        // The chooser is owned by the top-level window, and custom_ keeps the custom colours
        // between choices for as long as the page lives.
        picker->Choose(GetAncestor(Handle(), GA_ROOT), custom_);
        return true;
    }
    return CPreferencesPage::OnCommand(id, code, control);
}

bool CViewPrefsPage::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != WM_DRAWITEM)
        return false;
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    CColourPicker* picker = Picker(static_cast<int>(draw->CtlID));
    if (!picker)
        return false;
    picker->Draw(*draw);
    // TRUE is what WM_DRAWITEM returns when the item was drawn.
    result = TRUE;
    return true;
}

bool CViewPrefsPage::TakeData() {
    for (int i = 0; i < kColourCount; ++i)
        colours_.*kColours[i].colour = pickers_[i].Colour();
    colours_.autoArrange = IsTicked(IDC_PREFS_AUTO_ARRANGE);
    return true;
}

}  // namespace tw

// The program list's drawing: the cells with their information columns, the bank buttons and
// the bank and program lines.
#include "CProgramListLayer.h"

#include "CCustomEditText.h"
#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CommonUtil.h"
#include "ParamFuncProg.h"
#include "ValueStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// The advance and height of one character in the font bitmaps. Each text width and character limit
// below is worked out from them.
constexpr int32_t kFontW = 6;
constexpr int32_t kFontH = 9;
} // namespace

// Lays the whole background into the offscreen image, then forces every cell of the current page
// over it. The copy to the window that DrawCell(true, true) ends with covers the grid rectangle,
// not the rest of the layer.
void CProgramListLayer::DrawList() {
    CIxoDrawContext* context = GetOffscreenContext();
    if (!context)
        return;
    if (m_pBack)
        context->CopyBmp(0, 0, GetWidth(), GetHeight(), m_pBack, 0, 0);
    DrawCell(true, true);
}

// Cells of other pages return before their dirty flag is touched, so a change made off page stays
// recorded until that page is drawn. The flags passed on to the drawing are those left after the
// dirty bit is cleared.
void CProgramListLayer::DrawCell(int32_t index, bool copy, bool force) {
    if (index < 0 || index >= kProgramCount || index / m_iCellsPerPage != m_iBankPage)
        return;
    if (!force && !(m_auFlags[index] & kFlagDirty))
        return;
    m_auFlags[index] &= ~kFlagDirty;
    CIxoDrawContext* context = GetOffscreenContext();
    if (!context)
        return;
    // Cells run down a column before they move right. With 64 cells per page and page 1 shown,
    // index 70 gives i = 6, so x = 32 and y = 94 + 6 * 12 = 166.
    const int32_t i = index % m_iCellsPerPage;
    const int32_t x = kLeft + (i / kRows) * m_iCellWidth;
    const int32_t y = kTop + (i % kRows) * kCellHeight;
    // The background goes back first because the cell's fills and lines may be translucent and
    // would build up over the old picture. A cell is 13 high on a pitch of 12, so neighbours in a
    // column share one line.
    if (m_pBack)
        context->CopyBmp(x, y, m_iCellWidth - 1, 13, m_pBack, x, y);
    DrawCell(context, x, y, index, m_auFlags[index], copy);
}

// The cells are drawn with copy off and the grid goes to the window in one piece afterwards. With
// force off, cells that are not dirty are skipped, so callers mark what they changed first.
void CProgramListLayer::DrawCell(bool copy, bool force) {
    const int32_t first = m_iBankPage * m_iCellsPerPage;
    for (int32_t i = first; i < std::min(first + m_iCellsPerPage, kProgramCount); ++i)
        DrawCell(i, false, force);
    if (copy)
        CopyToWindow(kLeft, kTop, ColumnsPerPage() * m_iCellWidth, kRows * kCellHeight, false);
}

// The text is emptied before anything else, so a missing list, a bad index or an unknown bit gives
// an empty string. The buffer must therefore hold at least one byte.
void CProgramListLayer::SetCellInfoText(int32_t index, int bit, char* text, int size) {
    text[0] = '\0';
    if (!m_pPrograms || index < 0 || index >= kProgramCount)
        return;
    CProgram& program = m_pPrograms->m_aProgram[index];
    // get_func_prog takes no program argument; this object makes the calls below read this one's
    // parameters for as long as it lives.
    CTargetScope target(program.GetParam());
    switch (bit) {
    case 0:
        // The stored mode is an index into the string table, so it is clamped in case the data
        // holds a value outside it.
        std::snprintf(
            text, size_t(size), "%s",
            g_pStringsVoiceMode[std::clamp(get_func_prog(kRowCombComposed, kCombVoiceMode),
                                           kVoiceModeSingle, kVoiceModeMulti)]);
        break;
    case 1:
        std::snprintf(text, size_t(size), "ARP : %s", get_func_prog(112, 1) ? "On" : "Off");
        break;
    case 2:
        std::snprintf(text, size_t(size), "VCD : %s",
                      get_func_prog(kRowCombComposed, kCombVocoderSwitch) ? "On" : "Off");
        break;
    case 3:
        std::snprintf(text, size_t(size), "%s", program.m_sData.m_szProgrammer);
        break;
    case 4:
        std::snprintf(text, size_t(size), "%s", program.m_sData.m_szComment);
        break;
    default:
        break;
    }
}

void CProgramListLayer::DrawCellInfo(CIxoDrawContext* context, int32_t x, int32_t y, int32_t index,
                                     int bit, CIxoBmp* font, int32_t maxChars) {
    char text[80];
    SetCellInfoText(index, bit, text, sizeof text);
    // Thirteen characters take 78 pixels, which fits the 86 pixel column pitch after its 2 pixel
    // margin. maxChars lowers that where the cell ends sooner, and 0 draws nothing.
    const int32_t length = std::min<int32_t>({int32_t(std::strlen(text)), 13, maxChars});
    if (font && length > 0)
        context->DrawBmpText(x, y, text, length, font, kFontW, kFontH);
}

// Paints in layers, so the order decides what shows: frame and bank line, category tint, drop
// frame, selection, number box, then the texts. The context need not be the window's own;
// TrackDrag uses this to paint the drag image.
void CProgramListLayer::DrawCell(CIxoDrawContext* context, int32_t x, int32_t y, int32_t index,
                                 uint32_t flags, bool copy) {
    ++m_iCellDraws;
    const int32_t w = m_iCellWidth - 4;
    context->SetPenWidth(1);
    context->SetPenColor(kColorGrid);
    context->FrameRect(x, y, w, 13);
    // Cells 0 and 7 of each bank both draw the divider they share with the next bank, so redrawing
    // either one alone leaves it in the bank colour.
    if (index % 8 == 0) {
        context->SetPenColor(kColorBankLine);
        context->MoveTo(x + 1, y);
        context->LineTo(x + w - 1, y);
    } else if (index % 8 == 7) {
        // The line reaches into the gaps beside the cell, where its ends are blended: they
        // start from the background each time, or every redraw would darken them further.
        if (m_pBack) {
            context->CopyBmp(x - 1, y + 12, 1, 1, m_pBack, x - 1, y + 12);
            context->CopyBmp(x + w + 1, y + 12, 1, 1, m_pBack, x + w + 1, y + 12);
        }
        context->SetPenColor(kColorBankLine);
        context->MoveTo(x - 1, y + 12);
        context->LineTo(x + w + 1, y + 12);
    }
    context->SetPenColor(kColorGrid);
    if (flags & kFlagCategoryHold) {
        context->SetBrushColor(kColorHold);
        context->FillRect(x + 1, y + 1, w - 1, 11);
    }
    if (flags & kFlagDropTarget) {
        context->SetPenColor(kColorDropTarget);
        context->FrameRect(x + 1, y + 1, w - 1, 11);
    }
    CIxoBmp* font = m_pFontWhite;
    // This fill covers the same rectangle as the two marks above, so a selected cell shows the
    // selection in their place, with the dark font for contrast.
    if (flags & kFlagSelected) {
        context->SetBrushColor(kColorSelected);
        context->FillRect(x + 1, y + 1, w - 1, 11);
        font = m_pFontDark;
    }
    context->SetBrushColor(kColorNumber);
    context->FillRect(x + 1, y + 1, 20, 11);
    char text[32];
    GetProgramNumberString(index, text, sizeof text);
    if (m_pFontDark)
        context->DrawBmpText(x + 5, y + 3, text, int(std::strlen(text)), m_pFontDark, kFontW,
                             kFontH);
    if (m_pPrograms) {
        std::snprintf(text, sizeof text, "%-8.8s",
                      m_pPrograms->m_aProgram[index].m_sData.m_szListName);
        // Limits the name to whole characters that fit. With a cell width of 183, w is 179 and 25
        // would fit, so the 8 of the name decide; at w = 61 the limit would be 36 / 6 = 6.
        const int32_t fit = std::max(0, (w - 25) / kFontW);
        if (font)
            context->DrawBmpText(x + 25, y + 3, text, std::min<int32_t>(8, fit), font, kFontW,
                                 kFontH);
    }
    const int32_t columns = InfoColumns();
    for (int32_t k = 0; k < columns; ++k) {
        context->MoveTo(x + 100 + 86 * k, y);
        context->LineTo(x + 100 + 86 * k, y + 12);
    }
    int32_t drawn = 0;
    // Set bits are packed to the left in bit order. If bits 2 and 4 are set and two columns exist,
    // bit 2 is drawn at x + 102 and bit 4 at x + 188; bits beyond the last column are left out.
    for (int bit = 0; bit < 5 && drawn < columns; ++bit) {
        if (!(m_iShowInfo & (1 << bit)))
            continue;
        const int32_t tx = x + 102 + 86 * drawn;
        DrawCellInfo(context, tx, y + 3, index, bit, font, std::max(0, (x + w - tx) / kFontW));
        ++drawn;
    }
    // Starts one pixel to the left so that both ends of the bank line, which stick out of the
    // cell, reach the window too.
    if (copy)
        CopyToWindow(x - 1, y, m_iCellWidth, 13, false);
}

void CProgramListLayer::DrawBankButton(bool copy) {
    CIxoDrawContext* context = GetOffscreenContext();
    if (!context)
        return;
    // The areas cleared and copied in this method have room for two buttons, which is enough while
    // a page holds 64 cells or more.
    const int32_t count = kProgramCount / m_iCellsPerPage;
    // Mode 2 shows no buttons: clear where they were.
    if (m_pBack)
        context->CopyBmp(kLeft, kBankButtonTop, 2 * kBankButtonPitch, kBankButtonHeight, m_pBack,
                         kLeft, kBankButtonTop);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = kLeft + kBankButtonPitch * i;
        context->SetPenColor(kColorGrid);
        context->FrameRect(x, kBankButtonTop, 70, kBankButtonHeight);
        CIxoBmp* font = m_pFontWhite;
        if (i == m_iBankPage) {
            context->SetBrushColor(kColorSelected);
            context->FillRect(x + 1, kBankButtonTop + 1, 68, 13);
            font = m_pFontDark;
        }
        char label[16];
        // Letters are bank numbers at eight programs each. With 64 cells per page, button 1 spans
        // programs 64 to 127, so banks 8 and 15 give "I1 - P8".
        std::snprintf(label, sizeof label, "%c1 - %c8", 'A' + m_iCellsPerPage * i / 8,
                      'A' + (m_iCellsPerPage * (i + 1) - 1) / 8);
        if (font)
            context->DrawBmpText(x + 14, 487, label, int(std::strlen(label)), font, kFontW, kFontH);
    }
    if (copy)
        CopyToWindow(kLeft, kBankButtonTop, 2 * kBankButtonPitch, kBankButtonHeight, false);
}

// The store must have 64 bytes; longer text is cut to 63 characters. It is filled even without a
// control, and as a member of the layer it outlasts the call that hands its address to the line.
void CProgramListLayer::SetLineText(CCustomEditText* line, char* store, const char* text) {
    std::snprintf(store, 64, "%s", text);
    if (line)
        line->SetPtrValue(store, true);
}

void CProgramListLayer::UpdateNameDisplay() {
    // The count has to be tested first: GetFirstSelected returns 0 when nothing is selected, which
    // would otherwise show program 0. None or several selected give the placeholders.
    if (CountSelected() == 1 && m_pPrograms) {
        const int32_t p = GetFirstSelected();
        char category[128] = {};
        GetCategoryName(category, p / 8, sizeof category);
        char text[160];
        std::snprintf(text, sizeof text, "Bank:%s", category);
        SetLineText(m_pBankLine, m_szBankLine, text);
        char number[8];
        GetProgramNumberString(p, number, sizeof number);
        std::snprintf(text, sizeof text, "%s:%-8.8s", number,
                      m_pPrograms->m_aProgram[p].m_sData.m_szListName);
        SetLineText(m_pProgramLine, m_szProgramLine, text);
    } else {
        SetLineText(m_pBankLine, m_szBankLine, "Bank:---");
        SetLineText(m_pProgramLine, m_szProgramLine, "------------");
    }
}

#pragma once
// A new library window showing its FORMANT MOT page, with the page's list and buttons driven
// through the toolkit as a user drives them.
#include "LibraryFixture.h"

#include "CBank.h"
#include "CBankList.h"
#include "CCustomButton.h"
#include "CCustomList.h"
#include "CFormantRecList.h"
#include "CGlobalEditFormantRecPageLayer.h"
#include "CGlobalEditLayer.h"
#include "CIxoCtrlListItem.h"
#include "qt/QtInput.h"

#include <string>

class FormantPageFixture : public LibraryTest {
protected:
    using Page = CGlobalEditFormantRecPageLayer;

    Page* Open() {
        m_window = CLibraryWindow::NewLibrary(Frame());
        m_window->ChangeCurrentPage(1, false);
        Tick();
        dynamic_cast<CGlobalEditLayer*>(m_window->GetGlobalEditLayer())->ChangePage(2);
        Tick();
        QtInput::Prepare(m_window);
        Tick();
        return dynamic_cast<Page*>(m_window->GetGlobalSubPageLayer(4));
    }
    CFormantRec& Motion(int slot) {
        return m_window->GetBankList()
            ->GetBank(kBankTypeFormantRec)
            ->GetFormantRecList()
            ->m_aFormantRec[slot];
    }
    // Window coordinates of list item i (16 cells in 305 pixels from y 15 of the page).
    static int ItemX() { return Page::kPageX + 100; }
    static int ItemY(int i) { return Page::kPageY + 15 + i * 305 / 16 + 9; }
    void Click(int i, Qt::KeyboardModifiers modifiers = {}) {
        QtInput::Click(m_window, ItemX(), ItemY(i), Qt::LeftButton, modifiers);
        Tick();
    }
    void ClickButton(Page* page, int button) {
        tagIxoRect r{};
        page->GetButton(button)->GetRect(&r);
        QtInput::Click(m_window, Page::kPageX + r.left + 10, Page::kPageY + r.top + 8);
        Tick();
    }
    void ClickAutoDump() {
        QtInput::Click(m_window, Page::kPageX + 130, Page::kPageY + 340);
        Tick();
    }
    static std::string Caption(Page* page, int i) {
        return page->GetList()->GetItem(i)->GetCaption();
    }

    CLibraryWindow* m_window = nullptr;
};

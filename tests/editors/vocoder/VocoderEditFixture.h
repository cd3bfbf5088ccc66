#pragma once
// A vocoder editor opened from its program editor's button.
#include "../program/ProgramEditFixture.h"
#include "CVocoderEditLayer.h"
#include "CVocoderEditWindow.h"

template <class Base> class VocoderFixture : public Base {
protected:
    /// Clicks the vocoder button of editor (the program's vocoder switched on).
    CVocoderEditWindow* OpenVocoder(CProgramEditWindow* editor) {
        if (!editor)
            return nullptr;
        int x = 0, y = 0;
        CentreOf(editor->Layer(), 19, &x, &y);
        Base::Click(editor, x, y);
        auto* vocoder = static_cast<CVocoderEditWindow*>(editor->Layer()->GetChild(kSlotVocoder));
        if (vocoder)
            Base::Titles()[vocoder] = vocoder->GetTitleText();
        return vocoder;
    }
};

#pragma once
// The child editors a program editor opens: one row per kind of child window
// (ProgramEditChildren.cpp). A kind without a row opens nothing.
#include <cstdint>

class CBaseWindow;
struct tagWindowParam;

/// Makes the window object of a child kind (not yet created).
using ProgramChildNew = CBaseWindow* (*)();
/// Creates a child made by its ProgramChildNew: title, position, where it belongs, program
/// index and timbre (0 or 1; kinds once per program ignore it). False when creation failed.
using ProgramChildCreate = bool (*)(CBaseWindow* window, const char* title, int32_t x, int32_t y,
                                    const tagWindowParam& param, int32_t program, int32_t timbre);

struct tagProgramChildKind {
    int32_t m_iWindowKind; ///< WINKIND_... of the child window
    const char* m_pTitle;  ///< the title handed to Create (the child puts its own)
    int32_t m_iRecord;     ///< window-information record; per-timbre kinds add the timbre
    bool m_bPerTimbre;
    ProgramChildNew m_pNew;
    ProgramChildCreate m_pCreate;
};

/// The row of a window kind, or null when no child of that kind can be opened.
const tagProgramChildKind* FindProgramChildKind(int32_t windowKind);
/// Rows looked at before the built-in ones (tests put stand-ins here); null, 0 removes them.
void SetExtraProgramChildKinds(const tagProgramChildKind* rows, int32_t count);

/// The child slots of a program editor, in the order they are closed together.
enum ProgramChildSlot : int32_t {
    kSlotInsertFx0,
    kSlotModSeq0,
    kSlotDetail0,
    kSlotTimbre0,
    kSlotInsertFx1,
    kSlotModSeq1,
    kSlotDetail1,
    kSlotTimbre1,
    kSlotArp,
    kSlotVocoder,
    kSlotMasterFx,
    kSlotProgramDetail,
    kProgramChildSlotCount
};

/// The window kind and timbre of each slot.
struct tagProgramChildSlot {
    int32_t m_iWindowKind;
    int32_t m_iTimbre;
};
extern const tagProgramChildSlot g_asProgramChildSlot[kProgramChildSlotCount];

/// The slot of a kind and timbre, -1 for none.
int32_t ProgramChildSlotOf(int32_t windowKind, int32_t timbre);

/// A ProgramChildCreate for the common case: Window has
/// Create(title, x, y, param, program[, timbre]).
template <class Window> CBaseWindow* NewProgramChild() {
    return new Window();
}
template <class Window>
bool CreateProgramChild(CBaseWindow* window, const char* title, int32_t x, int32_t y,
                        const tagWindowParam& param, int32_t program, int32_t) {
    return static_cast<Window*>(window)->Create(title, x, y, param, program);
}
template <class Window>
bool CreateTimbreChild(CBaseWindow* window, const char* title, int32_t x, int32_t y,
                       const tagWindowParam& param, int32_t program, int32_t timbre) {
    return static_cast<Window*>(window)->Create(title, x, y, param, program, timbre);
}

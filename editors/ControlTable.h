#pragma once
#include "AppBitmaps.h"
#include "CBaseValueLayer.h"
#include "CCustomEditText.h"
#include "CCustomKnob.h"
#include "CCustomLed.h"
#include "CCustomSlider.h"
#include "CIxoBmp.h"
#include "ValueStrings.h"
#include "placement/ImageSizes.h"
#include "placement/Placement.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

// Helpers for an editor's controls table: one record per control in control order, read by
// the base layers as one column each, placed where the artwork's placement table puts them.

/// What one control of a child editor is, beside where it sits.
struct tagEditControl {
    tagControlParameter m_sBinding{};
    ChangedProc m_pChanged = nullptr;
    tagValueParameter m_sBadge{};     ///< the value layer's badge; none by default
    const char* m_pCaption = nullptr; ///< the message line's; null: the message hides
    int32_t m_iMax = 0;               ///< knobs and fields
    int32_t m_iScale = 0;             ///< knobs and fields: the drag scale
    const char (*m_pNames)[kValueTextSize] = nullptr; ///< fields: the menu's texts
};

/// A control bound to (row, index) that shows the stored value plus offset and stores what it
/// shows minus offset; signedByte: the stored value is its low byte read as signed.
constexpr tagControlParameter Bound(int32_t row, int32_t index, int32_t offset = 0,
                                    bool signedByte = false) {
    return {.m_iBound = 1,
            .m_iRow = row,
            .m_iIndex = index,
            .m_iSetOffset = -offset,
            .m_iGetOffset = offset,
            .m_iSignedByte = signedByte ? 1 : 0};
}

/// One field of every record, for the tables the base layers take.
template <auto Field, typename Record, size_t N>
constexpr auto Column(const std::array<Record, N>& records) {
    std::array<std::remove_cvref_t<decltype(records[0].*Field)>, N> column{};
    for (size_t i = 0; i < N; ++i)
        column[i] = records[i].*Field;
    return column;
}

/// An editor's controls: one record per control in control order, indexed like the records,
/// and the two columns the base layers take.
template <typename Record, size_t N> struct tagControlTable {
    std::array<Record, N> m_asRecord;
    std::array<tagControlParameter, N> m_asBinding;
    std::array<ChangedProc, N> m_apChanged;

    constexpr const Record& operator[](size_t i) const { return m_asRecord[i]; }
};

template <typename Record, size_t N>
constexpr tagControlTable<Record, N> ControlTable(const std::array<Record, N>& records) {
    return {records, Column<&Record::m_sBinding>(records), Column<&Record::m_pChanged>(records)};
}

/// A field's columns: its width in the artwork is its columns of the 6-pixel LCD font.
constexpr int32_t FieldColumns(const q7::placement::Rect& r) {
    return r.w / 6;
}

/// True when the placement table lists controls 0..count-1 first, each at its own index.
constexpr bool PlacedInOrder(std::span<const q7::placement::Placement> places, size_t count) {
    if (places.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (places[i].control != int(i))
            return false;
    return true;
}

/// A value field where the artwork puts it, in the white LCD font; selected: the font of a
/// selected character, null for none.
inline tagCustomEditTextParam FieldAt(const q7::placement::Rect& r, CIxoBmp* back, int32_t min,
                                      int32_t max, int32_t scale, CIxoBmp* selected = nullptr) {
    return {.m_iX = r.x,
            .m_iY = r.y,
            .m_pBmpChar = AppBitmap("LcdCharWhite"),
            .m_pBmpBack = back,
            .m_iColumns = FieldColumns(r),
            .m_iMin = min,
            .m_iMax = max,
            .m_pBmpSelChar = selected,
            .m_iScale = scale,
            .m_pBmpDisabled = AppBitmap("LcdCharWhiteDim")};
}

/// A large LED where the artwork puts it, standing for value in its group of 0..max.
inline tagCustomLedParam LargeLed(const q7::placement::Rect& r, CIxoBmp* back, int32_t group,
                                  int32_t value, int32_t max) {
    return {.m_iX = r.x,
            .m_iY = r.y,
            .m_iWidth = r.w,
            .m_iHeight = r.h,
            .m_pBmp = AppBitmap("LedButtonLarge"),
            .m_pBmpBack = back,
            .m_iGroup = group,
            .m_iValue = value,
            .m_iMin = 0,
            .m_iMax = max,
            .m_pBmpDisabled = AppBitmap("LedButtonLargeDim")};
}

/// A vertical slider where the artwork puts it, its thumb travelling travel pixels over
/// min..max; disabled: its dimmed thumb, null to hide it when disabled.
inline tagCustomSliderParam SliderAt(const q7::placement::Rect& r, CIxoBmp* back, int32_t travel,
                                     int32_t min, int32_t max, CIxoBmp* disabled) {
    return {.m_iX = r.x,
            .m_iY = r.y,
            .m_iWidth = r.w,
            .m_iHeight = r.h,
            .m_pBmpThumb = AppBitmap("VerticalSliderTop"),
            .m_pBmpBack = back,
            .m_iTravel = travel,
            .m_iMin = min,
            .m_iMax = max,
            .m_pBmpDisabled = disabled};
}

/// What sets a knob apart beyond where it sits.
struct tagKnobRange {
    int32_t m_iMin = 0;
    int32_t m_iMax = 127;
    int32_t m_iScale = 1;    ///< internal units of one value; 0 is taken as 1
    int32_t m_iSpecial = -1; ///< the value drawn with the special strips, -1 none
};

/// Whether a knob shows the in-edit strip while it is dragged.
enum class KnobEdit : bool { kUnmarked, kMarked };

/// Frames in a knob strip of frames height pixels high (1 without a strip).
inline int32_t KnobFrames(const CIxoBmp* strip, int32_t height) {
    return strip && strip->GetHeight() >= height ? strip->GetHeight() / height : 1;
}

/// Creates knob id where the artwork puts it, over range, in the knob strips.
inline bool MakeKnob(CCustomKnob& knob, int32_t id, const q7::placement::Rect& r, CIxoBmp* back,
                     const tagKnobRange& range, KnobEdit edit) {
    CIxoBmp* plain = AppBitmap("Knob");
    const tagCustomKnobParam p{.m_iX = r.x,
                               .m_iY = r.y,
                               .m_pBmpKnob = plain,
                               .m_pBmpBack = back,
                               .m_iFrames = KnobFrames(plain, q7::placement::kKnob.h),
                               .m_iMin = range.m_iMin,
                               .m_iMax = range.m_iMax,
                               .m_iScale = range.m_iScale,
                               .m_pBmpDisabled = AppBitmap("KnobDim"),
                               .m_pBmpSpecial = nullptr,
                               .m_pBmpDisabledSpecial = nullptr,
                               .m_iSpecialValue = range.m_iSpecial};
    if (!knob.Create(&p, id, 0))
        return false;
    if (edit == KnobEdit::kMarked)
        knob.m_pBmpInEdit = AppBitmap("KnobInEdit");
    return true;
}

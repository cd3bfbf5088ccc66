/*
 * Describes the parameter panels of effect types 1 to 30 as tables and runs them through one
 * shared class. Each table gives the cell of each parameter, the rules that show or hide
 * parameters, and the pairs of which a knob may take only one. CFxParamTypeLayer looks its table
 * up once in the constructor; after that, OnFxParameterChanged replays the rules against the
 * current values, while the knob methods consult the pairs. NewFxParamLayer decides between such a
 * panel, the fallback panel and none.
 */
#include "FxPanels.h"

#include "CCustomEditText.h"
#include "FxCatalog.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

using Info = std::array<tagFxControlInfo, CFxParamLayer::kParamCount>;

// "parameter:cell" pairs separated by blanks, as the layout is drawn up.
constexpr Info Cells(const char* text) {
    // For "5:10 6:11" the digits build 5 in numbers[0], the colon moves on to numbers[1], which
    // becomes 10, and the blank stores info[5] = {true, 10}. Parameters that are not listed keep
    // the value-initialised entry. The index is not checked, so parameter numbers must stay below
    // kParamCount.
    Info info{};
    int numbers[2] = {0, 0};
    int which = 0;
    bool any = false;
    for (const char* c = text;; ++c) {
        if (*c >= '0' && *c <= '9') {
            numbers[which] = numbers[which] * 10 + (*c - '0');
            any = true;
        } else if (*c == ':') {
            which = 1;
        } else {
            // The terminating null also lands in this branch, so the last pair is stored before
            // the loop ends. Repeated blanks store nothing, because any is still false.
            if (any && which == 1)
                info[size_t(numbers[0])] = {true, numbers[1]};
            numbers[0] = numbers[1] = 0;
            which = 0;
            any = false;
            if (*c == '\0')
                break;
        }
    }
    return info;
}

// One bit per parameter: P({8, 11}) is 0x100 | 0x800 = 0x900. Numbers must lie in 0..31 to fit the
// mask.
constexpr uint32_t P(std::initializer_list<int> parameters) {
    uint32_t mask = 0;
    for (int p : parameters)
        mask |= 1u << p;
    return mask;
}
// Both ends are included: Range(8, 14) sets bits 8 to 14, which is 0x7F00.
constexpr uint32_t Range(int first, int last) {
    uint32_t mask = 0;
    for (int p = first; p <= last; ++p)
        mask |= 1u << p;
    return mask;
}

constexpr int8_t kOff = tagFxRule::kOff;
constexpr int8_t kOn = tagFxRule::kOn;
constexpr int8_t kAlways = tagFxRule::kAlways;
constexpr uint8_t kBoth = kFxSlotBoth;

template <size_t N> using Rules = std::array<tagFxRule, N>;

constexpr Rules<1> Rule(int8_t guard, int8_t value, int8_t sw, int8_t when, uint32_t shown,
                        uint32_t hidden, uint8_t slots = kBoth) {
    return {{{guard, value, sw, when, shown, hidden, slots}}};
}
// Shows one set and hides the other when the switch equals a value.
constexpr Rules<1> When(int8_t sw, int8_t equals, uint32_t shown, uint32_t hidden) {
    // A guard of -1 means no guard, so the 0 after it is not compared. The equals argument may
    // also be a marker such as kOn, as in kRules6.
    return Rule(-1, 0, sw, equals, shown, hidden);
}
// A switch that shows one set and hides another when off, and the reverse when on.
constexpr Rules<2> Toggle(int8_t guard, int8_t value, int8_t sw, uint32_t offShown,
                          uint32_t onShown) {
    // kOff and kOn cover zero and non-zero, so exactly one of the two rules applies whenever the
    // guard holds.
    return {{{guard, value, sw, kOff, offShown, onShown, kBoth},
             {guard, value, sw, kOn, onShown, offShown, kBoth}}};
}
// The empty off set makes the off rule only hide and the on rule only show.
constexpr Rules<2> ShownWhenOn(int8_t guard, int8_t value, int8_t sw, uint32_t shown) {
    return Toggle(guard, value, sw, 0, shown);
}
// Parts are copied one behind the other at the running offset, so the rules keep the written
// order, on which the final visibility depends. For kRules4 the sizes 1 + 2 + 2 + 1 give six
// rules.
template <size_t... N> constexpr auto Join(const Rules<N>&... parts) {
    Rules<(N + ...)> all{};
    size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

// Parameter 5 picks the branch. With 5 = 0, 8 on and 13 off, parameters 8, 10, 11, 12 and 13 end
// up visible and 9, 14 and 15 hidden. With 5 = 1 only 15 of this group remains, in the cell that 8
// uses otherwise.
constexpr auto kRules4 =
    Join(When(5, 0, P({8, 11, 12, 13}), P({15})), Toggle(5, 0, 8, P({9}), P({10})),
         ShownWhenOn(5, 0, 13, P({14})), When(5, 1, P({15}), Range(8, 14)));
// Parameter 4 picks one of three branches, and the nested switches 9 and 14 count only in branch
// 1. With 4 = 1, 9 off and 14 on, parameters 9, 10, 12, 13, 14 and 15 are visible and 7, 8, 11 and
// 16 hidden.
constexpr auto kRules5 =
    Join(When(4, 0, P({7, 8}), Range(9, 16)), When(4, 1, P({9, 12, 13, 14}), P({7, 8, 16})),
         Toggle(4, 1, 9, P({10}), P({11})), ShownWhenOn(4, 1, 14, P({15})),
         When(4, 2, P({16}), Range(7, 15)));
// Parameter 3 governs a different parameter in each kind of slot: 8 in an insert panel, 14 in the
// master panel. The slot bits keep each pair of rules out of the other panel.
constexpr auto kRules6 = Join(
    When(2, 0, P({5}), 0), When(2, kOn, 0, P({5})), Rule(-1, 0, 3, 0, P({8}), 0, kFxSlotInsert),
    Rule(-1, 0, 3, kOn, 0, P({8}), kFxSlotInsert), Rule(-1, 0, 3, 0, P({14}), 0, kFxSlotMaster),
    Rule(-1, 0, 3, kOn, 0, P({14}), kFxSlotMaster));
constexpr auto kRules10 = Join(Toggle(-1, 0, 7, P({8}), P({9})), ShownWhenOn(-1, 0, 12, P({13})));
// The hiding rule must come first, since the later ones bring 9 and 10 back: value 4 hides and
// then shows them, value 3 leaves them hidden. Insert panels match none of these rules.
constexpr auto kRules11 = Join(Rule(-1, 0, 1, kAlways, 0, P({9, 10}), kFxSlotMaster),
                               Rule(-1, 0, 1, 4, P({9, 10}), 0, kFxSlotMaster),
                               Rule(-1, 0, 1, 5, P({9, 10}), 0, kFxSlotMaster));
constexpr auto kRules13 = Join(Toggle(-1, 0, 1, P({3, 4, 5}), P({6, 7, 8})));
constexpr auto kRules14 = Join(Toggle(-1, 0, 2, P({4, 5}), P({6, 7})));
// Types 15 and 16 share these rules, so a change here affects both panels.
constexpr auto kRules15 = Join(Toggle(-1, 0, 1, P({3, 4}), P({5, 6})),
                               Toggle(-1, 0, 9, P({10}), P({11})), ShownWhenOn(-1, 0, 14, P({15})));
// Used by types 17, 18 and 19, whose cell layouts may differ but whose parameter numbers must
// agree with these rules.
constexpr auto kRules17 = Join(Toggle(-1, 0, 1, P({3, 4}), P({5, 6})));
constexpr auto kRules22 = Join(When(1, 0, P({2, 6, 15}), P({3})), When(1, 1, P({3}), P({2, 6, 15})),
                               Toggle(-1, 0, 7, P({8}), P({9})), ShownWhenOn(-1, 0, 12, P({13})));
constexpr auto kRules23 = Join(Toggle(-1, 0, 6, P({7}), P({8})), ShownWhenOn(-1, 0, 11, P({12})));
constexpr auto kRules24 = Join(Toggle(-1, 0, 2, P({3}), P({4})), ShownWhenOn(-1, 0, 7, P({8})));
constexpr auto kRules25 = Join(When(1, 0, P({2}), P({3, 4})), When(1, 1, P({3, 4}), P({2})),
                               Toggle(-1, 0, 7, P({8}), P({9})), ShownWhenOn(-1, 0, 12, P({13})));
constexpr auto kRules26 = Join(Toggle(-1, 0, 3, P({5}), P({6})));
constexpr auto kRules27 = Join(Toggle(-1, 0, 1, P({3}), P({4})), Toggle(-1, 0, 5, P({6}), P({7})),
                               ShownWhenOn(-1, 0, 8, P({9})));
// The two sets occupy the same cells, 5 to 7, so one has to be hidden whenever the other is shown.
constexpr auto kRules29 =
    Join(When(4, 0, P({5, 6, 7}), P({8, 9, 10})), When(4, 1, P({8, 9, 10}), P({5, 6, 7})));
// Same shape as kRules5, with 7 as the branch. With 7 = 1, 12 on and 17 off, parameters 12, 14,
// 15, 16 and 17 are visible and 10, 11, 13, 18 and 19 hidden.
constexpr auto kRules30 =
    Join(When(7, 0, P({10, 11}), Range(12, 19)), When(7, 1, P({12, 15, 16, 17}), P({10, 11, 19})),
         Toggle(7, 1, 12, P({13}), P({14})), ShownWhenOn(7, 1, 17, P({18})),
         When(7, 2, P({19}), Range(10, 18)));

// Reads as first 9, second 10, switch 8, guard 5 holding 0, which matches the guarded Toggle in
// kRules4. A pair and its rule must be changed together.
constexpr tagFxExclusivePair kPairs4[] = {{9, 10, 8, 5, 0}};
constexpr tagFxExclusivePair kPairs5[] = {{10, 11, 9, 4, 1}};
constexpr tagFxExclusivePair kPairs10[] = {{8, 9, 7, -1, 0}};
constexpr tagFxExclusivePair kPairs15[] = {{10, 11, 9, -1, 0}};
constexpr tagFxExclusivePair kPairs22[] = {{2, 3, 1, -1, 0}, {8, 9, 7, -1, 0}};
constexpr tagFxExclusivePair kPairs23[] = {{7, 8, 6, -1, 0}};
constexpr tagFxExclusivePair kPairs24[] = {{3, 4, 2, -1, 0}};
constexpr tagFxExclusivePair kPairs25[] = {{2, 3, 1, -1, 0}, {8, 9, 7, -1, 0}};
constexpr tagFxExclusivePair kPairs27[] = {{6, 7, 5, -1, 0}};
constexpr tagFxExclusivePair kPairs29[] = {{5, 8, 4, -1, 0}};
constexpr tagFxExclusivePair kPairs30[] = {{13, 14, 12, 7, 1}};

template <size_t R, size_t N>
constexpr tagFxPanelLayout Panel(const char* cells, const Rules<R>& rules,
                                 const tagFxExclusivePair (&pairs)[N], int32_t repoint) {
    // The layout keeps bare pointers to the rules and pairs, so both must have static storage.
    // Their counts come from the array types and cannot drift from the data.
    return {Cells(cells), rules.data(), int32_t(R), pairs, int32_t(N), repoint};
}
template <size_t R> constexpr tagFxPanelLayout Panel(const char* cells, const Rules<R>& rules) {
    return {Cells(cells), rules.data(), int32_t(R), nullptr, 0, -1};
}
constexpr tagFxPanelLayout Panel(const char* cells) {
    return {Cells(cells), nullptr, 0, nullptr, 0, -1};
}

// clang-format off
const tagFxPanelLayout kPanels[31] = {
    Panel(""),
    Panel("0:0 1:10 2:1 3:2 4:3"),
    Panel("0:0 1:10 2:1 3:2 4:3 5:4"),
    Panel("0:0 1:10 2:1 3:2 4:3 5:4"),
    Panel("0:0 1:1 2:2 3:3 4:4 5:10 6:11 7:12 8:13 9:14 10:14 11:15 12:16 13:17 14:18 15:13",
            kRules4, kPairs4, 0),
    Panel("0:0 1:1 2:2 3:3 4:12 5:10 6:11 7:13 8:14 9:13 10:14 11:14 12:15 13:16 14:17 15:18 16:13",
            kRules5, kPairs5, 0),
    Panel("0:0 1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8 9:9 10:10 11:11 12:12 13:13 14:14 15:15", kRules6),
    Panel("0:0 1:1 2:2 3:3 4:4 5:10 6:11 7:12 8:13 9:14 10:15 11:16 12:17 13:18 14:5"),
    Panel("0:0 1:1 2:2 3:3"),
    Panel("0:0 1:1 2:2 3:3 4:4 5:5 6:6 7:10 8:11 9:12 10:13 11:14 12:15"),
    Panel("0:0 1:1 2:2 3:3 4:4 5:5 6:6 7:10 8:11 9:11 10:12 11:13 12:14 13:15",
            kRules10, kPairs10, -1),
    Panel("0:0 1:1 2:2 3:3 4:10 5:11 6:12 7:13 8:14 9:4 10:5", kRules11),
    Panel("0:0 1:1 2:2 3:3 4:4 5:5 6:6 7:5 8:6"),
    Panel("0:0 1:10 2:1 3:11 4:12 5:13 6:11 7:12 8:13 9:2 10:3 11:4 12:5 13:6 14:7 15:8 16:9",
             kRules13),
    Panel("0:0 1:1 2:10 3:2 4:11 5:12 6:11 7:12 8:3 9:4 10:5 11:6 12:7", kRules14),
    Panel("0:0 1:10 2:1 3:11 4:12 5:11 6:12 7:2 8:3 9:4 10:5 11:5 12:6 13:7 14:8 15:9 16:13 17:14 18:15",
            kRules15, kPairs15, -1),
    Panel("0:0 1:2 2:1 3:3 4:4 5:3 6:4 7:5 8:10 9:11 10:12 11:12 12:13 13:14 14:16 15:17 16:15 17:6 18:7 19:8",
            kRules15, kPairs15, -1),
    Panel("0:0 1:10 2:1 3:11 4:12 5:11 6:12 7:2 8:3 9:4 10:5", kRules17),
    Panel("0:0 1:10 2:1 3:11 4:12 5:11 6:12 7:2 8:3 9:4 10:5", kRules17),
    Panel("0:0 1:2 2:1 3:3 4:4 5:3 6:4 7:5 8:6 9:7 10:8 11:9 12:10 13:11 14:12 15:13 16:14 17:15",
             kRules17),
    Panel("0:0 1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8"),
    Panel("0:0 1:1 2:2"),
    Panel("0:0 1:1 2:2 3:2 4:10 5:3 6:4 7:11 8:12 9:12 10:13 11:14 12:16 13:17 14:15 15:5",
            kRules22, kPairs22, -1),
    Panel("0:0 1:1 2:2 3:10 4:3 5:4 6:11 7:12 8:12 9:13 10:14 11:16 12:17 13:15 14:5",
            kRules23, kPairs23, -1),
    Panel("0:0 1:1 2:2 3:3 4:3 5:4 6:5 7:7 8:8 9:6", kRules24, kPairs24, -1),
    Panel("0:0 1:2 2:3 3:3 4:4 5:1 6:10 7:11 8:12 9:12 10:13 11:14 12:15 13:16 14:5",
            kRules25, kPairs25, -1),
    Panel("0:0 1:1 2:2 3:11 4:10 5:12 6:12 7:13 8:14 9:3 10:4 11:5", kRules26),
    Panel("0:0 1:1 2:3 3:2 4:2 5:4 6:5 7:5 8:7 9:8 10:6", kRules27, kPairs27, -1),
    Panel("0:0 1:1 2:2 3:3 4:3 5:4 6:5 7:7 8:8 9:6", kRules24, kPairs24, -1),
    Panel("0:0 1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:5 9:6 10:7 11:10 12:11 13:12 14:13 15:14 16:15 17:16 18:17",
            kRules29, kPairs29, -1),
    Panel("0:0 1:1 2:2 3:3 4:4 5:5 6:6 7:10 8:11 9:12 10:13 11:14 12:13 13:14 14:14 15:15 16:16 17:17 18:18 19:13",
            kRules30, kPairs30, 0),
};
// clang-format on

constexpr int kReverbType = 11;
constexpr int kReverbTimeParam = 2;
constexpr int kReverbTypeParam = 1;

} // namespace

const tagFxPanelLayout* GetFxPanelLayout(int32_t type) {
    // Entry 0 of kPanels only keeps the index equal to the type and is not handed out. The result
    // points into the static table, so callers must not free it.
    return type >= 1 && type <= 30 ? &kPanels[type] : nullptr;
}

CFxParamTypeLayer::CFxParamTypeLayer(int32_t type)
    : m_iType(type), m_pLayout(GetFxPanelLayout(type)) {}

bool CFxParamTypeLayer::OnCreate() {
    // Set ahead of the base call so that the type is in place while the base builds the panel; the
    // reverb limit is applied after it.
    m_iEffectType = m_iType;
    const bool created = CFxParamLayer::OnCreate();
    SetReverbTimeMax();
    return created;
}

const tagFxType* CFxParamTypeLayer::GetFxType() {
    return GetFxTypePtr(m_iType, false);
}

const tagFxControlInfo* CFxParamTypeLayer::GetFxControlInfo(int32_t parameter) {
    // The layout is null when the constructor was given a type outside 1..30.
    if (!m_pLayout || parameter < 0 || parameter >= kParamCount)
        return nullptr;
    return &m_pLayout->m_asControlInfo[size_t(parameter)];
}

bool CFxParamTypeLayer::Holds(int32_t parameter, int32_t when) {
    const int32_t v = GetFxParameterValue(parameter);
    // The markers are negative, so they do not collide with plain values from 0 up: a when of 4
    // holds only for the value 4, while kOn holds for 1 as well as 7.
    switch (when) {
    case tagFxRule::kAlways:
        return true;
    case tagFxRule::kOff:
        return v == 0;
    case tagFxRule::kOn:
        return v != 0;
    default:
        return v == when;
    }
}

// The changed parameter is ignored and the whole rule list is run again. Conditions read values,
// not visibility, so a rule cannot affect whether a later one applies. Parameters that no
// applicable rule names keep their present visibility.
bool CFxParamTypeLayer::OnFxParameterChanged(int32_t) {
    if (!m_pLayout)
        return true;
    const uint8_t slot = IsMaster() ? kFxSlotMaster : kFxSlotInsert;
    for (int32_t r = 0; r < m_pLayout->m_iRuleCount; ++r) {
        const tagFxRule& rule = m_pLayout->m_pRules[r];
        if (!(rule.m_uSlots & slot))
            continue;
        if (rule.m_iGuard >= 0 && GetFxParameterValue(rule.m_iGuard) != rule.m_iGuardValue)
            continue;
        if (!Holds(rule.m_iSwitch, rule.m_iWhen))
            continue;
        // Hiding is tested before showing, so a parameter in both masks of one rule ends up
        // visible.
        for (int32_t p = 0; p < kParamCount; ++p) {
            if (rule.m_uHide & (1u << p))
                SetFxControlVisible(p, false);
            if (rule.m_uShow & (1u << p))
                SetFxControlVisible(p, true);
        }
    }
    // Knob assign 1 follows the sync switch in the LFO branch, but only for the user's own
    // edit: opening or refreshing the panel must not rewrite the program.
    if (m_pLayout->m_iRepointPair >= 0 && IsUserEdit()) {
        // In type 4 with parameter 5 at 0, turning 8 on moves an assignment of 9 to 10, and
        // turning it off moves 10 back to 9; other assignments stay. A guard of -1 has no special
        // case here, so a pair used for this must name a guard, as those of types 4, 5 and 30 do.
        const tagFxExclusivePair& pair = m_pLayout->m_pPairs[m_pLayout->m_iRepointPair];
        if (GetFxParameterValue(pair.m_iGuard) == pair.m_iGuardValue) {
            const bool on = GetFxParameterValue(pair.m_iSwitch) != 0;
            const int32_t assigned = GetFxKnobAssign(0);
            if (!on && assigned == pair.m_iSecond)
                SetFxKnobAssign(0, pair.m_iFirst);
            else if (on && assigned == pair.m_iFirst)
                SetFxKnobAssign(0, pair.m_iSecond);
        }
    }
    // Repeated on each change because the limit depends on parameter 1, which may be the one just
    // edited.
    SetReverbTimeMax();
    return true;
}

// Matches only the two targets of a pair, not its switch or guard. In type 22, parameter 9 skips
// {2, 3} and finds {8, 9}.
const tagFxExclusivePair* CFxParamTypeLayer::PairOf(int32_t parameter) {
    if (!m_pLayout)
        return nullptr;
    for (int32_t i = 0; i < m_pLayout->m_iPairCount; ++i) {
        const tagFxExclusivePair& pair = m_pLayout->m_pPairs[i];
        if (parameter == pair.m_iFirst || parameter == pair.m_iSecond)
            return &pair;
    }
    return nullptr;
}

// Maps either member of a pair to the one its switch selects, without looking at the guard. In
// type 10 with parameter 7 on, both 8 and 9 give 9; a parameter outside the pairs comes back
// unchanged.
int32_t CFxParamTypeLayer::ChangeExclusiveKnobAssign(int32_t parameter) {
    const tagFxExclusivePair* pair = PairOf(parameter);
    if (!pair)
        return parameter;
    return GetFxParameterValue(pair->m_iSwitch) != 0 ? pair->m_iSecond : pair->m_iFirst;
}

bool CFxParamTypeLayer::OnCheckKnobAssignable(int32_t parameter) {
    const tagFxExclusivePair* pair = PairOf(parameter);
    if (!pair)
        return true;
    // The guard is checked here because ChangeExclusiveKnobAssign ignores it. In type 4, 5 = 1
    // refuses both 9 and 10; with 5 = 0 and 8 off, 9 maps to itself and is accepted, while 10 maps
    // to 9 and is refused.
    if (pair->m_iGuard >= 0 && GetFxParameterValue(pair->m_iGuard) != pair->m_iGuardValue)
        return false;
    return ChangeExclusiveKnobAssign(parameter) == parameter;
}

void CFxParamTypeLayer::SetReverbTimeMax() {
    if (m_iType != kReverbType)
        return;
    const int32_t type = GetFxParameterValue(kReverbTypeParam);
    // The two kinds of slot number the reverb types differently, so value 4 gives a limit of 29 in
    // the master panel but 99 in an insert panel.
    const bool room = IsMaster() ? (type == 4 || type == 5) : type == 2;
    SetFxParameterMax(kReverbTimeParam, room ? 29 : 99);
}

CFxParamLayer* NewFxParamLayer(int32_t type) {
    if (type == 0)
        return nullptr;
    // Negative types and those above 30 have no layout and fall through to the fallback panel.
    if (GetFxPanelLayout(type))
        return new CFxParamTypeLayer(type);
    return new CFxParamAllEditLayer();
}

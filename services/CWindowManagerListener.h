#pragma once
#include <cstdint>

class CWindowManager;

/// The address of a bus listener: six words, passed by value.
struct tagWindowId {
    uint32_t m_uLibrary;    // library-window number (top windows: the bus's window counter)
    uint32_t m_uBank;       // 1 program bank (program editor and its children), else 0
    uint32_t m_uProgram;    // program index, -1 none
    uint32_t m_uSub;        // timbre or effect index, -1 none
    uint32_t m_uWindowKind; // WINKIND_...
    uint32_t m_uLayerKind;  // LAYERKIND_..., 0 for the window itself

    static constexpr int kWordCount = 6;
    uint32_t Word(int i) const;
};

tagWindowId SetWindowId(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f);

/// Bits of a FindWindow mask: bit i compares word i.
enum : unsigned {
    WINID_MASK_LIBRARY = 1u << 0,
    WINID_MASK_BANK = 1u << 1,
    WINID_MASK_PROGRAM = 1u << 2,
    WINID_MASK_SUB = 1u << 3,
    WINID_MASK_WINDOW_KIND = 1u << 4,
    WINID_MASK_LAYER_KIND = 1u << 5,
    WINID_MASK_ALL = 0x3Fu,
};

/// Window kinds (word 4).
enum : uint32_t {
    WINKIND_NULL = 0,
    WINKIND_BANK_LIST = 1,
    WINKIND_PROGRAM_LIST = 2,
    WINKIND_DRUM_LIST = 3,
    WINKIND_PROGRAM_EDIT = 4,
    WINKIND_DRUM_EDIT = 5,
    WINKIND_TIMBRE_EDIT = 6,
    WINKIND_MODSEQ_EDIT = 7,
    WINKIND_IFX_EDIT = 8,
    WINKIND_DETAIL_EDIT = 9,
    WINKIND_VOCODER_EDIT = 10,
    WINKIND_MFX_EDIT = 11,
    WINKIND_ARP_EDIT = 12,
    WINKIND_STEPSEQ_EDIT = 13,
    WINKIND_PROGRAM_DETAIL_EDIT = 14,
    WINKIND_MIDI_MONITOR = 15,
    WINKIND_PREFERENCE = 16,
    WINKIND_TEMPLATE_LIST = 17,
    WINKIND_TEMPLATE_IFX_EDIT = 18,
    WINKIND_STATUS_LOG = 19,
    WINKIND_GLOBAL_EDIT = 20,
    WINKIND_OTHER = 21,
    WINKIND_COUNT = 22,
};

/// Layer kinds (word 5).
enum : uint32_t {
    LAYERKIND_WINDOW = 0,
    LAYERKIND_LAYER = 1,
    LAYERKIND_MESSAGE = 2,
    LAYERKIND_VALUE = 3,
    LAYERKIND_IFX1_PARAM = 4,
    LAYERKIND_IFX2_PARAM = 5,
    LAYERKIND_MFX_PARAM = 6,
    LAYERKIND_STEPSEQ = 7,
    LAYERKIND_GLOBAL_PARAM = 8,
    LAYERKIND_UNKNOWN = 9,
    LAYERKIND_COUNT = 10,
};

/// Window-message ids. 5, 6 and 10 are unused; 11 is only the code of a direct OnMessage call.
enum : int32_t {
    WINMSG_CHANGE_FILE_NAME = 0,
    WINMSG_CHANGE_BANK_NAME = 1,
    WINMSG_CHANGE_PROGRAM_NAME = 2,
    WINMSG_CHANGE_LIST_PARAMETER = 3,
    WINMSG_TIMBRE_TITLE = 4,
    WINMSG_CHANGE_PARAMETER = 7,
    WINMSG_CHANGE_TIMBRE_NAME = 8,
    WINMSG_CHANGE_DISPLAY = 9,
    WINMSG_SCALE = 11,
    WINMSG_SHOW_VALUE_LAYER = 12,
    WINMSG_UPDATE_VALUE_LAYER = 13,
    WINMSG_RECEIVE_PARAMETER = 14,
    WINMSG_ADD_LOG = 15,
    WINMSG_CHANGE_BANK = 16,
    WINMSG_CHANGE_GLOBAL_PARAMETER = 17,
    WINMSG_CHANGE_BANK_PARAMETER = 18,
    WINMSG_CHANGE_TARGET_PROGRAM = 19,
    WINMSG_TARGET_PROGRAM_CHANGING = 20,
    WINMSG_AUTO_DUMP = 21,
    WINMSG_CHANGE_MFX_TYPE = 22,
    WINMSG_CHANGE_IFX_TYPE = 23,
    WINMSG_CHANGE_PAGE = 24,
    WINMSG_CHANGE_CATEGORY = 25,
    WINMSG_ACTIVATE_WINDOW = 26,
};

/// Whole-program marker in p2 of WINMSG_CHANGE_PARAMETER.
constexpr int32_t WINMSG_PARAM_WHOLE_PROGRAM = 0x8000;

/// One bus message: an id and four parameters, passed by value. Receivers read only the
/// parameters that the id defines.
struct tagWindowMessage {
    int32_t m_iId;
    int32_t m_iP1;
    int32_t m_iP2;
    int32_t m_iP3;
    int32_t m_iP4;
};

tagWindowMessage SetWindowMessage(int32_t id, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0,
                                  int32_t p4 = 0);

/// Everything that can receive bus messages; both callbacks do nothing by default.
class CWindowManagerListener {
public:
    CWindowManagerListener() = default;
    virtual ~CWindowManagerListener() = default;

    /// Called on the main thread by the bus for each delivered message.
    virtual void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                   CWindowManagerListener* sender);
    /// A direct call that does not go through the bus.
    virtual void OnMessage(int code, int p1, int p2);
};

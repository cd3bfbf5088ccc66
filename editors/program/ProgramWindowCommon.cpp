/*
 * Builds the common title of a program's windows and answers the bus messages they share. Both
 * functions read the window's current program index, and neither keeps state of its own.
 */
#include "ProgramWindowCommon.h"
#include "CBank.h"
#include "CBankList.h"
#include "CBaseWindow.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CommonUtil.h"
#include <cstdio>

void FormatProgramWindowTitle(const CBaseWindow& window, const char* suffix, char* out,
                              size_t size) {
    const tagWindowParam& param = window.GetWindowParam();
    const char* file = param.m_pBankList ? param.m_pBankList->GetFileName() : "";
    const int32_t program = window.m_iProgram;
    char number[8] = {};
    GetProgramNumberString(program, number, sizeof(number));
    char name[16] = {};
    // With no bank, no program list or an index outside 0..127 the name stays empty, and the title
    // is still built around it. At most 8 characters of the list name are read.
    if (CBank* bank = param.m_pBank)
        if (CProgramList* list = bank->GetProgramList())
            if (program >= 0 && program < 128)
                std::snprintf(name, sizeof(name), "%.8s",
                              list->m_aProgram[program].m_sData.m_szListName);
    std::snprintf(out, size, "%s [%s:%s]%s", file, number, name, suffix);
}

void OnProgramWindowMessage(CBaseWindow& window, const tagWindowMessage& message) {
    switch (message.m_iId) {
    case WINMSG_CHANGE_FILE_NAME:
    case WINMSG_CHANGE_BANK_NAME:
    case WINMSG_CHANGE_PROGRAM_NAME:
        window.SetWindowTitle();
        break;
    case WINMSG_SHOW_VALUE_LAYER:
        window.ShowValueLayer(true);
        break;
    case WINMSG_CHANGE_TARGET_PROGRAM:
        // Parameters 1 to 3 name the library, bank and old index, and parameter 4 carries the new
        // index. A window showing another program ignores the message.
        if (message.m_iP1 == static_cast<int32_t>(window.GetWindowId().m_uLibrary) &&
            message.m_iP2 == 1 && message.m_iP3 == window.m_iProgram)
            window.OnReceiveChangeTargetProgram(message.m_iP4);
        break;
    default:
        break;
    }
}

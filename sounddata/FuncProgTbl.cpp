#include "ParamMap.h"

// Kept apart from the maps so that code using only the maps links without the access routines.
const FUNC_PROG_INFO FuncProgTbl[kFuncProgGroupCount] = {
    {Get_CombCommon, Set_CombCommon}, {Get_TimbParam, Set_TimbParam},
    {Get_TimbParam, Set_TimbParam},   {Get_TimbParam, Set_TimbParam},
    {Get_TimbParam, Set_TimbParam},   {Get_VcdParam, Set_VcdParam},
    {Get_MFxParam, Set_MFxParam},     {Get_ArpParam, Set_ArpParam},
};

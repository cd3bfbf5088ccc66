/*
 * Finds a start-up bitmap by name, relying on the name table and g_sGlobal.m_apBmp sharing one
 * index order.
 */
#include "AppBitmaps.h"

#include "CAppMain.h"
#include "SGlobal.h"

#include <cstring>

CIxoBmp* AppBitmap(const char* name) {
    if (!name)
        return nullptr;
    for (int i = 0; i < SGlobal::kBitmapCount; ++i)
        if (std::strcmp(CAppMain::m_pBmpName[i], name) == 0)
            return g_sGlobal.m_apBmp[i];
    return nullptr;
}

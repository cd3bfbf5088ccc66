/*
 * Keeps the LED record whole for the getters and passes the switch base its own share of it.
 */
#include "CCustomLed.h"

bool CCustomLed::Create(const tagCustomLedParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    m_sLedParam = *param;
    m_sCustomParam = {param->m_iX, param->m_iY, param->m_pBmp, param->m_pBmpBack,
                      param->m_pBmpDisabled};
    return CreateSwitch(param->m_iWidth, param->m_iHeight, id, extra);
}

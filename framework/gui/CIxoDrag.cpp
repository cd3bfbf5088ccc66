#include "CIxoDrag.h"

CIxoDrag* CIxoDrag::sm_pInstance = nullptr;
int32_t CIxoDrag::sm_iRefCount = 0;

bool CIxoDrag::Initialize() {
    if (sm_iRefCount == 0)
        sm_pInstance = new CIxoDrag();
    ++sm_iRefCount;
    return sm_pInstance != nullptr;
}

bool CIxoDrag::Uninitialize() {
    if (sm_iRefCount <= 0)
        return false;
    if (--sm_iRefCount == 0) {
        delete sm_pInstance;
        sm_pInstance = nullptr;
    }
    return true;
}

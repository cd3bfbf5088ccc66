/*
 * Holds the single drag token and its count, which Initialize and Uninitialize hand to the shared
 * singleton helpers.
 */
#include "CIxoDrag.h"

#include "IxoRefCountedSingleton.h"

CIxoDrag* CIxoDrag::sm_pInstance = nullptr;
int32_t CIxoDrag::sm_iRefCount = 0;

bool CIxoDrag::Initialize() {
    return IxoRefInitialize(sm_pInstance, sm_iRefCount, [] { return new CIxoDrag(); });
}

bool CIxoDrag::Uninitialize() {
    return IxoRefUninitialize(sm_pInstance, sm_iRefCount);
}

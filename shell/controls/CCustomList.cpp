/*
 * Gives up the list's mouse capture when the list is deactivated.
 */
#include "CCustomList.h"
#include "IxoCtrlShared.h"

void CCustomList::OnDeactivated() {
    IxoCtrlReleaseCapture(this);
}

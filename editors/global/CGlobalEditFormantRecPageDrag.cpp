// Dragging motions out of the formant-motion page's list and dropping them onto it.
#include "CGlobalEditFormantRecPageLayer.h"

void CGlobalEditFormantRecPageLayer::BeginDrag(int32_t, const tagListItemDragInfo*) {}

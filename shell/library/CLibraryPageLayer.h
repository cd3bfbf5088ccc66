#pragma once
#include "CBaseLayer.h"

class CLibraryWindow;

/// A page of a library window (the program list, the global editor and its sub-pages): the
/// editing commands the library window routes to the page showing.
class CLibraryPageLayer : public CBaseLayer {
public:
    virtual void OnCommandCut() {}
    virtual void OnCommandCopy() {}
    virtual void OnCommandPaste() {}
    virtual void OnCommandClear() {}
    /// The library window this page belongs to (null before Create).
    CLibraryWindow* GetLibraryWindow() const;
};

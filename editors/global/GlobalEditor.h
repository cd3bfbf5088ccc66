#pragma once

class CLibraryPageLayer;

/// The global page's layers for the library window: -1 the editor's frame, 0, 3 and 4 its
/// sub-pages; null for any other type.
CLibraryPageLayer* MakeGlobalEditorLayer(int type);

/// Makes the library windows build their global page from this editor.
void InstallGlobalEditor();

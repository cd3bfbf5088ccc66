#include "CEditorApp.h"

// The application object exists before the program's entry, as the framework expects.
static CEditorApp s_app;

int main(int argc, char** argv) {
    return s_app.Run(argc, argv);
}

#pragma once
// One drawing function per window background, each in a file of its own in this folder. The
// image arrives at the window's client size, transparent.

#include <QImage>

namespace q7art {

void DrawBgProgramEdit(QImage& image);
void DrawBgVcdKnobAssign(QImage& image);
void DrawBgInsertFxEdit(QImage& image);
void DrawBgMasterFxEdit(QImage& image);
void DrawBgArpEdit(QImage& image);
void DrawBgModSeqEdit(QImage& image);
void DrawBgVocoderEdit(QImage& image);
void DrawBgKnobAssign(QImage& image);
void DrawBgTimbreEdit(QImage& image);
void DrawBgProgramList(QImage& image);
void DrawBgMidiMonitor(QImage& image);
void DrawBgStatusLog(QImage& image);
void DrawBgPageSelect(QImage& image);
void DrawBgGlobalEdit(QImage& image);
void DrawBgVersionInfo(QImage& image);
void DrawBgSplashWindow(QImage& image);

} // namespace q7art

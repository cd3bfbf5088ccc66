#pragma once
// The drawing vocabulary of the panel artwork: colours, the anodised panel, printed section
// frames and legends, recessed LCD windows. Every image of the generator is drawn with these, so
// the windows share one look.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace q7art {

namespace colour {
inline const QColor kPanel{0x2a, 0x2c, 0x30};       // anodised aluminium, dark grey
inline const QColor kPanelLight{0x3a, 0x3d, 0x42};  // raised edges
inline const QColor kPanelShadow{0x16, 0x17, 0x1a}; // recesses
inline const QColor kLegend{0xe6, 0xe4, 0xdc};      // printed white
inline const QColor kLegendDim{0x8e, 0x8d, 0x88};   // printed grey, small print
inline const QColor kAccent{0xe8, 0x8a, 0x2c};      // printed orange: section titles
inline const QColor kFrame{0x8a, 0x8c, 0x90};       // section frame lines
inline const QColor kLcd{0x0e, 0x1a, 0x22};         // LCD glass
inline const QColor kLcdText{0xd8, 0xf0, 0xff};     // LCD characters
inline const QColor kLedRed{0xff, 0x3a, 0x2a};
inline const QColor kLedOff{0x4a, 0x1c, 0x18};
} // namespace colour

/// A transparent image in the format the generator paints in.
QImage NewImage(int width, int height);

/// The legend font (DejaVu Sans, loaded by path at start), at a pixel size.
QFont LegendFont(int pixelSize, bool bold = true);

/// Fills a rectangle with the brushed, anodised panel surface (same pixels on every run).
void DrawPanel(QImage& image, const QRect& rect);

/// A whole window background: panel surface, bevelled outer edge.
void DrawWindowPanel(QImage& image);

/// A printed section frame: thin rounded outline, its title cut into the top line.
void DrawSectionFrame(QPainter& p, const QRect& rect, const QString& title = {});

/// A printed legend centred on (centreX, baseline top y); returns the rectangle it took.
QRect DrawLegend(QPainter& p, int centreX, int top, const QString& text, int pixelSize = 9,
                 const QColor& colour = colour::kLegend);

/// A legend aligned inside a rectangle.
void DrawLegendIn(QPainter& p, const QRect& rect, const QString& text, int flags, int pixelSize = 9,
                  const QColor& colour = colour::kLegend);

/// A recessed LCD window whose glass is exactly the rectangle (the bezel lies outside it).
void DrawLcdWindow(QPainter& p, const QRect& glass);

/// A recessed well for a control (a knob's tick scale, a slider's slot) with its shadow.
void DrawRecess(QPainter& p, const QRect& rect, int radius = 2);

/// The tick scale around a knob centred at (cx, cy), over the knob's 300-degree travel.
void DrawKnobScale(QPainter& p, double cx, double cy, double radius, bool centreMark = false);

/// Converts a finished image into the straight-alpha format the program loads.
QImage Finish(const QImage& image);

} // namespace q7art

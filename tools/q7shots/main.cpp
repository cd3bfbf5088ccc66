// q7shots <resources folder> <output folder>: renders every window, dialog and menu of the
// program offscreen, one PNG each, for review, and checks that each picture is of its window's
// size and not empty (exit status 1 otherwise).

#include "OffscreenApp.h"
#include "RealWindows.h"
#include "Registry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QUiLoader>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The width and height are only what Write expects of the picture. They are not handed to shoot,
// so a window that opens at another size is reported rather than made to fit.
struct WindowShot {
    const char* file;
    int width, height;
    QImage (*shoot)(); // opens the window and returns what it draws
};

// The windows at their client sizes. The library window is the page selector over one page.
const std::vector<WindowShot>& WindowShots() {
    // The file name is also the name of the PNG, so two entries must not share one, or the later
    // picture replaces the earlier.
    static const std::vector<WindowShot> shots = {
        {"SplashWindow", 400, 300, q7shots::SplashWindow},
        {"LibraryWindow-Program", 794, 575, q7shots::LibraryProgramWindow},
        {"LibraryWindow-Global", 794, 575, q7shots::LibraryGlobalWindow},
        {"LibraryWindow-CcMap", 794, 575, q7shots::LibraryCcMapWindow},
        {"LibraryWindow-FormantMotion", 794, 575, q7shots::LibraryFormantMotionWindow},
        {"ProgramEditWindow", 594, 425, q7shots::ProgramEditWindow},
        {"VocoderEditWindow", 594, 575, q7shots::VocoderEditWindow},
        {"TimbreEditWindow", 794, 575, q7shots::TimbreEditWindow},
        {"InsertFxEditWindow", 594, 575, q7shots::InsertFxEditWindow},
        {"MasterFxEditWindow", 594, 275, q7shots::MasterFxEditWindow},
        {"ModSeqEditWindow", 594, 215, q7shots::ModSeqEditWindow},
        {"ArpEditWindow", 294, 226, q7shots::ArpEditWindow},
        {"KnobAssignEditWindow", 594, 95, q7shots::KnobAssignEditWindow},
        {"VocoderKnobAssignEditWindow", 594, 95, q7shots::VocoderKnobAssignEditWindow},
        {"MidiMonitorWindow", 594, 175, q7shots::MidiMonitorWindow},
        {"StatusLogWindow", 594, 175, q7shots::StatusLogWindow},
        {"VersionInfoWindow", 300, 300, q7shots::VersionInfoWindow},
    };
    return shots;
}

// A failure is printed and remembered but stops nothing, so one run reports every bad picture.
// Once ok is false nothing sets it back, and main turns it into the exit status.
struct Shooter {
    QString resources;
    QString out;
    bool ok = true;

    // A missing image counts as a failure of the run here, so a caller has only to skip the null
    // image it gets back.
    QImage Image(const char* name) {
        QImage image(resources + QLatin1Char('/') + QString::fromLatin1(name) +
                     QStringLiteral(".png"));
        if (image.isNull())
            Fail(name, "image missing");
        return image;
    }

    void Fail(const QString& what, const char* why) {
        std::fprintf(stderr, "q7shots: %s: %s\n", qPrintable(what), why);
        ok = false;
    }

    // Writes a shot and checks it against the size it must have.
    void Write(const QString& file, const QImage& image, QSize expected) {
        // A wrong size does not stop the writing, so the picture can still be looked at. A shot
        // that failed arrives as a null image, 0x0, and is caught here, by the empty check and by
        // the save.
        if (image.size() != expected) {
            std::fprintf(stderr, "q7shots: %s is %dx%d, not %dx%d\n", qPrintable(file),
                         image.width(), image.height(), expected.width(), expected.height());
            ok = false;
        }
        // Empty means that every pixel is fully transparent; one plain opaque colour passes. The
        // conversion gives 32 bits a pixel, which the cast to QRgb relies on. The break leaves
        // only the inner loop, so the outer one tests the flag as well.
        bool empty = true;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height() && empty; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(line[x]) != 0) {
                    empty = false;
                    break;
                }
        }
        if (empty)
            Fail(file, "empty picture");
        if (!argb.save(out + QLatin1Char('/') + file + QStringLiteral(".png")))
            Fail(file, "cannot write");
    }

    void Windows() {
        for (const WindowShot& shot : WindowShots())
            Write(QString::fromLatin1(shot.file), shot.shoot(), QSize(shot.width, shot.height));
    }

    // Null stands both for a file that cannot be opened and for one the loader rejects. The widget
    // has no parent, so the caller owns it.
    std::unique_ptr<QWidget> Load(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        QUiLoader loader;
        return std::unique_ptr<QWidget>(loader.load(&file));
    }

    // Dialogs and menus of the interface folder, each at the size it takes on screen.
    void Interface() {
        const QDir dir(resources + QStringLiteral("/main"));
        for (const QString& name :
             dir.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name)) {
            // Drops the ".ui", so EmptyMenuBar.ui is written as EmptyMenuBar.png.
            const QString base = name.chopped(3);
            std::unique_ptr<QWidget> widget = Load(dir.filePath(name));
            if (!widget) {
                Fail(name, "does not load");
                continue;
            }
            // Menu bars and menus are widgets too, so they are tested for before the general case.
            if (auto* bar = qobject_cast<QMenuBar*>(widget.get())) {
                bar->adjustSize();
                // The bar takes its hinted height but is at least 400 wide, so a bar with few
                // titles still gets a usable picture.
                bar->resize(bar->sizeHint().expandedTo(QSize(400, 0)));
                Write(base, bar->grab().toImage(), bar->size());
                // Only the bar's own menus are taken; a menu nested in another gets no picture of
                // its own. The object name keeps the file names apart.
                for (QMenu* menu : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
                    Menu(base + QLatin1Char('-') + menu->objectName(), menu);
            } else if (auto* menu = qobject_cast<QMenu*>(widget.get())) {
                Menu(base, menu);
            } else {
                widget->adjustSize();
                widget->ensurePolished();
                Write(base, widget->grab().toImage(), widget->size());
            }
        }
    }

    void Menu(const QString& file, QMenu* menu) {
        // The menu is never popped up, so nothing else styles or sizes it: polishing comes first
        // because the size hint depends on the style and font.
        menu->ensurePolished();
        menu->resize(menu->sizeHint());
        Write(file, menu->grab().toImage(), menu->size());
    }

    // Every strip on one sheet, each with a few of its frames side by side, to review the
    // controls without opening every window.
    void Sheet() {
        // Two passes: the first loads the strips and adds up the height, which the image needs
        // before anything is painted, and the second paints. Both must step by the same row
        // height, at least 12 for the name, plus the gap.
        constexpr int kShown = 8, kGap = 6, kWidth = 1000;
        struct Row {
            QString name;
            QImage image;
            int frameHeight, columns;
        };
        std::vector<Row> rows;
        int height = kGap;
        for (const q7art::StripEntry& strip : q7art::Strips()) {
            QImage image = Image(strip.name);
            if (image.isNull())
                continue;
            // A strip holds its frames one below the other, all of one height.
            const int fh = image.height() / strip.frames;
            // The names take the left 200 pixels and the frames share the other 800. A strip 60
            // wide has room for 800 / 66 = 12 columns, but with more than 8 frames it is cut to 8.
            // One too wide for the space still gets one column.
            const int columns =
                std::min(strip.frames, std::max(1, (kWidth - 200) / (image.width() + kGap)));
            rows.push_back({QString::fromLatin1(strip.name), image, fh,
                            std::min(columns, strip.frames > kShown ? kShown : columns)});
            height += std::max(fh, 12) + kGap;
        }
        QImage sheet(kWidth, height, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x2a, 0x2c, 0x30));
        QPainter p(&sheet);
        p.setPen(Qt::white);
        int y = kGap;
        for (const Row& row : rows) {
            p.drawText(QRect(kGap, y, 190, std::max(row.frameHeight, 12)),
                       Qt::AlignLeft | Qt::AlignVCenter, row.name);
            const int frames = row.image.height() / row.frameHeight;
            for (int c = 0; c < row.columns; ++c) {
                // Spreads the columns evenly from the first frame to the last: 128 frames in 8
                // columns show 0, 18, 36, 54, 72, 90, 108 and 127. A single column shows frame 0
                // and avoids dividing by zero.
                const int f = row.columns > 1 ? c * (frames - 1) / (row.columns - 1) : 0;
                p.drawImage(200 + c * (row.image.width() + kGap), y, row.image, 0,
                            f * row.frameHeight, row.image.width(), row.frameHeight);
            }
            y += std::max(row.frameHeight, 12) + kGap;
        }
        // Painting must be over before Write reads the image.
        p.end();
        Write(QStringLiteral("Artwork-Strips"), sheet, sheet.size());
    }

    // The frame window with no library open: the empty menu bar over the window area.
    void Frame() {
        QMainWindow frame;
        std::unique_ptr<QWidget> bar = Load(resources + QStringLiteral("/main/EmptyMenuBar.ui"));
        // The frame takes ownership of its menu bar, so the pointer is released only once it is
        // known to be one.
        if (qobject_cast<QMenuBar*>(bar.get()))
            frame.setMenuBar(static_cast<QMenuBar*>(bar.release()));
        frame.setCentralWidget(new QMdiArea);
        frame.resize(800, 600);
        Write(QStringLiteral("FrameWindow"), frame.grab().toImage(), QSize(800, 600));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: q7shots <resources folder> <output folder>\n");
        return 2;
    }
    // The pictures are the offscreen platform's, whatever display the caller has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while the application is constructed, so the variable has to be set by
    // now.
    OffscreenApplication app(argc, argv);
    // Text decides many of the sizes, so a named font file is loaded instead of relying on the
    // fonts the machine has installed.
    QFontDatabase::addApplicationFont(QStringLiteral(Q7_DEJAVU_DIR "/DejaVuSans.ttf"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The built windows load their images where the program does.
    qputenv("Q7EDITOR_RESOURCES", argv[1]);
    Shooter shooter{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    // Write creates no folders, so the output folder must exist before the first shot; one that is
    // already there is fine.
    if (!QDir().mkpath(shooter.out)) {
        std::fprintf(stderr, "q7shots: cannot make %s\n", argv[2]);
        return 1;
    }
    shooter.Windows();
    shooter.Frame();
    shooter.Interface();
    shooter.Sheet();
    return shooter.ok ? 0 : 1;
}

// Writes every image of the program into a folder: q7_make_artwork <folder>. Fails (non-zero
// exit) when an image the program loads is missing, made twice, empty or not a whole number of
// frames high, so that a broken set never reaches the resources folder.

#include "ArtworkCheck.h"
#include "ImageNames.h"
#include "Paint.h"
#include "Registry.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <vector>

namespace {

bool LoadFonts() {
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed.ttf",
                             "DejaVuSansCondensed-Bold.ttf"}) {
        const QString path = QStringLiteral(Q7_DEJAVU_DIR "/") + QString::fromLatin1(file);
        if (QFontDatabase::addApplicationFont(path) < 0) {
            std::fprintf(stderr, "q7_make_artwork: cannot load the font %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

bool Save(const QImage& image, const QString& folder, const char* name) {
    QImageWriter writer(folder + QLatin1Char('/') + QString::fromLatin1(name) +
                        QStringLiteral(".png"));
    writer.setFormat("png");
    // Qt's PNG writer takes the compression as a percentage and scales it down to zlib's 0-9
    // (x * 9 / 91): a 9 here was level 0, every file stored raw. 100 is zlib's best.
    writer.setCompression(100);
    if (!writer.write(q7art::Finish(image))) {
        std::fprintf(stderr, "q7_make_artwork: cannot write %s.png: %s\n", name,
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: q7_make_artwork <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder) || !LoadFonts())
        return 1;

    // Everything is drawn and checked before anything is written.
    struct Drawn {
        const char* name;
        QImage image;
    };
    std::vector<Drawn> drawn;
    std::vector<q7art::MadeImage> made;
    for (const auto& bg : q7art::Backgrounds()) {
        QImage image = q7art::NewImage(bg.width, bg.height);
        bg.draw(image);
        // A drawing function must not swap the image for one of another size.
        const bool sized = image.width() == bg.width && image.height() == bg.height;
        made.push_back({bg.name, sized ? image.width() : 0, sized ? image.height() : 0, 1});
        drawn.push_back({bg.name, image});
    }
    std::vector<const char*> extras;
    for (auto strips : {q7art::Strips(), q7art::Extras()})
        for (const auto& strip : strips) {
            QImage image = strip.make();
            made.push_back({strip.name, image.width(), image.height(), strip.frames});
            drawn.push_back({strip.name, image});
        }
    for (const auto& extra : q7art::Extras())
        extras.push_back(extra.name);

    std::vector<const char*> loaded(std::begin(q7art::kSharedImageNames),
                                    std::end(q7art::kSharedImageNames));
    loaded.push_back(q7art::kSplashImageName);
    const std::vector<std::string> errors = q7art::CheckArtwork(made, loaded, extras);
    for (const std::string& e : errors)
        std::fprintf(stderr, "q7_make_artwork: %s\n", e.c_str());
    if (!errors.empty())
        return 1;

    bool ok = true;
    for (const Drawn& d : drawn)
        ok = Save(d.image, folder, d.name) && ok;
    return ok ? 0 : 1;
}

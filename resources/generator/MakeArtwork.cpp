// Writes every image of the program into a folder: q7_make_artwork <folder>. Fails (non-zero
// exit) when an image the program loads is missing, made twice, empty or not a whole number of
// frames high, so that a broken set never reaches the resources folder.

#include "ImageNames.h"
#include "Paint.h"
#include "Registry.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <map>
#include <string>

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
    writer.setCompression(9);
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

    std::map<std::string, int> made;
    bool ok = true;
    for (const auto& bg : q7art::Backgrounds()) {
        QImage image = q7art::NewImage(bg.width, bg.height);
        bg.draw(image);
        if (image.width() != bg.width || image.height() != bg.height) {
            std::fprintf(stderr, "q7_make_artwork: %s changed its size\n", bg.name);
            ok = false;
        }
        ok = Save(image, folder, bg.name) && ok;
        ++made[bg.name];
    }
    for (const auto& strip : q7art::Strips()) {
        const QImage image = strip.make();
        if (image.isNull() || strip.frames <= 0 || image.height() % strip.frames != 0) {
            std::fprintf(stderr, "q7_make_artwork: %s is %d pixels high, not %d whole frames\n",
                         strip.name, image.height(), strip.frames);
            ok = false;
        }
        ok = Save(image, folder, strip.name) && ok;
        ++made[strip.name];
    }

    for (const auto& extra : q7art::Extras())
        ok = Save(extra.make(), folder, extra.name) && ok;

    auto expect = [&](const char* name) {
        const auto it = made.find(name);
        if (it == made.end() || it->second != 1) {
            std::fprintf(stderr, "q7_make_artwork: %s is made %d times\n", name,
                         it == made.end() ? 0 : it->second);
            ok = false;
        }
        if (it != made.end())
            made.erase(it);
    };
    for (const char* name : q7art::kSharedImageNames)
        expect(name);
    expect(q7art::kSplashImageName);
    for (const auto& [name, count] : made) {
        std::fprintf(stderr, "q7_make_artwork: %s is made but nothing loads it\n", name.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}

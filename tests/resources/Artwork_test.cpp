// The images the build draws: sizes and frame counts that the windows' layouts assume, the
// bitmap fonts' cells, and the same bytes on every run.

#include "ArtworkCheck.h"
#include "CAppMain.h"
#include "ImageNames.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Reads the folder from the environment on each call. With the variable unset the string is empty,
// so the paths built from it start at the root and the loads below give null images.
QString Resources() {
    return QString::fromLocal8Bit(std::getenv("Q7EDITOR_RESOURCES"));
}

// An image that can't be read stays null through the conversion, so callers test isNull(). The
// conversion brings each PNG, whatever its own pixel format, to four bytes a pixel with straight
// alpha, which the pixel and byte comparisons below depend on.
QImage Load(const char* name) {
    QImage image(Resources() + QLatin1Char('/') + QString::fromLatin1(name) +
                 QStringLiteral(".png"));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Frames are stacked from the top, so frame f starts at f times the frame height: in a strip of
// 128 frames 34 high, frame 40 starts at y 1360. The height must be a multiple of the frame count,
// or the division drops the rows left over at the bottom.
QImage Frame(const QImage& strip, int frames, int f) {
    const int h = strip.height() / frames;
    return strip.copy(0, f * h, strip.width(), h);
}

// What the windows need of each image: frames stacked, and the largest frame that fits where
// the windows place it (an exact size for the backgrounds).
struct Expect {
    // The bare name; Load() adds the folder and the extension.
    const char* name;
    // Used as a divisor, so at least 1, also for an image that is a single picture.
    int frames;
    int width, height; // exact when exact, else the most
    bool exact;
};

// Each is one frame with an exact size. WindowPlacement_test.cpp holds the same sizes against the
// windows' own tables, so a new window size has to be entered in both places.
const Expect kBackgrounds[] = {
    {"BG_ProgramEdit", 1, 594, 425, true},  {"BG_VocoderEdit", 1, 594, 575, true},
    {"BG_InsertFxEdit", 1, 594, 575, true}, {"BG_TimbreEdit", 1, 794, 575, true},
    {"BG_ProgramList", 1, 794, 520, true},  {"BG_GlobalEdit", 1, 794, 520, true},
    {"BG_PageSelect", 1, 794, 55, true},    {"BG_MasterFxEdit", 1, 594, 275, true},
    {"BG_ModSeqEdit", 1, 594, 215, true},   {"BG_ArpEdit", 1, 294, 226, true},
    {"BG_KnobAssign", 1, 594, 95, true},    {"BG_VcdKnobAssign", 1, 594, 95, true},
    {"BG_MidiMonitor", 1, 594, 175, true},  {"BG_StatusLog", 1, 594, 175, true},
    {"BG_VersionInfo", 1, 300, 300, true},  {"BG_SplashWindow", 1, 400, 300, true},
};

// Sizes are for one frame, not for the strip: a Knob image may be up to 30 wide and 128 * 34 =
// 4352 high. Most are upper limits taken from the room beside the control, so a smaller drawing
// passes. A switch 48 wide placed at 23, for example, ends right where the field at 71 begins.
const Expect kStrips[] = {
    {"Knob", 128, 30, 34, false},
    {"KnobDim", 128, 30, 34, false},
    {"KnobInEdit", 128, 30, 34, false},
    {"LedStepRed", 16, 23, 16, false},
    {"LedButtonLarge", 4, 60, 11, true},
    {"LedButtonLargeDim", 4, 60, 11, true},
    {"LedButton", 4, 60, 11, false},
    {"SwitchOnOff", 4, 48, 35, false}, // mod sequence: next to the field at 71 from 23
    {"SwitchOnOffDim", 4, 48, 35, false},
    {"ButtonCategoryHold", 4, 103, 37, false},
    {"SwitchLcdAutoDump", 4, 80, 21, false}, // 120 .. the Clear key at 200
    {"TriggerButtonSmall", 4, 22, 40, false},
    {"TriggerButtonSmallDim", 4, 22, 40, false},
    {"ButtonFunction", 2, 50, 28, false},
    {"ButtonFunctionDim", 2, 50, 28, false},
    {"ButtonEdit", 2, 50, 30, false},
    {"ButtonEditDim", 2, 50, 30, false},
    {"ButtonArp", 2, 80, 30, false},
    {"ButtonArpDim", 2, 80, 30, false},
    {"ButtonDetail", 2, 80, 30, false},
    {"ButtonDetailDim", 2, 80, 30, false},
    {"ButtonMFX", 2, 61, 30, false}, // at 533 in a window 594 wide
    {"ButtonMFXDim", 2, 61, 30, false},
    {"ButtonVocoder", 2, 80, 30, false},
    {"ButtonVocoderDim", 2, 80, 30, false},
    {"ButtonInvert", 2, 71, 22, false}, // 23 apart, left of the steps at 217
    {"ButtonInvertDim", 2, 71, 22, false},
    {"ButtonReverse", 2, 71, 22, false},
    {"ButtonReverseDim", 2, 71, 22, false},
    {"ButtonScale", 2, 71, 22, false},
    {"ButtonScaleDim", 2, 71, 22, false},
    {"ButtonRandomize", 2, 71, 22, false},
    {"ButtonRandomizeDim", 2, 71, 22, false},
    {"ButtonLcdReceive", 2, 58, 21, false},
    {"ButtonLcdTransmit", 2, 58, 21, false},
    {"ButtonLcdLoad", 2, 58, 21, false},
    {"ButtonLcdSave", 2, 58, 21, false},
    {"ButtonLcdClear", 2, 58, 21, false},
    {"ButtonLcdNormalize", 2, 58, 21, false},
    {"ButtonLcdNormalizeDim", 2, 58, 21, false},
    {"ButtonLcdTrancate", 2, 58, 21, false},
    {"ButtonLcdTrancateDim", 2, 58, 21, false},
    {"ButtonLcdUndo", 2, 58, 21, false},
    {"ButtonLcdUndoDim", 2, 58, 21, false},
    {"VerticalSliderTop", 1, 22, 40, false},
    {"VerticalSliderTopDim", 1, 22, 40, false},
    {"VerticalSliderTopKey", 1, 22, 40, false},
    {"VerticalSliderTopKeyDim", 1, 22, 40, false},
    {"ButtonArrowUp", 2, 26, 22, false},
    {"ButtonArrowUpDim", 2, 26, 22, false},
    {"ButtonArrowDown", 2, 26, 22, false},
    {"ButtonArrowDownDim", 2, 26, 22, false},
    {"ButtonArrowLeft", 2, 26, 22, false},
    {"ButtonArrowLeftDim", 2, 26, 22, false},
    {"ButtonArrowRight", 2, 26, 22, false},
    {"ButtonArrowRightDim", 2, 26, 22, false},
    {"BitmapListTimbreOsc1", 11, 634, 538, false},
    {"BitmapListFilterRouting", 4, 84, 69,
     false}, // left of the LEDs at 540, above the knobs at 125
    {"BitmapListPageSelectTab", 2, 568, 52, false},
    {"BitmapListVelocityCurve", 9, 690, 230, false},
    {"BitmapListVoiceMode", 4, 366, 76, false}, // above the fields at y 140
    {"FormantMotionLabel", 1, 140, 27, false},  // 280 .. 420, under the keys
    {"FormantMotionEditLabel", 1, 315, 27, false},
    {"LogoQ7Editor", 1, 220, 51, false},
    {"LogoBrenixEditor", 1, 220, 51, false},
};

// One bitmap font: a column of 128 cells, one for each character code, each 6 pixels wide.
struct FontExpect {
    const char* name;
    // Fixes the image height as well: 9 needs 128 * 9 = 1152 rows and 16 needs 2048.
    int cellHeight;
    bool back; // glyph 0 is the field's colour, not clear
};

// The flag decides which test glyph 0 must pass in CellsAndGlyphs: wholly opaque when true, wholly
// transparent when false.
const FontExpect kFonts[] = {
    {"LcdChar", 9, false},
    {"LcdCharDim", 9, false},
    {"LcdCharSelected", 9, true},
    {"LcdCharBack", 9, true},
    {"LcdCharWhite", 9, false},
    {"LcdCharWhiteDim", 9, false},
    {"LcdCharWhiteSelected", 9, true},
    {"LcdCharWhiteBack", 9, true},
    {"LcdCharLarge", 16, false},
    {"LcdCharLargeDim", 16, false},
    {"LcdCharLargeSelected", 16, true},
    {"LcdCharLargeWhite", 16, false},
    {"LcdCharLargeWhiteDim", 16, false},
    {"LcdCharLargeWhiteSelected", 16, true},
    {"LcdCharStrong", 9, false},
    {"LcdCharStrongDim", 9, false},
};

// The position in the array is the slot number, so a name put in or taken out in the middle shifts
// each slot after it. The checks sit at several distances along the array to catch such a shift.
TEST(ImageNames, SlotsFollowTheLoadOrder) {
    // Windows address the shared bitmaps by slot: spot checks across the groups.
    EXPECT_STREQ(q7art::kSharedImageNames[0], "LcdChar");
    EXPECT_STREQ(q7art::kSharedImageNames[4], "LcdCharWhite");
    EXPECT_STREQ(q7art::kSharedImageNames[16], "LedButton");
    EXPECT_STREQ(q7art::kSharedImageNames[54], "ButtonLcdTrancate");
    EXPECT_STREQ(q7art::kSharedImageNames[72], "BitmapListTimbreOsc1");
    EXPECT_STREQ(q7art::kSharedImageNames[79], "LogoQ7Editor");
    EXPECT_STREQ(q7art::kSharedImageNames[81], "BG_ProgramEdit");
    EXPECT_STREQ(q7art::kSharedImageNames[95], "BG_VersionInfo");
    // The set holds strings, not pointers, so equal names stored at different addresses still
    // count as one.
    std::set<std::string> unique(std::begin(q7art::kSharedImageNames),
                                 std::end(q7art::kSharedImageNames));
    // Slots 0 to 95 with no name twice; one repeated name among them would leave 95.
    EXPECT_EQ(unique.size(), 96u);
}

// Compares text slot by slot, so the order has to agree as well as the names. The index is bounded
// by the shared array, and m_pBmpName must have at least that many entries.
TEST(ImageNames, AreTheNamesTheProgramLoads) {
    // The generator refuses to finish without each of these; they must be the program's own.
    for (size_t i = 0; i < std::size(q7art::kSharedImageNames); ++i)
        EXPECT_STREQ(CAppMain::m_pBmpName[i], q7art::kSharedImageNames[i]) << i;
}

TEST(Artwork, EveryLoadedImageIsInTheResources) {
    std::vector<const char*> names(std::begin(q7art::kSharedImageNames),
                                   std::end(q7art::kSharedImageNames));
    // The splash image has a constant of its own beside the shared array, so it is added by hand.
    // With the 96 shared names this gives the 97 that the file counts further down expect.
    names.push_back(q7art::kSplashImageName);
    for (const char* name : names)
        EXPECT_FALSE(Load(name).isNull()) << name;
}

TEST(Artwork, SizesAndFrameCountsFitTheWindows) {
    // Spans let two arrays of different lengths go through one loop.
    for (auto table : {std::span<const Expect>(kBackgrounds), std::span<const Expect>(kStrips)})
        for (const Expect& e : table) {
            SCOPED_TRACE(e.name);
            const QImage image = Load(e.name);
            // An ASSERT ends the whole test, so the images after a missing one are not looked at;
            // the EXPECT checks below let the loop go on.
            ASSERT_FALSE(image.isNull());
            // Checked before the division, which would hide a stray row: 4353 / 128 is still 34.
            ASSERT_EQ(image.height() % e.frames, 0);
            const int frameHeight = image.height() / e.frames;
            if (e.exact) {
                EXPECT_EQ(image.width(), e.width);
                EXPECT_EQ(frameHeight, e.height);
            } else {
                EXPECT_LE(image.width(), e.width);
                EXPECT_LE(frameHeight, e.height);
            }
            // No frame is blank: every state of a control shows something.
            for (int f = 0; f < e.frames; ++f) {
                const QImage frame = Frame(image, e.frames, f);
                bool any = false;
                // Both loop conditions look at the flag, so the scan ends at the first pixel that
                // is not fully transparent.
                for (int y = 0; y < frame.height() && !any; ++y)
                    for (int x = 0; x < frame.width() && !any; ++x)
                        any = qAlpha(frame.pixel(x, y)) != 0;
                EXPECT_TRUE(any) << "frame " << f;
            }
        }
}

// Compares two frames of one strip pixel by pixel. A strip that fails to load is caught too, since
// two null images are equal.
TEST(Artwork, StatesOfAControlLookDifferent) {
    // Pressed differs from released, on from off, each knob frame from its neighbour's turn.
    struct Pair {
        const char* name;
        // a and b are frame numbers counted from 0, both below frames.
        int frames, a, b;
    };
    // The knob is sampled at its first, middle and last pair of neighbours, where a turn that is
    // rounded or stops early would draw the same picture twice.
    const Pair pairs[] = {
        {"ButtonEdit", 2, 0, 1},
        {"ButtonFunction", 2, 0, 1},
        {"ButtonLcdUndo", 2, 0, 1},
        {"SwitchOnOff", 4, 0, 2},
        {"SwitchOnOff", 4, 0, 1},
        {"LedButtonLarge", 4, 0, 2},
        {"LedButtonLarge", 4, 2, 3},
        {"TriggerButtonSmall", 4, 0, 2},
        {"Knob", 128, 0, 1},
        {"Knob", 128, 63, 64},
        {"Knob", 128, 126, 127},
        {"LedStepRed", 16, 14, 15},
        {"BitmapListVoiceMode", 4, 1, 2},
        {"BitmapListPageSelectTab", 2, 0, 1},
    };
    for (const Pair& p : pairs) {
        const QImage strip = Load(p.name);
        EXPECT_NE(Frame(strip, p.frames, p.a), Frame(strip, p.frames, p.b))
            << p.name << " " << p.a << " " << p.b;
    }
    // The edited knob differs from the plain one; the disabled one has less contrast.
    const QImage knob = Load("Knob"), inEdit = Load("KnobInEdit"), dim = Load("KnobDim");
    // Frame 40 stands for the whole strip: the same turn is compared in both images, so the
    // difference can't come from the pointer's position.
    EXPECT_NE(Frame(knob, 128, 40), Frame(inEdit, 128, 40));
    // Gives the highest grey value, 0 to 255, among the fully opaque pixels. Translucent edge
    // pixels are left out because their stored colour is not what appears on screen. An image
    // without opaque pixels gives 0.
    auto brightest = [](const QImage& image) {
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    most = std::max(most, qGray(image.pixel(x, y)));
        return most;
    };
    // A margin of 60 grey levels, so a barely visible change doesn't pass: if the plain knob
    // reaches 220, the dimmed one may reach 159 at most.
    EXPECT_LT(brightest(dim), brightest(knob) - 60);
}

TEST(Artwork, StripsKeepStraightAlpha) {
    // A lit lamp's faint halo keeps its full red: premultiplied pixels saved as straight ones
    // would come out dark.
    const QImage lit = Frame(Load("LedStepRed"), 16, 15);
    int faint = 0;
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x) {
            const QRgb c = lit.pixel(x, y);
            // Alpha 1 to 99 picks out the halo. Fully clear pixels are skipped, as their colour
            // means nothing.
            if (qAlpha(c) > 0 && qAlpha(c) < 100) {
                ++faint;
                // For example, full red at alpha 50 is stored as 255 in straight form but as 50
                // when premultiplied, which falls well below 150.
                EXPECT_GT(qRed(c), 150) << x << "," << y;
            }
        }
    // Without a single faint pixel the loop above would have checked nothing and still passed.
    EXPECT_GT(faint, 0);
}

// Works on one font at a time: first the size of the image, then the cells that have a special
// role, then the printable characters against the filler and each other.
TEST(Fonts, CellsAndGlyphs) {
    for (const FontExpect& f : kFonts) {
        SCOPED_TRACE(f.name);
        const QImage font = Load(f.name);
        ASSERT_EQ(font.width(), 6);
        // Must hold before any glyph is cut out, because copy() fills an area outside the image
        // with blank pixels instead of failing.
        ASSERT_EQ(font.height(), 128 * f.cellHeight);
        // The character code is the cell number: 'A' is 65, so in a font 9 high it starts at row
        // 585.
        auto glyph = [&](int c) { return font.copy(0, c * f.cellHeight, 6, f.cellHeight); };
        const QImage filler = glyph(0);
        // The filler is clear in the ordinary fonts, the field's colour in the others.
        bool opaque = true, clear = true;
        // Both flags start true and drop at the first pixel that disagrees. A cell with some clear
        // and some opaque pixels ends with both false and fails for either kind of font.
        for (int y = 0; y < filler.height(); ++y)
            for (int x = 0; x < 6; ++x) {
                opaque = opaque && qAlpha(filler.pixel(x, y)) == 255;
                clear = clear && qAlpha(filler.pixel(x, y)) == 0;
            }
        EXPECT_TRUE(f.back ? opaque : clear);
        EXPECT_NE(glyph(1), filler) << "the cursor";
        // A space must look exactly like the unused cell, background included.
        EXPECT_EQ(glyph(32), filler) << "space";
        // Every printable character is drawn, and no two look alike.
        std::set<std::string> seen;
        // The printable ASCII range after the space.
        for (int c = 33; c <= 126; ++c) {
            const QImage g = glyph(c);
            EXPECT_NE(g, filler) << "glyph " << c;
            // Six pixels of four bytes make 24 bytes a row, so rows need no padding and the raw
            // bytes are nothing but pixels. The explicit length keeps the zero bytes, which would
            // otherwise end the string.
            const std::string bytes(reinterpret_cast<const char*>(g.constBits()), g.sizeInBytes());
            // insert() reports false when an equal glyph is already in the set.
            EXPECT_TRUE(seen.insert(bytes).second) << "glyph " << c << " repeats another";
        }
    }
}

TEST(Fonts, SelectedIsTheInverseOfTheField) {
    // In a selected cell the dots take the cell's background colour and the cell the ink.
    const QImage white = Load("LcdCharWhite"), selected = Load("LcdCharWhiteSelected");
    // The first row of the cell for 'A', 65 * 9 = 585, in these fonts with cells 9 high.
    const int a = 'A' * 9;
    // Takes the colour of the last visible pixel of 'A', which assumes that the glyph is drawn in
    // a single ink. It stays 0 when the cell is empty.
    QRgb ink = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 6; ++x)
            if (qAlpha(white.pixel(x, a + y)))
                ink = white.pixel(x, a + y);
    ASSERT_NE(ink, 0u);
    // The two sides agree only if each dot of the plain glyph is not ink in the selected one and
    // each clear pixel is ink there. The exact colour of the dots is left open.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(qAlpha(white.pixel(x, a + y)) != 0, selected.pixel(x, a + y) != ink)
                << x << "," << y;
}

// Feeds hand-made lists to CheckArtwork, so no image file is needed. Apart from the whole set,
// each case has one fault and must give exactly one message, which also shows that a fault isn't
// reported twice.
TEST(ArtworkCheck, RefusesAnIncompleteOrBrokenSet) {
    // The names a set is checked against; "Knobb" is in neither list and so counts as unknown.
    const char* const loaded[] = {"Knob", "BG_ArpEdit"};
    const char* const extras[] = {"icon"};
    struct Case {
        const char* what;
        std::vector<q7art::MadeImage> made;
        size_t errors;
    };
    // Each image is given by name, width, height and frame count. The strip with 34 * 128 + 1 =
    // 4353 rows has one row too many for 128 equal frames.
    const Case cases[] = {
        {"whole", {{"Knob", 30, 34 * 128, 128}, {"BG_ArpEdit", 294, 226, 1}, {"icon", 8, 8, 1}}, 0},
        {"missing", {{"Knob", 30, 34 * 128, 128}, {"icon", 8, 8, 1}}, 1},
        {"twice",
         {{"Knob", 30, 34 * 128, 128},
          {"Knob", 30, 34 * 128, 128},
          {"BG_ArpEdit", 294, 226, 1},
          {"icon", 8, 8, 1}},
         1},
        {"part of a frame",
         {{"Knob", 30, 34 * 128 + 1, 128}, {"BG_ArpEdit", 294, 226, 1}, {"icon", 8, 8, 1}},
         1},
        {"empty", {{"Knob", 30, 34 * 128, 128}, {"BG_ArpEdit", 0, 0, 1}, {"icon", 8, 8, 1}}, 1},
        {"unknown",
         {{"Knob", 30, 34 * 128, 128},
          {"BG_ArpEdit", 294, 226, 1},
          {"icon", 8, 8, 1},
          {"Knobb", 1, 1, 1}},
         1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(q7art::CheckArtwork(c.made, loaded, extras).size(), c.errors) << c.what;
}

// The zlib streams of the images say how hard they were packed: level 7 to 9 is "best".
TEST(Artwork, ImagesAreStoredWithTheBestCompression) {
    const QStringList files =
        QDir(Resources()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    // The 96 shared images and the splash image; other PNG files may lie beside them.
    EXPECT_GE(files.size(), 97);
    for (const QString& name : files) {
        QFile file(Resources() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The first data chunk of the PNG. Its four type letters are followed by the zlib stream,
        // whose two header bytes are therefore at 4 and 5 from here.
        const int idat = bytes.indexOf("IDAT");
        ASSERT_GT(idat, 0) << name.toStdString();
        // Made unsigned before the shift, since plain char may be signed: 0xDA must give 218 >> 6
        // = 3, not a negative number.
        const auto flags = static_cast<unsigned char>(bytes.at(idat + 5));
        EXPECT_EQ(flags >> 6, 3) << name.toStdString();
        const QImage image(file.fileName());
        // Must be smaller than the raw pixels: 594 by 425 takes 1009800 bytes at four a pixel. An
        // image that can't be decoded has size 0 and fails here as well.
        EXPECT_LT(bytes.size(), qsizetype(image.width()) * image.height() * 4)
            << name.toStdString();
    }
}

// Runs the generator as a separate process into two fresh folders and compares the results.
// Anything that varies between runs, such as a time stamp or an unseeded random number, would show
// up as a difference.
TEST(Artwork, TwoRunsWriteTheSameBytes) {
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (const QTemporaryDir* dir : {&first, &second}) {
        QProcess run;
        // The macro must expand to a string literal, since QStringLiteral takes nothing else. The
        // output folder is the only argument.
        run.start(QStringLiteral(Q7_MAKE_ARTWORK), {dir->path()});
        // -1 waits without a time limit; a program that can't be started also gives false.
        ASSERT_TRUE(run.waitForFinished(-1));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }
    const QStringList files = QDir(first.path()).entryList(QDir::Files, QDir::Name);
    // Both lists are sorted by name, so they are equal only if the two runs wrote the same set of
    // files, of whatever type.
    EXPECT_EQ(files, QDir(second.path()).entryList(QDir::Files, QDir::Name));
    // Two empty folders would also be equal, so a minimum is asked for.
    EXPECT_GE(files.size(), 97);
    for (const QString& name : files) {
        QFile a(first.filePath(name)), b(second.filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
    }
}

} // namespace

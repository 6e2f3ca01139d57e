// The preview: what the user sees in the preview area for each size and template.
#include "ImageSink.h"
#include "MainFormHarness.h"
#include "platform/draw/RasterSurface.h"
#include "templates/TemplateDispatch.h"
#include "ui/PreviewGeometry.h"

#include <QListWidget>
#include <QPalette>
#include <QTest>

namespace {

// Each case gives the bitmap size, the preview area size and the rectangle that previewRect must
// return for them.
TEST(PreviewRect, KeepsSmallPicturesAndShrinksLargeOnesCentred) {
    struct Case {
        const char* name;
        QSize bitmap;
        QSize control;
        QRect expected;
    };
    // The picture is scaled to the bound side and centred on the other, with sizes and margins
    // truncated. A 551x393 bitmap in a 400x400 area gives a height of 393*400/551 = 285.3, so 285,
    // and a top of (400-285)/2 = 57.5, so 57. In a 600x200 area the width is 551*200/393 = 280.4,
    // so 280, and the left is (600-280)/2 = 160.
    const Case cases[] = {
        {"design size, 1:1 with no offset", {551, 393}, {551, 393}, QRect(0, 0, 551, 393)},
        {"larger area, never enlarged", {551, 393}, {751, 493}, QRect(100, 50, 551, 393)},
        {"square area, width bound", {551, 393}, {400, 400}, QRect(0, 57, 400, 285)},
        {"low area, height bound", {551, 393}, {600, 200}, QRect(160, 0, 280, 200)},
        {"odd margins truncate", {10, 10}, {13, 14}, QRect(1, 2, 10, 10)},
        {"tall picture, height bound", {100, 200}, {300, 100}, QRect(125, 0, 50, 100)},
        {"tall picture, width bound", {100, 200}, {40, 300}, QRect(0, 110, 40, 80)},
        {"empty area", {551, 393}, {0, 0}, QRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previewRect(c.bitmap, c.control), c.expected);
    }
}

class PreviewTest : public MainFormHarness {
protected:
    // The preview area in client coordinates.
    QRect area() const { return form->Preview->geometry(); }
    // The crop is taken in client coordinates, so the returned image's (0,0) is the preview area's
    // top-left corner.
    QImage previewPixels() const { return client().copy(area()); }

    // What a row's template looks like on its own, in a fresh window at the design size.
    QImage referenceFor(int row) {
        // The reference window gets its own copy of the fake with a named default printer. It
        // therefore shows the template even when a test has set the fixture's fake to answer with
        // no default printer. Declared first, the copy outlives the printer and form built on it.
        FakePrintSystem otherFake = fake;
        otherFake.defaultAnswer = DefaultPrinterAnswer::named(QStringLiteral("Label"));
        TPrinter otherPrinter(std::make_unique<BorrowedPrintSystem>(otherFake));
        TMainForm other(otherPrinter);
        other.FormCreate();
        // The row is chosen before the window is first shown, so the grab holds that row's
        // template.
        other.ListBoxTemplates->setItemIndex(row);
        other.showFirst();
        // The grab is cropped to the other window's preview, at the same design size that
        // previewPixels covers.
        return other.ClientArea->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(other.Preview->geometry());
    }
};

TEST_F(PreviewTest, DesignLayoutDrawsTheEnvelopeOneToOne) {
    start();
    ASSERT_TRUE(form->Preview->hasPicture());
    EXPECT_EQ(form->Preview->picture()->size(), QSize(551, 393));
    const QRect drawn = darkBounds(client(), area());
    // Envelope's left edge and the top flap's outer edge, from the client area's corner.
    EXPECT_EQ(drawn.left(), 43);
    // Each edge is the envelope's bitmap edge (40, 64, 540, 356) plus 3, where the 1:1 picture
    // lies in the client area.
    EXPECT_EQ(drawn.top(), 67);
    EXPECT_EQ(drawn.right(), 543);
    EXPECT_EQ(drawn.bottom(), 359);
}

TEST_F(PreviewTest, OnlyBlackLinesOnTheWindowBackground) {
    start();
    const QImage shown = previewPixels();
    const QRgb face = form->ClientArea->palette().color(QPalette::Window).rgb();
    // The client area's background must be the form's button colour, the colour every non-dark
    // pixel is held to below.
    EXPECT_EQ(face, form->palette().color(QPalette::Button).rgb());
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            dark += isDark(p);
            if (!isDark(p)) {
                ASSERT_EQ(p, face) << x << "," << y;
            }
        }
    // A lower bound on dark pixels keeps a blank preview from passing.
    EXPECT_GT(dark, 1000);
}

TEST_F(PreviewTest, ShowsTheTemplatePixelForPixelWholeAndInParts) {
    start();
    // The expected image is the first template painted at the preview scale onto white, at the
    // picture's own size.
    QImage expected(form->Preview->pictureSize(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    ImageSink sink(expected);
    RasterSurface surface(&sink);
    paintTemplate(0, surface, TMainForm::PreviewScale, TMainForm::PreviewScale);
    // Subtracting this origin turns a preview coordinate into a bitmap coordinate.
    const QPoint origin = form->Preview->pictureRect().topLeft();
    // The whole preview, and parts that begin and end inside the strips it is drawn in.
    const QRect parts[] = {form->Preview->rect(), QRect(37, 45, 200, 71), QRect(0, 300, 551, 93),
                           QRect(400, 1, 1, 390)};
    for (const QRect& part : parts) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4")
                         .arg(part.x())
                         .arg(part.y())
                         .arg(part.width())
                         .arg(part.height())
                         .toStdString());
        // Red shows through wherever the preview leaves the background be.
        QImage shown(form->Preview->size(), QImage::Format_RGB32);
        shown.fill(Qt::red);
        // The source region and the target offset are both taken from the part, so rendered pixels
        // keep their preview coordinates and everything outside the part stays red.
        form->Preview->render(&shown, part.topLeft(), QRegion(part), QWidget::DrawChildren);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint at = QPoint(x, y) - origin;
                const bool drawn =
                    part.contains(x, y) && expected.rect().contains(at) && isDark(expected.pixel(at));
                // Inside the part, the margins around the picture and any light bitmap pixel must
                // stay red. Only dark bitmap pixels come out, as opaque black.
                ASSERT_EQ(shown.pixel(x, y), drawn ? 0xFF000000u : QColor(Qt::red).rgb()) << x << "," << y;
            }
    }
}

TEST_F(PreviewTest, PlacesTheBitmapForTheAreaSize) {
    struct Case {
        const char* name;
        QSize client;
        QRect pictureRect; // in Preview
    };
    // At the design client size of 800x399 the preview is 551x393, so the area is the client size
    // less 249 across and 6 down. 1000x499 gives 751x493, and 649x406 gives 400x400.
    const Case cases[] = {
        {"grown: 1:1, centred", {1000, 499}, QRect(100, 50, 551, 393)},
        {"shrunk to a square area", {649, 406}, QRect(0, 57, 400, 285)},
        {"back at the design size", {800, 399}, QRect(0, 0, 551, 393)},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setClientSize(c.client);
        EXPECT_EQ(form->Preview->picture()->size(), QSize(551, 393));
        const QRect target = form->Preview->pictureRect();
        EXPECT_EQ(target, c.pictureRect);
        // The envelope covers bitmap pixels 40..540 across and 64..356 down; scaled by dropping pixels.
        const double sx = double(target.width()) / 551;
        const double sy = double(target.height()) / 393;
        // For the 400x285 case, sx = 400/551 gives int(40*sx) = 29 and int(540*sx) = 392. sy =
        // 285/393 gives int(64*sy) = 46 and int(356*sy) = 258. The envelope is then expected from
        // (29,103) to (392,315).
        const QRect expected(QPoint(target.left() + int(40 * sx), target.top() + int(64 * sy)),
                             QPoint(target.left() + int(540 * sx), target.top() + int(356 * sy)));
        const QRect drawn = darkBounds(previewPixels(), QRect(QPoint(0, 0), form->Preview->size()));
        EXPECT_TRUE(target.contains(drawn));
        // One pixel either way allows for rounding in how the scaled bitmap drops pixels.
        EXPECT_LE(std::abs(drawn.left() - expected.left()), 1);
        EXPECT_LE(std::abs(drawn.top() - expected.top()), 1);
        EXPECT_LE(std::abs(drawn.right() - expected.right()), 1);
        EXPECT_LE(std::abs(drawn.bottom() - expected.bottom()), 1);
    }
}

TEST_F(PreviewTest, ArrowKeysRepaintEachStepWithNothingLeftOfThePrevious) {
    // The references are taken in windows of their own, before this form exists.
    const QImage references[] = {referenceFor(0), referenceFor(1), referenceFor(2)};
    // Neighbouring templates must differ, or a step that left the old picture in place would still
    // match.
    ASSERT_NE(references[0], references[1]);
    ASSERT_NE(references[1], references[2]);
    start();
    ASSERT_EQ(previewPixels(), references[0]);
    struct Step {
        Qt::Key key;
        int row;
    };
    // Two steps down, then back up, cover both keys and a return to a row already shown.
    const Step steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        QTest::keyClick(form->ListBoxTemplates, s.key);
        EXPECT_EQ(form->ListBoxTemplates->ItemIndex(), s.row);
        EXPECT_EQ(previewPixels(), references[s.row]);
    }
}

TEST_F(PreviewTest, CreationSelectsTheFirstTemplateWithoutPainting) {
    create();
    EXPECT_EQ(form->ListBoxTemplates->ItemIndex(), 0);
    // Creating the form selects a row but does not make a bitmap; that waits until the form is
    // shown.
    EXPECT_FALSE(form->Preview->hasPicture());
}

TEST_F(PreviewTest, AfterAFailedPrinterStepNoTemplateShowsUntilTheUserPicksOne) {
    fake.defaultAnswer = DefaultPrinterAnswer::none();
    start();
    EXPECT_EQ(reported, QStringList{QStringLiteral("There is no default printer currently selected.")});
    EXPECT_EQ(form->ListBoxTemplates->ItemIndex(), -1);
    // A bitmap exists but holds no template, so the area shows no dark pixel.
    ASSERT_TRUE(form->Preview->hasPicture());
    EXPECT_TRUE(darkBounds(previewPixels(), QRect(QPoint(0, 0), form->Preview->size())).isEmpty());

    // The reference is taken before the click, while this form is still blank.
    const QImage expected = referenceFor(1);
    TListBox* list = form->ListBoxTemplates;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(previewPixels(), expected);
}

TEST_F(PreviewTest, TheBitmapIsMadeAtTheFirstNonEmptyAreaAndKept) {
    create();
    // First shown with no room for the preview: nothing to make a bitmap from yet.
    form->resize(200, 300);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Preview->width(), 0);
    EXPECT_FALSE(form->Preview->hasPicture());

    // This client size leaves a 451x344 preview (700-249 by 350-6), and the bitmap is made at that
    // size.
    setClientSize(QSize(700, 350));
    ASSERT_TRUE(form->Preview->hasPicture());
    EXPECT_EQ(form->Preview->picture()->size(), QSize(451, 344));
    EXPECT_FALSE(darkBounds(previewPixels(), QRect(QPoint(0, 0), form->Preview->size())).isEmpty());

    setClientSize(QSize(1000, 600));
    // The bitmap keeps the size of the first non-empty area even after the area grows.
    EXPECT_EQ(form->Preview->picture()->size(), QSize(451, 344));
}

} // namespace

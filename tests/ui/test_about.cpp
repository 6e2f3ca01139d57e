/*
 * Tests the About dialog from its data up: how PictureBlock reads and writes a raw pixel block,
 * AboutPicture's compiled-in resource, how TPictureView centres a picture, and TFormAbout's
 * layout, focus, links, closing and lifetime. The block is an 8-byte little-endian width and
 * height followed by 4 bytes per pixel. Errors are observed as EResourceError messages, or by
 * replacing ErrorReport's presenter; links are observed by replacing Shell's opener, and the
 * fixture restores both after each dialog test. Steps that must happen while a modal loop runs are
 * posted from zero-delay timers, which fire inside that loop.
 */
#include "app/ErrorReport.h"
#include "platform/draw/PictureBlock.h"
#include "platform/os/Errors.h"
#include "platform/os/Shell.h"
#include "ui/AboutPicture.h"
#include "ui/DlgAbout.h"
#include "ui/Fonts.h"
#include "ui/LinkLabel.h"
#include "ui/PictureView.h"
#include "ui/ProductConstants.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Header with the given width and height, followed by pixelBytes filler bytes of 0x7f, so a
// block's length and its declared size can be set independently.
QByteArray blockOf(qint32 width, qint32 height, qsizetype pixelBytes) {
    QByteArray block(8 + pixelBytes, '\x7f');
    qToLittleEndian<qint32>(width, block.data());
    qToLittleEndian<qint32>(height, block.data() + 4);
    return block;
}

// Returns the message of an EResourceError thrown by action, or "no error" when action returns
// normally; any other exception propagates to the test.
QString resourceErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EResourceError& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("no error");
}

// ---- The picture block ----

TEST(PictureBlock, PixelsAreLittleEndianRowsFromTheTopAndComeOutOpaque) {
    // 2 x 3: the bytes of each pixel are blue, green, red, alpha.
    const unsigned char bytes[] = {2,    0,    0,    0,    3,    0,    0,    0,    //
                                   0x33, 0x22, 0x11, 0x00, 0x66, 0x55, 0x44, 0xff, //
                                   0x99, 0x88, 0x77, 0x80, 0x01, 0x02, 0x03, 0x04, //
                                   0xcc, 0xbb, 0xaa, 0xff, 0xff, 0xee, 0xdd, 0x7f};
    // The header declares 2 x 3. Pixels are read left to right, row by row from the top, and bytes
    // B, G, R, A come out as 0xffRRGGBB whatever the alpha byte was: 33 22 11 00 reads as
    // 0xff112233.
    const QImage picture = PictureBlock::read(QByteArrayView(bytes, sizeof bytes), "Test");
    ASSERT_EQ(picture.size(), QSize(2, 3));
    EXPECT_EQ(picture.pixel(0, 0), 0xff112233u);
    EXPECT_EQ(picture.pixel(1, 0), 0xff445566u);
    EXPECT_EQ(picture.pixel(0, 1), 0xff778899u);
    EXPECT_EQ(picture.pixel(1, 1), 0xff030201u);
    EXPECT_EQ(picture.pixel(0, 2), 0xffaabbccu);
    EXPECT_EQ(picture.pixel(1, 2), 0xffddeeffu);

    // Written back, each alpha byte is 0xff.
    QByteArray opaque(reinterpret_cast<const char*>(bytes), sizeof bytes);
    // Offsets of the alpha bytes: 8 header bytes, then 4 per pixel with alpha fourth, so 8 + 3 =
    // 11, then every 4 up to 31.
    for (const int alpha : {11, 15, 19, 23, 27, 31})
        opaque[alpha] = '\xff';
    EXPECT_EQ(PictureBlock::write(picture), opaque);
}

// Lengths in the messages include the 8 header bytes: 20 pixel bytes make 28. The last two cases
// need the size product worked out wide enough. 2147483647 x 2147483647 x 4 exceeds signed 64
// bits. 1073741825 x 4 pixels x 4 bytes is 0x400000010, whose low 32 bits are 16, exactly the
// pixel bytes present.
TEST(PictureBlock, ABlockThatDoesNotHoldItsPictureIsAClearError) {
    struct Case {
        const char* name;
        QByteArray block;
        const char* message;
    } cases[] = {
        {"empty", {}, "Test is damaged: its block of 0 bytes is too short for a size"},
        {"half a size", QByteArray(7, '\1'), "Test is damaged: its block of 7 bytes is too short for a size"},
        {"zero width", blockOf(0, 4, 0), "Test is damaged: its size 0 x 4 is not positive"},
        {"negative height", blockOf(3, -1, 12), "Test is damaged: its size 3 x -1 is not positive"},
        {"one pixel short", blockOf(3, 2, 20),
         "Test is damaged: its block of 28 bytes does not hold 3 x 2 pixels"},
        {"one byte over", blockOf(3, 2, 25),
         "Test is damaged: its block of 33 bytes does not hold 3 x 2 pixels"},
        {"size past 64 bits", blockOf(0x7fffffff, 0x7fffffff, 16),
         "Test is damaged: its block of 24 bytes does not hold 2147483647 x 2147483647 pixels"},
        {"wraps to the length in 32 bits", blockOf(0x40000001, 4, 16),
         "Test is damaged: its block of 24 bytes does not hold 1073741825 x 4 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resourceErrorOf([&] { PictureBlock::read(c.block, "Test"); }),
                  QString::fromUtf8(c.message));
    }
}

// guard hands the EResourceError to the presenter, which shows it with a full stop added. 565 x
// 380 needs 858800 pixel bytes but the block has only 100; the presenter is reset before the
// check.
TEST(PictureBlock, TheErrorReportShowsTheDamageAsASentence) {
    QString shown;
    ErrorReport::setPresenter([&](const QString& text, const QString&) { shown = text; });
    ErrorReport::guard([] { PictureBlock::read(blockOf(565, 380, 100), "The About picture"); });
    ErrorReport::setPresenter({});
    EXPECT_EQ(shown,
              QStringLiteral("The About picture is damaged: its block of 108 bytes does not hold 565 x 380 "
                             "pixels."));
}

// The message ends with the missing resource path after the colon.
TEST(AboutPicture, AMissingResourceIsAClearError) {
    EXPECT_EQ(resourceErrorOf([] { AboutPicture::load(QStringLiteral(":/about/none.bin")); }),
              QStringLiteral("Нет картинки окна «О программе»: :/about/none.bin"));
}

// ---- The compiled-in picture ----

double meanGray(const QImage& image, const QRect& area) {
    // Mean qGray over the inclusive rectangle; the area must be non-empty or the division is by
    // zero.
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (double(area.width()) * area.height());
}

TEST(AboutPicture, IsOneOpaqueBlockWithTheBandsTheLayoutNeeds) {
    QFile resource(AboutPicture::ResourcePath);
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray block = resource.readAll();
    // 8 header bytes plus 565 x 380 x 4 = 858800 pixel bytes.
    EXPECT_EQ(block.size(), 858808);
    // Steps through the alpha byte of each pixel, starting at offset 11; the resource must be
    // fully opaque.
    for (qsizetype alpha = 8 + 3; alpha < block.size(); alpha += 4)
        ASSERT_EQ(static_cast<unsigned char>(block[alpha]), 0xff) << "byte " << alpha;

    const QImage picture = AboutPicture::load();
    ASSERT_EQ(picture.size(), QSize(565, 380));

    // Dark header, with a light logo and name on it.
    EXPECT_LT(meanGray(picture, QRect(0, 0, 565, 84)), 90);
    int lightInHeader = 0;
    for (int y = 0; y < 84; ++y)
        for (int x = 0; x < 565; ++x)
            lightInHeader += qGray(picture.pixel(x, y)) > 220;
    EXPECT_GT(lightInHeader, 500);

    // Behind every label the body is light enough for black and navy text.
    const QRect behindLabels = QRect(58, 107, 489, 192).translated(7, 4);
    for (int y = behindLabels.top(); y <= behindLabels.bottom(); ++y)
        for (int x = behindLabels.left(); x <= behindLabels.right(); ++x)
            ASSERT_GE(qGray(picture.pixel(x, y)), 200) << "picture pixel " << x << ", " << y;

    // The body shades from white to light grey towards the right.
    const QRect bodyRows(0, 90, 1, 226);
    EXPECT_GE(meanGray(picture, bodyRows.translated(60, 0)), 254);
    EXPECT_LT(meanGray(picture, bodyRows.translated(564, 0)), 240);
    EXPECT_GT(meanGray(picture, bodyRows.translated(564, 0)), 215);

    // The footer is light grey and darkens downwards.
    double above = 255;
    for (int y = 318; y < 380; ++y) {
        const double row = meanGray(picture, QRect(0, y, 565, 1));
        SCOPED_TRACE(y);
        EXPECT_LE(row, above);
        EXPECT_GT(row, 180);
        EXPECT_LT(row, 240);
        above = row;
    }
    // The top four footer rows must average at least 20 grey levels lighter than the bottom four.
    EXPECT_GT(meanGray(picture, QRect(0, 318, 565, 4)) - meanGray(picture, QRect(0, 376, 565, 4)), 20);
}

// ---- The picture view ----

TEST(PictureView, ShowsThePictureOneToOneCentredWithTheOddPixelRightAndBottom) {
    // Each pixel's colour encodes its position, so any offset, crop or scaling of the picture
    // changes the grab.
    QImage picture(565, 380, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 16 + 1));
    const QColor background(10, 200, 30);

    // The expected origins are (view - picture) / 2 rounded toward zero: 550 - 565 = -15 gives -7,
    // 600 - 565 = 35 gives 17, and -1 or 1 gives 0. The odd pixel thus falls right and bottom,
    // whether cut or added.
    struct Case {
        QSize view;
        QPoint origin;
    } cases[] = {
        {{550, 371}, {-7, -4}}, // the dialog: 7 + 8 columns and 4 + 5 rows cut
        {{565, 380}, {0, 0}},   //
        {{564, 379}, {0, 0}},   // a cut of one falls on the right and bottom, not at the left and top
        {{566, 381}, {0, 0}},   // a margin of one likewise
        {{600, 421}, {17, 20}}, // margins of 17 + 18 columns and 20 + 21 rows
        {{40, 30}, {-262, -175}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.view.width()).arg(c.view.height()).toStdString());
        QWidget host;
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, background);
        host.setPalette(palette);
        // The expected image fills with the host's Window colour, so any part of the view the
        // picture leaves uncovered must show that colour.
        TPictureView view(&host);
        view.setPicture(picture);
        view.setGeometry(QRect(QPoint(0, 0), c.view));
        host.resize(c.view);

        EXPECT_EQ(TPictureView::pictureOrigin(c.view, picture.size()), c.origin);
        QImage expected(c.view, QImage::Format_RGB32);
        expected.fill(background);
        QPainter(&expected).drawImage(c.origin, picture);
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Compares the whole grab with the expected image, pixel for pixel.
        EXPECT_TRUE(shown == expected);
    }
}

// ---- The dialog ----

class AboutDialog : public testing::Test {
protected:
    // Registers the fonts once for the suite, so the label fonts checked below can resolve to
    // their families.
    static void SetUpTestSuite() { registerApplicationFonts(); }

    // A visible 800 x 600 owner for each test, to parent the dialogs.
    void SetUp() override {
        owner.resize(800, 600);
        owner.show();
    }
    // Resets the replaced opener and presenter, so lambdas capturing a test's locals are not
    // called after that test ends.
    void TearDown() override {
        Shell::setOpener({});
        ErrorReport::setPresenter({});
    }

    // Runs the About command as the Help menu does; `whileShown` runs inside the modal loop.
    void runWhileShown(const std::function<void(TFormAbout&)>& whileShown) {
        // Should a step fail before closing what it opened, the test still ends instead of hanging.
        QTimer safety;
        // Closes any modal window still open after three seconds, which ends whatever loop is
        // waiting on it.
        QObject::connect(&safety, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        safety.start(3000);
        // Fires once runAboutCommand's modal loop runs. By then the command must have set
        // FormAbout and shown it; a failed ASSERT returns only from this lambda.
        QTimer::singleShot(0, [&] {
            ASSERT_NE(FormAbout, nullptr);
            ASSERT_TRUE(FormAbout->isVisible());
            whileShown(*FormAbout);
        });
        // Blocks until the dialog closes; whileShown must close it, or the safety timer does.
        runAboutCommand(&owner);
    }

    QWidget owner;
};

TEST_F(AboutDialog, ComponentsHaveTheirTextsBoundsAndFonts) {
    TFormAbout dialog(&owner);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе..."));
    EXPECT_EQ(dialog.size(), QSize(550, 371));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(dialog.font().pixelSize(), 13);
    EXPECT_EQ(dialog.Image32->geometry(), QRect(0, 0, 550, 371));

    // Marks label bounds whose width is taken from the text's advance width instead of a fixed
    // number.
    const int fits = -1;
    struct Case {
        QLabel* label;
        const char* text;
        QRect bounds; // width `fits` follows the text
        const char* family;
        int pixels;
        bool boldUnderlined;
        QColor colour;
        Qt::Alignment alignment;
    } cases[] = {
        {dialog.ProgrammLabel,
         "Ворнель [light]",
         {58, 107, fits, 19},
         "Arial",
         16,
         false,
         Qt::black,
         Qt::AlignLeft | Qt::AlignTop},
        {dialog.VersionLabel,
         "Версия программы: 1.13",
         {58, 129, fits, 16},
         "Tahoma",
         13,
         false,
         Qt::black,
         Qt::AlignLeft | Qt::AlignTop},
        {dialog.AuthorLabel,
         "Copyright: © 2026 Ворнель",
         {58, 151, fits, 16},
         "Tahoma",
         13,
         false,
         Qt::black,
         Qt::AlignLeft | Qt::AlignTop},
        {dialog.InfoLabel,
         "Ворнель - современная и удобная БЕСПЛАТНАЯ программа для печати конвертов для CD/DVD и других "
         "дисков. "
         "Позволяет на любом принтере распечатать конверт и использовать его для любых дисков!",
         {58, 181, 483, 106},
         "Tahoma",
         13,
         false,
         Qt::black,
         Qt::AlignLeft | Qt::AlignTop},
        {dialog.SiteLabel,
         "Сайт программы",
         {22, 282, 257, 16},
         "Tahoma",
         13,
         true,
         QColor(0, 0, 128),
         Qt::AlignHCenter | Qt::AlignTop},
        {dialog.SupportLabel,
         "Техническая поддержка",
         {288, 282, 259, 16},
         "Tahoma",
         13,
         true,
         QColor(0, 0, 128),
         Qt::AlignHCenter | Qt::AlignTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        EXPECT_EQ(c.label->parentWidget(), dialog.Image32);
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));
        // Measured with the label's own font, the same one its auto-sized width depends on.
        const int textWidth = QFontMetrics(c.label->font()).horizontalAdvance(c.label->text());
        const QRect bounds = c.bounds.width() == fits
                                 ? QRect(c.bounds.topLeft(), QSize(textWidth, c.bounds.height()))
                                 : c.bounds;
        EXPECT_EQ(c.label->geometry(), bounds);
        EXPECT_EQ(c.label->font().family(), QString::fromUtf8(c.family));
        EXPECT_EQ(c.label->font().pixelSize(), c.pixels);
        // The program name label is bold without underline; the two links are both bold and
        // underlined.
        EXPECT_EQ(c.label->font().bold(), c.boldUnderlined || c.label == dialog.ProgrammLabel);
        EXPECT_EQ(c.label->font().underline(), c.boldUnderlined);
        EXPECT_EQ(c.label->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(c.label->alignment(), c.alignment);
        EXPECT_FALSE(c.label->autoFillBackground());
        // Only the underlined links show the hand cursor.
        EXPECT_EQ(c.label->cursor().shape(), c.boldUnderlined ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    EXPECT_TRUE(dialog.InfoLabel->wordWrap());
    EXPECT_FALSE(dialog.ProgrammLabel->wordWrap());

    EXPECT_EQ(dialog.CloseButton->parentWidget(), dialog.Image32);
    EXPECT_EQ(dialog.CloseButton->text(), QStringLiteral("Закрыть"));
    EXPECT_EQ(dialog.CloseButton->geometry(), QRect(419, 327, 122, 33));
    EXPECT_EQ(dialog.CloseButton->font(), dialog.font());
    // As the default button, Close takes Enter whenever focus is on a widget that does not consume
    // it.
    EXPECT_TRUE(dialog.CloseButton->isDefault());
}

TEST_F(AboutDialog, TheDescriptionWrapsWithinItsBox) {
    TFormAbout dialog(&owner);
    const QFontMetrics metrics(dialog.InfoLabel->font());
    // Wraps the text at the label's width with ample height, then checks it takes more than one
    // line yet fits inside the label's box.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, dialog.InfoLabel->width(), 1000),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, dialog.InfoLabel->text());
    EXPECT_GT(needed.height(), metrics.height()); // more than one line
    EXPECT_LE(needed.height(), dialog.InfoLabel->height());
    EXPECT_LE(needed.width(), dialog.InfoLabel->width());
}

TEST_F(AboutDialog, TheClientShowsTheCentredPicture) {
    TFormAbout dialog(&owner);
    dialog.show();
    const QImage picture = AboutPicture::load();
    const QImage client = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(client.size(), QSize(550, 371));
    // Corners no control covers.
    for (const QPoint corner : {QPoint(0, 0), QPoint(549, 0), QPoint(0, 370), QPoint(549, 370)}) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(corner.x()).arg(corner.y()).toStdString());
        // Dialog pixel (x, y) shows picture pixel (x + 7, y + 4), from the origin (-7, -4).
        EXPECT_EQ(client.pixel(corner), picture.pixel(corner + QPoint(7, 4)));
    }
}

TEST_F(AboutDialog, OpensCentredOverItsOwnerAndInsideTheScreen) {
    const QRect screen = owner.screen()->availableGeometry();
    // An owner on the screen gets the dialog's frame centred on its frame. An owner hanging off an
    // edge gets the dialog pushed back until its frame meets that corner of the available area.
    enum Expect { FramesCentred, AtBottomRight, AtTopLeft };
    struct Case {
        const char* name;
        QRect owner;
        Expect expect;
    } cases[] = {
        {"owner on the screen", {40, 30, 700, 500}, FramesCentred},
        {"owner off the bottom right", QRect(screen.bottomRight() - QPoint(300, 200), QSize(700, 500)),
         AtBottomRight},
        {"owner off the top left", QRect(screen.topLeft() - QPoint(600, 400), QSize(700, 500)), AtTopLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.setGeometry(c.owner);
        TFormAbout dialog(&owner);
        dialog.show();
        const QRect frame = dialog.frameGeometry();
        EXPECT_EQ(dialog.size(), QSize(550, 371));
        switch (c.expect) {
        case FramesCentred:
            EXPECT_EQ(frame.center(), owner.frameGeometry().center());
            break;
        case AtBottomRight:
            EXPECT_EQ(frame.bottomRight(), screen.bottomRight());
            break;
        case AtTopLeft:
            EXPECT_EQ(frame.topLeft(), screen.topLeft());
            break;
        }
    }
}

// Enter counts as a way of closing because focus starts on the default Close button.
TEST_F(AboutDialog, EveryWayOfClosingEndsTheModalLoopWithCancel) {
    struct Case {
        const char* name;
        std::function<void(TFormAbout&)> close;
    } cases[] = {
        {"Enter", [](TFormAbout& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }},
        {"keypad Enter", [](TFormAbout& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Enter); }},
        {"Esc", [](TFormAbout& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }},
        {"close box", [](TFormAbout& d) { d.close(); }},
        {"Close button", [](TFormAbout& d) { QTest::mouseClick(d.CloseButton, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormAbout dialog(&owner);
        QTimer::singleShot(0, [&] {
            // Each way of closing assumes focus starts on the Close button.
            ASSERT_EQ(dialog.focusWidget(), dialog.CloseButton);
            c.close(dialog);
        });
        // Should a key go astray, the test still ends instead of waiting on the loop.
        QTimer::singleShot(2000, &dialog, [&] { dialog.done(99); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// Only the two links and the button take focus. Tab goes Site, Support, Close, and Backtab walks
// back, wrapping from Site to Close.
TEST_F(AboutDialog, TabVisitsTheTwoLinksAndTheCloseButton) {
    TFormAbout dialog(&owner);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const QList<QWidget*> focusable = {dialog.SiteLabel, dialog.SupportLabel, dialog.CloseButton};
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        SCOPED_TRACE(child->objectName().toStdString());
        // Every other child of the dialog must refuse focus entirely.
        EXPECT_EQ(child->focusPolicy() == Qt::NoFocus, !focusable.contains(child));
    }
    EXPECT_EQ(QApplication::focusWidget(), dialog.CloseButton);
    struct Step {
        Qt::Key key;
        QWidget* next;
    } steps[] = {{Qt::Key_Tab, dialog.SiteLabel},     {Qt::Key_Tab, dialog.SupportLabel},
                 {Qt::Key_Tab, dialog.CloseButton},   {Qt::Key_Backtab, dialog.SupportLabel},
                 {Qt::Key_Backtab, dialog.SiteLabel}, {Qt::Key_Backtab, dialog.CloseButton}};
    for (const Step& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget(), step.next) << step.next->objectName().toStdString();
    }
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(AboutDialog, AFocusedLinkShowsItAndOpensWithEnterOrSpace) {
    QStringList opened;
    // Records the URL recovered from the shell text and reports success.
    Shell::setOpener([&](const QString& text, int) {
        opened << Shell::urlFromShellText(text);
        return true;
    });
    TFormAbout dialog(&owner);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    struct Case {
        TLinkLabel* link;
        QString url;
    } cases[] = {{dialog.SiteLabel, ProductConstants::SiteURL},
                 {dialog.SupportLabel, ProductConstants::SupportURL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link->objectName().toStdString());
        const QImage unfocused = c.link->grab().toImage();
        c.link->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.link->hasFocus());
        const QImage focused = c.link->grab().toImage();
        // The dotted rectangle along the label's edge: every other pixel of its top row changes.
        int changed = 0;
        for (int x = 0; x < focused.width(); ++x)
            changed += focused.pixel(x, 0) != unfocused.pixel(x, 0);
        // Allows 2 pixels of slack at the ends of the row.
        EXPECT_GE(changed, focused.width() / 2 - 2);

        opened.clear();
        // Keypad Enter carries KeypadModifier, as a real keypad key does.
        for (auto [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                                      std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)},
                                      std::pair{Qt::Key_Space, Qt::KeyboardModifiers()}})
            QTest::keyClick(c.link, key, modifiers);
        // Each of the three keys opens the link exactly once.
        EXPECT_EQ(opened, (QStringList{c.url, c.url, c.url}));
        // Enter went to the link, not to the default Close button.
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(AboutDialog, ALinkThatCannotBeOpenedSaysSoWithTheAddressAndTheDialogStaysOpen) {
    Shell::setOpener([](const QString&, int) { return false; });
    TFormAbout dialog(&owner);
    dialog.show();
    struct Case {
        TLinkLabel* link;
        QString url;
    } cases[] = {{dialog.SiteLabel, ProductConstants::SiteURL},
                 {dialog.SupportLabel, ProductConstants::SupportURL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link->objectName().toStdString());
        QString text;
        Qt::TextInteractionFlags interaction;
        QWidget* boxOwner = nullptr;
        // The error box is modal, so the click below blocks in the box's loop; this shot reads the
        // box from inside that loop and accepts it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            interaction = box->textInteractionFlags();
            boxOwner = box->parentWidget();
            box->accept();
        });
        QTest::mouseClick(c.link, Qt::LeftButton, {}, c.link->rect().center());
        // The message's last line is the address that could not be opened.
        EXPECT_TRUE(text.endsWith(u'\n' + c.url)) << text.toStdString();
        EXPECT_TRUE(interaction.testFlag(Qt::TextSelectableByMouse));
        EXPECT_TRUE(interaction.testFlag(Qt::TextSelectableByKeyboard));
        // The box is owned by the About dialog, not by the main owner.
        EXPECT_EQ(boxOwner, &dialog);
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(AboutDialog, ALinkPassesItsUrlToTheShellAndTheDialogStaysOpen) {
    std::vector<std::pair<QString, int>> opened;
    Shell::setOpener([&](const QString& text, int show) {
        opened.emplace_back(text, show);
        return true;
    });
    TFormAbout dialog(&owner);
    dialog.show();

    struct Case {
        TLinkLabel* label;
        QString url;
    } cases[] = {
        {dialog.SiteLabel, ProductConstants::SiteURL},
        {dialog.SupportLabel, ProductConstants::SupportURL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        opened.clear();
        QTest::mouseClick(c.label, Qt::LeftButton, {}, c.label->rect().center());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, c.url);
        // The second argument is the show mode handed to the shell; the links pass 1.
        EXPECT_EQ(opened[0].second, 1);
        // urlFromShellText applied to the passed text gives back the URL itself.
        EXPECT_EQ(Shell::urlFromShellText(opened[0].first), c.url);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(c.label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        EXPECT_TRUE(c.label->font().underline());

        // A press that is dragged off the link before release opens nothing; nor does the right button.
        opened.clear();
        QTest::mousePress(c.label, Qt::LeftButton, {}, c.label->rect().center());
        // The release lands at (-5, -5), outside the label.
        QTest::mouseRelease(c.label, Qt::LeftButton, {}, QPoint(-5, -5));
        QTest::mouseClick(c.label, Qt::RightButton, {}, c.label->rect().center());
        EXPECT_TRUE(opened.empty());
    }
}

// The second run must see the original texts despite the first run's change, showing that each
// command builds a new dialog.
TEST_F(AboutDialog, EachCommandShowsANewDialogAndClearsTheReferenceBeforeDestroyingIt) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QPointer<TFormAbout> shown;
        std::optional<TFormAbout*> referenceAtDestruction;
        QStringList texts;
        runWhileShown([&](TFormAbout& dialog) {
            shown = &dialog;
            EXPECT_TRUE(dialog.isModal());
            EXPECT_EQ(dialog.parentWidget(), &owner);
            texts = {dialog.ProgrammLabel->text(), dialog.VersionLabel->text(), dialog.AuthorLabel->text(),
                     dialog.CloseButton->text()};
            // A change that would show in the next run if the dialog were kept.
            dialog.ProgrammLabel->setText(QStringLiteral("changed"));
            // Records FormAbout at the moment the dialog is destroyed; it must already be null,
            // i.e. the reference is cleared first.
            QObject::connect(&dialog, &QObject::destroyed, [&] { referenceAtDestruction = FormAbout; });
            dialog.reject();
        });
        EXPECT_EQ(texts,
                  QStringList({QStringLiteral("Ворнель [light]"), QStringLiteral("Версия программы: 1.13"),
                               QStringLiteral("Copyright: © 2026 Ворнель"), QStringLiteral("Закрыть")}));
        // QPointer turns null once the dialog object has been destroyed.
        EXPECT_TRUE(shown.isNull()) << "destroyed when the command ends";
        ASSERT_TRUE(referenceAtDestruction.has_value());
        EXPECT_EQ(*referenceAtDestruction, nullptr);
        EXPECT_EQ(FormAbout, nullptr);
    }
}

// runAboutCommand's second argument takes the place of the modal showing. A throw from it must
// still clear FormAbout and destroy the dialog, before guard passes the error to the presenter.
TEST_F(AboutDialog, AFailedShowingStillClearsTheReferenceAndDestroysTheDialog) {
    QString shownError;
    ErrorReport::setPresenter([&](const QString& text, const QString&) { shownError = text; });
    QPointer<TFormAbout> shown;
    std::optional<TFormAbout*> referenceAtDestruction;
    ErrorReport::guard([&] {
        runAboutCommand(&owner, [&](TFormAbout& dialog) {
            dialog.show();
            shown = &dialog;
            EXPECT_EQ(FormAbout, &dialog);
            QObject::connect(&dialog, &QObject::destroyed, [&] { referenceAtDestruction = FormAbout; });
            throw EPrinter("Printer selected is not valid");
        });
    });
    // The presenter receives the message with a full stop added.
    EXPECT_EQ(shownError, QStringLiteral("Printer selected is not valid."));
    EXPECT_TRUE(shown.isNull());
    ASSERT_TRUE(referenceAtDestruction.has_value());
    EXPECT_EQ(*referenceAtDestruction, nullptr);
    EXPECT_EQ(FormAbout, nullptr);
}

// Two zero-delay shots are queued in order: the first throws inside the dialog's loop and raises
// the error box, and the second then runs inside the box's own loop.
TEST_F(AboutDialog, AnErrorWhileShownReachesTheErrorBoxAndTheDialogGoesOn) {
    QString boxText;
    bool aboutStillShown = false;
    runWhileShown([&](TFormAbout& dialog) {
        // An error from an event handler of the dialog, delivered through the application.
        QTimer::singleShot(0, &dialog, [] { throw EPrinter("Printing in progress"); });
        // The box is modal over the dialog: read it from inside its own loop, then dismiss it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxText = box->text();
            // The box appeared while the About dialog stayed registered and visible.
            aboutStillShown = FormAbout == &dialog && dialog.isVisible();
            box->button(QMessageBox::Ok)->click();
            // Queued, so the dialog is rejected only after the box's loop has returned.
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        });
    });
    EXPECT_EQ(boxText, QStringLiteral("Printing in progress."));
    EXPECT_TRUE(aboutStillShown);
    // Once the command ends, the reference is cleared.
    EXPECT_EQ(FormAbout, nullptr);
}

} // namespace

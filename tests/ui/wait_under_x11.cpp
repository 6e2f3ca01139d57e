// A printer waited for under a real window manager (openbox on Xvfb, as with-openbox.sh runs it): what the
// user clicks meanwhile reaches the window once the wait is over, not during it, and closing the window
// through the window manager gives the wait up at once. The input and the closing come the way a user's do,
// through the X server (xdotool).
#include "MainFormHarness.h"

#include <QElapsedTimer>
#include <QListWidgetItem>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

constexpr int MapLimit = 30000;
constexpr int Slow = 2;

class WaitUnderX11 : public MainFormHarness {
protected:
    TMainForm& shown(std::chrono::milliseconds opensAfter) {
        fake.printerList[Slow].opensAfter = opensAfter;
        start();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get(), MapLimit));
        form->ListBoxPrinters->setItemIndex(Slow);
        return *form;
    }

    static void xdotool(const QStringList& arguments) {
        QProcess::startDetached(QStringLiteral("xdotool"), arguments);
    }
};

TEST_F(WaitUnderX11, AClickDuringTheWaitReachesTheWindowWhenTheWaitIsOver) {
    TMainForm& window = shown(std::chrono::milliseconds(2000));
    TListBox& templates = *window.ListBoxTemplates;
    ASSERT_EQ(templates.ItemIndex(), 0);
    const QPoint at = templates.viewport()->mapToGlobal(templates.visualItemRect(templates.item(1)).center());
    QTimer::singleShot(300, [&] {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    });
    window.ListBoxPrintersMouseUp();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    EXPECT_EQ(templates.ItemIndex(), 0) << "the click reached the window during the wait";
    EXPECT_EQ(window.printer().PrinterIndex(), Slow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return templates.ItemIndex() == 1; }, 5000)) << "the click was lost";
}

TEST_F(WaitUnderX11, ClosingTheWindowDuringTheWaitEndsItAtOnce) {
    TMainForm& window = shown(std::chrono::milliseconds(20000));
    QElapsedTimer sinceClose;
    QTimer::singleShot(300, [&] {
        sinceClose.start();
        // The window manager's own key for closing the active window.
        xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
    });
    ErrorReport::guard([&] { window.ListBoxPrintersMouseUp(); });
    ASSERT_TRUE(sinceClose.isValid());
    const qint64 took = sinceClose.elapsed();
    std::fprintf(stderr, "the wait ended %lld ms after the window manager was asked to close the window\n",
                 static_cast<long long>(took));
    EXPECT_LT(took, 1000);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

} // namespace

// The program over a network with a printer that only DNS-SD knows (Eve, IPP Everywhere, taking PWG raster)
// beside a server with two queues: the window lists Eve as it is found and prints on it, and so does the
// command line. Run inside tests/support/print-server/dnssd.sh, which says where Eve keeps what it receives.
#include "EnvelopeCheck.h"
#include "Headless.h"
#include "ProgramOnCups.h"
#include "PwgRaster.h"
#include "SheetView.h"
#include "platform/print/cups/CupsNetworkPrinters.h"
#include "ui/ListBox.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidgetItem>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The temporary queue the server made for a network printer printed on, gone as it goes after a minute.
void dropTemporaryQueue(const QString& name) {
    QProcess::execute(qEnvironmentVariable("VORNEL_CUPSD"),
                      {QStringLiteral("delete-queue"), qEnvironmentVariable("VORNEL_CUPSD_DIR"), name});
}

QDir jobs() {
    return QDir(qEnvironmentVariable("VORNEL_EVE_JOBS"));
}

void forgetJobs() {
    for (const QString& f : jobs().entryList(QDir::Files))
        jobs().remove(f);
}

// The one page Eve received, once it is whole.
PwgRaster::Page receivedPage() {
    const QDeadlineTimer deadline(90000);
    while (!deadline.hasExpired()) {
        const QStringList files = jobs().entryList({QStringLiteral("*.pwg")}, QDir::Files);
        if (files.size() > 1)
            throw std::runtime_error("Eve received more than one job");
        if (files.size() == 1) {
            QFile f(jobs().filePath(files.first()));
            if (f.open(QIODevice::ReadOnly)) {
                try {
                    std::vector<PwgRaster::Page> pages = PwgRaster::decode(f.readAll());
                    if (pages.size() == 1)
                        return std::move(pages.front());
                } catch (const std::runtime_error&) {
                    // Still being written.
                }
            }
        }
        QThread::msleep(50);
    }
    throw std::runtime_error("Eve received no whole raster");
}

// The envelope on the sheet at true scale, laid out by the settings it was printed with.
void expectEnvelopeAtTrueScale(const PwgRaster::Page& sheet, const DocumentSettings& s) {
    EXPECT_EQ(sheet.xDpi, s.xResolution);
    EXPECT_EQ(sheet.yDpi, s.yResolution);
    EXPECT_NEAR(sheet.image.width() * 25.4 / sheet.xDpi, s.paperWidth / 100.0, 0.2);
    EXPECT_NEAR(sheet.image.height() * 25.4 / sheet.yDpi, s.paperLength / 100.0, 0.2);
    EnvelopeExpectation e = expectationFor(s);
    // Eve's Letter sheet is shorter than the envelope's reach: the drawing moves left to fit, whole.
    const double sx = static_cast<double>(e.caps.horzRes) / e.caps.horzSize;
    e.shiftX = std::min(0, e.caps.horzRes - 1 - (mmToPixel(sx, 270) + e.lineWidth - 1));
    // The server's rasteriser inks the pixels a mark touches, edges included.
    e.spread = 1;
    const SheetView::Page page(sheet.image, s, SheetView::Grid::FromBottom);
    expectSolidEnvelope([&](bool, int) { return page; }, e);
}

// The longest the window's event loop goes without running while `action` runs, as a 10 ms timer sees it:
// how long the window would go without a repaint.
template <class Action> qint64 longestLoopGap(Action&& action) {
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    tick.start();
    action();
    return std::max(longest, sinceTick.elapsed());
}

QStringList rows(const TListBox& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

class NetworkPrinters : public ReportedErrors {};

TEST_F(NetworkPrinters, TheWindowListsEveBelowTheQueuesAsFoundAndPrintsOnItAtTrueScale) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    ProgramOnCups program;
    TListBox& list = *program.form.ListBoxPrinters;
    ASSERT_EQ(rows(list), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    ASSERT_EQ(list.ItemIndex(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(list.count(), 3, 30000);
    std::fprintf(stderr, "Eve listed %lld ms after the start\n",
                 static_cast<long long>(sinceStart.elapsed()));
    EXPECT_EQ(rows(list),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Eve")}));
    EXPECT_TRUE(list.item(2)->toolTip().contains(QStringLiteral("найден в сети")));
    EXPECT_FALSE(list.item(0)->toolTip().contains(QStringLiteral("найден в сети")));
    // The selection and the current printer are where the start put them.
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(program.printer.PrinterIndex(), 0);

    forgetJobs();
    list.setItemIndex(2);
    const qint64 choosing = longestLoopGap([&] { program.form.ListBoxPrintersMouseUp(); });
    ASSERT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    ASSERT_NE(program.printer.DevMode(), nullptr);
    const qint64 printing = longestLoopGap([&] { program.form.BtnPrintClick(); });
    ASSERT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    std::fprintf(stderr,
                 "the longest the event loop went without running: choosing Eve %lld ms, printing %lld ms\n",
                 static_cast<long long>(choosing), static_cast<long long>(printing));
    // As printed: the landscape page on the printer's paper at its resolution.
    expectEnvelopeAtTrueScale(receivedPage(), *program.printer.DevMode());
}

TEST_F(NetworkPrinters, TheCommandLineListsEveAndPrintsOnItByName) {
    const Outcome listed =
        runHeadless(QStringLiteral(VORNEL_EXECUTABLE), {QStringLiteral("--list-printers")});
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, QStringLiteral("Alpha (по умолчанию)\nBeta\nEve\n"));

    forgetJobs();
    const Outcome printed =
        runHeadless(QStringLiteral(VORNEL_EXECUTABLE),
                    {QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral("Eve")});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    // The settings the command printed with are the printer's, as the window reads them.
    TPrinter printer(std::make_unique<CupsPrintSystem>());
    printer.Printers();
    printer.networkSearch()([&](const QString& name) { printer.addNetworkPrinter(name); },
                            std::chrono::milliseconds(5000), {});
    const int eve = printer.indexOfPrinter(QStringLiteral("Eve"));
    ASSERT_GE(eve, 0);
    printer.setPrinterIndex(eve);
    ASSERT_NE(printer.DevMode(), nullptr);
    DocumentSettings settings = *printer.DevMode();
    settings.orientation = PageOrientation::Landscape;
    expectEnvelopeAtTrueScale(receivedPage(), settings);
}

TEST_F(NetworkPrinters, ANameNeitherQueueNorFoundIsNotFound) {
    const Outcome printed =
        runHeadless(QStringLiteral(VORNEL_EXECUTABLE),
                    {QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral("Nobody")});
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.err, QStringLiteral("Принтер «Nobody» не найден.\n"));
}

// The user's default is a printer only the network knows (lpoptions -d Eve). The print system holds that such
// a default names no destination, as `lp` says: there is no default, and Eve's row, once found, is listed
// unselected. «Печать» with no row selected prints nowhere; with Eve's row chosen, on Eve.
TEST_F(NetworkPrinters, AUserDefaultOnlyTheNetworkKnowsIsNoDefaultAndPrintsOnlyOnceChosen) {
    const QString options = QDir::home().filePath(QStringLiteral(".cups/lpoptions"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("lpoptions"), {"-d", "Eve"}), 0);
    const auto forget = qScopeGuard([&] { QFile::remove(options); });
    dropTemporaryQueue(QStringLiteral("Eve"));

    forgetJobs();
    ProgramOnCups program;
    const QStringList noDefault{QStringLiteral("There is no default printer currently selected.")};
    EXPECT_EQ(reported, noDefault);
    TListBox& list = *program.form.ListBoxPrinters;
    QTRY_VERIFY_WITH_TIMEOUT(rows(list).contains("Eve"), 30000);
    EXPECT_EQ(list.ItemIndex(), -1);

    reported.clear();
    ErrorReport::guard([&] { program.form.BtnPrintClick(); });
    EXPECT_EQ(reported, noDefault);
    EXPECT_TRUE(jobs().entryList(QDir::Files).isEmpty());

    // The start stopped at the missing default, before a template was chosen: the user chooses both.
    reported.clear();
    list.setItemIndex(static_cast<int>(rows(list).indexOf("Eve")));
    program.form.ListBoxPrintersMouseUp();
    program.form.ListBoxTemplates->setItemIndex(0);
    program.form.BtnPrintClick();
    ASSERT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    expectEnvelopeAtTrueScale(receivedPage(), *program.printer.DevMode());
}

// A printer that is advertised and never answers (one switched off without a goodbye stays in the network's
// cache; anyone may publish one): choosing it says it is not valid within the bound, the window's event
// loop running all the while, and so does the command line.
TEST_F(NetworkPrinters, APrinterThatNeverAnswersIsNotValidWithinTheBound) {
    QFile service(QStringLiteral("/etc/avahi/services/ghost.service"));
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    service.write("<?xml version=\"1.0\" standalone='no'?>\n"
                  "<!DOCTYPE service-group SYSTEM \"avahi-service.dtd\">\n"
                  "<service-group><name>Ghost</name><service><type>_ipp._tcp</type><port>9997</port>"
                  "<txt-record>rp=ipp/print</txt-record></service></service-group>\n");
    service.close();
    const auto unpublished = qScopeGuard([&] {
        service.remove();
        dropTemporaryQueue(QStringLiteral("Ghost"));
    });

    ProgramOnCups program;
    TListBox& list = *program.form.ListBoxPrinters;
    QTRY_VERIFY_WITH_TIMEOUT(rows(list).contains("Ghost"), 20000);
    list.setItemIndex(static_cast<int>(rows(list).indexOf("Ghost")));
    QElapsedTimer clock;
    clock.start();
    const qint64 longestGap =
        longestLoopGap([&] { ErrorReport::guard([&] { program.form.ListBoxPrintersMouseUp(); }); });
    const qint64 took = clock.elapsed();
    std::fprintf(stderr,
                 "choosing Ghost: %lld ms; the longest the event loop went without running: %lld ms\n",
                 static_cast<long long>(took), static_cast<long long>(longestGap));
    EXPECT_EQ(reported, QStringList{QStringLiteral("Printer selected is not valid.")});
    EXPECT_LT(took, 10000);

    clock.restart();
    const Outcome printed =
        runHeadless(QStringLiteral(VORNEL_EXECUTABLE),
                    {QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral("Ghost")});
    std::fprintf(stderr, "vornel --print --printer Ghost: %lld ms\n",
                 static_cast<long long>(clock.elapsed()));
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.err, QStringLiteral("Printer selected is not valid.\n"));
    EXPECT_LT(clock.elapsed(), 20000);
}

// Two printers that leave the network together, one of them the current printer: the other's row goes at
// the next round of the search; the current one's stays until another is chosen, and is not valid any more,
// though the server still keeps the temporary queue it made for it.
TEST_F(NetworkPrinters, APrinterThatLeavesTheNetworkLeavesTheListOrIfCurrentIsNoLongerValid) {
    QTemporaryDir spool;
    ASSERT_TRUE(spool.isValid());
    std::vector<std::unique_ptr<QProcess>> leaving;
    int port = 8641;
    for (const QString name : {QStringLiteral("Fox"), QStringLiteral("Gus")}) {
        auto& printer = leaving.emplace_back(std::make_unique<QProcess>());
        printer->start(QStringLiteral("ippeveprinter"), {"-d", spool.path(), "-p", QString::number(port++),
                                                         "-f", "image/pwg-raster", "-c", "/bin/true", name});
        ASSERT_TRUE(printer->waitForStarted());
    }
    const auto stopped = qScopeGuard([&] {
        for (auto& printer : leaving) {
            printer->terminate();
            printer->waitForFinished();
        }
        dropTemporaryQueue(QStringLiteral("Gus"));
    });

    ProgramOnCups program;
    TListBox& list = *program.form.ListBoxPrinters;
    QTRY_VERIFY_WITH_TIMEOUT(rows(list).contains("Fox") && rows(list).contains("Gus"), 20000);
    list.setItemIndex(static_cast<int>(rows(list).indexOf("Gus")));
    program.form.ListBoxPrintersMouseUp();
    ASSERT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    ASSERT_NE(program.printer.DevMode(), nullptr);

    for (auto& printer : leaving) {
        printer->terminate();
        ASSERT_TRUE(printer->waitForFinished());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!rows(list).contains("Fox"), 10000);
    EXPECT_EQ(rows(list), (QStringList{"Alpha", "Beta", "Eve", "Gus"}));
    EXPECT_EQ(list.item(list.ItemIndex())->text(), QStringLiteral("Gus"));

    QElapsedTimer clock;
    clock.start();
    const qint64 gap = longestLoopGap([&] { ErrorReport::guard([&] { program.form.BtnPrintClick(); }); });
    std::fprintf(stderr,
                 "printing on Gus, gone: %lld ms; the longest the event loop went without running: %lld ms\n",
                 static_cast<long long>(clock.elapsed()), static_cast<long long>(gap));
    EXPECT_EQ(reported, QStringList{QStringLiteral("Printer selected is not valid.")});
}

// Two printers whose names share no Latin letter, as offices name them: each is a row of its own under its
// full name, in the window and on the command line, and a print goes to the printer whose row was chosen.
TEST_F(NetworkPrinters, PrintersNamedAlikeButForLatinLettersAreTwoRowsEachPrintedOn) {
    const QStringList names{QStringLiteral("Бухгалтерия"), QStringLiteral("Склад № 2 (этаж 3)")};
    std::vector<std::unique_ptr<QTemporaryDir>> spools;
    std::vector<std::unique_ptr<QProcess>> printers;
    int port = 8643;
    for (const QString& name : names) {
        const auto& spool = spools.emplace_back(std::make_unique<QTemporaryDir>());
        ASSERT_TRUE(spool->isValid());
        auto& printer = printers.emplace_back(std::make_unique<QProcess>());
        printer->start(QStringLiteral("ippeveprinter"),
                       {"-k", "-d", spool->path(), "-p", QString::number(port++), "-f", "image/pwg-raster",
                        "-c", "/bin/true", name});
        ASSERT_TRUE(printer->waitForStarted());
    }
    const auto stopped = qScopeGuard([&] {
        for (auto& printer : printers) {
            printer->terminate();
            printer->waitForFinished();
        }
        for (const QString& name : names)
            dropTemporaryQueue(temporaryQueueName(name));
    });
    const auto received = [&](int printer) {
        return QDir(spools[static_cast<std::size_t>(printer)]->path())
            .entryList({QStringLiteral("*.pwg")}, QDir::Files);
    };

    {
        ProgramOnCups program;
        TListBox& list = *program.form.ListBoxPrinters;
        QTRY_VERIFY_WITH_TIMEOUT(rows(list).contains(names[0]) && rows(list).contains(names[1]), 20000);
        EXPECT_EQ(rows(list), (QStringList{"Alpha", "Beta", "Eve", names[0], names[1]}));
        list.setItemIndex(static_cast<int>(rows(list).indexOf(names[0])));
        program.form.ListBoxPrintersMouseUp();
        ASSERT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
        program.form.BtnPrintClick();
        ASSERT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
        QTRY_COMPARE_WITH_TIMEOUT(received(0).size(), 1, 60000);
        EXPECT_TRUE(received(1).isEmpty());
    }

    const Outcome listed =
        runHeadless(QStringLiteral(VORNEL_EXECUTABLE), {QStringLiteral("--list-printers")});
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out,
              QStringLiteral("Alpha (по умолчанию)\nBeta\nEve\n") + names[0] + u'\n' + names[1] + u'\n');
    const Outcome printed = runHeadless(QStringLiteral(VORNEL_EXECUTABLE),
                                        {QStringLiteral("--print"), QStringLiteral("--printer"), names[1]});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(received(1).size(), 1, 60000);
    EXPECT_EQ(received(0).size(), 1);
}

} // namespace

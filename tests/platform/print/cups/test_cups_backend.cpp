// The CUPS backend of the print system against the private server.
#include "PrivateCups.h"
#include "QtPrinters.h"
#include "platform/os/Errors.h"
#include "platform/print/cups/CupsCapabilitySettings.h"
#include "platform/print/cups/CupsDefaultSettings.h"
#include "platform/print/cups/CupsDestLookup.h"
#include "platform/print/cups/CupsOwners.h"
#include "platform/print/cups/CupsPrintSystem.h"
#include "platform/print/cups/CupsResolution.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace {

// Each test starts from a private server with no queues, and the print system object is built
// fresh with each fixture.
class CupsBackend : public testing::Test {
protected:
    void SetUp() override { PrivateCups::deleteAll(); }

    CupsPrintSystem system;
};

TEST_F(CupsBackend, ListsQueuesByNameWithLetterCaseIgnored) {
    // Added out of order and in mixed case; the expected list is sorted as if all names were one
    // case, so alpha precedes Bravo and charlie precedes Delta_2.
    for (const char* name : {"charlie", "Bravo", "alpha", "Delta_2"})
        PrivateCups::addQueue(QString::fromLatin1(name));
    EXPECT_EQ(system.printers(), (QStringList{"alpha", "Bravo", "charlie", "Delta_2"}));
}

TEST_F(CupsBackend, UsersInstancesAreNoPrintersOfTheirOwn) {
    PrivateCups::addQueue(QStringLiteral("Alpha"));
    PrivateCups::addQueue(QStringLiteral("Bravo"));
    // The user's lpoptions file in the home directory; the scope guard deletes it even when an
    // assertion ends the test early, so later tests see no options.
    const QString options = QDir::homePath() + QStringLiteral("/.cups/lpoptions");
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/.cups")));
    QFile file(options);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto removeOptions = qScopeGuard([&] { file.remove(); });
    // This line defines an instance Alpha/duplex; the expected list still holds just the two
    // queues, so instances are not listed as printers.
    file.write("Dest Alpha/duplex sides=two-sided-long-edge\n");
    file.close();

    EXPECT_EQ(system.printers(), (QStringList{"Alpha", "Bravo"}));
}

TEST_F(CupsBackend, DefaultPrinterAndUsersDefault) {
    struct Case {
        const char* name;
        QStringList queues;
        QString serverDefault;
        DefaultPrinterAnswer::Kind kind;
        QString defaultName;
    } cases[] = {
        {"server default", {"Alpha", "Bravo", "Charlie"}, "Bravo", DefaultPrinterAnswer::Kind::Name, "Bravo"},
        {"a comma in the name",
         {"Alpha", "Office,2"},
         "Office,2",
         DefaultPrinterAnswer::Kind::Name,
         "Office,2"},
        {"queues without a default", {"Alpha", "Bravo"}, {}, DefaultPrinterAnswer::Kind::NoDefault, {}},
        {"no queues", {}, {}, DefaultPrinterAnswer::Kind::NoDefault, {}},
    };
    // Cases share one server, so each clears every queue before adding its own; the user default
    // must equal the server's, be empty when there is none, and a name with a comma must come back
    // whole in both answers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateCups::deleteAll();
        for (const QString& queue : c.queues)
            PrivateCups::addQueue(queue);
        if (!c.serverDefault.isEmpty())
            PrivateCups::setDefault(c.serverDefault);

        const DefaultPrinterAnswer answer = system.defaultPrinter();
        EXPECT_EQ(answer.kind, c.kind);
        EXPECT_EQ(answer.name, c.defaultName);
        EXPECT_EQ(system.userDefaultPrinterName().value_or(QString()), c.defaultName);
    }
}

TEST_F(CupsBackend, ServerThatStoppedIsAFailureWithItsStatus) {
    PrivateCups::SpareServer spare;
    spare.addQueue(QStringLiteral("Alpha"));
    spare.setDefault(QStringLiteral("Alpha"));
    const QByteArray address = spare.address().toUtf8();
    // libcups is pointed at the spare server for this test only; passing nullptr in the guard
    // hands the default server back to the tests that follow.
    cupsSetServer(address.constData());
    const auto back = qScopeGuard([] { cupsSetServer(nullptr); });
    // Confirms the spare answers before it is stopped, so the failure below comes from the stop
    // alone.
    ASSERT_EQ(system.defaultPrinter().name, QStringLiteral("Alpha"));

    spare.stop();
    const DefaultPrinterAnswer answer = system.defaultPrinter();
    EXPECT_EQ(answer.kind, DefaultPrinterAnswer::Kind::Failure);
    // 0x0502 is 1282, the code the command line prints before the same unreachable-server text.
    EXPECT_EQ(answer.code, 0x0502);
    EXPECT_EQ(answer.systemText,
              QStringLiteral("Сервер печати %1 недоступен.").arg(QString::fromUtf8(address)));
    // While the server is down the list comes back empty, and opening a printer throws EOSError
    // rather than returning nullptr as it does for a queue that is gone.
    EXPECT_TRUE(system.printers().isEmpty());
    EXPECT_THROW(system.openPrinter(QStringLiteral("Alpha")), EOSError);
}

// Expected values give the paper, its width and length in hundredths of a millimetre (21000 for
// A4's 210 mm), four margins and the two resolutions; an empty dpi leaves the model's own
// resolution, 300 for PostScript and 600 for PDF.
TEST_F(CupsBackend, DocumentSettingsAreTheQueuesDefaults) {
    struct Case {
        const char* name;
        const char* format;
        const char* dpi;
        DocumentSettings expected;
    } cases[] = {
        {"PostScript, model's resolution",
         "ps",
         "",
         {"iso_a4_210x297mm", 21000, 29700, 423, 423, 423, 423, 300, 300}},
        {"PostScript, 600 by 300",
         "ps",
         "600x300dpi",
         {"iso_a4_210x297mm", 21000, 29700, 423, 423, 423, 423, 600, 300}},
        {"PDF, model's resolution",
         "pdf",
         "",
         {"iso_a4_210x297mm", 21000, 29700, 635, 635, 1270, 1270, 600, 600}},
        {"PDF, 1200", "pdf", "1200dpi", {"iso_a4_210x297mm", 21000, 29700, 635, 635, 1270, 1270, 1200, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the queue, so its format and resolution come from a fresh definition.
        PrivateCups::deleteAll();
        PrivateCups::addQueue(QStringLiteral("Queue"), QString::fromLatin1(c.format),
                              QString::fromLatin1(c.dpi));

        const std::unique_ptr<PrinterHandle> handle = system.openPrinter(QStringLiteral("Queue"));
        ASSERT_NE(handle, nullptr);
        const std::optional<DocumentSettings> settings = handle->documentSettings();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->paperName, c.expected.paperName);
        // Sizes may differ by up to 10, a tenth of a millimetre; margins and resolutions must
        // match exactly, and orientation is always portrait.
        EXPECT_NEAR(settings->paperWidth, c.expected.paperWidth, 10);
        EXPECT_NEAR(settings->paperLength, c.expected.paperLength, 10);
        EXPECT_EQ(settings->marginLeft, c.expected.marginLeft);
        EXPECT_EQ(settings->marginRight, c.expected.marginRight);
        EXPECT_EQ(settings->marginTop, c.expected.marginTop);
        EXPECT_EQ(settings->marginBottom, c.expected.marginBottom);
        EXPECT_EQ(settings->xResolution, c.expected.xResolution);
        EXPECT_EQ(settings->yResolution, c.expected.yResolution);
        EXPECT_EQ(settings->orientation, PageOrientation::Portrait);
    }
}

TEST_F(CupsBackend, UsersOwnPaperForAQueueComesFirst) {
    PrivateCups::addQueue(QStringLiteral("Queue"));
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/.cups")));
    QFile file(QDir::homePath() + QStringLiteral("/.cups/lpoptions"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto removeOptions = qScopeGuard([&] { file.remove(); });
    // Asks for A5 for this queue only; the settings must report that paper rather than the queue's
    // A4 default, within half a millimetre of 148 by 210 mm.
    file.write("Dest Queue media=iso_a5_148x210mm\n");
    file.close();

    const std::unique_ptr<PrinterHandle> handle = system.openPrinter(QStringLiteral("Queue"));
    ASSERT_NE(handle, nullptr);
    const std::optional<DocumentSettings> settings = handle->documentSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->paperName, QStringLiteral("iso_a5_148x210mm"));
    EXPECT_NEAR(settings->paperWidth, 14800, 50);
    EXPECT_NEAR(settings->paperLength, 21000, 50);
}

// The short answer at start-up stands in for the full capabilities only where both say the same; a paper
// the user chose that is not the default is left to the full capabilities.
TEST_F(CupsBackend, ShortAnswerGivesWhatTheFullCapabilitiesGive) {
    struct Case {
        const char* name;
        const char* format;
        const char* dpi;
        const char* lpoptions; // the user's options for the queue, if any
        bool shortAnswer;      // whether the short answer is enough
    } cases[] = {
        {"PostScript", "ps", "", "", true},
        {"PostScript, 600 by 300", "ps", "600x300dpi", "", true},
        {"PDF", "pdf", "", "", true},
        {"PDF, 1200", "pdf", "1200dpi", "", true},
        {"the user's paper is the default", "pdf", "", "media=iso_a4_210x297mm", true},
        {"the user's resolution", "pdf", "", "printer-resolution=300dpi", true},
        {"the user's paper is another", "pdf", "", "media=iso_a5_148x210mm", false},
        {"the user's paper is one the printer lacks", "pdf", "", "media=iso_a0_841x1189mm", false},
    };
    // One lpoptions file serves every case; it is truncated on each open, so a case without
    // options leaves it empty rather than inheriting the previous case's line.
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/.cups")));
    QFile file(QDir::homePath() + QStringLiteral("/.cups/lpoptions"));
    const auto removeOptions = qScopeGuard([&] { file.remove(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateCups::deleteAll();
        PrivateCups::addQueue(QStringLiteral("Queue"), QString::fromLatin1(c.format),
                              QString::fromLatin1(c.dpi));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (*c.lpoptions)
            file.write(QByteArray("Dest Queue ") + c.lpoptions + '\n');
        file.close();

        // Both asks share one session and one looked-up destination, so the only difference is
        // which question is put to the server.
        CupsSession session;
        const CupsDest dest = lookUpDest(session, QStringLiteral("Queue"));
        ASSERT_NE(dest, nullptr);
        // The full capabilities must always give settings; the short answer may decline, and where
        // it answers it must equal them field for field.
        const std::optional<DocumentSettings> full = askCapabilitySettings(session, dest.get());
        ASSERT_TRUE(full);
        const std::optional<DocumentSettings> short_ = askDefaultSettings(session, dest.get());
        EXPECT_EQ(short_.has_value(), c.shortAnswer);
        if (short_) {
            EXPECT_EQ(*short_, *full);
        }
    }
}

TEST_F(CupsBackend, QueueThatIsGone) {
    PrivateCups::addQueue(QStringLiteral("Alpha"));
    // The handle is opened while the queue exists and kept across its deletion.
    const std::unique_ptr<PrinterHandle> opened = system.openPrinter(QStringLiteral("Alpha"));
    ASSERT_NE(opened, nullptr);
    PrivateCups::deleteQueue(QStringLiteral("Alpha"));

    // A queue that is gone and one that never existed both give nullptr, not an exception, and the
    // handle opened earlier now yields no settings.
    EXPECT_EQ(system.openPrinter(QStringLiteral("Alpha")), nullptr);
    EXPECT_EQ(system.openPrinter(QStringLiteral("Never")), nullptr);
    EXPECT_FALSE(opened->documentSettings());
}

// The user's resolution wherever the printer lists it; one it lists nowhere gives way to the default.
TEST(CupsResolution, TheUsersChoiceWhereverThePrinterListsIt) {
    const IppMessage printer(ippNew());
    ipp_t* p = printer.get();
    ipp_attribute_t* byDefault =
        ippAddResolution(p, IPP_TAG_PRINTER, "printer-resolution-default", IPP_RES_PER_INCH, 600, 600);
    ipp_attribute_t* supported =
        ippAddResolution(p, IPP_TAG_PRINTER, "printer-resolution-supported", IPP_RES_PER_INCH, 600, 600);
    // Besides the 600 dpi default and supported value, the raster list offers 150 and 300, and the
    // cases show 360 and 720 taken from the urf keywords alone.
    const int rasterAcross[] = {150, 300};
    const int rasterDown[] = {150, 300};
    ipp_attribute_t* raster =
        ippAddResolutions(p, IPP_TAG_PRINTER, "pwg-raster-document-resolution-supported", 2, IPP_RES_PER_INCH,
                          rasterAcross, rasterDown);
    const char* urfKeywords[] = {"V1.4", "W8", "RS360-720", "RSx"};
    ipp_attribute_t* urf =
        ippAddStrings(p, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "urf-supported", 4, nullptr, urfKeywords);
    int ppdAsked = 0;
    // The PPD lookup is a callback that counts its calls and offers only 1200x600; the cases
    // expect it asked only when no other list holds the chosen resolution.
    const ListedResolutions listed{supported, raster, urf, [&] {
                                       ++ppdAsked;
                                       return std::vector<Resolution>{{1200, 600}};
                                   }};

    struct Case {
        const char* chosen; // the user's printer-resolution; none when null
        Resolution expected;
        bool ppdAsked;
    };
    // 2400 dpi is listed nowhere, not even by the PPD, so after asking it the default 600 is used;
    // "many" is no resolution and falls back to 600 without asking.
    const Case cases[] = {
        {nullptr, {600, 600}, false},       {"600dpi", {600, 600}, false}, {"300dpi", {300, 300}, false},
        {"150dpi", {150, 150}, false},      {"720dpi", {720, 720}, false}, {"360dpi", {360, 360}, false},
        {"1200x600dpi", {1200, 600}, true}, {"2400dpi", {600, 600}, true}, {"many", {600, 600}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "none");
        // A destination with no name and no options; cupsAddOption returns the new option count,
        // and the guard frees the options after each case.
        cups_dest_t dest{};
        if (c.chosen)
            dest.num_options = cupsAddOption("printer-resolution", c.chosen, 0, &dest.options);
        const auto freeOptions = qScopeGuard([&] { cupsFreeOptions(dest.num_options, dest.options); });
        // Reset per case, so the check below sees only this case's calls.
        ppdAsked = 0;
        const std::optional<Resolution> r = effectiveResolution(&dest, byDefault, listed);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->across, c.expected.across);
        EXPECT_EQ(r->down, c.expected.down);
        EXPECT_EQ(ppdAsked > 0, c.ppdAsked);
    }
}

} // namespace

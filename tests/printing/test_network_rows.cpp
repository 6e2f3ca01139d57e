/*
 * Checks how network printers join and leave the printer list kept beside the print system's
 * queues, over a fixture with two queues, "zeta" and "Beta", and Beta as the default.
 * addNetworkPrinter sorts a new name among the other network rows below the queues and returns its
 * row, or -1 for a name already listed in any case. removeNetworkPrintersOtherThan drops network
 * rows the last round did not see and returns their rows from the highest down. The current
 * printer index follows its row when rows are inserted above it, and the current printer itself is
 * never removed.
 */
#include "BorrowedPrintSystem.h"
#include "FakePrintSystem.h"
#include "printing/TPrinter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// A network row gets a trailing asterisk, so one list shows both the order of the rows and which
// of them came from the network.
QStringList texts(const std::vector<TPrinterEntry>& entries) {
    QStringList out;
    for (const TPrinterEntry& e : entries)
        out << e.Text + (e.Network ? "*" : "");
    return out;
}

class NetworkRows : public testing::Test {
protected:
    NetworkRows() {
        // The two queues get different resolutions (100 and 200 dpi), so their settings differ,
        // and the DevMode comparison below would notice a switch to the other queue.
        int dpi = 100;
        // Queues out of order on purpose: network rows go below them whatever their names.
        for (const QString name : {"zeta", "Beta"}) {
            FakePrintSystem::Printer p;
            p.name = name;
            p.settings = FakePrintSystem::a4(dpi, dpi);
            system.printerList.push_back(p);
            dpi += 100;
        }
        system.defaultAnswer = DefaultPrinterAnswer::named("Beta");
        printer = std::make_unique<TPrinter>(std::make_unique<BorrowedPrintSystem>(system));
    }

    FakePrintSystem system;
    std::unique_ptr<TPrinter> printer;
};

// Names share a capital first letter: the order of mixed case is the locale's, not this test's.
TEST_F(NetworkRows, GoBelowTheQueuesSortedAmongThemselvesAndTheCurrentPrinterStays) {
    // Beta is the default answer and the second queue, so the current index starts at 1.
    ASSERT_EQ(printer->PrinterIndex(), 1);
    const DocumentSettings settings = *printer->DevMode();

    // Each call returns the new row's place: Mike goes to 2, Alpha sorts before Mike and also
    // takes 2, and Omega comes after both at 4.
    EXPECT_EQ(printer->addNetworkPrinter("Mike"), 2);
    EXPECT_EQ(printer->addNetworkPrinter("Alpha"), 2);
    EXPECT_EQ(printer->addNetworkPrinter("Omega"), 4);
    EXPECT_EQ(texts(printer->Printers()), QStringList({"zeta", "Beta", "Alpha*", "Mike*", "Omega*"}));

    // Adding rows below the current printer changes neither its index nor its settings.
    EXPECT_EQ(printer->PrinterIndex(), 1);
    EXPECT_EQ(*printer->DevMode(), settings);
}

TEST_F(NetworkRows, ANameListedAlreadyInAnyCaseIsNotAdded) {
    ASSERT_EQ(printer->addNetworkPrinter("Mike"), 2);
    // BETA matches a queue and mike or MIKE matches the network row, so both queue and network
    // names are compared without regard to case.
    for (const QString name : {"BETA", "zeta", "mike", "MIKE"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(printer->addNetworkPrinter(name), -1);
    }
    EXPECT_EQ(texts(printer->Printers()), QStringList({"zeta", "Beta", "Mike*"}));
}

TEST_F(NetworkRows, TheCurrentRowMovesDownWhenANetworkRowGoesAboveIt) {
    printer->Printers();
    ASSERT_EQ(printer->addNetworkPrinter("Mike"), 2);
    printer->setPrinterIndex(2);
    // Choosing a network row opens that printer in the print system.
    ASSERT_EQ(system.log.back(), "open Mike");

    // Alpha is inserted at 2, above Mike, so the current index moves from 2 to 3 and still names
    // Mike; Zulu sorts after Mike at 4 and leaves it alone.
    EXPECT_EQ(printer->addNetworkPrinter("Alpha"), 2);
    EXPECT_EQ(printer->PrinterIndex(), 3);
    EXPECT_EQ(printer->Printers()[3].Name, "Mike");
    EXPECT_EQ(printer->addNetworkPrinter("Zulu"), 4);
    EXPECT_EQ(printer->PrinterIndex(), 3);
}

TEST_F(NetworkRows, PrintersTheNetworkNoLongerOffersLeaveButTheCurrentOneStays) {
    for (const QString name : {"Alpha", "Mike", "Omega", "Zulu"})
        printer->addNetworkPrinter(name);
    printer->setPrinterIndex(printer->indexOfPrinter("Omega"));
    ASSERT_EQ(texts(printer->Printers()), QStringList({"zeta", "Beta", "Alpha*", "Mike*", "Omega*", "Zulu*"}));

    // The round saw Mike (in another case) and nothing else: the queues are no concern of the network's.
    EXPECT_EQ(printer->removeNetworkPrintersOtherThan({"MIKE"}), (std::vector<int>{5, 2}));
    EXPECT_EQ(texts(printer->Printers()), QStringList({"zeta", "Beta", "Mike*", "Omega*"}));
    EXPECT_EQ(printer->PrinterIndex(), 3);
    // Omega was not opened again or replaced by another open, so it is still the printer in use.
    EXPECT_EQ(system.log.back(), "open Omega");

    // Once another printer is current, the one that went leaves at the next round.
    printer->setPrinterIndex(0);
    // Now that Omega is no longer current, it leaves from row 3; a round that sees nothing then
    // takes Mike from row 2.
    EXPECT_EQ(printer->removeNetworkPrintersOtherThan({"Mike"}), std::vector<int>{3});
    EXPECT_EQ(printer->removeNetworkPrintersOtherThan({}), std::vector<int>{2});
    EXPECT_EQ(texts(printer->Printers()), QStringList({"zeta", "Beta"}));
    EXPECT_EQ(printer->PrinterIndex(), 0);
}

} // namespace

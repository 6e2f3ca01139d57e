// The print command over the fake print system: its steps, its errors and what each leaves behind.
#include "BorrowedPrintSystem.h"
#include "ErrorMessage.h"
#include "FakePrintSystem.h"
#include "platform/os/Errors.h"
#include "platform/print/DeviceCaps.h"
#include "printing/PrintCommand.h"
#include "printing/TPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Only the name is set, and every other field keeps the fake printer's defaults.
FakePrintSystem::Printer printerNamed(const char* name) {
    FakePrintSystem::Printer p;
    p.name = name;
    return p;
}

// Two printers, the first one the default, and the program's printer object over them.
struct World {
    // The fake is declared before the printer, so members are destroyed in reverse order and the
    // printer goes first, while the fake its borrowed print system points at still exists.
    FakePrintSystem fake;
    std::unique_ptr<TPrinter> printer;

    World() {
        fake.printerList = {printerNamed("Laser"), printerNamed("Inkjet")};
        fake.defaultAnswer = DefaultPrinterAnswer::named("Laser");
        printer = std::make_unique<TPrinter>(std::make_unique<BorrowedPrintSystem>(fake));
    }

    // This is a reference into printerList, so it is valid only until the list is replaced or
    // cleared.
    FakePrintSystem::Printer& laser() { return fake.printerList[0]; }

    void print(int templateIndex = 0) {
        // The template is handed over as a callback, and printEnvelope asks for it while the
        // command runs, not when it is called.
        printEnvelope(*printer, [templateIndex] { return templateIndex; });
    }

    std::string failureOf(int templateIndex = 0) {
        // On success this returns an empty string, which the recovery check in the failure table
        // relies on.
        return messageOf([&] { print(templateIndex); });
    }

    // No document open and no context holding one: the next command starts clean.
    void expectReady() {
        EXPECT_FALSE(printer->Printing());
        EXPECT_EQ(printer->State(), psNoHandle);
        EXPECT_EQ(fake.openContexts, 0);
    }
};

// Job mixes the gtest fixture with World, so test bodies call print, failureOf and expectReady
// directly; table tests build a fresh World for each case instead.
struct Job : testing::Test, World {};

TEST_F(Job, ACommandMakesFreshContextsAndOneLandscapePageWithAnEmptyName) {
    print();
    // Marking the log here lets the comparison below see only the second command's steps.
    std::size_t mark = fake.log.size();
    print(1);
    // The second command drops the first one's device context and starts over from an information context.
    EXPECT_EQ(fake.logSince(mark), (Log{"delete DC", "createQueryContext Laser", "delete IC", "createPrintContext Laser",
                                        "startDoc", "startPage", "endPage", "endDoc"}));
    ASSERT_EQ(fake.documents.size(), 2u);
    for (const auto& doc : fake.documents) {
        EXPECT_TRUE(doc.title.isEmpty());
        EXPECT_EQ(doc.settings.orientation, PageOrientation::Landscape);
        EXPECT_EQ(doc.pagesStarted, 1);
        EXPECT_EQ(doc.pagesEnded, 1);
        EXPECT_TRUE(doc.ended);
        EXPECT_FALSE(doc.runs.empty());
    }
    // The device context of the last job stays until something needs another.
    EXPECT_EQ(printer->State(), psHandleDC);
    EXPECT_FALSE(printer->Printing());
    EXPECT_EQ(fake.openContexts, 1);
}

TEST_F(Job, TheTemplateIsReadWhereTheDrawingBeginsAndNoneThenDropsThePage) {
    std::vector<std::string> logWhenRead;
    // Each callback records the fake's most recent log entry at the moment the template is asked
    // for, or an empty string if nothing was logged yet, which shows which step of the command
    // reads the template.
    const auto readAt = [&](int index) {
        return [&, index] {
            logWhenRead.push_back(fake.log.empty() ? std::string() : fake.log.back());
            return index;
        };
    };
    printEnvelope(*printer, readAt(1));
    // A template chosen while the document was being started decides what is printed.
    EXPECT_EQ(logWhenRead, Log{"startPage"});
    ASSERT_EQ(fake.documents.size(), 1u);
    EXPECT_FALSE(fake.documents[0].runs.empty());
    EXPECT_TRUE(fake.documents[0].ended);

    // Both -1 and 3 are taken as no template, and each must end at the same message after the page
    // was already started.
    for (int none : {-1, 3}) {
        SCOPED_TRACE(none);
        logWhenRead.clear();
        // Clearing the documents makes index 0 this run's document.
        fake.documents.clear();
        EXPECT_EQ(messageOf([&] { printEnvelope(*printer, readAt(none)); }), "Не выбран шаблон печати.");
        EXPECT_EQ(logWhenRead, Log{"startPage"});
        // The page was open, but nothing on it and nothing handed over.
        ASSERT_EQ(fake.documents.size(), 1u);
        EXPECT_TRUE(fake.documents[0].runs.empty());
        EXPECT_FALSE(fake.documents[0].ended);
        expectReady();
    }
}

// With no default printer and template -1 both wrong, the printer error must win, which shows that
// the printer is looked up first.
TEST(JobOrder, ThePrinterIsResolvedBeforeTheTemplateIsAskedFor) {
    const struct {
        const char* name;
        DefaultPrinterAnswer defaultAnswer;
        std::string message;
        int printerIndex;
    } cases[] = {
        {"neither a printer nor a template", DefaultPrinterAnswer::none(),
         "There is no default printer currently selected", -1},
        {"the server gone", DefaultPrinterAnswer::failure(1282, "Service Unavailable"),
         "System Error.  Code: 1282.\r\nService Unavailable", -1},
        {"a default printer since start-up", DefaultPrinterAnswer::named("Inkjet"),
         "Не выбран шаблон печати.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World j;
        // Start-up found no default, so no template was selected either.
        j.fake.defaultAnswer = DefaultPrinterAnswer::none();
        // The failed lookup at start-up leaves the printer unresolved, so the command below has to
        // ask the default answer again.
        EXPECT_EQ(messageOf([&] { j.printer->PrinterIndex(); }),
                  "There is no default printer currently selected");
        j.fake.defaultAnswer = c.defaultAnswer;
        EXPECT_EQ(j.failureOf(-1), c.message);
        // An index is checked only when a printer was resolved: Inkjet is the second entry, so 1.
        if (c.printerIndex >= 0)
            EXPECT_EQ(j.printer->PrinterIndex(), c.printerIndex);
        for (const auto& doc : j.fake.documents)
            EXPECT_FALSE(doc.ended);
    }
}

TEST_F(Job, EachFailureStopsAtItsStepAndLeavesThePrinterReady) {
    // These are valid capabilities of landscape A4 at 300 dpi; each broken case below changes only
    // one or two of their fields.
    const DeviceCaps good = deviceCapsFor([] {
        DocumentSettings s = FakePrintSystem::a4(300, 300);
        s.orientation = PageOrientation::Landscape;
        return s;
    }());
    struct Case {
        const char* name;
        std::function<void(World&)> arrange;
        std::string message;
        bool documentStarted;
        // Only the no-printer case sets this to false, because the list stays empty for the rest
        // of the run.
        bool recovers = true;
    } cases[] = {
        {"no printer installed", [](World& j) { j.fake.printerList.clear(); },
         "There is no default printer currently selected", false, false},
        {"no default printer", [](World& j) { j.fake.defaultAnswer = DefaultPrinterAnswer::none(); },
         "There is no default printer currently selected", false},
        {"server unreachable",
         [](World& j) { j.fake.defaultAnswer = DefaultPrinterAnswer::failure(1282, "Service Unavailable"); },
         "System Error.  Code: 1282.\r\nService Unavailable", false},
        {"no document settings", [](World& j) { j.laser().settings.reset(); },
         "Operation not supported on selected printer", false},
        {"printer does not open", [](World& j) { j.laser().opens = false; },
         "Operation not supported on selected printer", false},
        {"no information context", [](World& j) { j.laser().icFails = true; },
         "Printer selected is not valid", false},
        {"no device context", [](World& j) { j.laser().dcFails = true; }, "Printer selected is not valid",
         false},
        {"zero millimetres across",
         [&](World& j) {
             j.laser().caps = DeviceCaps{good.horzRes, good.vertRes, 0, good.vertSize};
         },
         "Floating point division by zero", false},
        {"zero millimetres down",
         [&](World& j) {
             j.laser().caps = DeviceCaps{good.horzRes, good.vertRes, good.horzSize, 0};
         },
         "Floating point division by zero", false},
        {"zero pixels in zero millimetres",
         [&](World& j) {
             // Zero pixels over zero millimetres gives 0/0, an invalid operation rather than a
             // division by zero.
             j.laser().caps = DeviceCaps{0, good.vertRes, 0, good.vertSize};
         },
         "Invalid floating point operation", false},
        {"scale beyond the pixel range",
         [](World& j) {
             // About two billion pixels across one millimetre makes a scale whose coordinates
             // leave the pixel range; this failure comes only after the document has started.
             j.laser().caps = DeviceCaps{2000000000, 2000, 1, 200};
         },
         "Invalid floating point operation", true},
        {"job refused", [](World& j) { j.fake.refuseEndDoc = "The printer is not accepting jobs."; },
         "System Error.  Code: 1287.\r\nThe printer is not accepting jobs.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World j;
        c.arrange(j);
        EXPECT_EQ(j.failureOf(0), c.message);
        EXPECT_FALSE(j.printer->Printing());
        // This tells whether the command got as far as starting the document before it failed.
        EXPECT_EQ(!j.fake.documents.empty(), c.documentStarted);
        if (c.documentStarted) {
            j.expectReady();
            // A started document that failed is never handed over as printed.
            EXPECT_FALSE(j.fake.documents.back().ended);
        }
        if (!c.recovers)
            continue; // the printer list is read once per run

        // Once the cause is gone the next command prints.
        j.fake.printerList = {printerNamed("Laser"), printerNamed("Inkjet")};
        j.fake.defaultAnswer = DefaultPrinterAnswer::named("Laser");
        j.fake.refuseEndDoc.reset();
        j.fake.documents.clear();
        // The retry's document is index 0 because the documents were cleared.
        j.printer->setPrinterIndex(-1);
        EXPECT_EQ(j.failureOf(0), "");
        ASSERT_EQ(j.fake.documents.size(), 1u);
        EXPECT_TRUE(j.fake.documents[0].ended);
    }
}

TEST_F(Job, ACommandOrAPrinterChoiceDuringTheJobIsRefusedAndTheJobGoesOn) {
    // The fake calls the abort procedure twice during the job, so the handler runs twice; each run
    // tries one command and one printer change, which gives the four refusals and two repaints
    // checked below.
    fake.abortProcCalls = 2;
    std::vector<std::string> refusals;
    int repaints = 0;
    printer->setPendingEventsHandler([&] {
        try {
            print(2);
        } catch (const EPrinter& e) {
            refusals.push_back(e.what());
        }
        try {
            printer->setPrinterIndex(1);
        } catch (const EPrinter& e) {
            refusals.push_back(e.what());
        }
        ++repaints; // a preview repaint touches nothing of the printer's
    });
    print(0);
    EXPECT_EQ(refusals, (std::vector<std::string>(4, "Printing in progress")));
    EXPECT_EQ(repaints, 2);
    ASSERT_EQ(fake.documents.size(), 1u);
    EXPECT_TRUE(fake.documents[0].ended);
    EXPECT_EQ(fake.documents[0].device, "Laser");
    // The refused change did not take hold, since the document went to Laser and the index is
    // still 0.
    EXPECT_EQ(printer->PrinterIndex(), 0);
    // Afterwards both are accepted again.
    printer->setPrinterIndex(1);
    printer->setPendingEventsHandler([] {});
    print(2);
    // After the job a printer change is accepted, and the next command prints on Inkjet.
    EXPECT_EQ(fake.documents.back().device, "Inkjet");
    EXPECT_TRUE(fake.documents.back().ended);
}

TEST_F(Job, DocumentCallsOutOfTurnAreRefused) {
    // EndDoc with no document open is refused before it does anything.
    EXPECT_EQ(messageOf([&] { printer->EndDoc(); }), "Printer is not currently printing");
    printer->BeginDoc();
    const std::size_t mark = fake.log.size();
    const struct {
        const char* name;
        std::function<void()> call;
    } whileOpen[] = {
        {"BeginDoc", [&] { printer->BeginDoc(); }},
        {"Orientation", [&] { printer->setOrientation(poLandscape); }},
        {"PrinterIndex", [&] { printer->setPrinterIndex(1); }},
    };
    for (const auto& c : whileOpen) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageOf(c.call), "Printing in progress");
    }
    // The refused calls left nothing in the fake's log, so none of them reached the print system.
    EXPECT_TRUE(fake.logSince(mark).empty());
    printer->EndDoc();
    EXPECT_TRUE(fake.documents.back().ended);
}

TEST_F(Job, AnAbandonedDocumentIsNotSent) {
    printer->BeginDoc();
    printer->Canvas().moveTo(0, 0);
    printer->Canvas().lineTo(10, 0);
    printer->AbortDoc();
    EXPECT_FALSE(fake.documents.back().ended);
    // Aborting deletes the device context without ending the document, so the drawn line is never
    // handed over.
    EXPECT_EQ(fake.log.back(), "delete DC");
    expectReady();
    // With nothing open, a second abort changes no state.
    printer->AbortDoc(); // nothing open: nothing to do
    expectReady();
}

} // namespace

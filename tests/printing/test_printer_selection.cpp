/*
 * Tests how TPrinter picks its current printer over a fake print system, covering a printer list
 * read once and a default matched by whole, case-insensitive name, taken from the enumeration's
 * answer or else from the user's default. They also cover choosing an index, which opens that
 * printer and reads its document settings. Each test installs printers into the fixture's
 * FakePrintSystem, builds the TPrinter on first use and checks the index, the held settings, the
 * open handles and contexts, and the call log. The printer only borrows the system, so the fixture
 * can still inspect it after destroyPrinter().
 */
#include "BorrowedPrintSystem.h"
#include "FakePrintSystem.h"
#include "QtPrinters.h"
#include "platform/os/Errors.h"
#include "printing/TPrinter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Answer = DefaultPrinterAnswer;

// The expected messages come from PrinterMessages, so outcomes compare against exactly the text
// TPrinter throws.
const std::string NoDefault = PrinterMessages::NoDefaultPrinter;
const std::string OutOfRange = PrinterMessages::IndexOutOfRange;
const std::string InProgress = PrinterMessages::PrintingInProgress;

// What a call threw: the kind of error and its message; both empty when it returned.
struct Outcome {
    // Holds the caught exception's class name; an empty kind marks a normal return, which is why a
    // default-built Outcome stands for "returned".
    std::string kind;
    std::string message;
    // The defaulted equality compares kind and message, so a case fails on either the wrong error
    // class or the wrong text.
    bool operator==(const Outcome&) const = default;
};

// Lets gtest print a readable value when two Outcomes differ in EXPECT_EQ.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.kind.empty() ? "returned" : o.kind + ": " + o.message);
}

// Only EOSError and EPrinter become outcomes; any other exception propagates out and fails the
// test on its own.
template <class F> Outcome outcomeOf(F&& call) {
    try {
        call();
    } catch (const EOSError& e) {
        return {"EOSError", e.what()};
    } catch (const EPrinter& e) {
        return {"EPrinter", e.what()};
    }
    // Reached only when the call returned without throwing.
    return {};
}

const Outcome Returned{};
Outcome printerError(const std::string& message) {
    return {"EPrinter", message};
}

class PrinterSelection : public testing::Test {
protected:
    // Each printer gets its own resolution, so its settings tell which printer they came from.
    void install(const QStringList& names) {
        // Resolution starts at 100 and rises by 100 per printer: Alpha, Bravo, Charlie get 100,
        // 200 and 300 dpi, so settings equal to the 200 dpi sheet prove Bravo's were read.
        int dpi = 100;
        for (const QString& name : names) {
            FakePrintSystem::Printer p;
            p.name = name;
            p.settings = FakePrintSystem::a4(dpi, dpi);
            system.printerList.push_back(p);
            dpi += 100;
        }
    }

    // The result of find_if is dereferenced, so the name must already be installed.
    FakePrintSystem::Printer& fakePrinter(const QString& name) {
        return *std::find_if(system.printerList.begin(), system.printerList.end(),
                             [&](const auto& p) { return p.name == name; });
    }

    TPrinter& printer() {
        // The TPrinter is built on first use, so a test can set printers and default answers
        // before it reads anything. BorrowedPrintSystem keeps only a reference, and the fixture
        // keeps ownership of the fake.
        if (!printer_)
            printer_ = std::make_unique<TPrinter>(std::make_unique<BorrowedPrintSystem>(system));
        return *printer_;
    }

    // The next printer() call builds a fresh TPrinter; the one destroyed here releases what it
    // held through the borrowed system, so the counters and log show its teardown.
    void destroyPrinter() { printer_.reset(); }

    // Counts exact log entries. "default" is logged once per defaultPrinter call, while "open
    // Bravo" carries the printer's name.
    int asked(const std::string& entry) const {
        return static_cast<int>(std::count(system.log.begin(), system.log.end(), entry));
    }

    FakePrintSystem system;

private:
    std::unique_ptr<TPrinter> printer_;
};

// The names are unsorted, mixed in case and one holds a comma, so matching the fake's order entry
// by entry shows no sorting or splitting.
TEST_F(PrinterSelection, ListKeepsThePrintSystemsOrderAndIsReadOnce) {
    install({"Zulu", "alpha", "Mike", "Office,Floor 2"});
    const std::vector<TPrinterEntry>& entries = printer().Printers();

    ASSERT_EQ(entries.size(), 4u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].Text, system.printerList[i].name);
        EXPECT_EQ(entries[i].Name, system.printerList[i].name);
    }

    // Printers added later are not seen.
    install({"Late"});
    EXPECT_EQ(printer().Printers().size(), 4u);
    // A printer installed after the first read is not picked up, and the list was asked for only
    // once, so it is cached.
    EXPECT_EQ(asked("printers"), 1);
}

TEST_F(PrinterSelection, EmptyListStaysEmpty) {
    // Even an empty answer is cached: the later install is not seen and the list is asked for
    // once.
    EXPECT_TRUE(printer().Printers().empty());
    install({"Late"});
    EXPECT_TRUE(printer().Printers().empty());
    EXPECT_EQ(asked("printers"), 1);
}

TEST_F(PrinterSelection, DefaultPrinterSelection) {
    // The cases show that the first whole-name match wins regardless of case ("office" picks index
    // 0 of Office, OFFICE, office). A prefix never matches, and a named enumeration default beats
    // the user's default. A failure code of 0x0502 appears in the EOSError message in decimal,
    // 1282, followed by the system's text, while a code of 0 gives the generic message and drops
    // the text.
    struct Case {
        const char* name;
        QStringList printers;
        Answer answer;
        std::optional<QString> userDefault;
        int index; // after the read; -1 when it fails
        Outcome outcome;
    } cases[] = {
        {"named default in the middle",
         {"Alpha", "Bravo", "Charlie"},
         Answer::named("Bravo"),
         {},
         1,
         Returned},
        {"letter case ignored", {"Alpha", "Bravo"}, Answer::named("BRAVO"), {}, 1, Returned},
        {"first of two names differing in case",
         {"Office", "OFFICE", "office"},
         Answer::named("office"),
         {},
         0,
         Returned},
        {"a comma belongs to the name",
         {"Office", "Office,Floor 2"},
         Answer::named("Office,Floor 2"),
         {},
         1,
         Returned},
        {"leading blanks belong to the name",
         {"Office", " Office"},
         Answer::named(" Office"),
         {},
         1,
         Returned},
        {"the enumeration's default comes first",
         {"Alpha", "Bravo"},
         Answer::named("Alpha"),
         "Bravo",
         0,
         Returned},
        {"the user's default when the enumeration has none",
         {"Alpha", "Bravo"},
         Answer::none(),
         "bravo",
         1,
         Returned},
        {"no default anywhere", {"Alpha", "Bravo"}, Answer::none(), {}, -1, printerError(NoDefault)},
        {"user's default not installed",
         {"Alpha", "Bravo"},
         Answer::none(),
         "Gone",
         -1,
         printerError(NoDefault)},
        {"default not installed", {"Alpha"}, Answer::named("Gone"), {}, -1, printerError(NoDefault)},
        {"a prefix is no match", {"Alpha"}, Answer::named("Alph"), {}, -1, printerError(NoDefault)},
        {"no printer installed", {}, Answer::named("Alpha"), {}, -1, printerError(NoDefault)},
        {"no printer and no default", {}, Answer::none(), {}, -1, printerError(NoDefault)},
        {"server unreachable",
         {},
         Answer::failure(0x0502, "The print server 127.0.0.1:631 is not available."),
         "Alpha",
         -1,
         {"EOSError", "System Error.  Code: 1282.\r\nThe print server 127.0.0.1:631 is not available."}},
        {"failure without a code",
         {"Alpha"},
         Answer::failure(0, "ignored"),
         {},
         -1,
         {"EOSError", "A call to an OS function failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old printer goes before the fake is reset, so the handles it releases are counted
        // against the old state, not the fresh counters.
        destroyPrinter();
        system = FakePrintSystem();
        install(c.printers);
        system.defaultAnswer = c.answer;
        system.userDefault = c.userDefault;

        // Wrapped in outcomeOf because the failing cases throw on this read.
        EXPECT_EQ(outcomeOf([&] { printer().PrinterIndex(); }), c.outcome);
        // A failed read leaves no settings and no open handle. A second read throws the same error
        // and asks for the default again, so two "default" entries show the failure is not cached.
        if (c.index < 0) {
            EXPECT_EQ(printer().DevMode(), nullptr);
            EXPECT_EQ(system.openHandles, 0);
            // A failed selection changes nothing, so the next read tries again.
            EXPECT_EQ(outcomeOf([&] { printer().PrinterIndex(); }), c.outcome);
            EXPECT_EQ(asked("default"), 2);
        } else {
            // A successful read is kept: reading the index again does not ask for the default a
            // second time. The settings are exactly those of the chosen printer, and one handle
            // stays open.
            EXPECT_EQ(printer().PrinterIndex(), c.index);
            ASSERT_NE(printer().DevMode(), nullptr);
            EXPECT_EQ(*printer().DevMode(), system.printerList[static_cast<std::size_t>(c.index)].settings);
            EXPECT_EQ(system.openHandles, 1);
            EXPECT_EQ(asked("default"), 1);
        }
    }
}

// A printer that cannot be opened, or that gives no document settings, still becomes current.
// DevMode is set only when both succeed, and a handle stays open whenever opening succeeded, even
// without settings.
TEST_F(PrinterSelection, PrinterThatCantGiveEverythingIsStillCurrent) {
    struct Case {
        const char* name;
        bool opens;
        std::optional<DocumentSettings> settings;
        bool hasSettings;
        int openHandles;
    } cases[] = {
        {"opening fails", false, FakePrintSystem::a4(300, 300), false, 0},
        {"no document settings", true, std::nullopt, false, 1},
        {"both", true, FakePrintSystem::a4(600, 300), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destroyPrinter();
        system = FakePrintSystem();
        install({"Alpha", "Bravo"});
        fakePrinter("Bravo").opens = c.opens;
        fakePrinter("Bravo").settings = c.settings;
        system.defaultAnswer = Answer::named("Bravo");

        EXPECT_EQ(printer().PrinterIndex(), 1);
        EXPECT_EQ(printer().DevMode() != nullptr, c.hasSettings);
        EXPECT_EQ(system.openHandles, c.openHandles);
    }
}

TEST_F(PrinterSelection, CurrentIndexKeepsItsSettingsAnotherIndexReadsThemAfresh) {
    install({"Alpha", "Bravo", "Charlie"});
    system.defaultAnswer = Answer::named("Bravo");
    ASSERT_EQ(printer().PrinterIndex(), 1);
    const DocumentSettings atStart = *printer().DevMode();
    // Changed only in the fake. The printer sees the new settings only when it opens Bravo again.
    fakePrinter("Bravo").settings = FakePrintSystem::a4(1200, 600);

    // Choosing the index that is already current keeps the cached settings and does not reopen, as
    // the single "open Bravo" shows.
    printer().setPrinterIndex(1);
    EXPECT_EQ(*printer().DevMode(), atStart);
    EXPECT_EQ(asked("open Bravo"), 1);

    printer().setPrinterIndex(2);
    EXPECT_EQ(printer().PrinterIndex(), 2);
    EXPECT_EQ(*printer().DevMode(), fakePrinter("Charlie").settings);

    // Coming back from Charlie reopens Bravo and picks up the 1200 by 600 settings. Only one
    // handle is open at the end, so Charlie's was released.
    printer().setPrinterIndex(1);
    EXPECT_EQ(*printer().DevMode(), FakePrintSystem::a4(1200, 600));
    EXPECT_EQ(system.openHandles, 1);
}

TEST_F(PrinterSelection, ChangingPrinterReleasesTheOldOneFirst) {
    install({"Alpha", "Bravo"});
    system.defaultAnswer = Answer::named("Alpha");
    // Handle() creates a query context, which is why changing printer logs "delete IC".
    printer().Handle();
    // Log entries before this mark belong to setup and are left out of the comparison.
    const std::size_t mark = system.log.size();

    printer().setPrinterIndex(1);
    EXPECT_EQ(system.logSince(mark),
              (std::vector<std::string>{"close Alpha", "delete IC", "open Bravo", "settings Bravo"}));
    EXPECT_EQ(printer().State(), psNoHandle);
    EXPECT_EQ(system.openContexts, 0);
}

TEST_F(PrinterSelection, MinusOneMakesTheDefaultCurrentWithFreshSettings) {
    install({"Alpha", "Bravo", "Charlie"});
    system.defaultAnswer = Answer::named("Bravo");
    printer().setPrinterIndex(2);
    fakePrinter("Bravo").settings = FakePrintSystem::a4(1200, 1200);

    // -1 asks for the default again and rereads its settings rather than reusing any cache.
    printer().setPrinterIndex(-1);
    EXPECT_EQ(printer().PrinterIndex(), 1);
    EXPECT_EQ(*printer().DevMode(), FakePrintSystem::a4(1200, 1200));

    // Also when the default is current already.
    fakePrinter("Bravo").settings = FakePrintSystem::a4(150, 150);
    // The reread happens even when the default is already current, and it still leaves only one
    // handle open.
    printer().setPrinterIndex(-1);
    EXPECT_EQ(*printer().DevMode(), FakePrintSystem::a4(150, 150));
    EXPECT_EQ(system.openHandles, 1);
}

// Values other than -1 outside 0..count-1 are rejected before any printer is opened; the extremes
// of int are included. With an empty list, -1 still runs the default selection, so it fails with
// NoDefault instead of OutOfRange.
TEST_F(PrinterSelection, IndexOutOfRange) {
    struct Case {
        const char* name;
        QStringList printers;
        int value;
        Outcome outcome;
    } cases[] = {
        {"below -1", {"Alpha", "Bravo", "Charlie"}, -2, printerError(OutOfRange)},
        {"the count", {"Alpha", "Bravo", "Charlie"}, 3, printerError(OutOfRange)},
        {"far above", {"Alpha", "Bravo", "Charlie"}, INT_MAX, printerError(OutOfRange)},
        {"far below", {"Alpha", "Bravo", "Charlie"}, INT_MIN, printerError(OutOfRange)},
        {"0 of an empty list", {}, 0, printerError(OutOfRange)},
        {"-1 of an empty list runs the selection", {}, -1, printerError(NoDefault)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destroyPrinter();
        system = FakePrintSystem();
        install(c.printers);
        system.defaultAnswer = Answer::named("Charlie");

        EXPECT_EQ(outcomeOf([&] { printer().setPrinterIndex(c.value); }), c.outcome);
        EXPECT_EQ(asked("open Charlie") + asked("open Alpha"), 0);
    }
}

TEST_F(PrinterSelection, NoChoiceWhileADocumentIsOpen) {
    install({"Alpha", "Bravo"});
    system.defaultAnswer = Answer::named("Alpha");
    printer().BeginDoc();

    // Valid and invalid values alike throw InProgress while printing, so that check comes before
    // the range check. The index stays 0 and the document stays open.
    for (int value : {1, 0, -1, 7, -5}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(outcomeOf([&] { printer().setPrinterIndex(value); }), printerError(InProgress));
        EXPECT_EQ(printer().PrinterIndex(), 0);
        EXPECT_TRUE(printer().Printing());
    }
    printer().EndDoc();
    EXPECT_EQ(asked("open Bravo"), 0);

    // Once EndDoc has run, choosing works again.
    printer().setPrinterIndex(1);
    EXPECT_EQ(printer().PrinterIndex(), 1);
}

TEST_F(PrinterSelection, RowCanBeChosenWithoutADefault) {
    install({"Alpha", "Bravo", "Charlie"});
    EXPECT_EQ(outcomeOf([&] { printer().PrinterIndex(); }), printerError(NoDefault));

    printer().setPrinterIndex(2);
    EXPECT_EQ(printer().PrinterIndex(), 2);
    EXPECT_EQ(*printer().DevMode(), fakePrinter("Charlie").settings);
    // Choosing a row explicitly never asks for the default; the single "default" entry comes from
    // the first, failed read.
    EXPECT_EQ(asked("default"), 1);

    // -1 still asks for the default, and a failure leaves the chosen printer current.
    EXPECT_EQ(outcomeOf([&] { printer().setPrinterIndex(-1); }), printerError(NoDefault));
    // A failed -1 keeps Charlie current with its settings and its one handle.
    EXPECT_EQ(printer().PrinterIndex(), 2);
    ASSERT_NE(printer().DevMode(), nullptr);
    EXPECT_EQ(system.openHandles, 1);
}

TEST_F(PrinterSelection, DefaultGainedAfterAFailedStartIsTakenAtTheNextRead) {
    install({"Alpha", "Bravo"});
    EXPECT_EQ(outcomeOf([&] { printer().PrinterIndex(); }), printerError(NoDefault));
    system.defaultAnswer = Answer::named("Bravo");

    // The failed start was not cached, so this read asks again and takes the new default.
    EXPECT_EQ(printer().PrinterIndex(), 1);
    EXPECT_EQ(*printer().DevMode(), fakePrinter("Bravo").settings);
}

TEST_F(PrinterSelection, RowChosenAfterTheSystemGainsADefault) {
    install({"Alpha", "Bravo", "Charlie"});
    EXPECT_EQ(outcomeOf([&] { printer().PrinterIndex(); }), printerError(NoDefault));
    system.defaultAnswer = Answer::named("Bravo");

    // An explicit row after a failed start never consults the default, so Bravo is never opened.
    printer().setPrinterIndex(0);
    EXPECT_EQ(printer().PrinterIndex(), 0);
    EXPECT_EQ(asked("open Bravo"), 0);
}

TEST_F(PrinterSelection, EndReleasesContextHandleAndSettings) {
    install({"Alpha"});
    system.defaultAnswer = Answer::named("Alpha");
    printer().BeginDoc();
    printer().EndDoc();
    // EndDoc keeps the print context and the handle; only destroying the printer releases them.
    ASSERT_EQ(system.openContexts, 1);
    ASSERT_EQ(system.openHandles, 1);
    const std::size_t mark = system.log.size();

    destroyPrinter();
    EXPECT_EQ(system.openContexts, 0);
    EXPECT_EQ(system.openHandles, 0);
    // Teardown deletes the print context before closing the printer handle.
    EXPECT_EQ(system.logSince(mark), (std::vector<std::string>{"delete DC", "close Alpha"}));
}

} // namespace

/*
 * Judges the application between the monkey's random actions. An error box's text is either
 * accepted or named as unexpected. The window and the printer are checked for anything left open
 * or out of range. runActions drives the actions and checks after each one. Each judge returns an
 * empty string when all is well and otherwise a sentence naming the problem. runActions hands that
 * sentence back together with the last actions taken.
 */
#include "MonkeyChecks.h"

#include "Monkey.h"
#include "app/ErrorReport.h"
#include "platform/os/Errors.h"
#include "printing/TPrinter.h"
#include "ui/DlgAbout.h"
#include "ui/ListBox.h"
#include "ui/Main.h"

#include <QApplication>

#include <deque>

namespace {
// The actions shown when something goes wrong.
constexpr std::size_t TrailLength = 25;
} // namespace

// The "printing in progress" text is accepted only when a job ran during the action. The listed
// messages are accepted with their full stop added. A system error is accepted when its code line
// is followed by further text from the print system.
QString judgeReport(const QString& text, bool jobDuringAction) {
    using namespace PrinterMessages;
    const QString inProgress = ErrorReport::withFullStop(QString::fromUtf8(PrintingInProgress));
    if (text == inProgress)
        return jobDuringAction ? QString() : QStringLiteral("\"%1\" with no document open").arg(text);
    for (const char* message : {NoDefaultPrinter, InvalidPrinter, NotSupported,
                                "Floating point division by zero", "Invalid floating point operation"})
        if (text == ErrorReport::withFullStop(QString::fromUtf8(message)))
            return {};
    // The print system's own words after the code.
    if (text.startsWith(QStringLiteral("System Error.  Code: ")) && text.contains(QStringLiteral(".\r\n")) &&
        !text.endsWith(QStringLiteral("\r\n")))
        return {};
    return QStringLiteral("unexpected error text \"%1\"").arg(text);
}

// Checks run in a fixed order and only the first problem found is reported. The template row must
// lie between -1 and 2, and the printer row between -1 and one less than the row count.
QString judgeState(TMainForm& form, TPrinter& printer) {
    if (printer.Printing())
        return QStringLiteral("a document is left open");
    if (FormAbout)
        return QStringLiteral("FormAbout still names a dialog");
    if (QWidget* modal = QApplication::activeModalWidget())
        return QStringLiteral("a modal window is left up: ") + modal->metaObject()->className();
    if (QGuiApplication::overrideCursor())
        return QStringLiteral("the busy pointer is left on");
    const int templ = form.ListBoxTemplates->ItemIndex();
    if (templ < -1 || templ > 2)
        return QStringLiteral("template row %1").arg(templ);
    const int row = form.ListBoxPrinters->ItemIndex();
    if (row < -1 || row >= form.ListBoxPrinters->count())
        return QStringLiteral("printer row %1 of %2").arg(row).arg(form.ListBoxPrinters->count());
    if (!form.isVisible())
        return QStringLiteral("the main window has gone");
    return {};
}

// more runs only when the state check found nothing. The first problem ends the run, listing at
// most the last 25 actions, numbered from 0.
QString runActions(Monkey& monkey, TMainForm& form, TPrinter& printer, int count,
                   const std::function<QString()>& more) {
    std::deque<QString> trail;
    for (int i = 0; i < count; ++i) {
        trail.push_back(QString::number(i) + QStringLiteral(": ") + monkey.act());
        if (trail.size() > TrailLength)
            trail.pop_front();
        settle();
        QString wrong = judgeState(form, printer);
        if (wrong.isEmpty() && more)
            wrong = more();
        if (!wrong.isEmpty()) {
            QStringList lines(trail.begin(), trail.end());
            return wrong + QStringLiteral("\nafter:\n  ") + lines.join(QStringLiteral("\n  "));
        }
    }
    return {};
}

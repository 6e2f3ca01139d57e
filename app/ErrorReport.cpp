/*
 * Turns an exception into one line of text and shows it in a critical message box, or through a
 * presenter set in its place. messageText follows nested exceptions inward; show drops EAbort and
 * clears mouse grabs and popups first; guard sends whatever a handler throws to show. The
 * presenter is one function-local static shared by show and setPresenter.
 */
#include "app/ErrorReport.h"

#include "platform/os/Errors.h"
#include "ui/FixedFrame.h"
#include "ui/OnScreen.h"
#include "ui/ProductConstants.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace ErrorReport {
namespace {

// Anything not derived from std::exception yields an empty string, which messageText passes over.
QString ownMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

std::exception_ptr innerOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::nested_exception& nested) {
        return nested.nested_ptr();
    } catch (...) {
        return nullptr;
    }
}

void showBox(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    giveFixedFrame(box);
    execOnScreen(box);
}

Presenter& presenter() {
    static Presenter p = showBox;
    return p;
}

} // namespace

QString withFullStop(const QString& message) {
    // A full stop is added only when the last character's code is above '.': "Printer not found"
    // gains one, while text ending in '.', '!' or ',' is left alone.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString messageText(const std::exception_ptr& error) {
    QString text = ownMessage(error);
    // Each inner message with text replaces the one before, so the deepest wins: an outer "save
    // failed" nesting "disk full" gives "disk full.".
    for (std::exception_ptr inner = innerOf(error); inner; inner = innerOf(inner)) {
        const QString innerText = ownMessage(inner);
        if (!innerText.isEmpty())
            text = innerText;
    }
    return withFullStop(text);
}

bool aborted(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

void show(const std::exception_ptr& error) {
    // The user gave it up: there is nothing to tell.
    if (aborted(error))
        return;
    // A pressed button or a drag must not outlive the error.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    presenter()(messageText(error), ProductConstants::ApplicationTitle());
}

void guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        show(std::current_exception());
    }
}

void setPresenter(Presenter p) {
    presenter() = p ? std::move(p) : Presenter(showBox);
}

} // namespace ErrorReport

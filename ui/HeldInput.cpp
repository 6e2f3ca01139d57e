#include "ui/HeldInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

} // namespace

HeldInput::~HeldInput() = default;

void HeldInput::serve() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    application->installEventFilter(this);
    const auto removed = qScopeGuard([&] { application->removeEventFilter(this); });
    QCoreApplication::processEvents();
}

void HeldInput::release() {
    for (auto& [target, event] : std::exchange(held_, {}))
        if (target)
            QCoreApplication::postEvent(target, event.release());
}

bool HeldInput::eventFilter(QObject* target, QEvent* event) {
    // The platform hands input to a window first, and the window to its widgets: held at the window, it
    // reaches no widget. The window's closing, and everything that only paints, goes on.
    if (!target->isWindowType() || !event->spontaneous() || !isUserInput(event->type()))
        return false;
    // A dialog shown meanwhile takes its input in its own loop; the window under it takes none.
    if (QGuiApplication::modalWindow())
        return false;
    held_.emplace_back(target, event->clone());
    return true;
}

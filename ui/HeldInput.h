#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QEvent;

// The user's input held while the print system is waited for, the window painting meanwhile: what the user
// clicks or types is handed back, in order, once the wait is over. The window's closing is not held, so that
// closing it gives the wait up at once.
class HeldInput : public QObject {
public:
    HeldInput() = default;
    ~HeldInput() override;

    // Serves the events that came meanwhile, holding the input among them.
    void serve();
    // Hands what was held back to the windows it came to, to be delivered as they came.
    void release();

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

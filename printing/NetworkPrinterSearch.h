#pragma once

#include "platform/print/PrintSystem.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <thread>

// The print system's search for printers on the network, in rounds on a thread of its own for the first half
// minute: each printer found is handed to `found`, and after each whole round the names of all the network
// still offers to `seen`, on the receiver's thread, by queued calls; the receiver must outlive the search.
// Destroying the search stops it.
class NetworkPrinterSearch {
public:
    static constexpr std::chrono::milliseconds Limit{30000};

    NetworkPrinterSearch(NetworkSearch search, QObject& receiver, std::function<void(const QString& name)> found,
                         std::function<void(const QStringList& present)> seen);

private:
    std::jthread thread_;
};
